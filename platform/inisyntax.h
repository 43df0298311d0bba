#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVarLengthArray>

#include <algorithm>
#include <cstring>

// The syntax of INI lines, on bytes: what IniDocument reads and edits with.
// Offsets are positions in the bytes given.
namespace IniSyntax {

// The blanks that are dropped around names and values.
inline bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

QByteArray AsciiLowered(const char *data, qsizetype size);
QByteArray AsciiLowered(const QByteArray &bytes);
// Whether size bytes at data equal lower when ASCII letter case is ignored;
// lower must be in lower case already.
bool EqualsLowered(const char *data, qsizetype size, const QByteArray &lower);
QByteArray Trimmed(const QByteArray &bytes);

// A name as lookups compare it (encoded, blanks trimmed, ASCII letters
// lowered) for a name of ASCII characters alone, which both encodings write
// as they are: built in room of its own, without the allocations of
// AsciiLowered(Trimmed(encoded)), since the ranking looks up a section for
// every player. Not Valid when the name holds other characters.
class AsciiLookupName
{
public:
    explicit AsciiLookupName(const QString &name);
    AsciiLookupName(const AsciiLookupName &) = delete;
    AsciiLookupName &operator=(const AsciiLookupName &) = delete;

    bool Valid = false;
    QByteArray Name; // lies in this object: valid while it lives

private:
    QVarLengthArray<char, 64> Room;
};

// What a line of the file is.
struct LineInfo
{
    enum Kind { Other, Section, Entry };
    Kind What = Other;
    qsizetype NameBegin = 0; // section name or key, blanks dropped
    qsizetype NameEnd = 0;
    qsizetype ValueBegin = 0; // value, blanks dropped, quotes still on
    qsizetype ValueEnd = 0;
};

// The line of data that runs from begin to end (its line end excluded).
LineInfo ParseLine(const char *data, qsizetype begin, qsizetype end);

// The classic readers copy a value into a buffer of 2048 bytes.
constexpr qsizetype MaxValueBytes = 2047;

// The value of an entry line as a reader sees it: one pair of matching quotes
// removed, cut to MaxValueBytes (in UTF-8 never within a character). The
// bytes stay in data.
QByteArray ValueOf(const char *data, const LineInfo &line, bool utf8);

// Where the line that starts at begin ends, its line end excluded.
qsizetype LineContentEnd(const QByteArray &raw, qsizetype begin);

// Calls visit(begin, contentEnd, next) for each line starting in [from, to);
// contentEnd excludes the line end, next is where the following line starts.
// CR LF, LF and CR alone each end a line. Stops early when visit returns false.
template <typename Visit> void ForEachLine(const QByteArray &raw, qsizetype from, qsizetype to, Visit visit)
{
    const char *data = raw.constData();
    // Positions of the next CR and LF, found with memchr so that long stretches
    // without one cost little; `to` stands for "none left".
    qsizetype nextCr = -1;
    qsizetype nextLf = -1;
    qsizetype pos = from;
    while (pos < to) {
        if (nextCr < pos) {
            const void *hit = std::memchr(data + pos, '\r', static_cast<size_t>(to - pos));
            nextCr = hit ? static_cast<const char *>(hit) - data : to;
        }
        if (nextLf < pos) {
            const void *hit = std::memchr(data + pos, '\n', static_cast<size_t>(to - pos));
            nextLf = hit ? static_cast<const char *>(hit) - data : to;
        }
        const qsizetype contentEnd = std::min(nextCr, nextLf);
        qsizetype next = contentEnd;
        if (contentEnd < to) {
            next = contentEnd + 1;
            if (data[contentEnd] == '\r' && next < to && data[next] == '\n')
                ++next;
        }
        if (!visit(pos, contentEnd, next))
            return;
        pos = next;
    }
}

// Decimal with an optional sign, or hexadecimal as $1F / 0x1F (a sign may
// precede it). Hexadecimal covers 32 bits, so $FFFFFFFF is -1, as with the
// classic reader; decimal must lie within the signed 32-bit range.
bool ParseInteger(const QByteArray &text, int &result);

// For the lines of raw in [from, to), the body of one section: sets values[i]
// to the integer of the first entry whose key is keys[i] (in lower case), and
// leaves it where there is none or it is no integer. One pass over the lines,
// fastest when the keys stand in the order asked. A key asked a second time
// is given as "\n" and the place of its first, which no line matches.
void ReadIntegers(const QByteArray &raw, qsizetype from, qsizetype to, bool utf8, const QList<QByteArray> &keys,
                  QList<int> &values);

} // namespace IniSyntax
