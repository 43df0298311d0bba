// libFuzzer target for the history's CSV export. The input is up to 8
// answers: a time (8 bytes), seconds, points, whether right and whether the
// answer is known (one byte each), then the player, exercise, board,
// question and given answer as texts separated by a 0 byte. Besides crashes
// it stops on broken promises: read back by the rules of RFC 4180 the export
// is a header and one record per answer, each of as many fields as the
// header, its texts as written (a formula's leading apostrophe aside), and
// no text cell starts a formula.

#include "historystore.h"

#include <QByteArray>
#include <QList>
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

// Records of fields by RFC 4180, with CRLF between records.
QList<QStringList> ReadCsv(const QByteArray &bytes)
{
    const QString text = QString::fromUtf8(bytes);
    QList<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false, wasQuoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            Check(field.isEmpty() && !wasQuoted); // a quote only opens a field
            quoted = wasQuoted = true;
        } else if (c == u',') {
            record << field;
            field.clear();
            wasQuoted = false;
        } else if (c == u'\r') {
            Check(i + 1 < text.size() && text[i + 1] == u'\n'); // a bare CR is quoted
            record << field;
            records << record;
            record.clear();
            field.clear();
            wasQuoted = false;
            ++i;
        } else {
            Check(c != u'\n'); // a bare LF is quoted
            Check(!wasQuoted); // nothing after a closing quote but , or CRLF
            field += c;
        }
    }
    Check(!quoted && field.isEmpty() && record.isEmpty()); // ends with CRLF
    return records;
}

QString Shown(const QString &text)
{
    return !text.isEmpty() && QStringLiteral("=+-@").contains(text.front()) ? u'\'' + text : text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QList<AnswerRecord> answers;
    size_t at = 0;
    auto byte = [&] { return at < size ? data[at++] : uint8_t(0); };
    auto text = [&] {
        QByteArray bytes;
        while (at < size && data[at] != 0)
            bytes += char(data[at++]);
        ++at;
        return QString::fromUtf8(bytes);
    };
    while (at < size && answers.size() < 8) {
        AnswerRecord a;
        qint64 ms = 0;
        const size_t count = std::min<size_t>(8, size - at);
        std::memcpy(&ms, data + at, count);
        at += count;
        a.When = QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
        a.Seconds = byte();
        a.Points = int(byte()) - 128;
        a.Correct = byte() & 1;
        const bool known = byte() & 1;
        a.Player = text();
        a.Exercise = text();
        a.Board = text();
        a.Squares = QuestionKey::SquaresOf(a.Board);
        a.Question = text();
        const QString given = text();
        if (known)
            a.Given = given;
        answers << a;
    }
    const QByteArray csv = HistoryCsv(answers);
    Check(csv.startsWith("\xEF\xBB\xBF"));
    const QList<QStringList> records = ReadCsv(csv.mid(3));
    Check(records.size() == answers.size() + 1);
    Check(records.front() == HistoryCsvColumns());
    for (qsizetype i = 0; i < answers.size(); ++i) {
        const QStringList &fields = records[i + 1];
        const AnswerRecord &a = answers[i];
        Check(fields.size() == HistoryCsvColumns().size());
        // Texts as they were, up to what UTF-8 cannot carry.
        const auto same = [](const QString &field, const QString &written) {
            return field == Shown(QString::fromUtf8(written.toUtf8()));
        };
        Check(same(fields[0], a.Player));
        Check(same(fields[1], a.Exercise));
        Check(fields[3] == QString::number(a.Seconds));
        Check(same(fields[4], a.Given ? *a.Given : UnknownAnswer));
        Check(fields[5] == (a.Correct ? QLatin1String("1") : QLatin1String("0")));
        Check(fields[6] == QString::number(a.Points));
        Check(same(fields[8], QuestionKey::FenOf(a.Board)));
        Check(same(fields[9], a.Question));
    }
    return 0;
}
