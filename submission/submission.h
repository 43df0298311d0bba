#pragma once

#include <QByteArray>
#include <QString>

// The submission of a player's score to the project's web server: the
// trainer builds the query "d=<name>:<score>&c=<checksum>", the server checks
// it. Both take the rule from here.
//
// The checksum is the text digest (TextDigest) of prefix, "d=<name>:<score>"
// and suffix joined, over the query before percent-encoding. The prefix and
// suffix ship inside every trainer: the checksum keeps casual forgeries out
// and is no authentication.
namespace Submission {

// The texts that enclose the query when its checksum is made.
struct Key
{
    QString Prefix;
    QString Suffix;
};

// Where the settings files name them: [Online] SubmissionPrefix, SubmissionSuffix.
inline const QString Section = QStringLiteral("Online");
inline const QString PrefixKey = QStringLiteral("SubmissionPrefix");
inline const QString SuffixKey = QStringLiteral("SubmissionSuffix");

// The prefix and suffix the programs were built with.
Key BuiltInKey();

// A score as the server reads it: at least one digit before the decimal
// point, at most two decimals, no trailing zeros, no bare point, no
// thousands separator, "." as decimal point whatever the locale; not a
// number gives "0", and a value that rounds to zero gives "0", never "-0".
QString FormatScore(double score);

// "d=", the name, ":" and the score: the text the checksum is made over.
QString Query(const QString &name, double score);

// The digest of prefix, query and suffix joined in this order.
QString Checksum(const Key &key, const QString &query);

// The bytes a name travels as: Windows-1252 where the name fits that code
// page, else UTF-8.
QByteArray NameBytes(const QString &name);

// The query of the submission address: "d=", the name percent-encoded
// (RFC 3986) from NameBytes(), ":", the score, "&c=" and the checksum. A name
// of letters and digits stays as it is.
QString EncodedQuery(const Key &key, const QString &name, double score);

// Why a submission was refused, or Accepted.
enum class Verdict {
    Accepted,
    Malformed, // "d" not of the form <name>:<score>, or "c" not 32 lowercase hexadecimal digits
    BadScore, // the score is not a number the trainer writes
    BadName, // a name the trainer never sends: empty, too long, control characters
    BadChecksum, // the checksum does not match
};

// The longest name accepted, in characters.
constexpr int MaxNameLength = 100;
// The most digits before the decimal point of an accepted score.
constexpr int MaxScoreDigits = 12;

// A submission the server accepted.
struct Received
{
    QString Name; // the name as the trainer knew it
    qint64 Hundredths = 0; // the score times 100
};

// Checks a submission from the decoded bytes of its parameters "d" and "c".
// The name's bytes are read both as Windows-1252 and, where they are UTF-8 of
// a name beyond Windows-1252 (the only names the trainer sends as UTF-8), as
// UTF-8; the name is the reading whose checksum matches. BadName only when no
// reading is a name the trainer sends. The checksum is compared in constant time. received is set
// only when the verdict is Accepted.
Verdict Check(const Key &key, const QByteArray &data, const QByteArray &checksum, Received *received);

// Whether a and b hold the same bytes, in a time that depends only on their
// lengths.
bool ConstantTimeEquals(const QByteArray &a, const QByteArray &b);

// A score in hundredths as FormatScore writes it.
QString FormatHundredths(qint64 hundredths);

} // namespace Submission
