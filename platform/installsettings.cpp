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

QString &OverriddenPath()
{
    static QString path;
    return path;
}

} // namespace

namespace InstallSettings {

QString FilePath()
{
    if (!OverriddenPath().isEmpty())
        return OverriddenPath();
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("varnel.ini"));
}

void SetFilePath(const QString &path)
{
    OverriddenPath() = path;
}

QString Read(const QString &section, const QString &key)
{
    IniFile settings(FilePath());
    return settings.ReadString(section, key, QString());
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
    const QString configured = InstallSettings::Read(QStringLiteral("Folders"), QStringLiteral("DataFolder"));
    // A relative folder is taken from the settings file's folder, not from
    // wherever the program happened to be started.
    if (!configured.isEmpty())
        return QDir::cleanPath(QFileInfo(InstallSettings::FilePath()).dir().absoluteFilePath(configured));
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty() || !QDir(documents).exists())
        return QString();
    return documents;
#endif
}
