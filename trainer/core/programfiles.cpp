#include "programfiles.h"

#include <QDir>
#include <QFileInfo>

namespace ProgramFiles {

QString ReplaceExtension(const QString &programPath, const QString &newExtension)
{
    const QFileInfo info(programPath);
    QString base = info.fileName();
    const qsizetype dot = base.lastIndexOf(u'.');
    if (dot > 0)
        base.truncate(dot);
    return info.dir().filePath(base + newExtension);
}

QString ChoosePlayerFile(const QString &programPath, const QString &dataFolder)
{
    QString besideProgram = ReplaceExtension(programPath, QStringLiteral(".plr"));
    if (dataFolder.isEmpty() || QFileInfo::exists(besideProgram))
        return besideProgram;
    return QDir(dataFolder).filePath(QStringLiteral("Varnel.plr"));
}

QStringList LanguageFiles(const QString &programPath)
{
    // A plain prefix test: a wildcard filter would pull in the regular
    // expression engine at start-up for nothing.
    const QString prefix = QFileInfo(ReplaceExtension(programPath, QStringLiteral(".lng."))).fileName();
    const QDir folder = QFileInfo(programPath).dir();
    QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
    names.removeIf([&prefix](const QString &name) { return !name.startsWith(prefix, Qt::CaseInsensitive); });
    return names;
}

QString EditorProgram(const QString &programPath)
{
#ifdef Q_OS_WIN
    const QString name = QStringLiteral("drillsmith.exe");
#else
    const QString name = QStringLiteral("drillsmith");
#endif
    return QFileInfo(programPath).absoluteDir().filePath(name);
}

} // namespace ProgramFiles
