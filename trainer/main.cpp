#include "mainwindow.h"
#include "quitwhenpainted.h"
#include "registry.h"
#include "widgets.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setStyle(new TrainerStyle);
    // The window's face everywhere, so that no second default face is loaded
    // for the controls that start out with the application's font.
    QFont face(QStringLiteral("Arial"));
    face.setPixelSize(11);
    QApplication::setFont(face);
    QApplication::setApplicationName(QStringLiteral("Varnel"));
    QApplication::setApplicationDisplayName(QStringLiteral("Varnel"));
    RegisterBuiltInExercises();
    TForm1 window;
    QuitWhenPainted::InstallIfAsked(&window);
    window.show();
    return app.exec();
}
