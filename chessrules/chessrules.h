#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A small chess-rules module for building and judging the positions of the
// question banks and of imported puzzles: legal moves, check, mate, stalemate
// and short algebraic notation, on positions read from and written as board
// strings and FEN.
//
// A position read from a board string has no castling rights and no
// en-passant square, so castling and en passant are only generated for
// positions that carry them (read from a FEN, or reached by moves from one).
// The positions carry no move counters.
namespace ChessRules {

enum class Side : std::uint8_t { White, Black };

constexpr Side Opponent(Side side)
{
    return side == Side::White ? Side::Black : Side::White;
}

enum class Kind : std::uint8_t { None, King, Queen, Rook, Bishop, Knight, Pawn };

struct Piece
{
    Kind Type = Kind::None;
    Side Colour = Side::White;

    bool IsEmpty() const { return Type == Kind::None; }
    bool Is(Side colour, Kind type) const { return Type == type && Colour == colour; }
    bool operator==(const Piece &) const = default;
};

// Squares are numbered 0 (a1) to 63 (h8): file + 8 * rank, both from 0.
constexpr int MakeSquare(int file, int rank)
{
    return file + 8 * rank;
}
constexpr int FileOf(int square)
{
    return square % 8;
}
constexpr int RankOf(int square)
{
    return square / 8;
}
// "a1" to "h8"; an empty text outside the board.
std::string SquareName(int square);
// The square of a name such as "e4" (lower-case file); nullopt otherwise.
std::optional<int> ParseSquare(std::string_view name);

// The English piece letter ("K", "Q", "R", "B", "N"; empty for a pawn).
std::string_view PieceLetter(Kind type);
// The board-string code of a piece: "wK", "sT", ... (German letters).
std::string BoardCode(Piece piece);
// Nominal material value: pawn 1, knight and bishop 3, rook 5, queen 9, king 0.
int MaterialValue(Kind type);

struct Move
{
    int From = 0;
    int To = 0;
    Kind Promotion = Kind::None; // the piece a pawn becomes on the last rank

    bool operator==(const Move &) const = default;
};

// Castling rights, as bits of Position::CastlingRights().
enum CastlingRight : std::uint8_t {
    WhiteKingside = 1,
    WhiteQueenside = 2,
    BlackKingside = 4,
    BlackQueenside = 8,
};

// The square seen from the other side: a1 is a8, e2 is e7.
constexpr int MirrorSquare(int square)
{
    return square ^ 56;
}
// The move seen from the other side (see Position::Mirrored).
constexpr Move MirrorMove(Move move)
{
    return Move{MirrorSquare(move.From), MirrorSquare(move.To), move.Promotion};
}

class Position
{
public:
    Position();

    // Reads a board string: items of four characters ("wKe1") with one
    // separator between them. Fails (nullopt) on an unknown code, a star
    // marker, a square off the board, two pieces on one square, or a malformed
    // string. Says nothing about legality; see SetupProblem().
    static std::optional<Position> FromBoardString(std::string_view board, Side sideToMove);

    // The board string with White's pieces first, then Black's; within a side
    // king, queens, rooks, bishops, knights, pawns; within a kind from rank 8
    // down to rank 1, and from the a-file to the h-file within a rank.
    std::string ToBoardString() const;
    // The same pieces in the same order as they are listed: kind and square.
    std::vector<std::pair<Piece, int>> PiecesInOrder() const;
    // Reads a FEN: the piece placement, the side to move, and optionally the
    // castling rights ("KQkq", "-"), the en-passant square and the two move
    // counters (read and dropped). Fails with a reason in error on anything
    // else: a rank of more or fewer than eight squares, an unknown letter, an
    // en-passant square on a rank where no pawn could just have passed, a
    // castling right whose king or rook is not on its square. Says nothing
    // about legality beyond that; see SetupProblem().
    static std::optional<Position> FromFen(std::string_view fen, std::string *error = nullptr);
    // FEN with the castling rights and en-passant square, counters "0 1".
    std::string ToFen() const;
    // The same position seen from the other side: the board turned top to
    // bottom, every piece of the other colour, the other side to move, and
    // the castling rights and en-passant square with it. A legal move m of
    // this position is MirrorMove(m) there, with the same SAN but for ranks.
    Position Mirrored() const;

    Piece At(int square) const { return Squares[static_cast<std::size_t>(square)]; }
    void Put(int square, Piece piece) { Squares[static_cast<std::size_t>(square)] = piece; }
    void Clear(int square) { Squares[static_cast<std::size_t>(square)] = Piece(); }
    Side SideToMove() const { return ToMove; }
    void SetSideToMove(Side side) { ToMove = side; }
    std::uint8_t CastlingRights() const { return Castling; }
    // The same position with each castling right whose king and rook stand
    // on their first squares: what a board string, which tells no rights,
    // may be taken to allow when a castling is typed into it.
    Position WithHomeCastlingRights() const;
    // The square a pawn passed over in the last move, or -1.
    int EnPassantSquare() const { return EnPassant; }

    int PieceCount() const;
    int Count(Side colour, Kind type) const;
    // Sum of MaterialValue over the side's pieces.
    int Material(Side colour) const;
    // The square of the side's king, or -1 when it has none.
    int KingSquare(Side colour) const;

    // True when a piece of side `by` attacks the square (pawns by their capture).
    bool IsAttacked(int square, Side by) const;
    // The squares of the pieces of side `by` that attack the square.
    std::vector<int> Attackers(int square, Side by) const;
    // The squares attacked by the piece on `from` (empty square: none).
    std::vector<int> AttacksFrom(int from) const;
    bool InCheck(Side colour) const;
    bool InCheck() const { return InCheck(ToMove); }

    // The legal moves of the side to move; a promotion comes once per piece.
    std::vector<Move> LegalMoves() const;
    bool IsCheckmate() const;
    bool IsStalemate() const;
    // The position after a move (assumed legal); the other side is then to move.
    Position After(const Move &move) const;

    // Short algebraic notation with English letters: "Nxc7#", "exd7+", "Rac1",
    // "e8=Q+", "O-O-O". The move must be legal.
    std::string San(const Move &move) const;
    // The legal move given in coordinate form ("e7e8q"), or nullopt.
    std::optional<Move> FromUci(std::string_view uci) const;
    static std::string ToUci(const Move &move);

    // Why the position cannot arise in a game with the side to move as set, or
    // an empty text: each side one king, kings not touching, no pawn on the
    // first or last rank, the side not to move not in check.
    std::string SetupProblem() const;
    // True when the side that is not to move can take back a move that got
    // here: one of its pieces steps back, without uncapturing anything, to a
    // square from which the earlier position was legal with that side to move.
    // A position with a check that no move could have given fails this.
    bool CanTakeBackLastMove() const;

    bool operator==(const Position &) const = default;

private:
    void PseudoMoves(std::vector<Move> &moves) const;
    void CastlingMoves(int from, std::vector<Move> &moves) const;
    bool IsCastling(const Move &move) const;

    std::array<Piece, 64> Squares;
    Side ToMove = Side::White;
    std::uint8_t Castling = 0;
    int EnPassant = -1;
};

} // namespace ChessRules
