#pragma once

#include <QList>
#include <QString>

class IniFile;
struct IniChange;

// The kind of answer an exercise asks for, by the number that section Main's
// Type stores.
enum AnswerKind : quint8 {
    AnswerColour = 0, // White or Black: answers AnswerLetter::White and Black
    AnswerYesNo = 1, // Yes or No: answers AnswerLetter::Yes and No
    AnswerTyped = 2, // a typed text
};

// The answers of the two kinds answered by a button, by their letters: a
// question's A stores the letter ("w", "b", "y", "n"); the trainer's buttons
// and keys give it in capitals ("W", "B", "Y", "N"), and a question's answer
// is right when its first letter, in capitals, is the one given.
namespace AnswerLetter {
constexpr char16_t White = u'w';
constexpr char16_t Black = u'b';
constexpr char16_t Yes = u'y';
constexpr char16_t No = u'n';
// The letter as a question's A stores it.
inline QString Stored(char16_t letter)
{
    return QString(QChar(letter));
}
// The letter as the trainer's buttons and keys give it.
inline QString Given(char16_t letter)
{
    return QString(QChar(letter).toUpper());
}
} // namespace AnswerLetter

// The exercise file (".vnx"): an INI file that the editor writes and both
// programs read. Section Main describes the exercise; sections Q1 to Q<Count>
// hold its questions. Readers find the questions through Count alone:
// sections numbered above it are ignored, and one within it that is missing
// reads as its defaults. The two programs read with different defaults (see
// Reader), so that a file the editor opens may still be refused by the trainer.
namespace ExerciseFile {

// Whose defaults a read uses for missing entries (and, for Type and Count,
// for values that are no integer).
//
//   Main       Language  Headline  Type  Text  Author           AuthorURL  Count
//   Editor     "en"      ""        0     ""    ""               ""         0
//   Trainer    ""(*)     ""        -1    ""    the file's path  ""(*)      -1
//
//   Q<n>       Q                A                B
//   Editor     ""               ""               ""
//   Trainer    "Error in File"  "Error in File"  ""
//
// (*) the trainer does not read these keys; they come back empty.
enum class Reader { Trainer, Editor };

// The text the trainer puts in place of a missing question or answer.
inline const QString ErrorInFile = QStringLiteral("Error in File");

// Section Main. Values are read without surrounding blanks and cut at 2047
// bytes, like every INI value.
struct MainSection
{
    QString Language; // the language the exercise is written in ("en", "de")
    QString Headline;
    int Type = 0; // an AnswerKind (see IsAnswerKind); the editor writes -1 for none
    QString Text; // the description
    QString Author; // the trainer's identifier of the exercise (see Identifier())
    QString AuthorURL;
    int Count = 0; // number of questions
    friend bool operator==(const MainSection &, const MainSection &) = default;
};

// One question section.
struct Question
{
    QString Q; // question text; may hold %word% placeholders
    QString A; // answer: an AnswerLetter (colour, yes/no) or the expected text (typed)
    QString B; // board string, possibly empty
    friend bool operator==(const Question &, const Question &) = default;
};

// True when type, a value of Main's Type, names an AnswerKind.
constexpr bool IsAnswerKind(int type)
{
    return type >= AnswerColour && type <= AnswerTyped;
}

// The name of the section of question number (from 1): "Q" and the number in
// decimal, without leading zeros.
QString QuestionSection(int number);

// Reads section Main with reader's defaults. A file that does not exist, or
// is no regular readable file, reads as one without sections.
MainSection ReadMain(const IniFile &file, Reader reader);
// Reads the section of question number (from 1) with reader's defaults.
// Any number is accepted; one without a section gives the defaults.
Question ReadQuestion(const IniFile &file, int number, Reader reader);
// The highest question number the trainer ever asks: it draws the number from
// the lowest 16 bits of a draw below Count.
constexpr int MaxQuestions = 65536;

// Reads the questions 1 to main.Count (none when Count is below 1), as the
// editor lists them, but no more than MaxQuestions, so that a file claiming
// two billion questions opens as one with 65,536.
// All of them come from one version of the file, for one look at the disk.
QList<Question> ReadQuestions(const IniFile &file, const MainSection &main, Reader reader);

// The most bytes of a value that either program reads back; the rest of a
// longer one is cut on reading.
constexpr int MaxValueBytes = 2047;

// The values among section Main and the questions 1 to count (at most
// MaxQuestions) that are longer than a reader takes, so that what was read
// of them is cut: "Headline", "Text", ..., and "Q3 A" for key A of question 3.
QStringList CutValues(const IniFile &file, int count);

// Writes the exercise as the editor saves it, in one atomic replace of the
// file: in Main the keys Language, Headline, Type, Text, Author, AuthorURL and
// Count (the number of questions), then sections Q1, Q2, ... each with Q, A
// and B. main.Count is ignored. Nothing is erased first: every entry the save
// does not set stays, so sections left over from a longer earlier save remain,
// hidden by the new Count. In a new file the keys come in that order; an
// existing file keeps its order and sets its keys where they stand.
//
// Each text reads back as given, less blanks at either end; one that is
// itself enclosed in quotes ("...") is written in one more pair, which every
// reader takes off. A text longer than 2047 bytes is written whole but read
// back cut.
//
// The file stays Windows-1252 while all of its text fits that code page; a
// file with other characters (Greek, Cyrillic, Chinese, emoji) is written as
// UTF-8 with a byte-order mark, which both programs read, so that no text
// becomes '?'. A file whose text fits again goes back to Windows-1252.
//
// Throws IniFileError naming the file, with the file unchanged, when it cannot
// be written, and when a text holds a line break, which the format cannot
// store.
void Write(IniFile &file, const MainSection &main, const QList<Question> &questions);
// The edit Write() makes to a file, as a list of changes. Write() gives the
// file the bytes that applying it gives; for a file laid out as Write() lays
// one out (the editor's own files), it makes those bytes in one pass.
QList<IniChange> WriteChanges(const MainSection &main, const QList<Question> &questions);

// The identifier the trainer knows the loaded exercise by and stores the
// player's results under: the value of Author, the file's path (as the
// IniFile was given it) when the key is missing, and the empty text when the
// key is present but empty.
QString Identifier(const IniFile &file);

} // namespace ExerciseFile
