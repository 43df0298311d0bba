#include "chessrules.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

namespace ChessRules {

namespace {

// In this and the following tables each pair is a file step, then a rank step.
constexpr std::array<std::pair<int, int>, 8> KnightSteps{
    {{1, 2}, {2, 1}, {2, -1}, {1, -2}, {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}}};
constexpr std::array<std::pair<int, int>, 8> KingSteps{
    {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}}};
constexpr std::array<std::pair<int, int>, 4> RookRays{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
constexpr std::array<std::pair<int, int>, 4> BishopRays{{{1, 1}, {1, -1}, {-1, 1}, {-1, -1}}};

constexpr bool OnBoard(int file, int rank)
{
    return file >= 0 && file < 8 && rank >= 0 && rank < 8;
}

// Board-string letters, indexed by Kind.
constexpr std::array<char, 7> GermanLetters{'?', 'K', 'D', 'T', 'L', 'S', 'B'};
// Indexed by Kind like GermanLetters, so both tables must change together with the enumeration;
// slot 0 stands for no piece.
constexpr std::array<char, 7> FenLetters{'?', 'k', 'q', 'r', 'b', 'n', 'p'};
constexpr std::array<Kind, 6> ListingOrder{Kind::King, Kind::Queen, Kind::Rook, Kind::Bishop, Kind::Knight, Kind::Pawn};

std::optional<Kind> KindFromGerman(char letter)
{
    // Starts at 1 so that a '?' in the text is not taken for the empty kind.
    for (std::size_t i = 1; i < GermanLetters.size(); ++i) {
        if (GermanLetters[i] == letter)
            return static_cast<Kind>(i);
    }
    return std::nullopt;
}

int Forward(Side side)
{
    return side == Side::White ? 1 : -1;
}

int PromotionRank(Side side)
{
    // Ranks count from 0. The promotion rank of one side is the first rank of the other, which
    // CanTakeBackLastMove relies on.
    return side == Side::White ? 7 : 0;
}

// The castling rights that a move from or to the square ends.
std::uint8_t CastlingLostAt(int square)
{
    switch (square) {
    case 4:
        return WhiteKingside | WhiteQueenside;
    case 60:
        return BlackKingside | BlackQueenside;
    case 0:
        return WhiteQueenside;
    case 7:
        return WhiteKingside;
    case 56:
        return BlackQueenside;
    case 63:
        return BlackKingside;
    default:
        return 0;
    }
}

std::string CastlingText(std::uint8_t rights)
{
    std::string text;
    for (const auto &[right, letter] : {std::pair{WhiteKingside, 'K'}, std::pair{WhiteQueenside, 'Q'},
                                        std::pair{BlackKingside, 'k'}, std::pair{BlackQueenside, 'q'}}) {
        if ((rights & right) != 0)
            text += letter;
    }
    return text;
}

} // namespace

std::string SquareName(int square)
{
    if (square < 0 || square > 63)
        return {};
    return {static_cast<char>('a' + FileOf(square)), static_cast<char>('1' + RankOf(square))};
}

std::optional<int> ParseSquare(std::string_view name)
{
    if (name.size() != 2 || name[0] < 'a' || name[0] > 'h' || name[1] < '1' || name[1] > '8')
        return std::nullopt;
    return MakeSquare(name[0] - 'a', name[1] - '1');
}

std::string_view PieceLetter(Kind type)
{
    switch (type) {
    case Kind::King:
        return "K";
    case Kind::Queen:
        return "Q";
    case Kind::Rook:
        return "R";
    case Kind::Bishop:
        return "B";
    case Kind::Knight:
        return "N";
    default:
        // Pawns have no letter in move notation, so San writes only their squares.
        return "";
    }
}

std::string BoardCode(Piece piece)
{
    return {piece.Colour == Side::White ? 'w' : 's', GermanLetters[static_cast<std::size_t>(piece.Type)]};
}

int MaterialValue(Kind type)
{
    switch (type) {
    case Kind::Queen:
        return 9;
    case Kind::Rook:
        return 5;
    case Kind::Bishop:
    case Kind::Knight:
        return 3;
    case Kind::Pawn:
        return 1;
    default:
        return 0;
    }
}

Position::Position() = default;

// Stricter than ReadBoardString: one malformed item rejects the whole string, and markers such as
// "STe4" are refused because their first letter is neither 'w' nor 's'. An empty string gives an
// empty board. Missing kings and the like are accepted here; SetupProblem reports those.
std::optional<Position> Position::FromBoardString(std::string_view board, Side sideToMove)
{
    Position position;
    position.ToMove = sideToMove;
    std::size_t at = 0;
    while (at < board.size()) {
        if (board.size() - at < 4)
            return std::nullopt;
        const std::string_view item = board.substr(at, 4);
        at += 4;
        if (at < board.size()) {
            if (board[at] != ',')
                return std::nullopt;
            ++at;
            // A comma promises another item, so "wKe1," is rejected.
            if (at == board.size())
                return std::nullopt;
        }
        if (item[0] != 'w' && item[0] != 's')
            return std::nullopt;
        const std::optional<Kind> type = KindFromGerman(item[1]);
        const std::optional<int> square = ParseSquare(item.substr(2));
        // The last condition refuses a second piece on an occupied square.
        if (!type || !square || !position.At(*square).IsEmpty())
            return std::nullopt;
        position.Put(*square, Piece{*type, item[0] == 'w' ? Side::White : Side::Black});
    }
    return position;
}

// White comes before Black, kinds follow ListingOrder, and equal pieces go from rank 8 down and
// from a to h. The same placement therefore gives the same board string, however it was set up.
std::vector<std::pair<Piece, int>> Position::PiecesInOrder() const
{
    std::vector<std::pair<Piece, int>> pieces;
    for (Side side : {Side::White, Side::Black}) {
        for (Kind type : ListingOrder) {
            for (int rank = 7; rank >= 0; --rank) {
                for (int file = 0; file < 8; ++file) {
                    const int square = MakeSquare(file, rank);
                    if (At(square).Is(side, type))
                        pieces.emplace_back(At(square), square);
                }
            }
        }
    }
    return pieces;
}

std::string Position::ToBoardString() const
{
    std::string text;
    for (const auto &[piece, square] : PiecesInOrder()) {
        if (!text.empty())
            text += ',';
        text += BoardCode(piece) + SquareName(square);
    }
    return text;
}

std::string Position::ToFen() const
{
    std::string fen;
    for (int rank = 7; rank >= 0; --rank) {
        int empty = 0;
        for (int file = 0; file < 8; ++file) {
            const Piece piece = At(MakeSquare(file, rank));
            if (piece.IsEmpty()) {
                ++empty;
                continue;
            }
            if (empty > 0)
                fen += static_cast<char>('0' + empty);
            empty = 0;
            char letter = FenLetters[static_cast<std::size_t>(piece.Type)];
            if (piece.Colour == Side::White)
                letter = static_cast<char>(letter - 'a' + 'A');
            fen += letter;
        }
        if (empty > 0)
            fen += static_cast<char>('0' + empty);
        if (rank > 0)
            fen += '/';
    }
    fen += ToMove == Side::White ? " w " : " b ";
    const std::string rights = CastlingText(Castling);
    fen += rights.empty() ? "-" : rights;
    fen += ' ';
    fen += EnPassant >= 0 ? SquareName(EnPassant) : "-";
    fen += " 0 1";
    return fen;
}

int Position::PieceCount() const
{
    return static_cast<int>(
        std::count_if(Squares.begin(), Squares.end(), [](const Piece &piece) { return !piece.IsEmpty(); }));
}

int Position::Count(Side colour, Kind type) const
{
    return static_cast<int>(std::count(Squares.begin(), Squares.end(), Piece{type, colour}));
}

int Position::Material(Side colour) const
{
    int sum = 0;
    for (const Piece &piece : Squares) {
        if (!piece.IsEmpty() && piece.Colour == colour)
            sum += MaterialValue(piece.Type);
    }
    return sum;
}

// With several kings of a colour the lowest square number wins; -1 means there is none.
// SetupProblem therefore counts the kings first.
int Position::KingSquare(Side colour) const
{
    for (int square = 0; square < 64; ++square) {
        if (At(square).Is(colour, Kind::King))
            return square;
    }
    return -1;
}

// Lists the squares the piece bears on, including those held by its own side, so callers that want
// moves must filter. Pawns contribute their two diagonals whether or not anything stands there,
// and not their forward steps. Whether the piece is pinned plays no part.
std::vector<int> Position::AttacksFrom(int from) const
{
    std::vector<int> targets;
    const Piece piece = At(from);
    const int file = FileOf(from);
    const int rank = RankOf(from);
    auto steps = [&](const auto &list) {
        for (const auto &[df, dr] : list) {
            if (OnBoard(file + df, rank + dr))
                targets.push_back(MakeSquare(file + df, rank + dr));
        }
    };
    auto rays = [&](const auto &list) {
        for (const auto &[df, dr] : list) {
            int f = file + df;
            int r = rank + dr;
            while (OnBoard(f, r)) {
                targets.push_back(MakeSquare(f, r));
                // The blocking square is listed before the ray stops: a rook on a1 with a piece on
                // a3 attacks a2 and a3, but not a4.
                if (!At(MakeSquare(f, r)).IsEmpty())
                    break;
                f += df;
                r += dr;
            }
        }
    };
    switch (piece.Type) {
    case Kind::King:
        steps(KingSteps);
        break;
    case Kind::Knight:
        steps(KnightSteps);
        break;
    case Kind::Rook:
        rays(RookRays);
        break;
    case Kind::Bishop:
        rays(BishopRays);
        break;
    case Kind::Queen:
        rays(RookRays);
        rays(BishopRays);
        break;
    case Kind::Pawn: {
        const int r = rank + Forward(piece.Colour);
        for (int df : {-1, 1}) {
            if (OnBoard(file + df, r))
                targets.push_back(MakeSquare(file + df, r));
        }
        break;
    }
    case Kind::None:
        break;
    }
    return targets;
}

// Works outwards from the square instead of generating the attacks of every piece: a knight
// attacks this square exactly when a knight's step from here reaches it, and the same holds for
// king and sliders. It returns at the first attacker found, which matters because LegalMoves asks
// this for each candidate move.
bool Position::IsAttacked(int square, Side by) const
{
    const int file = FileOf(square);
    const int rank = RankOf(square);
    for (const auto &[df, dr] : KnightSteps) {
        if (OnBoard(file + df, rank + dr) && At(MakeSquare(file + df, rank + dr)).Is(by, Kind::Knight))
            return true;
    }
    for (const auto &[df, dr] : KingSteps) {
        if (OnBoard(file + df, rank + dr) && At(MakeSquare(file + df, rank + dr)).Is(by, Kind::King))
            return true;
    }
    // A pawn of `by` attacks this square from one rank behind it (seen from `by`).
    const int pawnRank = rank - Forward(by);
    // With White attacking e4 (rank index 3), pawnRank is 2, so the candidates are d3 and f3.
    for (int df : {-1, 1}) {
        if (OnBoard(file + df, pawnRank) && At(MakeSquare(file + df, pawnRank)).Is(by, Kind::Pawn))
            return true;
    }
    auto slides = [&](const auto &list, Kind straight) {
        for (const auto &[df, dr] : list) {
            int f = file + df;
            int r = rank + dr;
            while (OnBoard(f, r)) {
                const Piece piece = At(MakeSquare(f, r));
                // The first piece met decides the ray: it either attacks along this line or
                // shields the square from everything behind it.
                if (!piece.IsEmpty()) {
                    if (piece.Colour == by && (piece.Type == straight || piece.Type == Kind::Queen))
                        return true;
                    break;
                }
                f += df;
                r += dr;
            }
        }
        return false;
    };
    return slides(RookRays, Kind::Rook) || slides(BishopRays, Kind::Bishop);
}

// Collects the attackers in ascending square order. Pinned pieces count too, because AttacksFrom
// looks at movement alone.
std::vector<int> Position::Attackers(int square, Side by) const
{
    std::vector<int> result;
    for (int from = 0; from < 64; ++from) {
        if (At(from).IsEmpty() || At(from).Colour != by)
            continue;
        const std::vector<int> targets = AttacksFrom(from);
        if (std::find(targets.begin(), targets.end(), square) != targets.end())
            result.push_back(from);
    }
    return result;
}

bool Position::InCheck(Side colour) const
{
    const int king = KingSquare(colour);
    // A side without a king is not in check, so moves can be generated on incomplete boards as
    // well.
    return king >= 0 && IsAttacked(king, Opponent(colour));
}

void Position::PseudoMoves(std::vector<Move> &moves) const
{
    for (int from = 0; from < 64; ++from) {
        const Piece piece = At(from);
        if (piece.IsEmpty() || piece.Colour != ToMove)
            continue;
        if (piece.Type != Kind::Pawn) {
            for (int to : AttacksFrom(from)) {
                const Piece target = At(to);
                if (target.IsEmpty() || target.Colour != ToMove)
                    moves.push_back(Move{from, to, Kind::None});
            }
            continue;
        }
        const int file = FileOf(from);
        const int rank = RankOf(from);
        const int forward = Forward(ToMove);
        auto add = [&](int to) {
            if (RankOf(to) == PromotionRank(ToMove)) {
                for (Kind type : {Kind::Queen, Kind::Rook, Kind::Bishop, Kind::Knight})
                    moves.push_back(Move{from, to, type});
            } else {
                moves.push_back(Move{from, to, Kind::None});
            }
        };
        const int ahead = rank + forward;
        if (!OnBoard(file, ahead))
            continue;
        if (At(MakeSquare(file, ahead)).IsEmpty()) {
            add(MakeSquare(file, ahead));
            const int startRank = ToMove == Side::White ? 1 : 6;
            if (rank == startRank && At(MakeSquare(file, ahead + forward)).IsEmpty())
                moves.push_back(Move{from, MakeSquare(file, ahead + forward), Kind::None});
        }
        for (int df : {-1, 1}) {
            if (!OnBoard(file + df, ahead))
                continue;
            const int to = MakeSquare(file + df, ahead);
            const Piece target = At(to);
            if ((!target.IsEmpty() && target.Colour != ToMove) || to == EnPassant)
                add(to);
        }
    }
    const int king = KingSquare(ToMove);
    if (king >= 0 && Castling != 0)
        CastlingMoves(king, moves);
}

void Position::CastlingMoves(int from, std::vector<Move> &moves) const
{
    const bool white = ToMove == Side::White;
    const int home = white ? 4 : 60;
    if (from != home || InCheck())
        return;
    const Side them = Opponent(ToMove);
    struct Wing
    {
        std::uint8_t Right;
        int Rook;
        int KingTo;
        std::array<int, 3> Empty; // -1 where a wing has fewer
        std::array<int, 2> Safe; // the squares the king passes and ends on
    };
    const std::array<Wing, 2> wings{{
        {static_cast<std::uint8_t>(white ? WhiteKingside : BlackKingside),
         home + 3,
         home + 2,
         {home + 1, home + 2, -1},
         {home + 1, home + 2}},
        {static_cast<std::uint8_t>(white ? WhiteQueenside : BlackQueenside),
         home - 4,
         home - 2,
         {home - 1, home - 2, home - 3},
         {home - 1, home - 2}},
    }};
    for (const Wing &wing : wings) {
        if ((Castling & wing.Right) == 0 || !At(wing.Rook).Is(ToMove, Kind::Rook))
            continue;
        const bool clear = std::all_of(wing.Empty.begin(), wing.Empty.end(),
                                       [this](int square) { return square < 0 || At(square).IsEmpty(); });
        const bool safe = std::none_of(wing.Safe.begin(), wing.Safe.end(),
                                       [this, them](int square) { return IsAttacked(square, them); });
        if (clear && safe)
            moves.push_back(Move{from, wing.KingTo, Kind::None});
    }
}

Position Position::WithHomeCastlingRights() const
{
    Position allowed = *this;
    allowed.Castling = 0;
    const std::array<std::tuple<Side, int, int, CastlingRight>, 4> wings{{
        {Side::White, 4, 7, WhiteKingside},
        {Side::White, 4, 0, WhiteQueenside},
        {Side::Black, 60, 63, BlackKingside},
        {Side::Black, 60, 56, BlackQueenside},
    }};
    for (const auto &[side, king, rook, right] : wings) {
        if (At(king).Is(side, Kind::King) && At(rook).Is(side, Kind::Rook))
            allowed.Castling |= right;
    }
    return allowed;
}

bool Position::IsCastling(const Move &move) const
{
    return At(move.From).Type == Kind::King && std::abs(FileOf(move.From) - FileOf(move.To)) == 2;
}

std::vector<Move> Position::LegalMoves() const
{
    std::vector<Move> pseudo;
    pseudo.reserve(64);
    PseudoMoves(pseudo);
    std::vector<Move> legal;
    legal.reserve(pseudo.size());
    for (const Move &move : pseudo) {
        // Capturing a king cannot happen in a legal game; leave such moves out.
        if (At(move.To).Type == Kind::King)
            continue;
        // ToMove is read from this position and so names the mover, whereas the copy already has
        // the opponent to move. Since the king has moved on the copy, stepping back along a rook's
        // line is still seen as check.
        if (!After(move).InCheck(ToMove))
            legal.push_back(move);
    }
    return legal;
}

bool Position::IsCheckmate() const
{
    // The moves are generated only once check is established, since generating them is the costly
    // part.
    return InCheck() && LegalMoves().empty();
}

bool Position::IsStalemate() const
{
    return !InCheck() && LegalMoves().empty();
}

Position Position::After(const Move &move) const
{
    Position next = *this;
    Piece piece = At(move.From);
    if (piece.Type == Kind::Pawn && move.To == EnPassant && FileOf(move.From) != FileOf(move.To))
        next.Clear(MakeSquare(FileOf(move.To), RankOf(move.From)));
    if (IsCastling(move)) {
        const bool kingside = FileOf(move.To) > FileOf(move.From);
        const int rookFrom = kingside ? move.From + 3 : move.From - 4;
        const int rookTo = kingside ? move.From + 1 : move.From - 1;
        next.Put(rookTo, At(rookFrom));
        next.Clear(rookFrom);
    }
    if (move.Promotion != Kind::None)
        piece.Type = move.Promotion;
    next.Clear(move.From);
    next.Put(move.To, piece);
    next.ToMove = Opponent(ToMove);
    next.EnPassant = piece.Type == Kind::Pawn && std::abs(move.To - move.From) == 16 ? (move.From + move.To) / 2 : -1;
    // A king's move ends both of its side's rights; a rook leaving its
    // corner, or taken there, ends that corner's.
    for (int square : {move.From, move.To})
        next.Castling &= static_cast<std::uint8_t>(~CastlingLostAt(square));
    return next;
}

std::string Position::San(const Move &move) const
{
    const Piece piece = At(move.From);
    const bool capture = !At(move.To).IsEmpty() || (piece.Type == Kind::Pawn && FileOf(move.From) != FileOf(move.To));
    std::string san;
    if (IsCastling(move)) {
        san = FileOf(move.To) > FileOf(move.From) ? "O-O" : "O-O-O";
    } else if (piece.Type == Kind::Pawn) {
        if (capture) {
            san += static_cast<char>('a' + FileOf(move.From));
            san += 'x';
        }
        san += SquareName(move.To);
        if (move.Promotion != Kind::None) {
            san += '=';
            san += PieceLetter(move.Promotion);
        }
    } else {
        san += PieceLetter(piece.Type);
        if (piece.Type != Kind::King) {
            // Other pieces of the same kind that could go to the same square.
            bool ambiguous = false;
            bool sameFile = false;
            bool sameRank = false;
            for (const Move &other : LegalMoves()) {
                if (other.To != move.To || other.From == move.From || At(other.From) != piece)
                    continue;
                ambiguous = true;
                sameFile = sameFile || FileOf(other.From) == FileOf(move.From);
                sameRank = sameRank || RankOf(other.From) == RankOf(move.From);
            }
            if (ambiguous) {
                if (!sameFile)
                    san += static_cast<char>('a' + FileOf(move.From));
                else if (!sameRank)
                    san += static_cast<char>('1' + RankOf(move.From));
                else
                    san += SquareName(move.From);
            }
        }
        if (capture)
            san += 'x';
        san += SquareName(move.To);
    }
    const Position next = After(move);
    if (next.InCheck())
        san += next.LegalMoves().empty() ? '#' : '+';
    return san;
}

// Accepts text only if it matches a legal move exactly, so a result can be passed to After
// directly. Both "e7e8" for a promoting pawn and a promotion letter on an ordinary move give no
// result.
std::optional<Move> Position::FromUci(std::string_view uci) const
{
    if (uci.size() < 4 || uci.size() > 5)
        return std::nullopt;
    const std::optional<int> from = ParseSquare(uci.substr(0, 2));
    const std::optional<int> to = ParseSquare(uci.substr(2, 2));
    if (!from || !to)
        return std::nullopt;
    Kind promotion = Kind::None;
    if (uci.size() == 5) {
        switch (uci[4]) {
        case 'q':
            promotion = Kind::Queen;
            break;
        case 'r':
            promotion = Kind::Rook;
            break;
        case 'b':
            promotion = Kind::Bishop;
            break;
        case 'n':
            promotion = Kind::Knight;
            break;
        default:
            return std::nullopt;
        }
    }
    const Move wanted{*from, *to, promotion};
    for (const Move &move : LegalMoves()) {
        if (move == wanted)
            return move;
    }
    return std::nullopt;
}

std::string Position::ToUci(const Move &move)
{
    std::string uci = SquareName(move.From) + SquareName(move.To);
    // UCI writes the promotion piece in lower case, so 'Q' becomes 'q'. The promotion must be a
    // kind that has a letter, as PieceLetter returns empty text for the others.
    if (move.Promotion != Kind::None)
        uci += static_cast<char>(PieceLetter(move.Promotion)[0] - 'A' + 'a');
    return uci;
}

// Returns the first problem found, or empty text when there is none. The order matters: the king
// counts come first, so both king squares below are valid.
std::string Position::SetupProblem() const
{
    if (Count(Side::White, Kind::King) != 1)
        return "White needs exactly one king";
    if (Count(Side::Black, Kind::King) != 1)
        return "Black needs exactly one king";
    const int white = KingSquare(Side::White);
    const int black = KingSquare(Side::Black);
    // Kings touch when they are at most one step apart in both directions, diagonals included: e4
    // and f5 touch, e4 and e6 do not.
    if (std::abs(FileOf(white) - FileOf(black)) <= 1 && std::abs(RankOf(white) - RankOf(black)) <= 1)
        return "the kings touch";
    for (int file = 0; file < 8; ++file) {
        if (At(MakeSquare(file, 0)).Type == Kind::Pawn || At(MakeSquare(file, 7)).Type == Kind::Pawn)
            return "a pawn stands on the first or last rank";
    }
    // The side not to move would have left its king open to capture, which no legal move allows.
    if (InCheck(Opponent(ToMove)))
        return "the side not to move is in check";
    return {};
}

// Looks for at least one move the opponent of the side to move could just have made. Each
// candidate puts a piece back on an empty square and leaves its present square empty, and the
// earlier position must pass SetupProblem.
bool Position::CanTakeBackLastMove() const
{
    const Side mover = Opponent(ToMove);
    const int back = -Forward(mover);
    for (int to = 0; to < 64; ++to) {
        const Piece piece = At(to);
        if (piece.IsEmpty() || piece.Colour != mover)
            continue;
        std::vector<int> origins;
        if (piece.Type == Kind::Pawn) {
            const int rank = RankOf(to);
            const int startRank = mover == Side::White ? 1 : 6;
            // Squares one rank apart differ by 8. For a white pawn on e4, oneBack is e3; rank
            // index 3 - 2 is the start rank 1, so e2 is an origin too if both squares are empty.
            const int oneBack = to + 8 * back;
            // A white pawn on e2 would have come from the first rank, where pawns cannot stand, so
            // it has no origin.
            if (rank + back != PromotionRank(Opponent(mover)) && At(oneBack).IsEmpty()) {
                origins.push_back(oneBack);
                if (rank + 2 * back == startRank && At(oneBack + 8 * back).IsEmpty())
                    origins.push_back(oneBack + 8 * back);
            }
        } else {
            // Every move of these pieces can be played backwards: the squares
            // they could have come from are the empty squares they attack.
            for (int from : AttacksFrom(to)) {
                if (At(from).IsEmpty())
                    origins.push_back(from);
            }
        }
        for (int from : origins) {
            Position before = *this;
            before.Clear(to);
            before.Put(from, piece);
            // With the mover to move again, SetupProblem checks that the other king was not
            // already in check before this move.
            before.ToMove = mover;
            if (before.SetupProblem().empty())
                return true;
        }
    }
    return false;
}

} // namespace ChessRules
