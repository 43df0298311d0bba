// The yardstick of the start-up benchmark: a bare Qt window program built the
// same way as the trainer, which only shows an empty main window.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(539, 376);
    window.show();
    if (qEnvironmentVariableIsSet("VARNEL_QUIT_WHEN_SHOWN"))
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}
