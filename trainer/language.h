#pragma once

#include <QPair>
#include <QSet>
#include <QString>

#include <memory>

class IniFile;

// The current language file and the text lookup through it. Texts are written
// in the program in English; that English text is the key under which a
// language file holds its translation.
class Language
{
public:
    Language();
    ~Language();

    // Makes the file at path current; a missing file behaves as a file without entries.
    void Open(const QString &path);
    // Leaves no current language file: every lookup gives its key.
    void Close();
    bool IsOpen() const;
    // The current language file, or nullptr.
    IniFile *File() const;

    // The translation of key in section; the key itself when the section is
    // empty, there is no current file, the entry is missing or its value is
    // exactly "???". An entry with an empty value gives the empty text.
    QString Lookup(const QString &key, const QString &section) const;
    // Lookup in section "Core".
    QString Core(const QString &key) const { return Lookup(key, QStringLiteral("Core")); }
    // Replaces every %word% by the lookup of word in section "Chess".
    QString Expand(const QString &text) const;

    // Makes this object the source of the chess words that exercises use to
    // check typed answers, in place of any object installed before. Destroying
    // the installed object leaves every word standing for itself; destroying
    // any other object changes nothing.
    void InstallAsChessWordSource();

    // While a recorder is set, every lookup adds its section and key to it
    // (tests check that every text looked up is known to the language files).
    static void SetLookupRecorder(QSet<QPair<QString, QString>> *recorder);

private:
    std::unique_ptr<IniFile> Current;
};
