#include "submission.h"

#include "textcodec.h"
#include "textdigest.h"

#include <QStringDecoder>

#include <algorithm>

#include <cmath>

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsLowerHex(char c)
{
    return IsDigit(c) || (c >= 'a' && c <= 'f');
}

// Reads a score as FormatScore writes it; false for any other text.
bool ParseScore(const QByteArray &text, qint64 *hundredths)
{
    // The value is built in whole hundredths, so no rounding enters: "12.5" gives 1250, "12.05"
    // gives 1205. Spellings FormatScore never writes, such as "012", "12.50", "12." or "-0", are
    // refused.
    qsizetype at = 0;
    const bool negative = text.startsWith('-');
    if (negative)
        ++at;
    const qsizetype digitsStart = at;
    while (at < text.size() && IsDigit(text[at]))
        ++at;
    const qsizetype digits = at - digitsStart;
    if (digits < 1 || digits > Submission::MaxScoreDigits || (digits > 1 && text[digitsStart] == '0'))
        return false;
    qint64 value = text.mid(digitsStart, digits).toLongLong() * 100;
    if (at < text.size()) {
        if (text[at] != '.')
            return false;
        const QByteArray decimals = text.mid(at + 1);
        if (decimals.isEmpty() || decimals.size() > 2 || !IsDigit(decimals[0])
            || (decimals.size() == 2 && !IsDigit(decimals[1])) || decimals.endsWith('0'))
            return false;
        value += decimals.size() == 1 ? (decimals[0] - '0') * 10 : decimals.toInt();
    }
    if (negative && value == 0)
        return false;
    *hundredths = negative ? -value : value;
    return true;
}

bool IsAcceptableName(const QString &name)
{
    if (name.isEmpty() || name.size() > Submission::MaxNameLength)
        return false;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

} // namespace

namespace Submission {

Key BuiltInKey()
{
    return {QStringLiteral(VARNEL_SUBMISSION_PREFIX), QStringLiteral(VARNEL_SUBMISSION_SUFFIX)};
}

QString FormatScore(double score)
{
    if (!std::isfinite(score))
        return QStringLiteral("0");
    // Fixed notation in the C locale: no group separators, "." as point.
    QString text = QString::number(score, 'f', 2);
    // Two decimals are present at this point, so the loop stops at the point at the latest:
    // "100.00" becomes "100." and then "100".
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    if (text == u"-0")
        return QStringLiteral("0");
    return text;
}

QString Query(const QString &name, double score)
{
    return QStringLiteral("d=") + name + u':' + FormatScore(score);
}

QString Checksum(const Key &key, const QString &query)
{
    return TextDigest(key.Prefix + query + key.Suffix);
}

QByteArray NameBytes(const QString &name)
{
    return TextCodec::FitsCp1252(name) ? TextCodec::EncodeCp1252(name) : name.toUtf8();
}

QString EncodedQuery(const Key &key, const QString &name, double score)
{
    // Percent-encoding turns a ":" or "&" inside the name into %3A or %26, so neither can be taken
    // for a separator of the query.
    return QStringLiteral("d=") + QString::fromLatin1(NameBytes(name).toPercentEncoding()) + u':' + FormatScore(score)
        + QStringLiteral("&c=") + Checksum(key, Query(name, score));
}

Verdict Check(const Key &key, const QByteArray &data, const QByteArray &checksum, Received *received)
{
    const qsizetype colon = data.lastIndexOf(':');
    if (colon < 0 || checksum.size() != 32 || !std::all_of(checksum.begin(), checksum.end(), IsLowerHex))
        return Verdict::Malformed;
    const QByteArray nameBytes = data.left(colon);
    const QByteArray scoreText = data.mid(colon + 1);
    qint64 hundredths = 0;
    if (!ParseScore(scoreText, &hundredths))
        return Verdict::BadScore;

    // The trainer sends a name as UTF-8 only when it does not fit
    // Windows-1252, and as that code page's bytes otherwise. The same bytes can
    // be both (C4 9F is "ÄŸ" and "ğ"): the checksum tells which name was sent.
    QString readings[2] = {TextCodec::DecodeCp1252(nameBytes)};
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString utf8Name = utf8.decode(nameBytes);
    if (!utf8.hasError() && !TextCodec::FitsCp1252(utf8Name))
        readings[1] = utf8Name;
    const QString scoreString = QString::fromLatin1(scoreText);
    bool acceptable = false;
    const QString *matched = nullptr;
    for (const QString &name : readings) {
        if (!IsAcceptableName(name))
            continue;
        acceptable = true;
        const QByteArray expected = Checksum(key, QStringLiteral("d=") + name + u':' + scoreString).toLatin1();
        if (ConstantTimeEquals(expected, checksum) && matched == nullptr)
            matched = &name;
    }
    if (!acceptable)
        return Verdict::BadName;
    if (matched == nullptr)
        return Verdict::BadChecksum;
    if (received)
        *received = {*matched, hundredths};
    return Verdict::Accepted;
}

bool ConstantTimeEquals(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    // Differences are gathered over the full length; leaving at the first one would make the time
    // depend on the matching part.
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

QString FormatHundredths(qint64 hundredths)
{
    const QString sign = hundredths < 0 ? QStringLiteral("-") : QString();
    const quint64 magnitude = hundredths < 0 ? -static_cast<quint64>(hundredths) : static_cast<quint64>(hundredths);
    QString text = sign + QString::number(magnitude / 100);
    const int cents = static_cast<int>(magnitude % 100);
    if (cents != 0) {
        text += u'.' + QString::number(cents / 10);
        if (cents % 10 != 0)
            text += QString::number(cents % 10);
    }
    return text;
}

} // namespace Submission
