#include "onlinelinks.h"

#include "installsettings.h"
#include "submission.h"

namespace {

QString Address(const QString &key)
{
    QString address = InstallSettings::Read(OnlineLinks::Section, key).trimmed();
    while (address.endsWith(u'/'))
        address.chop(1);
    return address;
}

QString OrBuiltIn(const QString &key, const QString &builtIn)
{
    const QString value = InstallSettings::Read(OnlineLinks::Section, key);
    return value.isEmpty() ? builtIn : value;
}

} // namespace

namespace OnlineLinks {

QString BuiltInSubmissionPrefix()
{
    return Submission::BuiltInKey().Prefix;
}

QString BuiltInSubmissionSuffix()
{
    return Submission::BuiltInKey().Suffix;
}

Settings ReadSettings()
{
    Settings settings;
    settings.ProjectAddress = Address(ProjectAddressKey);
    settings.ReferenceAddress = InstallSettings::Read(Section, ReferenceAddressKey).trimmed();
    settings.SubmissionPrefix = OrBuiltIn(SubmissionPrefixKey, BuiltInSubmissionPrefix());
    settings.SubmissionSuffix = OrBuiltIn(SubmissionSuffixKey, BuiltInSubmissionSuffix());
    return settings;
}

QString UpdatePage(const QString &shortVersion)
{
    return QStringLiteral("update.php?ver=") + QString::fromLatin1(QUrl::toPercentEncoding(shortVersion));
}

bool IsWebAddress(const QUrl &address)
{
    return address.isValid() && (address.scheme() == u"http" || address.scheme() == u"https")
        && !address.host().isEmpty();
}

QUrl ReferenceAddress(const Settings &settings)
{
    const QUrl address(settings.ReferenceAddress, QUrl::StrictMode);
    return IsWebAddress(address) ? address : QUrl();
}

QUrl PageAddress(const Settings &settings, const QString &page)
{
    // Pages are added after the project address, which therefore can hold
    // no query or fragment of its own.
    const QUrl project(settings.ProjectAddress, QUrl::StrictMode);
    if (!IsWebAddress(project) || project.hasQuery() || project.hasFragment())
        return QUrl();
    return QUrl(settings.ProjectAddress + u'/' + page, QUrl::StrictMode);
}

QString FormatScore(double score)
{
    return Submission::FormatScore(score);
}

QUrl SubmissionAddress(const Settings &settings, const QString &name, double score)
{
    return PageAddress(
        settings,
        QStringLiteral("submit.php?")
            + Submission::EncodedQuery({settings.SubmissionPrefix, settings.SubmissionSuffix}, name, score));
}

} // namespace OnlineLinks
