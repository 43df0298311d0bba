/*
 * Builds the changes callers ask of an INI document and turns each into the bytes the document
 * edits with. A change starts as plain text; EncodeChange() then puts its names, through a
 * NameCache, and its value into the document's encoding. IniDocument encodes a whole list before
 * it applies the first change, so a refusal thrown here leaves the document as it was.
 */
#include "iniencodedchange.h"

#include "inisyntax.h"

namespace {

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

// Carries no text: IniDocument::Apply() only looks whether one stands anywhere in the list, so its
// position does not matter.
IniChange IniChange::ChooseEncoding()
{
    return MakeChange(Encoding, QString(), QString(), QString());
}

IniChangeRefused::IniChangeRefused(const QString &reason)
    : std::runtime_error(reason.toStdString())
    , Why(reason)
{
}

// The results hold only for the encoding the document has now, so a cache must not outlive a
// change of it. Names are trimmed and lowercased just as the document's lookups do it, or they
// would not match.
void NameCache::Encode(const QString &name, QByteArray &encoded, QByteArray &lowered)
{
    for (const Entry &entry : Recent) {
        if (entry.Name == name) {
            encoded = entry.Encoded;
            lowered = entry.Lowered;
            return;
        }
    }
    encoded = IniSyntax::Trimmed(Document.Encode(name));
    lowered = IniSyntax::AsciiLowered(encoded);
    // A hit does not move its entry, so the slot overwritten is the one filled longest ago.
    Recent[Next] = {name, encoded, lowered};
    Next = (Next + 1) % Recent.size();
}

EncodedChange EncodeChange(const IniChange &change, const IniDocument &document, NameCache &names)
{
    EncodedChange encoded;
    encoded.What = change.What;
    names.Encode(change.Section, encoded.Section, encoded.SectionLower);
    names.Encode(change.Key, encoded.Key, encoded.KeyLower);
    // Removing needs no check: a name that cannot be in the file is simply not found.
    if (change.What != IniChange::Write)
        return encoded;
    if (encoded.Section.contains('\r') || encoded.Section.contains('\n'))
        throw IniChangeRefused(QStringLiteral("the section name \"%1\" holds a line break").arg(change.Section));
    // The entry is written as key=value on one line: key "a=b" with value "1" would give "a=b=1",
    // which reads back as key "a".
    if (encoded.Key.isEmpty() || encoded.Key.contains('=') || encoded.Key.contains('\r') || encoded.Key.contains('\n')
        || encoded.Key.startsWith(';') || encoded.Key.startsWith('['))
        throw IniChangeRefused(QStringLiteral("\"%1\" cannot be a key name").arg(change.Key));
    encoded.Value = document.Encode(change.Value);
    if (encoded.Value.contains('\r') || encoded.Value.contains('\n'))
        throw IniChangeRefused(QStringLiteral("the value of \"%1\" holds a line break").arg(change.Key));
    return encoded;
}
