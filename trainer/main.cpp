#include "mainwindow.h"
#include "registry.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Varnel"));
    QApplication::setApplicationDisplayName(QStringLiteral("Varnel"));
    RegisterBuiltInExercises();
    TForm1 window;
    window.show();
    // Lets the start-up benchmark time the way to the shown window.
    if (qEnvironmentVariableIsSet("VARNEL_QUIT_WHEN_SHOWN"))
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}
