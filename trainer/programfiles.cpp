#include "programfiles.h"

#include <QDir>
#include <QFileInfo>

namespace ProgramFiles {

QString ReplaceExtension(const QString &programPath, const QString &newExtension)
{
    const QFileInfo info(programPath);
    QString base = info.fileName();
    const qsizetype dot = base.lastIndexOf(u'.');
    // A dot in first place is part of the name, not the start of an extension: ".mox" becomes
    // ".mox.plr", while "a.b.exe" loses only ".exe".
    if (dot > 0)
        base.truncate(dot);
    return info.dir().filePath(base + newExtension);
}

QString ChoosePlayerFile(const QString &programPath, const QString &dataFolder)
{
    const QString besideProgram = ReplaceExtension(programPath, QStringLiteral(".plr"));
    if (dataFolder.isEmpty() || QFileInfo::exists(besideProgram))
        return besideProgram;
    return QDir(dataFolder).filePath(QStringLiteral("Varnel.plr"));
}

} // namespace ProgramFiles
