// The yardstick of the start-up benchmark: a bare Qt window program built the
// same way as the trainer, which only shows an empty main window.
#include "quitwhenpainted.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(539, 376);
    QuitWhenPainted::InstallIfAsked(&window);
    window.show();
    return app.exec();
}
