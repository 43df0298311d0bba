#include "inisyntax.h"

#include <QVarLengthArray>

#include <algorithm>

namespace IniSyntax {

QByteArray AsciiLowered(const char *data, qsizetype size)
{
    QByteArray result(data, size);
    for (char &c : result) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + ('a' - 'A'));
    }
    return result;
}

QByteArray AsciiLowered(const QByteArray &bytes)
{
    if (std::none_of(bytes.begin(), bytes.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
        return bytes;
    return AsciiLowered(bytes.constData(), bytes.size());
}

QByteArray Trimmed(const QByteArray &bytes)
{
    qsizetype begin = 0;
    qsizetype end = bytes.size();
    while (begin < end && IsBlank(bytes[begin]))
        ++begin;
    while (end > begin && IsBlank(bytes[end - 1]))
        --end;
    if (begin == 0 && end == bytes.size())
        return bytes;
    return bytes.mid(begin, end - begin);
}

bool EqualsLowered(const char *data, qsizetype size, const QByteArray &lower)
{
    if (size != lower.size())
        return false;
    for (qsizetype i = 0; i < size; ++i) {
        char c = data[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + ('a' - 'A'));
        if (c != lower[i])
            return false;
    }
    return true;
}

AsciiLookupName::AsciiLookupName(const QString &name)
{
    Room.resize(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        if (c >= 0x80)
            return;
        Room[i] = static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    }
    qsizetype begin = 0;
    qsizetype end = Room.size();
    while (begin < end && IsBlank(Room[begin]))
        ++begin;
    while (end > begin && IsBlank(Room[end - 1]))
        --end;
    Valid = true;
    Name = QByteArray::fromRawData(Room.constData() + begin, end - begin);
}

LineInfo ParseLine(const char *data, qsizetype begin, qsizetype end)
{
    LineInfo info;
    qsizetype p = begin;
    while (p < end && IsBlank(data[p]))
        ++p;
    if (p == end)
        return info;
    if (data[p] == '[') {
        // The closing bracket is sought from the right, so "[a]b] x" names the section "a]b" and
        // the text behind the last bracket is dropped. "[]" is a header with an empty name.
        qsizetype close = end - 1;
        while (close > p && data[close] != ']')
            --close;
        if (close > p) {
            qsizetype nameBegin = p + 1;
            qsizetype nameEnd = close;
            while (nameBegin < nameEnd && IsBlank(data[nameBegin]))
                ++nameBegin;
            while (nameEnd > nameBegin && IsBlank(data[nameEnd - 1]))
                --nameEnd;
            info.What = LineInfo::Section;
            info.NameBegin = nameBegin;
            info.NameEnd = nameEnd;
            return info;
        }
        // "[" without a closing bracket is no header; it may still hold an entry.
    }
    if (data[p] == ';')
        return info;
    // The first '=' splits the line, so "a=b=c" has the key "a" and the value "b=c".
    const void *found = std::memchr(data + p, '=', static_cast<size_t>(end - p));
    if (!found)
        return info;
    const qsizetype equals = static_cast<const char *>(found) - data;
    qsizetype keyEnd = equals;
    while (keyEnd > p && IsBlank(data[keyEnd - 1]))
        --keyEnd;
    if (keyEnd == p) // "=value": no name, so nothing can find it
        return info;
    qsizetype valueBegin = equals + 1;
    qsizetype valueEnd = end;
    while (valueBegin < valueEnd && IsBlank(data[valueBegin]))
        ++valueBegin;
    while (valueEnd > valueBegin && IsBlank(data[valueEnd - 1]))
        --valueEnd;
    info.What = LineInfo::Entry;
    info.NameBegin = p;
    info.NameEnd = keyEnd;
    info.ValueBegin = valueBegin;
    info.ValueEnd = valueEnd;
    return info;
}

qsizetype LineContentEnd(const QByteArray &raw, qsizetype begin)
{
    const char *data = raw.constData();
    const qsizetype size = raw.size();
    qsizetype end = begin;
    while (end < size && data[end] != '\r' && data[end] != '\n')
        ++end;
    return end;
}

bool ParseInteger(const QByteArray &text, int &result)
{
    qsizetype pos = 0;
    const qsizetype size = text.size();
    bool negative = false;
    if (pos < size && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    int base = 10;
    if (pos < size && text[pos] == '$') {
        base = 16;
        ++pos;
    } else if (pos + 1 < size && text[pos] == '0' && (text[pos + 1] == 'x' || text[pos + 1] == 'X')) {
        base = 16;
        pos += 2;
    }
    // Refuses text without digits: "", "-", "$" and "0x". On failure result is left untouched.
    if (pos == size)
        return false;
    // Checking the limit after each digit also keeps value far inside 64 bits, however long the
    // text is.
    const qint64 limit = base == 16 ? 0xFFFFFFFFLL : (negative ? 2147483648LL : 2147483647LL);
    qint64 value = 0;
    for (; pos < size; ++pos) {
        const char c = text[pos];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        value = value * base + digit;
        if (value > limit)
            return false;
    }
    // Hexadecimal wraps into the signed range before the sign is applied, so "-$FFFFFFFF" gives 1.
    if (base == 16)
        value = static_cast<qint32>(static_cast<quint32>(value));
    result = static_cast<int>(static_cast<quint32>(negative ? -value : value));
    return true;
}

QByteArray ValueOf(const char *data, const LineInfo &line, bool utf8)
{
    qsizetype begin = line.ValueBegin;
    qsizetype end = line.ValueEnd;
    // The length check keeps a lone quote, which would otherwise count as its own partner. One
    // pair goes: ""a"" becomes "a" with its inner quotes still on.
    if (end - begin >= 2 && (data[begin] == '"' || data[begin] == '\'') && data[end - 1] == data[begin]) {
        ++begin;
        --end;
    }
    if (end - begin > MaxValueBytes) {
        // data[end] is the first byte dropped. With a two-byte character at offsets 2046 and 2047
        // from begin, the cut lands on its second byte, so end steps back once and 2046 bytes
        // remain.
        end = begin + MaxValueBytes;
        // Never cut a UTF-8 character in half.
        while (utf8 && end > begin && (static_cast<unsigned char>(data[end]) & 0xC0) == 0x80)
            --end;
    }
    // A view without a copy: data must outlive the result, and no terminating zero follows it.
    return QByteArray::fromRawData(data + begin, end - begin);
}

namespace {

// The line at pos when it is the common entry "<key>=<decimal integer>",
// read as ParseLine() and ParseInteger() would read it: its integer, and the
// end of its content in end. False for any other line, and for a key that
// ParseLine() would not read so (one that starts a header or a comment,
// begins or ends in a blank, holds '=' or a line end): ParseLine() reads
// those. Nine digits at most, so that the value needs no range check.
bool PlainEntry(const char *data, qsizetype pos, qsizetype to, const QByteArray &key, int &value, qsizetype &end)
{
    const qsizetype keySize = key.size();
    if (keySize == 0 || to - pos <= keySize || data[pos + keySize] != '=')
        return false;
    const char first = data[pos];
    if (first == '[' || first == ';' || IsBlank(first) || IsBlank(data[pos + keySize - 1]))
        return false;
    // One pass for the key: a byte that matches it is the key's own, so a
    // '=' or line end among them is the key's.
    for (qsizetype i = 0; i < keySize; ++i) {
        char c = data[pos + i];
        if (c == '=' || c == '\r' || c == '\n')
            return false;
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + ('a' - 'A'));
        if (c != key[i])
            return false;
    }
    qsizetype p = pos + keySize + 1;
    bool negative = false;
    if (p < to && (data[p] == '-' || data[p] == '+')) {
        negative = data[p] == '-';
        ++p;
    }
    const qsizetype digits = p;
    int magnitude = 0;
    while (p < to && p - digits < 9 && data[p] >= '0' && data[p] <= '9') {
        magnitude = magnitude * 10 + (data[p] - '0');
        ++p;
    }
    if (p == digits || (p < to && data[p] != '\r' && data[p] != '\n'))
        return false;
    value = negative ? -magnitude : magnitude;
    end = p;
    return true;
}

// The end of the content of the line at pos (its first CR or LF, or to),
// and where the line after it starts, as ForEachLine() finds them.
qsizetype ContentEnd(const char *data, qsizetype pos, qsizetype to)
{
    while (pos < to && data[pos] != '\r' && data[pos] != '\n')
        ++pos;
    return pos;
}

qsizetype NextLine(const char *data, qsizetype contentEnd, qsizetype to)
{
    if (contentEnd >= to)
        return to;
    qsizetype next = contentEnd + 1;
    if (data[contentEnd] == '\r' && next < to && data[next] == '\n')
        ++next;
    return next;
}

} // namespace

void ReadIntegers(const QByteArray &raw, qsizetype from, qsizetype to, bool utf8, const QList<QByteArray> &keys,
                  QList<int> &values)
{
    QVarLengthArray<bool, 64> found(keys.size(), false);
    qsizetype left = keys.size();
    qsizetype next = 0; // the key expected next
    const char *data = raw.constData();
    const auto take = [&](qsizetype i, const LineInfo &line) {
        found[i] = true; // the first line of a key counts
        --left;
        int value = 0;
        if (ParseInteger(ValueOf(data, line, utf8), value))
            values[i] = value;
    };
    // The lines one by one, as ForEachLine() gives them; most are the key
    // expected next with a plain integer, read without the whole of ParseLine().
    qsizetype pos = from;
    while (pos < to && left > 0) {
        qsizetype end = 0;
        int value = 0;
        if (next < keys.size() && !found[next] && PlainEntry(data, pos, to, keys[next], value, end)) {
            found[next] = true;
            --left;
            values[next] = value;
            ++next;
            pos = NextLine(data, end, to);
            continue;
        }
        end = ContentEnd(data, pos, to);
        const LineInfo line = ParseLine(data, pos, end);
        pos = NextLine(data, end, to);
        if (line.What != LineInfo::Entry)
            continue;
        const char *name = data + line.NameBegin;
        const qsizetype size = line.NameEnd - line.NameBegin;
        if (next < keys.size() && !found[next] && EqualsLowered(name, size, keys[next])) {
            take(next, line);
            ++next;
            continue;
        }
        for (qsizetype i = 0; i < keys.size(); ++i) {
            if (!found[i] && EqualsLowered(name, size, keys[i])) {
                take(i, line);
                next = i + 1;
            }
        }
    }
    // A key asked twice stands for its first place (see PreparedKeys).
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (keys[i].startsWith('\n'))
            values[i] = values[keys[i].mid(1).toLongLong()];
    }
}

} // namespace IniSyntax
