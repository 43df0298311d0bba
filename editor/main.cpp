#include "editorwindow.h"

#include "diskfile.h"
#include "importcommand.h"

#include <QApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char *argv[])
{
    DiskFile::ReportFileSizeLimit();
    // The import from the command line needs no window, nor a display.
    bool import = false;
    for (int i = 1; i < argc; ++i)
        import = import || qstrcmp(argv[i], "--import") == 0;
    if (import) {
        QCoreApplication app(argc, argv);
        QTextStream out(stdout);
        QTextStream err(stderr);
        return ImportCommand::Run(QCoreApplication::arguments(), out, err);
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("drillsmith"));
    TForm1 window;
    window.show();
    window.OpenFromCommandLine(QCoreApplication::arguments());
    return app.exec();
}
