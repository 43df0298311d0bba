// Writes one key of an INI file the way the programs do, for tests that must
// write as another user (started through setpriv) or in another process.
//
//   iniwriter <file> <section> <key> <value>
//
// Exits 0 when the write reached the disk, 1 with the error on stderr otherwise.

#include "inifile.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5) {
        std::fputs("usage: iniwriter <file> <section> <key> <value>\n", stderr);
        return 2;
    }
    try {
        IniFile file(args.at(1));
        file.WriteString(args.at(2), args.at(3), args.at(4));
    } catch (const IniFileError &error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.Message()));
        return 1;
    }
    return 0;
}
