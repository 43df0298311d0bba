#pragma once

#include <QString>

// A board string as text to be read out: the position a diagram shows, for a
// screen reader or a voice. The words come from the caller (a language file,
// or the editor's English), the squares stay as they are written ("g1").
//
// What is told is what the diagram draws: the items ReadBoardString reads, on
// the 64 squares only (an item off the board is not seen), and of two pieces
// on one square the one drawn last; a star marks its square whatever stands on it.
namespace PositionText {

struct Words
{
    // King, queen, rook, bishop, knight, pawn.
    QString Pieces[6];
    // The sides heading their pieces: "White", "Black".
    QString White;
    QString Black;
    // A piece of a side where pieces of both sides are listed together: %1
    // the piece ("white %1").
    QString WhitePiece;
    QString BlackPiece;
    // The marked squares, %1 their list ("marked: %1"); a star on one square
    // of a rank or file ("star").
    QString Marked;
    QString Star;
    // A rank's or a file's line: %1 the rank ("8") or the file ("e"), %2 what stands on it.
    QString RankLine;
    QString FileLine;
    // A board with nothing on it.
    QString EmptyBoard;
};

// The English words.
Words EnglishWords();

enum class Order {
    // By side, then piece kind, king first: "White: king g1, rook a8; Black: king h8; marked: e4".
    ByPieces,
    // Rank 8 down to rank 1, a to h in each, empty ranks left out: "rank 8: black king h8; rank 1: white king g1".
    ByRanks,
    // File a to h, rank 1 up to 8 in each, empty files left out: "file g: white king g1; file h: black king h8".
    ByFiles,
};

// The position of board in words, in order; words.EmptyBoard when nothing stands on it.
QString Describe(const QString &board, const Words &words, Order order = Order::ByPieces);

} // namespace PositionText
