#pragma once

#include <QList>
#include <QString>

// A board string lists pieces and markers with their squares: items of four
// characters (piece code, file letter, rank digit) with one separator between
// two items, such as "wKc6,wTg7,sKe8". Every reader of board strings reads them
// through ReadBoardString, so the programs agree on what a string shows.

// The 13 piece codes, in the order of the piece images.
enum PieceCode {
    WhiteQueen,
    WhiteKing,
    WhiteBishop,
    WhiteKnight,
    WhiteRook,
    WhitePawn,
    BlackQueen,
    BlackKing,
    BlackBishop,
    BlackKnight,
    BlackRook,
    BlackPawn,
    StarMarker,
    PieceCodeCount
};

// The two-character code of a piece ("wD", "sK", "ST"...).
QString PieceCodeText(PieceCode code);
// The piece code of two characters, compared exactly; -1 when none matches.
int PieceCodeFromText(QStringView text);

struct BoardItem
{
    PieceCode Code = StarMarker;
    // 0 for the a-file; characters outside a to h give indexes outside 0 to 7.
    int File = 0;
    // 1 to 8 on the board; "0" and "9" give ranks off the board.
    int Rank = 0;
    // Where the item's four characters begin in the string read.
    qsizetype Position = 0;
};

struct BoardReading
{
    // The recognised items, in the order of the string.
    QList<BoardItem> Items;
    // True when a recognised item's rank was not a decimal digit; reading
    // stopped there and Items holds the items before it.
    bool ConversionFailed = false;
    // With ConversionFailed: where that item's four characters begin.
    qsizetype FailedAt = -1;
};

// Only the first MaxBoardStringLength characters of a board string are read.
constexpr qsizetype MaxBoardStringLength = 1029;

// Reads a board string: takes four characters as an item, skips exactly one
// character whatever it is, and so on while more than three characters are
// left. Items whose first two characters are not a piece code (letter case
// counts) are skipped; the file letter is taken without regard to case.
BoardReading ReadBoardString(const QString &board);
