// libFuzzer target for the submission check that the server runs on what a
// trainer sends. The input's first byte chooses: a received submission as it
// stands (the bytes of "d" up to the first newline, then "c"), or a name
// (Windows-1252 or UTF-8 bytes) and a score that the trainer sends. Besides
// crashes it stops on broken promises: every name the trainer can send, with
// every score it writes, is taken as that name and score; an accepted
// submission's score reads back as sent.

#include "submission.h"
#include "textcodec.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// The names the trainer sends: 1 to 100 characters, no control character.
bool Sendable(const QString &name)
{
    if (name.isEmpty() || name.size() > Submission::MaxNameLength)
        return false;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

// "d" and "c" as the server decodes them from the address the trainer builds.
void Decode(const QString &query, QByteArray *data, QByteArray *checksum)
{
    const qsizetype split = query.lastIndexOf(QStringLiteral("&c="));
    *data = QByteArray::fromPercentEncoding(query.mid(2, split - 2).toLatin1());
    *checksum = query.mid(split + 3).toLatin1();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const Submission::Key key{QStringLiteral("Pre\xE9"
                                             "fix"),
                              QStringLiteral("Suffix")};
    const QByteArray rest(reinterpret_cast<const char *>(data + 1), static_cast<qsizetype>(size - 1));
    if (data[0] < 0x80) {
        const qsizetype line = rest.indexOf('\n');
        const QByteArray sent = line < 0 ? rest : rest.left(line);
        const QByteArray checksum = line < 0 ? QByteArray() : rest.mid(line + 1);
        Submission::Received received;
        if (Submission::Check(key, sent, checksum, &received) == Submission::Verdict::Accepted) {
            Check(Sendable(received.Name));
            Check(sent.endsWith(':' + Submission::FormatHundredths(received.Hundredths).toLatin1()));
        }
        return 0;
    }
    // A name and a score in hundredths (eight bytes at the end, at most 12 digits before the point).
    qint64 hundredths = 0;
    QByteArray nameBytes = rest;
    if (rest.size() >= 8) {
        std::memcpy(&hundredths, rest.constData() + rest.size() - 8, 8);
        hundredths %= 100000000000000LL;
        nameBytes.chop(8);
    }
    const QString name = data[0] & 1 ? QString::fromUtf8(nameBytes) : TextCodec::DecodeCp1252(nameBytes);
    if (!Sendable(name))
        return 0;
    const double score = static_cast<double>(hundredths) / 100;
    QByteArray sent, checksum;
    Decode(Submission::EncodedQuery(key, name, score), &sent, &checksum);
    Submission::Received received;
    Check(Submission::Check(key, sent, checksum, &received) == Submission::Verdict::Accepted);
    Check(received.Name == name);
    Check(Submission::FormatHundredths(received.Hundredths) == Submission::FormatScore(score));
    return 0;
}
