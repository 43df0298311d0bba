#pragma once

#include <QString>
#include <QStringList>

// Where the trainer's files lie, named after the program file.
namespace ProgramFiles {

// The program's path with its extension replaced by newExtension (which
// starts with a dot): "/opt/v/mox.exe" and ".plr" give "/opt/v/mox.plr",
// "/opt/v/mox" gives "/opt/v/mox.plr".
QString ReplaceExtension(const QString &programPath, const QString &newExtension);

// The player file: the one beside the program when it exists or when there is
// no data folder, else Varnel.plr in the data folder.
QString ChoosePlayerFile(const QString &programPath, const QString &dataFolder);

// The candidate language files: the names in the program's folder that start
// with the program's name and ".lng." (in any case), sorted by name without
// regard to case.
QStringList LanguageFiles(const QString &programPath);

// The exercise editor's program file in the program's folder: drillsmith
// (drillsmith.exe on Windows).
QString EditorProgram(const QString &programPath);

} // namespace ProgramFiles
