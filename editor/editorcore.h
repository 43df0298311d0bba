#pragma once

#include "exercisefile.h"

#include <QList>
#include <QString>
#include <QStringList>

// The plain logic of the exercise editor: the exercise as the main window
// holds it, opening and saving exercise files, and the board list of the
// question dialog with its board string and FEN forms. Qt Core only.
namespace EditorCore {

// One question of an exercise, as its file holds it: Q the question text, A
// the answer ("b"/"w" for AnswerColour, "y"/"n" for AnswerYesNo, the answer
// text for AnswerTyped), B the board string, empty when the question has no
// position.
using TQO = ExerciseFile::Question;

// Everything the main window holds of an exercise.
struct Exercise
{
    QString Language;
    int Type = -1; // an AnswerKind; -1 for no selection
    QString Headline;
    QString Description;
    QString Author;
    QString AuthorURL;
    QList<TQO> Questions;
    bool Utf8 = false; // read from a UTF-8 file: its texts take UTF-8 bytes
    friend bool operator==(const Exercise &, const Exercise &) = default;
};

// The names of the three answer types, as the type list shows them.
QStringList TypeNames();

// The choice of the question dialog that an answer stands for, read as the
// trainer judges it, by its first letter in either case: for AnswerYesNo 0
// (Yes) for "y...", 1 (No) for "n..."; for AnswerColour 0 (Black) for "b...",
// 1 (White) for "w...". -1 for any other answer (no button answers it) and
// for AnswerTyped.
int AnswerChoice(AnswerKind kind, const QString &answer);
// The answer of a choice of the question dialog (see AnswerChoice), as a
// question's A stores it; empty for AnswerTyped.
QString ChoiceAnswer(AnswerKind kind, int choice);

struct OpenResult
{
    // Empty when the file was read; otherwise a message naming the file, and
    // Data is to be ignored.
    QString Error;
    Exercise Data;
    // Whether the type stays fixed: the file's Count is not 0 (a negative
    // Count too, though it gives no questions).
    bool TypeLocked = false;
    // Empty, or a message naming the texts of the file that were longer than
    // can be read back and so were read cut; the file is opened all the same.
    QString Warning;
};

// Reads an exercise file with the editor's defaults: Language "en", Type 0,
// Count 0, every text empty. A Type outside 0 to 2 gives -1. A Count of 0 or
// less, or one that is no integer, gives no questions. Anything that is no
// exercise file (an empty or binary file, a missing Main) reads as those
// defaults. Refused with a message: a folder, a file that cannot be read, and
// a Count above ExerciseFile::MaxQuestions.
OpenResult Open(const QString &path);

// The bytes that text takes as a value of an exercise file: Windows-1252
// when it fits that code page and utf8 is false, else UTF-8.
qsizetype ValueBytes(const QString &text, bool utf8 = false);
// The longest start of text, less whole characters from position back (the
// end of what was just typed or pasted), that reads back whole from a file:
// at most ExerciseFile::MaxValueBytes by ValueBytes(). position is moved back
// with what is dropped. Text that fits is returned as it is.
QString FitValue(const QString &text, int &position, bool utf8 = false);

// The message when Save is refused, or empty when the exercise may be saved:
// it needs a language code, a headline, a description and a question, and
// every text must read back whole in the encoding the file gets (UTF-8 when
// any text needs it or the exercise came from a UTF-8 file).
QString SaveRefusal(const Exercise &exercise);

// Writes the exercise into the file as one atomic replace (keeping what the
// save does not set, such as sections of an earlier, longer save). Line
// breaks in the texts are written as blanks, since the file cannot hold them.
// Throws IniFileError naming the file, with the file unchanged.
void Save(const QString &path, const Exercise &exercise);

// A text as a one-line value: each line break (CR LF, LF or CR) becomes a blank.
QString OneLine(const QString &text);

// The About message: name, version and the project's web address from the
// installation settings ([Online] ProjectAddress), or a note naming that
// setting when it is not configured.
QString AboutText();

// The pieces of the question dialog, in the order of the piece codes:
// "white Queen" ... "black Pawn", "Star".
QStringList PieceNames();

// One line of the question dialog's board list.
struct BoardLine
{
    QString Text; // "white Queen@E4"
    QString Item; // "wDe4"
    friend bool operator==(const BoardLine &, const BoardLine &) = default;
};

// The line for piece (index into PieceNames), file (0 for A) and rank index
// (0 for rank 1), as added by hand: the square in capitals.
BoardLine AddedLine(int piece, int file, int rank);

// The lines of a board string, read four characters at a time with one
// separator skipped, while more than three characters are left (of at most
// 1029). Items whose first two characters are no piece code are dropped; the
// others keep their square as written ("white Queen@e4").
QList<BoardLine> LinesOf(const QString &board);

// The board string of the lines: their items joined by ",".
QString BoardStringOf(const QList<BoardLine> &lines);

struct FenReading
{
    QList<BoardLine> Lines; // rank 8 to 1, file a to h
    QString Error; // empty when the placement was read
};

// Reads the piece placement of a FEN (its first field; the other fields, if
// any, are ignored): eight ranks from 8 to 1 separated by "/", each of
// piece letters (KQRBNP for White, kqrbnp for Black) and digits 1 to 8 for
// empty squares, eight squares in all. Anything else gives an Error that
// says what is wrong, and no lines.
FenReading ReadFen(const QString &fen);

// The FEN piece placement of the lines, as the diagram shows them: a later
// item on a square hides an earlier one; stars and squares off the board
// have no FEN form and are left out.
QString FenOf(const QList<BoardLine> &lines);

} // namespace EditorCore
