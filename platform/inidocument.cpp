#include "inidocument.h"

#include "textcodec.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// The classic readers copy a value into a buffer of 2048 bytes.
constexpr qsizetype MaxValueBytes = 2047;

constexpr char Bom[] = "\xEF\xBB\xBF";
constexpr qsizetype BomSize = 3;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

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
    return bytes.mid(begin, end - begin);
}

// What a line of the file is. Offsets are absolute positions in the file's bytes.
struct LineInfo
{
    enum Kind { Other, Section, Entry };
    Kind What = Other;
    qsizetype NameBegin = 0; // section name or key, blanks dropped
    qsizetype NameEnd = 0;
    qsizetype ValueBegin = 0; // value, blanks dropped, quotes still on
    qsizetype ValueEnd = 0;
};

LineInfo ParseLine(const char *data, qsizetype begin, qsizetype end)
{
    LineInfo info;
    qsizetype p = begin;
    while (p < end && IsBlank(data[p]))
        ++p;
    if (p == end)
        return info;
    if (data[p] == '[') {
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

qsizetype LineContentEnd(const QByteArray &raw, qsizetype begin)
{
    const char *data = raw.constData();
    const qsizetype size = raw.size();
    qsizetype end = begin;
    while (end < size && data[end] != '\r' && data[end] != '\n')
        ++end;
    return end;
}

// The first block of a section name: its header line and the lines up to the
// next header. Later blocks of the same name are never reached, so they are not kept.
struct Block
{
    qsizetype Header = 0;
    qsizetype Body = 0; // first byte after the header line
    qsizetype End = 0; // start of the next header line, or the end of the file
    // Lowercased key -> start of its first line, relative to Body. Built on first use.
    mutable QHash<QByteArray, qsizetype> Keys;
    mutable bool Indexed = false;
};

// A change with its names and value already in the file's bytes.
struct EncodedChange
{
    IniChange::Kind What = IniChange::Write;
    QByteArray Section;
    QByteArray Key;
    QByteArray Value;
    QByteArray SectionLower;
    QByteArray KeyLower;
};

// The file's bytes with an index of its sections. Edits keep the index up to date.
// Decimal with an optional sign, or hexadecimal as $1F / 0x1F (a sign may
// precede it). Hexadecimal covers 32 bits, so $FFFFFFFF is -1, as with the
// classic reader; decimal must lie within the signed 32-bit range.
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
    if (pos == size)
        return false;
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
    if (base == 16)
        value = static_cast<qint32>(static_cast<quint32>(value));
    result = static_cast<int>(static_cast<quint32>(negative ? -value : value));
    return true;
}

} // namespace

// The bytes with an index of their sections. Edits keep the index up to date.
struct IniDocument::Private
{
    QByteArray Raw;
    bool Utf8 = false;
    bool Mark = false; // UTF-8 behind a byte-order mark

    void Parse(QByteArray bytes)
    {
        Raw = std::move(bytes);
        Mark = Raw.startsWith(Bom);
        // Most text editors write UTF-8 without a mark.
        Utf8 = Mark || TextCodec::IsUtf8Text(Raw);
        Blocks.clear();
        Sections.clear();
        qsizetype current = -1;
        const char *data = Raw.constData();
        ForEachLine(Raw, TextStart(), Raw.size(), [&](qsizetype begin, qsizetype end, qsizetype next) {
            // Cheap test first: most lines are entries.
            qsizetype p = begin;
            while (p < end && IsBlank(data[p]))
                ++p;
            if (p == end || data[p] != '[')
                return true;
            const LineInfo line = ParseLine(data, begin, end);
            if (line.What != LineInfo::Section)
                return true;
            if (current >= 0)
                Blocks[static_cast<size_t>(current)].End = begin;
            current = -1;
            const QByteArray name = AsciiLowered(data + line.NameBegin, line.NameEnd - line.NameBegin);
            if (!Sections.contains(name)) {
                current = static_cast<qsizetype>(Blocks.size());
                Sections.insert(name, current);
                Block block;
                block.Header = begin;
                block.Body = next;
                block.End = Raw.size();
                Blocks.push_back(std::move(block));
            }
            return true;
        });
    }

    qsizetype TextStart() const { return Mark ? BomSize : 0; }

    const Block *FindSection(const QByteArray &lowerName) const
    {
        const auto it = Sections.constFind(lowerName);
        return it == Sections.cend() ? nullptr : &Blocks[static_cast<size_t>(*it)];
    }

    // The start of the key's first line in the section's first block, or -1.
    qsizetype FindKey(const Block &block, const QByteArray &lowerKey) const
    {
        if (!block.Indexed)
            IndexBlock(block);
        const auto it = block.Keys.constFind(lowerKey);
        return it == block.Keys.cend() ? -1 : block.Body + *it;
    }

    LineInfo LineAt(qsizetype begin) const { return ParseLine(Raw.constData(), begin, LineContentEnd(Raw, begin)); }

    QString Decode(qsizetype begin, qsizetype end) const
    {
        const QByteArray bytes = QByteArray::fromRawData(Raw.constData() + begin, end - begin);
        return Utf8 ? QString::fromUtf8(bytes) : TextCodec::DecodeCp1252(bytes);
    }

    QByteArray Encode(const QString &text) const { return Utf8 ? text.toUtf8() : TextCodec::EncodeCp1252(text); }

    // The value as a reader sees it: one pair of matching quotes removed, cut to 2047 bytes.
    QByteArray ValueOf(const LineInfo &line) const
    {
        const char *data = Raw.constData();
        qsizetype begin = line.ValueBegin;
        qsizetype end = line.ValueEnd;
        if (end - begin >= 2 && (data[begin] == '"' || data[begin] == '\'') && data[end - 1] == data[begin]) {
            ++begin;
            --end;
        }
        if (end - begin > MaxValueBytes) {
            end = begin + MaxValueBytes;
            // Never cut a UTF-8 character in half.
            while (Utf8 && end > begin && (static_cast<unsigned char>(data[end]) & 0xC0) == 0x80)
                --end;
        }
        return QByteArray::fromRawData(data + begin, end - begin);
    }

    QString DecodeValue(const QByteArray &value) const
    {
        return Utf8 ? QString::fromUtf8(value) : TextCodec::DecodeCp1252(value);
    }

    QStringList KeysOf(const Block &block) const
    {
        QStringList keys;
        QSet<QByteArray> seen;
        const char *data = Raw.constData();
        ForEachLine(Raw, block.Body, block.End, [&](qsizetype begin, qsizetype end, qsizetype) {
            const LineInfo line = ParseLine(data, begin, end);
            if (line.What == LineInfo::Entry) {
                const QByteArray lower = AsciiLowered(data + line.NameBegin, line.NameEnd - line.NameBegin);
                if (!seen.contains(lower)) {
                    seen.insert(lower);
                    keys.append(Decode(line.NameBegin, line.NameEnd));
                }
            }
            return true;
        });
        return keys;
    }

    const Block *Section(const QString &section) const;
    // The start of the key's line, or -1.
    qsizetype KeyLine(const QString &section, const QString &key) const;
    bool ReadValue(const QString &section, const QString &key, QByteArray &value) const;

    // Applies one change; returns whether the bytes changed.
    bool Apply(const EncodedChange &change)
    {
        switch (change.What) {
        case IniChange::Write:
            return WriteEntry(change);
        case IniChange::DeleteKey:
            return DeleteEntry(change);
        case IniChange::EraseSection:
            return EraseSection(change);
        case IniChange::Encoding: // handled by IniDocument::Apply
            return false;
        }
        return false;
    }

private:
    std::vector<Block> Blocks; // first blocks only, in file order
    QHash<QByteArray, qsizetype> Sections; // lowercased name -> index in Blocks

    void IndexBlock(const Block &block) const
    {
        block.Keys.clear();
        const char *data = Raw.constData();
        ForEachLine(Raw, block.Body, block.End, [&](qsizetype begin, qsizetype end, qsizetype) {
            const LineInfo line = ParseLine(data, begin, end);
            if (line.What == LineInfo::Entry) {
                const QByteArray lower = AsciiLowered(data + line.NameBegin, line.NameEnd - line.NameBegin);
                if (!block.Keys.contains(lower)) // the first line of a key wins
                    block.Keys.insert(lower, begin - block.Body);
            }
            return true;
        });
        block.Indexed = true;
    }

    // Replaces `removed` bytes at `at` and moves the index behind them. `owner`
    // is the block the edit lies in (null when it lies in no kept block); its
    // key index stays valid when the edit ends before or on an indexed line.
    void Splice(qsizetype at, qsizetype removed, const QByteArray &bytes, Block *owner)
    {
        Raw.replace(at, removed, bytes);
        const qsizetype delta = bytes.size() - removed;
        if (delta == 0)
            return;
        for (Block &block : Blocks) {
            if (&block == owner) {
                block.End += delta;
                if (block.Indexed) {
                    for (auto it = block.Keys.begin(); it != block.Keys.end(); ++it) {
                        if (block.Body + *it > at)
                            *it += delta;
                    }
                }
            } else if (block.Header >= at) {
                block.Header += delta;
                block.Body += delta;
                block.End += delta;
            }
        }
    }

    bool LastLineOpen() const { return Raw.size() > TextStart() && !Raw.endsWith('\n') && !Raw.endsWith('\r'); }

    bool WriteEntry(const EncodedChange &change)
    {
        const auto found = Sections.constFind(change.SectionLower);
        if (found == Sections.cend()) {
            QByteArray added;
            if (LastLineOpen())
                added += "\r\n";
            const qsizetype header = Raw.size() + added.size();
            added += '[' + change.Section + "]\r\n";
            const qsizetype body = Raw.size() + added.size();
            added += change.Key + '=' + change.Value + "\r\n";
            Raw.append(added);
            Block block;
            block.Header = header;
            block.Body = body;
            block.End = Raw.size();
            block.Indexed = true;
            block.Keys.insert(change.KeyLower, 0);
            Sections.insert(change.SectionLower, static_cast<qsizetype>(Blocks.size()));
            Blocks.push_back(std::move(block));
            return true;
        }
        Block &block = Blocks[static_cast<size_t>(*found)];
        const qsizetype lineStart = FindKey(block, change.KeyLower);
        if (lineStart >= 0) {
            const qsizetype contentEnd = LineContentEnd(Raw, lineStart);
            const LineInfo line = ParseLine(Raw.constData(), lineStart, contentEnd);
            // The key keeps the spelling it has in the file.
            const QByteArray content = Raw.mid(line.NameBegin, line.NameEnd - line.NameBegin) + '=' + change.Value;
            if (content == QByteArray::fromRawData(Raw.constData() + lineStart, contentEnd - lineStart))
                return false;
            Splice(lineStart, contentEnd - lineStart, content, &block);
            return true;
        }
        // A new key goes behind the last entry of the block, so that blank lines and
        // comments that close the block stay where they are.
        qsizetype afterContent = LineContentEnd(Raw, block.Header);
        qsizetype afterNext = block.Body;
        const char *data = Raw.constData();
        ForEachLine(Raw, block.Body, block.End, [&](qsizetype begin, qsizetype end, qsizetype next) {
            if (ParseLine(data, begin, end).What == LineInfo::Entry) {
                afterContent = end;
                afterNext = next;
            }
            return true;
        });
        QByteArray added;
        qsizetype at = afterNext;
        if (afterNext == afterContent) { // that line has no line end yet
            added += "\r\n";
            at = afterContent;
        }
        const qsizetype relative = at + added.size() - block.Body;
        added += change.Key + '=' + change.Value + "\r\n";
        Splice(at, 0, added, &block);
        if (block.Indexed)
            block.Keys.insert(change.KeyLower, relative);
        return true;
    }

    bool DeleteEntry(const EncodedChange &change)
    {
        const auto found = Sections.constFind(change.SectionLower);
        if (found == Sections.cend())
            return false;
        Block &block = Blocks[static_cast<size_t>(*found)];
        if (FindKey(block, change.KeyLower) < 0)
            return false;
        // Every line of the key goes, so that a later duplicate does not come to light.
        QList<std::pair<qsizetype, qsizetype>> lines;
        const char *data = Raw.constData();
        ForEachLine(Raw, block.Body, block.End, [&](qsizetype begin, qsizetype end, qsizetype next) {
            const LineInfo line = ParseLine(data, begin, end);
            if (line.What == LineInfo::Entry
                && AsciiLowered(data + line.NameBegin, line.NameEnd - line.NameBegin) == change.KeyLower)
                lines.append({begin, next});
            return true;
        });
        for (qsizetype i = lines.size() - 1; i >= 0; --i)
            Splice(lines[i].first, lines[i].second - lines[i].first, QByteArray(), &block);
        block.Indexed = false;
        block.Keys.clear();
        return true;
    }

    bool EraseSection(const EncodedChange &change)
    {
        if (!Sections.contains(change.SectionLower))
            return false;
        // Every block of that name goes, so that no trace of the section is left.
        QList<std::pair<qsizetype, qsizetype>> blocks;
        bool inside = false;
        const char *data = Raw.constData();
        ForEachLine(Raw, TextStart(), Raw.size(), [&](qsizetype begin, qsizetype end, qsizetype) {
            const LineInfo line = ParseLine(data, begin, end);
            if (line.What != LineInfo::Section)
                return true;
            if (inside)
                blocks.last().second = begin;
            inside = AsciiLowered(data + line.NameBegin, line.NameEnd - line.NameBegin) == change.SectionLower;
            if (inside)
                blocks.append({begin, Raw.size()});
            return true;
        });
        QByteArray kept;
        kept.reserve(Raw.size());
        qsizetype from = 0;
        for (const auto &range : blocks) {
            kept.append(Raw.constData() + from, range.first - from);
            from = range.second;
        }
        kept.append(Raw.constData() + from, Raw.size() - from);
        Parse(std::move(kept));
        return true;
    }
};

namespace {

// A change with its names and value in the document's bytes; throws
// IniChangeRefused for a write that would not read back.
EncodedChange EncodeChange(const IniChange &change, const IniDocument &document)
{
    EncodedChange encoded;
    encoded.What = change.What;
    encoded.Section = Trimmed(document.Encode(change.Section));
    encoded.SectionLower = AsciiLowered(encoded.Section);
    encoded.Key = Trimmed(document.Encode(change.Key));
    encoded.KeyLower = AsciiLowered(encoded.Key);
    // Removing needs no check: a name that cannot be in the file is simply not found.
    if (change.What != IniChange::Write)
        return encoded;
    if (encoded.Section.contains('\r') || encoded.Section.contains('\n'))
        throw IniChangeRefused(QStringLiteral("the section name \"%1\" holds a line break").arg(change.Section));
    if (encoded.Key.isEmpty() || encoded.Key.contains('=') || encoded.Key.contains('\r') || encoded.Key.contains('\n')
        || encoded.Key.startsWith(';') || encoded.Key.startsWith('['))
        throw IniChangeRefused(QStringLiteral("\"%1\" cannot be a key name").arg(change.Key));
    encoded.Value = document.Encode(change.Value);
    if (encoded.Value.contains('\r') || encoded.Value.contains('\n'))
        throw IniChangeRefused(QStringLiteral("the value of \"%1\" holds a line break").arg(change.Key));
    return encoded;
}

// The document's bytes as UTF-8 with a byte-order mark.
QByteArray Utf8Bytes(const QByteArray &raw, bool utf8)
{
    if (utf8)
        return raw;
    return QByteArray(Bom) + TextCodec::DecodeCp1252(raw).toUtf8();
}

IniChange MakeChange(IniChange::Kind kind, const QString &section, const QString &key, const QString &value)
{
    IniChange change;
    change.What = kind;
    change.Section = section;
    change.Key = key;
    change.Value = value;
    return change;
}

} // namespace

IniChange IniChange::WriteValue(const QString &section, const QString &key, const QString &value)
{
    return MakeChange(Write, section, key, value);
}

IniChange IniChange::WriteInteger(const QString &section, const QString &key, qint64 value)
{
    return MakeChange(Write, section, key, QString::number(value));
}

IniChange IniChange::Delete(const QString &section, const QString &key)
{
    return MakeChange(DeleteKey, section, key, QString());
}

IniChange IniChange::Erase(const QString &section)
{
    return MakeChange(EraseSection, section, QString(), QString());
}

IniChange IniChange::ChooseEncoding()
{
    return MakeChange(Encoding, QString(), QString(), QString());
}

IniChangeRefused::IniChangeRefused(const QString &reason)
    : std::runtime_error(reason.toStdString())
    , Why(reason)
{
}

IniDocument::IniDocument(QByteArray bytes)
    : d(std::make_unique<Private>())
{
    d->Parse(std::move(bytes));
}

IniDocument::~IniDocument() = default;

void IniDocument::SetBytes(QByteArray bytes)
{
    d->Parse(std::move(bytes));
}

const QByteArray &IniDocument::Bytes() const
{
    return d->Raw;
}

bool IniDocument::IsUtf8() const
{
    return d->Utf8;
}

QByteArray IniDocument::Encode(const QString &text) const
{
    return d->Encode(text);
}

const Block *IniDocument::Private::Section(const QString &section) const
{
    return FindSection(AsciiLowered(Trimmed(Encode(section))));
}

qsizetype IniDocument::Private::KeyLine(const QString &section, const QString &key) const
{
    const Block *block = Section(section);
    return block ? FindKey(*block, AsciiLowered(Trimmed(Encode(key)))) : -1;
}

bool IniDocument::Private::ReadValue(const QString &section, const QString &key, QByteArray &value) const
{
    const qsizetype line = KeyLine(section, key);
    if (line < 0)
        return false;
    value = ValueOf(LineAt(line));
    return true;
}

QString IniDocument::ReadString(const QString &section, const QString &key, const QString &def) const
{
    QByteArray value;
    return d->ReadValue(section, key, value) ? d->DecodeValue(value) : def;
}

int IniDocument::ReadInteger(const QString &section, const QString &key, int def) const
{
    QByteArray value;
    int result = 0;
    if (!d->ReadValue(section, key, value) || !ParseInteger(value, result))
        return def;
    return result;
}

QStringList IniDocument::ReadSection(const QString &section) const
{
    const Block *block = d->Section(section);
    return block ? d->KeysOf(*block) : QStringList();
}

bool IniDocument::SectionExists(const QString &section) const
{
    return d->Section(section) != nullptr;
}

bool IniDocument::ValueExists(const QString &section, const QString &key) const
{
    return d->KeyLine(section, key) >= 0;
}

bool IniDocument::ValueCut(const QString &section, const QString &key) const
{
    const qsizetype line = d->KeyLine(section, key);
    if (line < 0)
        return false;
    const LineInfo info = d->LineAt(line);
    const QByteArray value = d->ValueOf(info);
    if (value.isEmpty())
        return false;
    const qsizetype begin = value.constData() - d->Raw.constData();
    const bool quoted = begin > info.ValueBegin;
    return begin + value.size() < info.ValueEnd - (quoted ? 1 : 0);
}

bool IniDocument::Apply(const QList<IniChange> &changes)
{
    const bool choose = std::any_of(changes.begin(), changes.end(),
                                    [](const IniChange &change) { return change.What == IniChange::Encoding; });
    // UTF-8 without a mark was chosen by whoever wrote the file, and holds any text.
    if (!choose || (d->Utf8 && !d->Mark))
        return ApplyEncoded(changes);
    // The changes go into a UTF-8 copy, where no text is lost; the result
    // returns to Windows-1252 when all of it fits. Windows-1252 bytes come
    // back unchanged from that round trip, so untouched lines keep their bytes.
    IniDocument scratch(Utf8Bytes(d->Raw, d->Utf8));
    scratch.ApplyEncoded(changes);
    QByteArray result = scratch.d->Raw;
    const QString text = QString::fromUtf8(QByteArrayView(result).sliced(BomSize));
    if (TextCodec::FitsCp1252(text))
        result = TextCodec::EncodeCp1252(text);
    if (result == d->Raw)
        return false;
    d->Parse(std::move(result));
    return true;
}

bool IniDocument::ApplyEncoded(const QList<IniChange> &changes)
{
    std::vector<EncodedChange> encoded;
    encoded.reserve(static_cast<size_t>(changes.size()));
    for (const IniChange &change : changes)
        encoded.push_back(EncodeChange(change, *this));
    bool changed = false;
    for (const EncodedChange &change : encoded)
        changed = d->Apply(change) || changed;
    return changed;
}
