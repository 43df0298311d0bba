// Saves a small exercise the way the editor's File, Save does, for tests that
// must save as another user (started through setpriv).
//
//   editorsave <file>
//
// Exits 0 when the file was written, 1 with the error on stderr otherwise.

#include "editorcore.h"
#include "inifile.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (app.arguments().size() != 2) {
        std::fputs("usage: editorsave <file>\n", stderr);
        return 2;
    }
    EditorCore::Exercise exercise;
    exercise.Language = QStringLiteral("en");
    exercise.Type = 1;
    exercise.Headline = QStringLiteral("Mate?");
    exercise.Description = QStringLiteral("Is Black mate?");
    exercise.Questions = {{QStringLiteral("first"), QStringLiteral("y"), QStringLiteral("wKe1,sKe8")}};
    try {
        EditorCore::Save(app.arguments().at(1), exercise);
    } catch (const IniFileError &error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.Message()));
        return 1;
    }
    return 0;
}
