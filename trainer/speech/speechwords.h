#pragma once

#include "positiontext.h"
#include "textkeys.h"

#include <QList>
#include <QString>

class Language;

// The words that questions and verdicts are spoken with: section "Speech" of
// the language file. Each entry has an English default, used when the current
// language file has no entry for it (or none is open), so that speech never
// says a key instead of a word.
namespace SpeechWords {

inline const QString Section = TextKeys::Speech;

// Keys of section "Speech".
namespace Word {
// Piece names.
inline const QString King = QStringLiteral("King");
inline const QString Queen = QStringLiteral("Queen");
inline const QString Rook = QStringLiteral("Rook");
inline const QString Bishop = QStringLiteral("Bishop");
inline const QString Knight = QStringLiteral("Knight");
inline const QString Pawn = QStringLiteral("Pawn");
// The sides as a position names them ("White: king e1").
inline const QString White = QStringLiteral("White");
inline const QString Black = QStringLiteral("Black");
// The answers of colour and yes/no questions as a verdict says them.
inline const QString AnswerWhite = QStringLiteral("AnswerWhite");
inline const QString AnswerBlack = QStringLiteral("AnswerBlack");
inline const QString AnswerYes = QStringLiteral("AnswerYes");
inline const QString AnswerNo = QStringLiteral("AnswerNo");
// Moves.
inline const QString Takes = QStringLiteral("Takes");
inline const QString Check = QStringLiteral("Check");
inline const QString Mate = QStringLiteral("Mate");
inline const QString PromotesTo = QStringLiteral("PromotesTo");
inline const QString CastlesShort = QStringLiteral("CastlesShort");
inline const QString CastlesLong = QStringLiteral("CastlesLong");
// "d2 -> g1": the knight goes from d2 to g1.
inline const QString To = QStringLiteral("To");
// A square: %1 the file's word, %2 the rank's word.
inline const QString Square = QStringLiteral("Square");
// Verdicts: %1 the points earned; %1 the correct answer.
inline const QString Correct = QStringLiteral("Correct");
inline const QString CorrectOnePoint = QStringLiteral("CorrectOnePoint");
inline const QString Wrong = QStringLiteral("Wrong");
// The position told by pieces, ranks or files (PositionText::Words).
inline const QString WhitePiece = QStringLiteral("WhitePiece");
inline const QString BlackPiece = QStringLiteral("BlackPiece");
inline const QString Marked = QStringLiteral("Marked");
inline const QString Star = QStringLiteral("Star");
inline const QString RankLine = QStringLiteral("RankLine");
inline const QString FileLine = QStringLiteral("FileLine");
inline const QString EmptyBoard = QStringLiteral("EmptyBoard");
} // namespace Word

// The key of file letter 'a' to 'h' ("FileA") and of rank 1 to 8 ("Rank1").
QString FileKey(QChar file);
QString RankKey(int rank);

// Every key of section "Speech" with its English default.
struct Entry
{
    QString Key;
    QString English;
};
QList<Entry> Entries();

// The word of key in language: its entry in section "Speech", else the
// English default. An entry with an empty value gives the empty text.
QString Lookup(const Language &language, const QString &key);

// The words a position is told with in language (PositionText::Describe).
PositionText::Words PositionWords(const Language &language);

// Key of section "Key": the letter that repeats a spoken question ("R").
inline const QString RepeatKey = QStringLiteral("r");

} // namespace SpeechWords
