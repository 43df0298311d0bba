#include "inidocument.h"

#include "iniencodedchange.h"
#include "inisyntax.h"
#include "textcodec.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <deque>
#include <utility>
#include <vector>

using namespace IniSyntax;

namespace {

bool AllAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

constexpr char Bom[] = "\xEF\xBB\xBF";
constexpr qsizetype BomSize = 3;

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

// A line of a block under edit: a line of the bytes, possibly with new
// content or a new line end, or a line the edit added.
struct EditLine
{
    qsizetype Begin = 0; // where the line lies in the bytes; all 0 for an added line
    qsizetype ContentEnd = 0;
    qsizetype Next = 0;
    qsizetype KeyBegin = 0; // the key of an entry: in the bytes, or in Text when Own
    qsizetype KeyEnd = 0;
    QByteArray Text; // the content when Own
    bool Own = false;
    bool CrLf = false; // the line ends in CR LF, whatever the bytes had
    bool Entry = false;
    bool Deleted = false;
};

// A block being edited, as lines; Lines[0] is its header.
struct EditedBlock
{
    std::vector<EditLine> Lines;
    // Lowercased key -> index of its first line, kept only for long blocks;
    // short ones are searched line by line.
    QHash<QByteArray, qsizetype> Keys;
    bool Indexed = false;
};

// Blocks this long get a key index while they are edited.
constexpr size_t IndexedEditLines = 32;

} // namespace

// The bytes with an index of their sections. A list of changes is applied to
// lines held apart (EditedBlock) and the bytes are rebuilt once at its end, so
// that applying it costs time in proportion to the document and the changes,
// however many lines change.
struct IniDocument::Private
{
    QByteArray Raw;
    bool Utf8 = false;
    bool Mark = false; // UTF-8 behind a byte-order mark
    bool Ascii = true; // no byte above 0x7F

    // Takes the bytes; their index of sections is built on the first lookup or
    // edit, so that bytes only written or passed on (a file saved whole) cost no index.
    void Parse(QByteArray bytes)
    {
        Raw = std::move(bytes);
        Mark = Raw.startsWith(Bom);
        Ascii = AllAscii(Raw);
        // Most text editors write UTF-8 without a mark.
        Utf8 = Mark || (!Ascii && TextCodec::IsUtf8Text(Raw));
        Edits.clear();
        EditSlots.clear();
        CloseTail = false;
        Indexed = false;
    }

    void Index()
    {
        if (Indexed)
            return;
        Indexed = true;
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
        ParsedBlocks = Blocks.size();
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
        return Utf8 ? TextCodec::DecodeUtf8(bytes) : TextCodec::DecodeCp1252(bytes);
    }

    QByteArray Encode(const QString &text) const { return Utf8 ? text.toUtf8() : TextCodec::EncodeCp1252(text); }

    QByteArray ValueOf(const LineInfo &line) const { return IniSyntax::ValueOf(Raw.constData(), line, Utf8); }

    QString DecodeValue(const QByteArray &value) const
    {
        return Utf8 ? TextCodec::DecodeUtf8(value) : TextCodec::DecodeCp1252(value);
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

    const Block *Section(const QString &section);
    // The start of the key's line, or -1.
    qsizetype KeyLine(const QString &section, const QString &key);
    bool ReadValue(const QString &section, const QString &key, QByteArray &value);

    // Applies one change; returns whether the document changed. Until
    // Rebuild(), the change may live in Edits rather than in Raw.
    bool Apply(const EncodedChange &change)
    {
        Index();
        switch (change.What) {
        case IniChange::Write:
            return WriteEntry(change);
        case IniChange::DeleteKey:
            return DeleteEntry(change);
        case IniChange::EraseSection:
            Rebuild();
            return EraseSection(change);
        case IniChange::Encoding: // handled by IniDocument::Apply
            return false;
        }
        return false;
    }

    // Forgets edits that changed nothing, so that the bytes need no rebuilding.
    void DropEdits()
    {
        Edits.clear();
        EditSlots.clear();
        CloseTail = false;
    }

    // Writes the edited blocks into the bytes and moves the index with them:
    // one pass over the bytes, however many lines changed.
    void Rebuild()
    {
        if (Edits.empty() && !CloseTail)
            return;
        QByteArray out;
        out.reserve(Raw.size() + Raw.size() / 8 + 64);
        qsizetype from = 0; // bytes of Raw before this are in `out`
        const char *data = Raw.constData();
        for (size_t i = 0; i < ParsedBlocks; ++i) {
            Block &block = Blocks[i];
            const EditedBlock *edited = EditOf(i);
            if (edited == nullptr) {
                const qsizetype shift = out.size() - from;
                block.Header += shift;
                block.Body += shift;
                block.End += shift;
                continue;
            }
            out.append(data + from, block.Header - from);
            from = block.End;
            WriteLines(out, *edited, block);
        }
        out.append(data + from, Raw.size() - from);
        if (CloseTail)
            out.append("\r\n");
        for (size_t i = ParsedBlocks; i < Blocks.size(); ++i)
            WriteLines(out, *EditOf(i), Blocks[i]);
        Raw = std::move(out);
        Edits.clear();
        EditSlots.clear();
        CloseTail = false;
        ParsedBlocks = Blocks.size();
    }

private:
    std::vector<Block> Blocks; // first blocks only, in file order, then sections added since the last Rebuild
    QHash<QByteArray, qsizetype> Sections; // lowercased name -> index in Blocks
    size_t ParsedBlocks = 0; // Blocks that lie in Raw; those after it are new
    std::deque<EditedBlock> Edits; // the blocks under edit
    std::vector<qsizetype> EditSlots; // index in Blocks -> index in Edits, or -1
    bool CloseTail = false; // a line end goes after the last line of Raw
    bool Indexed = false; // Blocks and Sections describe Raw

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

    EditedBlock *EditOf(size_t index)
    {
        if (index >= EditSlots.size() || EditSlots[index] < 0)
            return nullptr;
        return &Edits[static_cast<size_t>(EditSlots[index])];
    }

    EditedBlock &NewEdit(size_t index)
    {
        if (EditSlots.size() <= index)
            EditSlots.resize(std::max(index + 1, Blocks.size()), -1);
        EditSlots[index] = static_cast<qsizetype>(Edits.size());
        Edits.emplace_back();
        Edits.back().Lines.reserve(4);
        return Edits.back();
    }

    const char *ContentOf(const EditLine &line) const { return line.Own ? line.Text.constData() : Raw.constData(); }

    bool KeyIs(const EditLine &line, const QByteArray &lowerKey) const
    {
        return line.Entry && !line.Deleted
            && EqualsLowered(ContentOf(line) + line.KeyBegin, line.KeyEnd - line.KeyBegin, lowerKey);
    }

    void WriteLines(QByteArray &out, const EditedBlock &edited, Block &block) const
    {
        const char *data = Raw.constData();
        for (size_t i = 0; i < edited.Lines.size(); ++i) {
            const EditLine &line = edited.Lines[i];
            if (i == 0)
                block.Header = out.size();
            if (line.Deleted)
                continue;
            if (line.Own)
                out.append(line.Text);
            else
                out.append(data + line.Begin, line.ContentEnd - line.Begin);
            if (line.CrLf)
                out.append("\r\n");
            else
                out.append(data + line.ContentEnd, line.Next - line.ContentEnd);
            if (i == 0)
                block.Body = out.size();
        }
        block.End = out.size();
        block.Indexed = false;
        block.Keys.clear();
    }

    // The block's lines, held apart for editing from now to the next Rebuild.
    EditedBlock &Edit(size_t index)
    {
        if (EditedBlock *edited = EditOf(index))
            return *edited;
        EditedBlock &edited = NewEdit(index);
        const Block &block = Blocks[index];
        const char *data = Raw.constData();
        EditLine header;
        header.Begin = block.Header;
        header.ContentEnd = LineContentEnd(Raw, block.Header);
        header.Next = block.Body;
        edited.Lines.push_back(header);
        ForEachLine(Raw, block.Body, block.End, [&](qsizetype begin, qsizetype end, qsizetype next) {
            EditLine line;
            line.Begin = begin;
            line.ContentEnd = end;
            line.Next = next;
            const LineInfo info = ParseLine(data, begin, end);
            line.Entry = info.What == LineInfo::Entry;
            line.KeyBegin = info.NameBegin;
            line.KeyEnd = info.NameEnd;
            edited.Lines.push_back(line);
            return true;
        });
        if (edited.Lines.size() > IndexedEditLines) {
            for (size_t i = 1; i < edited.Lines.size(); ++i) {
                const EditLine &line = edited.Lines[i];
                if (!line.Entry)
                    continue;
                const QByteArray lower = AsciiLowered(data + line.KeyBegin, line.KeyEnd - line.KeyBegin);
                if (!edited.Keys.contains(lower))
                    edited.Keys.insert(lower, static_cast<qsizetype>(i));
            }
            edited.Indexed = true;
        }
        return edited;
    }

    // The index of the key's first line in the edited block, or -1.
    qsizetype LineOfKey(const EditedBlock &edited, const QByteArray &lowerKey) const
    {
        if (edited.Indexed) {
            const auto it = edited.Keys.constFind(lowerKey);
            return it == edited.Keys.cend() ? -1 : *it;
        }
        for (size_t i = 1; i < edited.Lines.size(); ++i) {
            if (KeyIs(edited.Lines[i], lowerKey))
                return static_cast<qsizetype>(i);
        }
        return -1;
    }

    // Whether the document's last line has no line end yet.
    bool LastLineOpen()
    {
        if (Blocks.size() > ParsedBlocks)
            return false; // an added section ends with one
        if (const EditedBlock *tail = TailEdit()) {
            for (auto it = tail->Lines.rbegin(); it != tail->Lines.rend(); ++it) {
                if (!it->Deleted)
                    return !it->CrLf && it->ContentEnd == it->Next;
            }
        }
        return !CloseTail && Raw.size() > TextStart() && !Raw.endsWith('\n') && !Raw.endsWith('\r');
    }

    // The edited block that holds the last line of Raw, if there is one.
    EditedBlock *TailEdit()
    {
        if (ParsedBlocks == 0 || Blocks[ParsedBlocks - 1].End != Raw.size())
            return nullptr;
        return EditOf(ParsedBlocks - 1);
    }

    // Gives the document's last line a line end.
    void CloseLastLine()
    {
        if (ParsedBlocks > 0 && Blocks[ParsedBlocks - 1].End == Raw.size()) {
            EditedBlock &tail = Edit(ParsedBlocks - 1);
            for (auto it = tail.Lines.rbegin(); it != tail.Lines.rend(); ++it) {
                if (!it->Deleted) {
                    it->CrLf = true;
                    return;
                }
            }
        }
        // The last line lies before the first section or in a later block of
        // a repeated name: no edit reaches those lines.
        CloseTail = true;
    }

    static EditLine AddedLine(const QByteArray &key, const QByteArray &value)
    {
        EditLine line;
        line.Text.reserve(key.size() + 1 + value.size());
        line.Text.append(key).append('=').append(value);
        line.Own = true;
        line.CrLf = true;
        line.Entry = true;
        line.KeyEnd = key.size();
        return line;
    }

    bool WriteEntry(const EncodedChange &change)
    {
        const auto found = Sections.constFind(change.SectionLower);
        if (found == Sections.cend()) {
            if (LastLineOpen())
                CloseLastLine();
            const size_t index = Blocks.size();
            Blocks.push_back(Block());
            EditedBlock &added = NewEdit(index);
            EditLine header;
            header.Text = '[' + change.Section + ']';
            header.Own = true;
            header.CrLf = true;
            added.Lines.push_back(header);
            added.Lines.push_back(AddedLine(change.Key, change.Value));
            Sections.insert(change.SectionLower, static_cast<qsizetype>(index));
            return true;
        }
        const size_t index = static_cast<size_t>(*found);
        EditedBlock &edited = Edit(index);
        const qsizetype at = LineOfKey(edited, change.KeyLower);
        if (at >= 0) {
            EditLine &line = edited.Lines[static_cast<size_t>(at)];
            // The key keeps the spelling it has in the file.
            const QByteArrayView spelling(ContentOf(line) + line.KeyBegin, line.KeyEnd - line.KeyBegin);
            QByteArray content;
            content.reserve(spelling.size() + 1 + change.Value.size());
            content.append(spelling).append('=').append(change.Value);
            const QByteArrayView current = line.Own
                ? QByteArrayView(line.Text)
                : QByteArrayView(Raw.constData() + line.Begin, line.ContentEnd - line.Begin);
            if (content == current)
                return false;
            line.Text = std::move(content);
            line.Own = true;
            line.KeyBegin = 0;
            line.KeyEnd = spelling.size();
            return true;
        }
        // A new key goes behind the last entry of the block, so that blank lines and
        // comments that close the block stay where they are.
        size_t after = 0;
        for (size_t i = edited.Lines.size() - 1; i > 0; --i) {
            if (edited.Lines[i].Entry && !edited.Lines[i].Deleted) {
                after = i;
                break;
            }
        }
        EditLine &previous = edited.Lines[after];
        if (!previous.CrLf && previous.ContentEnd == previous.Next) // the document's last line
            previous.CrLf = true;
        const size_t position = after + 1;
        edited.Lines.insert(edited.Lines.begin() + static_cast<qsizetype>(position),
                            AddedLine(change.Key, change.Value));
        if (edited.Indexed) {
            for (auto it = edited.Keys.begin(); it != edited.Keys.end(); ++it) {
                if (*it >= static_cast<qsizetype>(position))
                    ++*it;
            }
            edited.Keys.insert(change.KeyLower, static_cast<qsizetype>(position));
        }
        return true;
    }

    bool DeleteEntry(const EncodedChange &change)
    {
        const auto found = Sections.constFind(change.SectionLower);
        if (found == Sections.cend())
            return false;
        const size_t index = static_cast<size_t>(*found);
        if (EditOf(index) == nullptr && FindKey(Blocks[index], change.KeyLower) < 0)
            return false;
        EditedBlock &edited = Edit(index);
        if (LineOfKey(edited, change.KeyLower) < 0)
            return false;
        // Every line of the key goes, so that a later duplicate does not come to light.
        for (size_t i = 1; i < edited.Lines.size(); ++i) {
            if (KeyIs(edited.Lines[i], change.KeyLower))
                edited.Lines[i].Deleted = true;
        }
        edited.Keys.remove(change.KeyLower);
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
        // The rest keeps the encoding it was read with; IniDocument::ApplyEncoded
        // settles how the result reads once every change is in.
        const bool utf8 = Utf8;
        Parse(std::move(kept));
        Utf8 = utf8;
        return true;
    }
};

namespace {

// The document's bytes as UTF-8 with a byte-order mark.
QByteArray Utf8Bytes(const QByteArray &raw, bool utf8)
{
    if (utf8)
        return raw;
    return QByteArray(Bom) + TextCodec::DecodeCp1252(raw).toUtf8();
}

} // namespace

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

const Block *IniDocument::Private::Section(const QString &section)
{
    Index();
    const AsciiLookupName ascii(section);
    return FindSection(ascii.Valid ? ascii.Name : AsciiLowered(Trimmed(Encode(section))));
}

qsizetype IniDocument::Private::KeyLine(const QString &section, const QString &key)
{
    const Block *block = Section(section);
    if (block == nullptr)
        return -1;
    const AsciiLookupName ascii(key);
    return FindKey(*block, ascii.Valid ? ascii.Name : AsciiLowered(Trimmed(Encode(key))));
}

bool IniDocument::Private::ReadValue(const QString &section, const QString &key, QByteArray &value)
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

QList<QByteArray> IniDocument::PreparedKeys(const QStringList &keys) const
{
    QList<QByteArray> prepared;
    prepared.reserve(keys.size());
    for (const QString &key : keys) {
        QByteArray lowered = AsciiLowered(Trimmed(d->Encode(key)));
        const qsizetype first = prepared.indexOf(lowered);
        prepared.append(first >= 0 ? '\n' + QByteArray::number(first) : std::move(lowered));
    }
    return prepared;
}

void IniDocument::ReadIntegers(const QString &section, const QList<QByteArray> &keys, int def, QList<int> &values) const
{
    values.fill(def, keys.size());
    if (const Block *block = d->Section(section))
        IniSyntax::ReadIntegers(d->Raw, block->Body, block->End, d->Utf8, keys, values);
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
    const QByteArray before = d->Raw; // shared, not copied: the edit builds new bytes
    if (d->Utf8) {
        ApplyEncoded(changes);
        const QByteArrayView text = QByteArrayView(d->Raw).sliced(BomSize);
        if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
            d->Parse(text.toByteArray());
        } else {
            const QString decoded = TextCodec::DecodeUtf8(text);
            if (TextCodec::FitsCp1252(decoded)) {
                QByteArray cp1252 = TextCodec::EncodeCp1252(decoded);
                // Code-page bytes that would read as UTF-8 keep the mark.
                if (!TextCodec::IsUtf8Text(cp1252))
                    d->Parse(std::move(cp1252));
            }
        }
        return d->Raw != before;
    }
    // Text of the code page written into a Windows-1252 document leaves all of
    // it in the code page.
    const auto fits = [](const IniChange &change) {
        return TextCodec::FitsCp1252(change.Section) && TextCodec::FitsCp1252(change.Key)
            && TextCodec::FitsCp1252(change.Value);
    };
    if (std::all_of(changes.begin(), changes.end(), fits)) {
        // Code-page bytes that come to read as UTF-8 give the file the mark
        // (ApplyEncoded), which reads one way only.
        ApplyEncoded(changes, true);
        return d->Raw != before;
    }
    // The changes go into a UTF-8 copy, where no text is lost; the result
    // returns to Windows-1252 when all of it fits. Windows-1252 bytes come
    // back unchanged from that round trip, so untouched lines keep their bytes.
    IniDocument scratch(Utf8Bytes(d->Raw, d->Utf8));
    scratch.ApplyEncoded(changes);
    QByteArray result = scratch.d->Raw;
    const QString text = TextCodec::DecodeUtf8(QByteArrayView(result).sliced(BomSize));
    if (TextCodec::FitsCp1252(text)) {
        QByteArray cp1252 = TextCodec::EncodeCp1252(text);
        if (!TextCodec::IsUtf8Text(cp1252))
            result = std::move(cp1252);
    }
    if (result == d->Raw)
        return false;
    d->Parse(std::move(result));
    return true;
}

bool IniDocument::ApplyEncoded(const QList<IniChange> &changes, bool chosen)
{
    std::vector<EncodedChange> encoded;
    encoded.reserve(static_cast<size_t>(changes.size()));
    NameCache names(*this);
    for (const IniChange &change : changes)
        encoded.push_back(EncodeChange(change, *this, names));
    const bool wasAscii = d->Ascii;
    bool changed = false;
    for (const EncodedChange &change : encoded)
        changed = d->Apply(change) || changed;
    if (!changed) {
        d->DropEdits();
        return false;
    }
    d->Rebuild();
    // Without a mark the bytes alone tell the encoding. ASCII written into
    // ASCII leaves it ASCII; otherwise the bytes may now read another way.
    const bool ascii = std::all_of(encoded.begin(), encoded.end(), [](const EncodedChange &change) {
        return AllAscii(change.Section) && AllAscii(change.Key) && AllAscii(change.Value);
    });
    if (!d->Mark && !(wasAscii && ascii)) {
        d->Ascii = AllAscii(d->Raw);
        const bool readAsUtf8 = !d->Ascii && TextCodec::IsUtf8Text(d->Raw);
        if (readAsUtf8 && !d->Utf8) {
            // Code-page bytes that now form UTF-8 throughout (the last other
            // byte gone, or written ones that happen to form it) would read as
            // other text, renaming sections and keys: the file takes the mark,
            // which reads one way only, with the same text. A line end after
            // the mark keeps the first section for readers that take the mark
            // for text (Windows' profile functions).
            QByteArray marked = Utf8Bytes(d->Raw, false);
            if (!chosen && marked.size() > BomSize && marked[BomSize] != '\r' && marked[BomSize] != '\n')
                marked.insert(BomSize, "\r\n");
            d->Parse(std::move(marked));
        } else if (d->Utf8 && !readAsUtf8) {
            d->Parse(d->Raw); // UTF-8 left with ASCII alone: reads the same either way
        }
    }
    return changed;
}
