// libFuzzer target for edits of an INI document: the input's first four bytes
// choose an edit (a write, a deletion or an erased section, of an entry the
// document holds or a new one, with a value the input gives), the rest is the
// document. Besides crashes it stops on a broken promise: an edit never
// changes what any other entry reads as, and a value written reads back as
// written (its characters beyond a Windows-1252 document's code page as '?'),
// both in the edited document and in the bytes read anew.

#include "inidocument.h"
#include "inisyntax.h"
#include "textcodec.h"

#include <QByteArray>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

namespace {

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

using Entries = QMap<QPair<QString, QString>, QString>;

// The names of the document's section headers, as it reads them.
QStringList SectionNames(const IniDocument &doc)
{
    QStringList names;
    const QByteArray &raw = doc.Bytes();
    const qsizetype start = raw.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    IniSyntax::ForEachLine(raw, start, raw.size(), [&](qsizetype begin, qsizetype end, qsizetype) {
        const IniSyntax::LineInfo line = IniSyntax::ParseLine(raw.constData(), begin, end);
        if (line.What == IniSyntax::LineInfo::Section) {
            const QByteArray name = raw.mid(line.NameBegin, line.NameEnd - line.NameBegin);
            names << (doc.IsUtf8() ? TextCodec::DecodeUtf8(name) : TextCodec::DecodeCp1252(name));
        }
        return true;
    });
    return names;
}

Entries Read(const IniDocument &doc, const QStringList &sections)
{
    Entries entries;
    for (const QString &section : sections) {
        for (const QString &key : doc.ReadSection(section))
            entries[{section, key}] = doc.ReadString(section, key, QStringLiteral("\x01"));
    }
    return entries;
}

bool Plain(const QString &value)
{
    if (value.size() > 400 || value.contains(u'\r') || value.contains(u'\n') || value.contains(QChar(0xFFFD)))
        return false;
    if (!value.isEmpty()
        && (value.front().isSpace() || value.back().isSpace() || value.front() == u'"' || value.front() == u'\''
            || value.front().unicode() < 0x20 || value.back().unicode() < 0x20))
        return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 4)
        return 0;
    const QByteArray rest(reinterpret_cast<const char *>(data + 4), static_cast<qsizetype>(size - 4));
    // The value is the input's last line (in both readings of its bytes), the document all before it.
    const qsizetype cut = std::max(rest.lastIndexOf('\n'), qsizetype(0));
    const QByteArray valueBytes = rest.mid(cut).mid(rest.isEmpty() || rest[cut] != '\n' ? 0 : 1);
    IniDocument doc(rest.left(cut));
    const QStringList sections = SectionNames(doc);
    const Entries before = Read(doc, sections);

    const int kind = data[0] % 3;
    const QString section
        = sections.isEmpty() || data[1] == 0xFF ? QStringLiteral("Fz") : sections.at(data[1] % sections.size());
    const QStringList keys = doc.ReadSection(section);
    const QString key = keys.isEmpty() || data[2] == 0xFF ? QStringLiteral("fz") : keys.at(data[2] % keys.size());
    // A name with bytes that are no UTF-8 in a UTF-8 document has no text that names it.
    if (section.contains(QChar(0xFFFD)) || key.contains(QChar(0xFFFD)))
        return 0;
    const QString value = data[3] & 1 ? TextCodec::DecodeUtf8(valueBytes) : TextCodec::DecodeCp1252(valueBytes);
    const bool utf8 = doc.IsUtf8();

    IniChange change = kind == 0 ? IniChange::WriteValue(section, key, value)
        : kind == 1              ? IniChange::Delete(section, key)
                                 : IniChange::Erase(section);
    Entries expected = before;
    for (auto it = expected.begin(); it != expected.end();) {
        const bool sameSection = TextCodec::AsciiEqualsIgnoreCase(it.key().first, section);
        if (sameSection && (kind == 2 || TextCodec::AsciiEqualsIgnoreCase(it.key().second, key)))
            it = expected.erase(it);
        else
            ++it;
    }
    QStringList readSections = sections;
    try {
        doc.Apply({change});
        if (kind == 0) {
            readSections << section;
            // Under every spelling of the section's name that the document has.
            const QString written = utf8 ? value : TextCodec::DecodeCp1252(TextCodec::EncodeCp1252(value));
            // A key the section holds already keeps its spellings there,
            // each of which now reads the value written.
            QStringList spellings;
            for (auto it = before.cbegin(); it != before.cend(); ++it) {
                if (TextCodec::AsciiEqualsIgnoreCase(it.key().first, section)
                    && TextCodec::AsciiEqualsIgnoreCase(it.key().second, key) && !spellings.contains(it.key().second))
                    spellings << it.key().second;
            }
            if (spellings.isEmpty())
                spellings << key;
            for (const QString &name : readSections) {
                if (!TextCodec::AsciiEqualsIgnoreCase(name, section))
                    continue;
                for (const QString &spelling : spellings)
                    expected[{name, spelling}] = written;
            }
        }
    } catch (const IniChangeRefused &) {
        expected = before;
    }
    // A value that does not read back as it stands (blanks or quotes at its
    // ends, cut at its length) is not compared; every other entry is.
    const auto unread = [&](Entries &entries) {
        for (auto it = entries.begin(); it != entries.end();) {
            if (TextCodec::AsciiEqualsIgnoreCase(it.key().first, section)
                && TextCodec::AsciiEqualsIgnoreCase(it.key().second, key))
                it = entries.erase(it);
            else
                ++it;
        }
    };
    if (kind == 0 && !Plain(value))
        unread(expected);
    const IniDocument fresh(doc.Bytes());
    for (const IniDocument *read : {static_cast<const IniDocument *>(&doc), &fresh}) {
        Entries after = Read(*read, readSections);
        if (kind == 0 && !Plain(value))
            unread(after);
        Check(after == expected);
    }
    return 0;
}
