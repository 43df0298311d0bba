#include "serversettings.h"

#include "inifile.h"
#include "version.h"

#include <QFileInfo>

namespace {

int ReadLimit(const IniDocument &document, const QString &key, int def)
{
    const int value = document.ReadInteger(QStringLiteral("Limits"), key, def);
    // Zero passes through because it means no limit for the per-minute entries; -3 for
    // UploadsPerMinute gives the default 5.
    return value < 0 ? def : value;
}

} // namespace

ServerSettings ServerSettingsFrom(const IniDocument &document)
{
    ServerSettings settings;
    const QString prefix = document.ReadString(Submission::Section, Submission::PrefixKey, QString());
    const QString suffix = document.ReadString(Submission::Section, Submission::SuffixKey, QString());
    if (!prefix.isEmpty())
        settings.Key.Prefix = prefix;
    if (!suffix.isEmpty())
        settings.Key.Suffix = suffix;
    settings.NewestVersion = document.ReadString(QStringLiteral("Updates"), QStringLiteral("NewestVersion"), QString());
    settings.DownloadAddress
        = document.ReadString(QStringLiteral("Updates"), QStringLiteral("DownloadAddress"), QString());
    settings.SubmissionsPerMinute
        = ReadLimit(document, QStringLiteral("SubmissionsPerMinute"), settings.SubmissionsPerMinute);
    settings.UploadsPerMinute = ReadLimit(document, QStringLiteral("UploadsPerMinute"), settings.UploadsPerMinute);
    settings.UploadKiB = ReadLimit(document, QStringLiteral("UploadKiB"), settings.UploadKiB);
    settings.UploadsPerAddressPerDay
        = ReadLimit(document, QStringLiteral("UploadsPerAddressPerDay"), settings.UploadsPerAddressPerDay);
    settings.RepositoryMiB = ReadLimit(document, QStringLiteral("RepositoryMiB"), settings.RepositoryMiB);
    settings.ConnectionsPerAddress
        = ReadLimit(document, QStringLiteral("ConnectionsPerAddress"), settings.ConnectionsPerAddress);
    const int requestSeconds = ReadLimit(document, QStringLiteral("RequestSeconds"), settings.RequestSeconds);
    if (requestSeconds > 0)
        settings.RequestSeconds = requestSeconds;
    return settings;
}

bool ReadServerSettings(const QString &fileName, ServerSettings *settings, QString *error)
{
    *settings = ServerSettings();
    settings->NewestVersion = QString::fromLatin1(Version::Text);
    if (fileName.isEmpty())
        return true;
    if (!QFileInfo(fileName).isFile()) {
        *error = QStringLiteral("The settings file %1 does not exist.").arg(fileName);
        return false;
    }
    IniFile file(fileName);
    file.Read([&](const IniDocument &document) {
        const QString builtInVersion = settings->NewestVersion;
        *settings = ServerSettingsFrom(document);
        if (settings->NewestVersion.isEmpty())
            settings->NewestVersion = builtInVersion;
    });
    return true;
}
