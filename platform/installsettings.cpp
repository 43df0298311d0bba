#include "installsettings.h"

#include "inifile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <shlobj.h>
#include <windows.h>
#endif

namespace {

struct Overrides
{
    QString Path;
    QString SystemPath;
};

Overrides &Overridden()
{
    static Overrides overrides;
    return overrides;
}

} // namespace

namespace InstallSettings {

QString FilePath()
{
    if (!Overridden().Path.isEmpty())
        return Overridden().Path;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("varnel.ini"));
}

QString SystemFilePath()
{
    // Tests Path, not SystemPath: under an override an empty SystemPath means there is no system
    // file, not that the default applies.
    if (!Overridden().Path.isEmpty())
        return Overridden().SystemPath;
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    return QStringLiteral(VARNEL_SYSTEM_SETTINGS);
#else
    return QString();
#endif
}

QStringList FilePaths()
{
    QStringList paths;
    if (const QString system = SystemFilePath(); !system.isEmpty())
        paths.append(system);
    paths.append(FilePath());
    return paths;
}

QString EditableFilePath()
{
    const QString system = SystemFilePath();
    return !system.isEmpty() && QFileInfo::exists(system) ? system : FilePath();
}

void SetFilePath(const QString &path, const QString &systemPath)
{
    Overridden() = {path, path.isEmpty() ? QString() : systemPath};
}

bool IsInstalledProgram(const QString &programPath)
{
    const QFileInfo program(programPath);
    const QDir folder = program.absoluteDir();
    if (folder.dirName() != QLatin1String("varnel"))
        return false;
    QDir lib = folder;
    if (!lib.cdUp() || lib.dirName() != QLatin1String("lib"))
        return false;
    QDir prefix = lib;
    if (!prefix.cdUp())
        return false;
    const QFileInfo link(prefix.filePath(QStringLiteral("bin/") + program.fileName()));
    // The exists() check matters: canonicalFilePath() is empty for a missing file, so two missing
    // files would compare equal. A separate copy of the program in bin has another canonical path
    // and does not count.
    return link.exists() && link.canonicalFilePath() == program.canonicalFilePath();
}

QString SourceOf(const QString &section, const QString &key)
{
    for (const QString &path : FilePaths()) {
        // Asks for the entry, not for a non-empty value: "DataFolder=" in the system's file hides
        // a folder named in the second file.
        if (IniFile(path).ValueExists(section, key))
            return path;
    }
    return QString();
}

QString Read(const QString &section, const QString &key)
{
    const QString source = SourceOf(section, key);
    return source.isEmpty() ? QString() : IniFile(source).ReadString(section, key, QString());
}

} // namespace InstallSettings

QString DocumentsFolder()
{
#ifdef Q_OS_WIN
    wchar_t path[MAX_PATH] = {};
    if (SHGetFolderPathW(nullptr, CSIDL_COMMON_DOCUMENTS, nullptr, SHGFP_TYPE_CURRENT, path) == S_OK)
        return QDir::fromNativeSeparators(QString::fromWCharArray(path));
    return QString();
#else
    const QString section = QStringLiteral("Folders");
    const QString key = QStringLiteral("DataFolder");
    const QString source = InstallSettings::SourceOf(section, key);
    const QString configured = source.isEmpty() ? QString() : IniFile(source).ReadString(section, key, QString());
    // A relative folder is taken from the settings file's folder, not from
    // wherever the program happened to be started.
    if (!configured.isEmpty())
        return QDir::cleanPath(QFileInfo(source).dir().absoluteFilePath(configured));
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QDir(documents).exists())
        return documents;
    // An installed program folder is no place for a user's players: a user
    // without a documents folder keeps them in a data folder of his own.
    if (!InstallSettings::IsInstalledProgram(QCoreApplication::applicationFilePath()))
        return QString();
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty())
        return QString();
    const QString own = QDir(data).filePath(QStringLiteral("varnel"));
    return QDir().mkpath(own) ? own : QString();
#endif
}
