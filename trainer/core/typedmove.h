#pragma once

#include "chessrules.h"
#include "exercise.h"

#include <QString>

#include <optional>

// A typed answer read as a chess move in the position of its question, so
// that a move can be judged by what it does rather than by how it is spelt.
namespace TypedMove {

// The letters a language writes the pieces with (king, queen, rook, bishop,
// knight); a pawn has none. Each is the text of one placeholder word.
struct PieceLetters
{
    QString King = QStringLiteral("K");
    QString Queen = QStringLiteral("Q");
    QString Rook = QStringLiteral("R");
    QString Bishop = QStringLiteral("B");
    QString Knight = QStringLiteral("N");
};
// The letters of the current chess words: %K%, %Q%, %R%, %B%, %N% expanded.
PieceLetters CurrentLetters();

// The position of a board string (read as the diagram reads it), with side
// to move. Nullopt when it holds no legal position: a piece off the board or
// on the square of another, a side without its one king, kings touching, a
// pawn on the first or last rank, or the side not to move in check. Star
// markers are no pieces and are left out.
std::optional<ChessRules::Position> PositionOfBoard(const QString &board, ChessRules::Side toMove);

// The one legal move of position that text names, or nullopt. The text is
// short algebraic notation with the piece letters given, read leniently:
// blanks around it, one "+" or "#" at its end (right or not), "x" before the
// square (capture or not), "=" before a promotion piece, and "0-0" for
// "O-O" (castling where king and rook stand on their first squares with
// nothing between, the king not in check and not passing an attacked square)
// are all optional. A piece may name its square of departure in part or in
// full; a pawn without its file moves straight ahead. Letter case counts. A
// text that fits more than one legal move, or none, names no move.
std::optional<ChessRules::Move> Read(const ChessRules::Position &position, const QString &text,
                                     const PieceLetters &letters);

// How a typed answer compares with the answer of its question as a move.
enum class Comparison {
    NoMove, // the question's answer, or the typed text, names no move there
    SameMove, // the typed text names the question's move
    OtherMove, // the typed text names another legal move
};
// The question's move is its answer with the current chess words read with
// the current letters, else its answer with English letters (placeholders
// standing for themselves), in the question's board with White to move, else
// with Black to move. The typed text is read with the current letters only.
Comparison Compare(const TMOXQuestion &question, const QString &typed);

// The verdict on answer to question of exercise. Judging moves, a typed
// answer that Compare() finds a move (or another move) is right exactly when
// it is the question's move; every other answer is judged by the exercise's
// CheckAnswer.
struct Judgement
{
    bool Correct = false;
    // Wrong, though the typed text names the question's move.
    bool RightMoveOtherwiseWritten = false;
};
Judgement Judge(const TExercise &exercise, const TMOXQuestion &question, const QString &answer, bool judgingMoves);

} // namespace TypedMove
