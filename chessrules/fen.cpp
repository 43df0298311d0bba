// Reading FEN and turning a position round; the rest of Position is in
// chessrules.cpp.

#include "chessrules.h"

namespace ChessRules {

namespace {

std::optional<Kind> KindFromFen(char letter)
{
    switch (letter | 0x20) {
    case 'k':
        return Kind::King;
    case 'q':
        return Kind::Queen;
    case 'r':
        return Kind::Rook;
    case 'b':
        return Kind::Bishop;
    case 'n':
        return Kind::Knight;
    case 'p':
        return Kind::Pawn;
    default:
        return std::nullopt;
    }
}

// The next field of text separated by blanks, or an empty view at the end.
std::string_view NextField(std::string_view &text)
{
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        text = {};
        return {};
    }
    text.remove_prefix(start);
    const std::size_t end = std::min(text.find(' '), text.size());
    const std::string_view field = text.substr(0, end);
    text.remove_prefix(end);
    return field;
}

std::optional<Position> Fail(std::string *error, const char *reason)
{
    if (error)
        *error = reason;
    return std::nullopt;
}

} // namespace

std::optional<Position> Position::FromFen(std::string_view fen, std::string *error)
{
    Position position;
    const std::string_view placement = NextField(fen);
    int rank = 7;
    int file = 0;
    for (const char c : placement) {
        if (c == '/') {
            if (file != 8 || rank == 0)
                return Fail(error, "a rank of the FEN does not hold eight squares");
            --rank;
            file = 0;
        } else if (c >= '1' && c <= '8') {
            file += c - '0';
            if (file > 8)
                return Fail(error, "a rank of the FEN does not hold eight squares");
        } else if (const std::optional<Kind> type = KindFromFen(c)) {
            if (file > 7)
                return Fail(error, "a rank of the FEN does not hold eight squares");
            position.Put(MakeSquare(file, rank), Piece{*type, (c & 0x20) == 0 ? Side::White : Side::Black});
            ++file;
        } else {
            return Fail(error, "the FEN holds a letter that is no piece");
        }
    }
    if (rank != 0 || file != 8)
        return Fail(error, "the FEN does not hold eight ranks of eight squares");

    const std::string_view side = NextField(fen);
    if (side == "w")
        position.ToMove = Side::White;
    else if (side == "b")
        position.ToMove = Side::Black;
    else
        return Fail(error, "the FEN names no side to move");

    const std::string_view rights = NextField(fen);
    if (!rights.empty() && rights != "-") {
        for (const char c : rights) {
            const std::uint8_t right = c == 'K' ? WhiteKingside
                : c == 'Q'                      ? WhiteQueenside
                : c == 'k'                      ? BlackKingside
                : c == 'q'                      ? BlackQueenside
                                                : 0;
            if (right == 0)
                return Fail(error, "the FEN's castling rights are not of K, Q, k and q");
            const bool white = right == WhiteKingside || right == WhiteQueenside;
            const Side colour = white ? Side::White : Side::Black;
            const int king = white ? 4 : 60;
            const int rook = king + (right == WhiteKingside || right == BlackKingside ? 3 : -4);
            if (!position.At(king).Is(colour, Kind::King) || !position.At(rook).Is(colour, Kind::Rook))
                return Fail(error, "a castling right of the FEN has no king or rook on its square");
            position.Castling |= right;
        }
    }

    const std::string_view passant = NextField(fen);
    if (!passant.empty() && passant != "-") {
        const std::optional<int> square = ParseSquare(passant);
        // The pawn that just passed over the square stands in front of it.
        const int passedRank = position.ToMove == Side::White ? 5 : 2;
        const int pawnRank = position.ToMove == Side::White ? 4 : 3;
        if (!square || RankOf(*square) != passedRank
            || !position.At(MakeSquare(FileOf(*square), pawnRank)).Is(Opponent(position.ToMove), Kind::Pawn))
            return Fail(error, "the FEN's en-passant square is not behind a pawn that has just moved two squares");
        position.EnPassant = *square;
    }
    return position;
}

Position Position::Mirrored() const
{
    Position mirrored;
    for (int square = 0; square < 64; ++square) {
        Piece piece = At(square);
        if (!piece.IsEmpty())
            piece.Colour = Opponent(piece.Colour);
        mirrored.Put(MirrorSquare(square), piece);
    }
    mirrored.ToMove = Opponent(ToMove);
    // White's two rights are the low bits, Black's the two above them.
    mirrored.Castling = static_cast<std::uint8_t>(((Castling & 3) << 2) | ((Castling >> 2) & 3));
    mirrored.EnPassant = EnPassant >= 0 ? MirrorSquare(EnPassant) : -1;
    return mirrored;
}

} // namespace ChessRules
