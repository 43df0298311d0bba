#pragma once

#include "submission.h"

#include <QString>
#include <QUrl>

// The addresses of the Online menu: pages of the project's web server and the
// submission of a player's score with its checksum.
namespace OnlineLinks {

// The installation's settings of section [Online] in varnel.ini.
struct Settings
{
    // Scheme and host of the project's web server, e.g. https://varnel.example.org;
    // empty when not configured.
    QString ProjectAddress;
    // The page the reference page's link opens; empty when not configured.
    QString ReferenceAddress;
    // The texts that enclose the query when the submission checksum is made;
    // the server holds the same. The values the program was built with when
    // the settings file names none.
    QString SubmissionPrefix;
    QString SubmissionSuffix;
};

// Names of the settings, as a message that one is missing shows them.
inline const QString Section = QStringLiteral("Online");
inline const QString ProjectAddressKey = QStringLiteral("ProjectAddress");
inline const QString ReferenceAddressKey = QStringLiteral("ReferenceAddress");
inline const QString SubmissionPrefixKey = Submission::PrefixKey;
inline const QString SubmissionSuffixKey = Submission::SuffixKey;

// The built-in prefix and suffix.
QString BuiltInSubmissionPrefix();
QString BuiltInSubmissionSuffix();

// Reads the settings file of the installation (see InstallSettings). Blanks
// around an address and slashes at its end are dropped.
Settings ReadSettings();

// Pages of the Online menu, after the project address and "/".
inline const QString HomePage = QString();
inline const QString RankingPage = QStringLiteral("ranking.php");
inline const QString RepositoryPage = QStringLiteral("repository.php");
// The update page with the program's short version.
QString UpdatePage(const QString &shortVersion);

// Whether address is a web address: http or https, with a host.
bool IsWebAddress(const QUrl &address);

// The project address, "/" and page. Invalid when the project address is not
// a web address, or holds a query or a fragment.
QUrl PageAddress(const Settings &settings, const QString &page);

// The reference page's link; invalid when it is not a web address.
QUrl ReferenceAddress(const Settings &settings);

// A score as the server reads it: at least one digit before the decimal
// point, at most two decimals, no trailing zeros, no bare point, no
// thousands separator, and "." as decimal point whatever the locale.
QString FormatScore(double score);

// The project address, "/submit.php?", the query ("d=", the name, ":" and
// the score, Submission::Query()) and "&c=" with its checksum, the digest of
// prefix, query and suffix joined in this order (Submission::Checksum(), which
// the server checks with). The name is percent-encoded (RFC 3986) from the bytes the
// checksum covers (Windows-1252 where it fits, else UTF-8): a name of letters
// and digits stays as it is. Invalid where PageAddress is.
QUrl SubmissionAddress(const Settings &settings, const QString &name, double score);

} // namespace OnlineLinks
