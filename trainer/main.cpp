#include "mainwindow.h"
#include "registry.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Varnel"));
    QApplication::setApplicationDisplayName(QStringLiteral("Varnel"));
    RegisterBuiltInExercises();
    TForm1 window;
    window.show();
    return app.exec();
}
