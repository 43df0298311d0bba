/*
 * Starts the editor window and, once it is shown, opens the file named on the command line, if
 * any.
 */
#include "editorwindow.h"

#include "diskfile.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    DiskFile::ReportFileSizeLimit();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("drillsmith"));
    TForm1 window;
    window.show();
    window.OpenFromCommandLine(QCoreApplication::arguments());
    return app.exec();
}
