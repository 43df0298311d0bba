#pragma once

#include "textkeys.h"

#include <QList>
#include <QLocale>
#include <QPair>
#include <QSet>
#include <QString>

#include <memory>

class IniFile;
class TExercise;

// The texts of an exercise that its own section of a language file may give.
enum class ExerciseText { Name, Headline, Description, MenuCaption };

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
    QString Core(const QString &key) const { return Lookup(key, TextKeys::Core); }
    // Replaces every %word% by the lookup of word in section "Chess".
    QString Expand(const QString &text) const;
    // The text of an exercise: the entry Name, Headline, Description or Menu
    // of the exercise's own section (named after GetName(); for the exercise
    // loaded from a file none when its identifier names another registered
    // exercise or one of the file's fixed sections, ASCII case ignored). Where Lookup
    // gives back the key (no such entry, "???", no current file, or an entry
    // whose value is the key itself), the exercise's built-in text: its
    // GetName() in capitals for Name, else GetHeadline(), GetDescription() or
    // GetMenuCaption(). An entry with an empty value gives the empty text.
    QString Exercise(const TExercise &exercise, ExerciseText which) const;

    // The locale the trainer writes numbers for people to read in (scores,
    // averages, the ranking and its printout): that of the current file's
    // language code (ID in section "Lang"), so that German and French have
    // the decimal comma whatever the system's settings; English without a
    // file or a code. Files, addresses and submissions never use it.
    QLocale NumberLocale() const;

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

// A language that the Language menu offers: Name and ID of the file's section
// "Lang".
struct LanguageEntry
{
    QString Name;
    QString Code;
};

namespace Languages {

// The languages offered beside the program, in the order of the Language
// menu: the candidate files (ProgramFiles::LanguageFiles, by name without
// regard to letter case) that name their language; a file without a Name, or
// with an empty one, is left out.
QList<LanguageEntry> Offered(const QString &programPath);

// The position in offered of the language to use when code is wanted: the
// last one whose Code is code, else the first; -1 when offered is empty.
qsizetype Choose(const QList<LanguageEntry> &offered, const QString &code);

// The language file of a code beside the program: "/opt/v/mox" and "de" give
// "/opt/v/mox.lng.de", whatever the letter case of the file that offered it.
QString FilePath(const QString &programPath, const QString &code);

} // namespace Languages
