#include "onlinelinks.h"

#include "installsettings.h"
#include "ranking.h"
#include "textcodec.h"
#include "textdigest.h"

#include <cmath>

namespace {

QString Address(const QString &key)
{
    QString address = InstallSettings::Read(OnlineLinks::Section, key).trimmed();
    // PageAddress puts its own "/" before the page, so a setting that ends in "//" must lose both.
    while (address.endsWith(u'/'))
        address.chop(1);
    return address;
}

QString OrBuiltIn(const QString &key, const QString &builtIn)
{
    // Not trimmed, unlike an address: a blank here is part of the text that the checksum covers.
    const QString value = InstallSettings::Read(OnlineLinks::Section, key);
    return value.isEmpty() ? builtIn : value;
}

} // namespace

namespace OnlineLinks {

QString BuiltInSubmissionPrefix()
{
    return QStringLiteral(VARNEL_SUBMISSION_PREFIX);
}

QString BuiltInSubmissionSuffix()
{
    return QStringLiteral(VARNEL_SUBMISSION_SUFFIX);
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
    // Encoding keeps a "&" or "#" in the version from ending the value early, and leaves pure
    // ASCII, which fromLatin1 converts without loss.
    return QStringLiteral("update.php?ver=") + QString::fromLatin1(QUrl::toPercentEncoding(shortVersion));
}

bool IsWebAddress(const QUrl &address)
{
    // QUrl stores the scheme in lower case, so "HTTPS" passes as well.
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
    // An empty page, as HomePage is, gives the project address with a final "/".
    return QUrl(settings.ProjectAddress + u'/' + page, QUrl::StrictMode);
}

QString FormatScore(double score)
{
    // The ranking's "#0.##" in the C locale: "." whatever the user's settings.
    return Ranking::FormatNumber(std::isfinite(score) ? score : 0.0, QLocale::c());
}

QString SubmissionQuery(const QString &name, double score)
{
    return QStringLiteral("d=") + name + u':' + FormatScore(score);
}

QString SubmissionChecksum(const Settings &settings, const QString &query)
{
    return TextDigest(settings.SubmissionPrefix + query + settings.SubmissionSuffix);
}

QUrl SubmissionAddress(const Settings &settings, const QString &name, double score)
{
    const QString checksum = SubmissionChecksum(settings, SubmissionQuery(name, score));
    // The name's bytes are those the checksum covers: Windows-1252 where the
    // name fits it, else UTF-8.
    const QByteArray nameBytes = TextCodec::FitsCp1252(name) ? TextCodec::EncodeCp1252(name) : name.toUtf8();
    const QString query = QStringLiteral("d=") + QString::fromLatin1(nameBytes.toPercentEncoding()) + u':'
        + FormatScore(score) + QStringLiteral("&c=") + checksum;
    return PageAddress(settings, QStringLiteral("submit.php?") + query);
}

} // namespace OnlineLinks
