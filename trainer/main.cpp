/*
 * Starts the trainer, registering the exercises before the window's constructor lists them.
 */
#include "diskfile.h"
#include "mainwindow.h"
#include "quitwhenpainted.h"
#include "registry.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    DiskFile::ReportFileSizeLimit();
    QApplication app(argc, argv);
    PrepareApplication();
    RegisterBuiltInExercises();
    // Declared after app, so destroyed first: its destructor still uses qApp.
    TForm1 window;
    QuitWhenPainted::InstallIfAsked(&window);
    window.show();
    return app.exec();
}
