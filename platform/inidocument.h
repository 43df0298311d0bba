#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>

// One change of an INI document, for IniDocument::Apply() and IniFile::Apply().
struct IniChange
{
    enum Kind { Write, DeleteKey, EraseSection, Encoding };
    Kind What = Write;
    QString Section;
    QString Key;
    QString Value;

    static IniChange WriteValue(const QString &section, const QString &key, const QString &value);
    static IniChange WriteInteger(const QString &section, const QString &key, qint64 value);
    static IniChange Delete(const QString &section, const QString &key);
    static IniChange Erase(const QString &section);
    // Wherever it stands in a list of changes: the document that the list
    // leaves is Windows-1252 when all of its text fits that code page, and
    // UTF-8 with a byte-order mark otherwise, so that no written text becomes
    // '?'. A document in UTF-8 without a mark stays so. The document is
    // re-encoded as a whole when its encoding changes; its text stays the same.
    static IniChange ChooseEncoding();
};

// Raised by IniDocument::Apply() for a change that could not be stored so that
// it reads back: Reason() says why.
class IniChangeRefused : public std::runtime_error
{
public:
    explicit IniChangeRefused(const QString &reason);
    QString Reason() const { return Why; }

private:
    QString Why;
};

// The bytes of an INI file in memory, read and edited the way the classic
// Windows profile functions do it (see docs/ini-files.md in the repository).
// It knows nothing of files on disk: IniFile reads and writes those.
//
// Lines an edit does not touch are kept byte for byte. Names and values are
// single-byte text (Windows-1252); bytes that start with a UTF-8 byte-order
// mark, and bytes that are UTF-8 text throughout (TextCodec::IsUtf8Text()),
// are read and written as UTF-8 instead. An edit never changes what another
// entry reads as: when the code-page bytes left after it form UTF-8
// throughout, the document takes a UTF-8 byte-order mark with the same text,
// and a line end right after it, so that it reads one way only and a reader
// that takes the mark for text loses no section (it keeps its Windows-1252
// bytes otherwise; a list with IniChange::ChooseEncoding() writes no such line
// end).
// Lookups use an index built when the bytes are set and kept up to date by
// every edit.
class IniDocument
{
public:
    explicit IniDocument(QByteArray bytes = QByteArray());
    ~IniDocument();
    IniDocument(const IniDocument &) = delete;
    IniDocument &operator=(const IniDocument &) = delete;

    // Replaces the whole document.
    void SetBytes(QByteArray bytes);
    const QByteArray &Bytes() const;
    bool IsUtf8() const;

    // Returns the value of key in section, or def when there is no such entry.
    // An entry written "key=" exists and gives the empty text. Values are cut
    // at 2047 bytes; one pair of matching quotes around them is removed.
    QString ReadString(const QString &section, const QString &key, const QString &def) const;
    // Returns the value as an integer (decimal with optional sign, or hexadecimal
    // written $1F or 0x1F); def when the entry is missing or is not such a number
    // within the 32-bit range.
    int ReadInteger(const QString &section, const QString &key, int def) const;
    // Returns the keys of section in document order, each once and spelled as
    // in the document; empty when there is no such section.
    QStringList ReadSection(const QString &section) const;
    bool SectionExists(const QString &section) const;
    bool ValueExists(const QString &section, const QString &key) const;
    // True when the entry's value is longer than ReadString() gives (2047
    // bytes once a pair of quotes is off), so that the rest is cut.
    bool ValueCut(const QString &section, const QString &key) const;

    // Keys prepared for ReadIntegers(): each in this document's bytes, as a
    // lookup compares it. They serve as long as the document's encoding stays.
    QList<QByteArray> PreparedKeys(const QStringList &keys) const;
    // Sets values[i] to what ReadInteger(section, key i, def) gives, for keys
    // from PreparedKeys(), in one pass over the section: for reading the same
    // keys of many sections (the results of every player).
    void ReadIntegers(const QString &section, const QList<QByteArray> &keys, int def, QList<int> &values) const;

    // Applies all changes in order and returns whether the bytes changed.
    // Text that the document's encoding lacks is written as '?', unless the
    // list holds IniChange::ChooseEncoding().
    // Throws IniChangeRefused, with nothing changed, for a name or value that
    // would not read back: an empty key, a key that holds '=' or starts with
    // ';' or '[', or a line break anywhere.
    bool Apply(const QList<IniChange> &changes);

    // The bytes that a value of this text becomes here (Windows-1252 or UTF-8).
    QByteArray Encode(const QString &text) const;

private:
    // chosen: the list holds IniChange::ChooseEncoding(), whose mark is
    // followed by the text at once (as ExerciseFile writes it too).
    bool ApplyEncoded(const QList<IniChange> &changes, bool chosen = false);

    struct Private;
    std::unique_ptr<Private> d;
};
