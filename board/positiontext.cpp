#include "positiontext.h"

#include "boardstring.h"

#include <QStringList>

#include <array>
#include <cstddef>
#include <optional>

namespace PositionText {

namespace {

enum Side { White, Black };

struct Piece
{
    Side Colour = White;
    int Kind = 0; // index into Words::Pieces
};

// The kind (king 0 ... pawn 5) and side of a piece code; none for the star.
std::optional<Piece> PieceOf(PieceCode code)
{
    // Piece codes run queen, king, bishop, knight, rook, pawn for each side.
    static constexpr int Kinds[6] = {1, 0, 3, 4, 2, 5};
    if (code >= WhiteQueen && code <= WhitePawn)
        return Piece{White, Kinds[code - WhiteQueen]};
    if (code >= BlackQueen && code <= BlackPawn)
        return Piece{Black, Kinds[code - BlackQueen]};
    return std::nullopt;
}

// What the diagram shows on each square: the piece drawn last, and a star.
struct Squares
{
    std::array<std::optional<Piece>, 64> Pieces;
    std::array<bool, 64> Stars{};
    bool Empty = true;

    static std::size_t Index(int file, int rank) { return std::size_t((rank - 1) * 8 + file); }
};

Squares Read(const QString &board)
{
    Squares squares;
    for (const BoardItem &item : ReadBoardString(board).Items) {
        if (item.File < 0 || item.File > 7 || item.Rank < 1 || item.Rank > 8)
            continue;
        const std::size_t at = Squares::Index(item.File, item.Rank);
        squares.Empty = false;
        if (const auto piece = PieceOf(item.Code))
            squares.Pieces[at] = piece;
        else
            squares.Stars[at] = true;
    }
    return squares;
}

QString SquareName(int file, int rank)
{
    return QString(QChar(u'a' + file)) + QString::number(rank);
}

QString ByPieces(const Squares &squares, const Words &words)
{
    QStringList groups;
    for (const Side side : {White, Black}) {
        QStringList pieces;
        for (int kind = 0; kind < 6; ++kind) {
            for (int rank = 1; rank <= 8; ++rank) {
                for (int file = 0; file < 8; ++file) {
                    const auto &piece = squares.Pieces[Squares::Index(file, rank)];
                    if (piece && piece->Colour == side && piece->Kind == kind)
                        pieces << words.Pieces[kind] + QLatin1Char(' ') + SquareName(file, rank);
                }
            }
        }
        if (!pieces.isEmpty())
            groups << (side == White ? words.White : words.Black) + QStringLiteral(": ")
                    + pieces.join(QStringLiteral(", "));
    }
    QStringList marked;
    for (int rank = 1; rank <= 8; ++rank) {
        for (int file = 0; file < 8; ++file) {
            if (squares.Stars[Squares::Index(file, rank)])
                marked << SquareName(file, rank);
        }
    }
    if (!marked.isEmpty())
        groups << QString(words.Marked).arg(marked.join(QStringLiteral(", ")));
    return groups.join(QStringLiteral("; "));
}

// What stands on one square, as a rank's or file's line tells it.
QStringList OnSquare(const Squares &squares, const Words &words, int file, int rank)
{
    QStringList told;
    const std::size_t at = Squares::Index(file, rank);
    if (const auto &piece = squares.Pieces[at]) {
        const QString &form = piece->Colour == White ? words.WhitePiece : words.BlackPiece;
        told << QString(form).arg(words.Pieces[piece->Kind]) + QLatin1Char(' ') + SquareName(file, rank);
    }
    if (squares.Stars[at])
        told << words.Star + QLatin1Char(' ') + SquareName(file, rank);
    return told;
}

QString ByLines(const Squares &squares, const Words &words, Order order)
{
    QStringList lines;
    for (int line = 0; line < 8; ++line) {
        QStringList told;
        for (int along = 0; along < 8; ++along) {
            if (order == Order::ByRanks)
                told << OnSquare(squares, words, along, 8 - line);
            else
                told << OnSquare(squares, words, line, along + 1);
        }
        if (told.isEmpty())
            continue;
        const QString name = order == Order::ByRanks ? QString::number(8 - line) : QString(QChar(u'a' + line));
        const QString &form = order == Order::ByRanks ? words.RankLine : words.FileLine;
        lines << QString(form).arg(name, told.join(QStringLiteral(", ")));
    }
    return lines.join(QStringLiteral("; "));
}

} // namespace

Words EnglishWords()
{
    Words words;
    const char *pieces[6] = {"king", "queen", "rook", "bishop", "knight", "pawn"};
    for (int i = 0; i < 6; ++i)
        words.Pieces[i] = QString::fromLatin1(pieces[i]);
    words.White = QStringLiteral("White");
    words.Black = QStringLiteral("Black");
    words.WhitePiece = QStringLiteral("white %1");
    words.BlackPiece = QStringLiteral("black %1");
    words.Marked = QStringLiteral("marked: %1");
    words.Star = QStringLiteral("star");
    words.RankLine = QStringLiteral("rank %1: %2");
    words.FileLine = QStringLiteral("file %1: %2");
    words.EmptyBoard = QStringLiteral("empty board");
    return words;
}

QString Describe(const QString &board, const Words &words, Order order)
{
    const Squares squares = Read(board);
    if (squares.Empty)
        return words.EmptyBoard;
    return order == Order::ByPieces ? ByPieces(squares, words) : ByLines(squares, words, order);
}

} // namespace PositionText
