#include "bestmovebank.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <optional>
#include <set>

using namespace ChessRules;

namespace {

constexpr int BankSize = 127;
constexpr int MaxPieces = 12;
constexpr int MinLegalMoves = 6;
// The engine's first look, cheap enough to throw most candidates away.
constexpr int QuickNodes = 20000;
// Candidates must beat the confirmation margin by this much, so that a
// slightly different engine build still confirms them.
constexpr int SelectionMargin = UciEngine::MarginCentipawns + 50;
constexpr int DeepFactor = 4;
constexpr int DeeperFactor = 10;
constexpr int BorderlineLead = 500;
// The best move must win: a lead of two pawns or more for White.
constexpr int MinBestScore = 200;
// Apart from mates, the second best move must not also win outright, so that
// the question has one answer and not a best of several good ones.
constexpr int MaxSecondScore = 400;
constexpr int MaxCandidates = 2000000;
constexpr int MaxPerThemeAndSize = 4;
// After this many candidates without a new question the limits on sizes give
// way, so that the last few places do not wait for a rare combination.
constexpr int StallCandidates = 600;

const Piece WhiteKing{Kind::King, Side::White};
const Piece BlackKing{Kind::King, Side::Black};

constexpr Piece White(Kind type)
{
    return Piece{type, Side::White};
}
constexpr Piece Black(Kind type)
{
    return Piece{type, Side::Black};
}

int Distance(int a, int b)
{
    return std::max(std::abs(FileOf(a) - FileOf(b)), std::abs(RankOf(a) - RankOf(b)));
}

bool IsLight(int square)
{
    return (FileOf(square) + RankOf(square)) % 2 == 1;
}

// A square seen from the other side of the board (a1 <-> a8).
int FlipRank(int square)
{
    return MakeSquare(FileOf(square), 7 - RankOf(square));
}

int Step(int square, int df, int dr)
{
    const int f = FileOf(square) + df;
    const int r = RankOf(square) + dr;
    return f >= 0 && f < 8 && r >= 0 && r < 8 ? MakeSquare(f, r) : -1;
}

constexpr std::array<std::pair<int, int>, 8> KnightSteps{
    {{1, 2}, {2, 1}, {2, -1}, {1, -2}, {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}}};
constexpr std::array<std::pair<int, int>, 4> Straight{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
constexpr std::array<std::pair<int, int>, 4> Diagonal{{{1, 1}, {1, -1}, {-1, 1}, {-1, -1}}};

std::vector<int> KnightSquares(int square)
{
    std::vector<int> result;
    for (const auto &[df, dr] : KnightSteps) {
        if (Step(square, df, dr) >= 0)
            result.push_back(Step(square, df, dr));
    }
    return result;
}

bool Slides(Kind type)
{
    return type == Kind::Queen || type == Kind::Rook || type == Kind::Bishop;
}

std::vector<std::pair<int, int>> Directions(Kind type)
{
    std::vector<std::pair<int, int>> result;
    if (type == Kind::Rook || type == Kind::Queen)
        result.insert(result.end(), Straight.begin(), Straight.end());
    if (type == Kind::Bishop || type == Kind::Queen)
        result.insert(result.end(), Diagonal.begin(), Diagonal.end());
    return result;
}

// The squares from which a piece of this kind reaches target along any of its
// lines except the one through (df, dr) and its opposite, up to reach steps
// away, in direction order.
std::vector<int> OriginsOffLine(Kind attacker, int target, int df, int dr, int reach)
{
    std::vector<int> origins;
    for (const auto &[ef, er] : Directions(attacker)) {
        if ((ef == df && er == dr) || (ef == -df && er == -dr))
            continue;
        for (int n = 1; n <= reach; ++n) {
            const int square = Step(target, ef * n, er * n);
            if (square >= 0)
                origins.push_back(square);
        }
    }
    return origins;
}

int Worth(Kind type)
{
    return type == Kind::King ? 100 : MaterialValue(type);
}

// Builds a position step by step: the pieces of a theme first, then the kings
// in sheltered places, pawns in front of them, and more pieces and pawns up to
// a piece count, keeping the material about level.
// How many questions of each piece count the bank may hold; the builders
// draw their piece counts towards the counts that still have room.
struct PieceCountPlan
{
    std::map<int, int> Taken;

    static int Cap(int pieces) { return pieces == 4 ? 10 : pieces == 5 ? 12 : 16; }
    bool HasRoom(int pieces) const
    {
        const auto it = Taken.find(pieces);
        return (it == Taken.end() ? 0 : it->second) < Cap(pieces);
    }
    // A piece count from low to high, weighted by the room each has left.
    int Draw(Rng &rng, int low, int high) const
    {
        std::vector<int> weights;
        for (int pieces = low; pieces <= high; ++pieces) {
            const auto it = Taken.find(pieces);
            weights.push_back(std::max(0, Cap(pieces) - (it == Taken.end() ? 0 : it->second)));
        }
        int total = 0;
        for (int weight : weights)
            total += weight;
        return total == 0 ? rng.Between(low, high) : low + rng.Weighted(weights);
    }
};

class Builder
{
public:
    Builder(Rng &rng, const PieceCountPlan &plan)
        : R(rng)
        , Plan(plan)
    {
        P.SetSideToMove(Side::White);
    }

    Rng &R;
    const PieceCountPlan &Plan;
    Position P;

    bool Free(int square) const { return square >= 0 && square < 64 && P.At(square).IsEmpty(); }
    bool Put(int square, Piece piece)
    {
        if (!Free(square))
            return false;
        if (piece.Type == Kind::Pawn && (RankOf(square) == 0 || RankOf(square) == 7))
            return false;
        P.Put(square, piece);
        return true;
    }
    // A random free square that satisfies `fits`, or -1.
    int FreeSquare(const std::function<bool(int)> &fits)
    {
        std::vector<int> squares;
        for (int square = 0; square < 64; ++square) {
            if (Free(square) && fits(square))
                squares.push_back(square);
        }
        return squares.empty() ? -1 : R.Pick(squares);
    }

    // A king square of a side that has castled or stayed at home (middlegame),
    // or a more active one (endgame).
    int KingSquare(Side side, bool middlegame)
    {
        static const std::vector<std::string> homes{"g1", "h1", "f1", "g2", "h2", "c1", "b1", "a1", "b2", "f2"};
        static const std::vector<int> weights{10, 4, 2, 4, 2, 2, 4, 1, 2, 1};
        int square = 0;
        if (middlegame)
            square = *ParseSquare(homes[static_cast<std::size_t>(R.Weighted(weights))]);
        else
            square = MakeSquare(R.Below(8), R.Weighted({4, 4, 3, 2}));
        return side == Side::White ? square : FlipRank(square);
    }
    bool PutKing(Side side, bool middlegame)
    {
        for (int attempt = 0; attempt < 20; ++attempt) {
            const int square = KingSquare(side, middlegame);
            const int other = P.KingSquare(Opponent(side));
            if (other >= 0 && Distance(square, other) < 2)
                continue;
            if (Put(square, Piece{Kind::King, side}))
                return true;
        }
        return false;
    }
    // Pawns in front of a king near its home rank, some advanced one step.
    void ShelterPawns(Side side, int chance = 75)
    {
        const int king = P.KingSquare(side);
        if (king < 0)
            return;
        const int forward = side == Side::White ? 1 : -1;
        const int homeRank = side == Side::White ? 0 : 7;
        if (std::abs(RankOf(king) - homeRank) > 1)
            return;
        for (int df = -1; df <= 1; ++df) {
            const int file = FileOf(king) + df;
            if (file < 0 || file > 7 || !R.Chance(chance))
                continue;
            int rank = homeRank + forward * (R.Chance(75) ? 1 : 2);
            if (rank == RankOf(king))
                rank += forward;
            Put(MakeSquare(file, rank), Piece{Kind::Pawn, side});
        }
    }
    int PawnsOnFile(Side side, int file) const
    {
        int count = 0;
        for (int rank = 0; rank < 8; ++rank)
            count += P.At(MakeSquare(file, rank)).Is(side, Kind::Pawn) ? 1 : 0;
        return count;
    }
    bool AddPawn(Side side)
    {
        for (int attempt = 0; attempt < 30; ++attempt) {
            const int file = R.Below(8);
            const int step = R.Weighted({4, 3, 2, 1});
            const int rank = side == Side::White ? 1 + step : 6 - step;
            // Doubled pawns happen, but not in every position.
            if (PawnsOnFile(side, file) >= 2 || (PawnsOnFile(side, file) == 1 && R.Chance(85)))
                continue;
            if (Put(MakeSquare(file, rank), Piece{Kind::Pawn, side}))
                return true;
        }
        return false;
    }
    int Officers(Side side) const
    {
        int count = 0;
        for (Kind type : {Kind::Queen, Kind::Rook, Kind::Bishop, Kind::Knight})
            count += P.Count(side, type);
        return count;
    }
    bool MayAdd(Side side, Kind type) const
    {
        const int limit = type == Kind::Queen ? 1 : 2;
        return P.Count(side, type) < limit;
    }
    bool AddOfficer(Side side, Kind type)
    {
        if (!MayAdd(side, type))
            return false;
        int ownBishop = -1;
        for (int square = 0; square < 64; ++square) {
            if (P.At(square).Is(side, Kind::Bishop))
                ownBishop = square;
        }
        const bool ownHalf = R.Chance(75);
        const int square = FreeSquare([&](int s) {
            if (type == Kind::Bishop && ownBishop >= 0 && IsLight(s) == IsLight(ownBishop))
                return false;
            if (!ownHalf)
                return true;
            return side == Side::White ? RankOf(s) <= 5 : RankOf(s) >= 2;
        });
        return square >= 0 && Put(square, Piece{type, side});
    }
    // Adds pieces and pawns until the position holds `count` pieces.
    void Fill(int count)
    {
        for (int guard = 0; P.PieceCount() < count && guard < 200; ++guard) {
            const int white = P.Material(Side::White);
            const int black = P.Material(Side::Black);
            const Side side = white < black ? Side::White
                : black < white             ? Side::Black
                                            : (R.Chance(50) ? Side::White : Side::Black);
            const Side other = Opponent(side);
            const int left = count - P.PieceCount();
            // Give the side the pieces the other has more of, else a pawn or a new piece.
            std::vector<Kind> missing;
            for (Kind type : {Kind::Queen, Kind::Rook, Kind::Bishop, Kind::Knight}) {
                if (P.Count(side, type) < P.Count(other, type))
                    missing.push_back(type);
            }
            if (!missing.empty() && R.Chance(80)) {
                Kind type = R.Pick(missing);
                // A bishop for a knight and the other way round keep the balance too.
                if ((type == Kind::Bishop || type == Kind::Knight) && R.Chance(25))
                    type = type == Kind::Bishop ? Kind::Knight : Kind::Bishop;
                AddOfficer(side, type);
            } else if (left >= 3 && Officers(side) < 3 && R.Chance(30)) {
                static const std::vector<Kind> kinds{Kind::Queen, Kind::Rook, Kind::Bishop, Kind::Knight};
                AddOfficer(side, kinds[static_cast<std::size_t>(R.Weighted({1, 3, 3, 3}))]);
            } else {
                AddPawn(side);
            }
        }
    }
    // The usual ending of a builder: both kings, pawn cover, and the rest.
    std::optional<Position> Finish(int count, bool middlegame)
    {
        for (Side side : {Side::White, Side::Black}) {
            if (P.KingSquare(side) < 0 && !PutKing(side, middlegame))
                return std::nullopt;
        }
        if (middlegame) {
            ShelterPawns(Side::White);
            ShelterPawns(Side::Black);
        }
        Fill(count);
        if (P.PieceCount() > MaxPieces)
            return std::nullopt;
        return P;
    }
    int PieceCountFor(int low, int high) { return Plan.Draw(R, low, high); }
};

// --- Builders, one or more per theme. Each returns a candidate or nothing;
// the rules module and the engine decide whether it is a question.

// A back-rank mate: the black king behind its pawns, a heavy piece that can
// reach the last rank.
std::optional<Position> BackRankMate(Rng &rng, const PieceCountPlan &plan)
{
    Builder b(rng, plan);
    static const std::vector<std::string> kings{"g8", "h8", "f8", "b8", "c8", "a8"};
    const int king = *ParseSquare(rng.Pick(kings));
    b.Put(king, BlackKing);
    for (int df = -1; df <= 1; ++df) {
        const int square = Step(king, df, -1);
        if (square >= 0 && rng.Chance(85))
            b.Put(rng.Chance(20) ? Step(square, 0, -1) : square, Black(Kind::Pawn));
    }
    const Kind mater = rng.Chance(70) ? Kind::Rook : Kind::Queen;
    const int file = rng.Below(8);
    const int rank = rng.Below(5);
    b.Put(MakeSquare(file, rank), White(mater));
    if (rng.Chance(40))
        b.AddOfficer(Side::White, Kind::Rook);
    return b.Finish(b.PieceCountFor(6, 12), true);
}

// A mate by the queen with a helper close to a castled king.
std::optional<Position> QueenAttackMate(Rng &rng, const PieceCountPlan &plan)
{
    Builder b(rng, plan);
    if (!b.PutKing(Side::Black, true))
        return std::nullopt;
    b.ShelterPawns(Side::Black, 65);
    const int king = b.P.KingSquare(Side::Black);
    auto near = [&](int low, int high) {
        return b.FreeSquare([&](int s) { return Distance(s, king) >= low && Distance(s, king) <= high; });
    };
    b.Put(near(2, 3), White(Kind::Queen));
    static const std::vector<Kind> helpers{Kind::Bishop, Kind::Knight, Kind::Rook, Kind::Pawn};
    const int count = rng.Between(1, 2);
    for (int i = 0; i < count; ++i) {
        const Kind type = helpers[static_cast<std::size_t>(rng.Weighted({3, 3, 2, 2}))];
        const int square = near(1, 3);
        if (square >= 0 && !(type == Kind::Pawn && (RankOf(square) == 0 || RankOf(square) == 7)))
            b.Put(square, White(type));
    }
    return b.Finish(b.PieceCountFor(7, 12), true);
}

// A mate with few pieces: the black king near the edge, the white king close.
std::optional<Position> EndgameMate(Rng &rng, const PieceCountPlan &plan)
{
    Builder b(rng, plan);
    const int king = b.FreeSquare([](int s) { return RankOf(s) >= 5 || FileOf(s) == 0 || FileOf(s) == 7; });
    b.Put(king, BlackKing);
    b.Put(b.FreeSquare([&](int s) { return Distance(s, king) == 2; }), WhiteKing);
    static const std::vector<Kind> maters{Kind::Queen, Kind::Rook, Kind::Rook, Kind::Bishop, Kind::Knight};
    b.Put(b.FreeSquare([](int) { return true; }), White(rng.Chance(50) ? Kind::Queen : Kind::Rook));
    if (rng.Chance(50))
        b.Put(b.FreeSquare([&](int s) { return Distance(s, king) <= 3; }), White(rng.Pick(maters)));
    return b.Finish(b.PieceCountFor(4, 8), false);
}

// A knight mate: the black king hemmed in by its own men.
std::optional<Position> KnightMate(Rng &rng, const PieceCountPlan &plan)
{
    Builder b(rng, plan);
    static const std::vector<std::string> kings{"h8", "g8", "a8", "b8", "h7", "e8"};
    const int king = *ParseSquare(rng.Pick(kings));
    b.Put(king, BlackKing);
    // Own men on most squares around the king.
    for (int df = -1; df <= 1; ++df) {
        for (int dr = -1; dr <= 1; ++dr) {
            const int square = Step(king, df, dr);
            if (square < 0 || square == king || !rng.Chance(55))
                continue;
            const bool pawnRank = RankOf(square) < 7 && RankOf(square) > 0;
            const Kind type = pawnRank && rng.Chance(60) ? Kind::Pawn : (rng.Chance(60) ? Kind::Rook : Kind::Bishop);
            if (b.MayAdd(Side::Black, type) || type == Kind::Pawn)
                b.Put(square, Black(type));
        }
    }
    // A knight one jump from a checking square.
    const std::vector<int> checks = KnightSquares(king);
    const int target = rng.Pick(checks);
    const std::vector<int> origins = KnightSquares(target);
    b.Put(rng.Pick(origins), White(Kind::Knight));
    if (rng.Chance(50))
        b.AddOfficer(Side::White, Kind::Queen);
    return b.Finish(b.PieceCountFor(7, 12), true);
}

// A knight that can jump to a square attacking the king and a queen or rook.
std::optional<Position> KnightFork(Rng &rng, const PieceCountPlan &plan)
{
    Builder b(rng, plan);
    const bool middlegame = rng.Chance(60);
    if (!b.PutKing(Side::Black, middlegame))
        return std::nullopt;
    const int king = b.P.KingSquare(Side::Black);
    const std::vector<int> forks = KnightSquares(king);
    const int fork = rng.Pick(forks);
    if (!b.Free(fork))
        return std::nullopt;
    std::vector<int> targets;
    for (int square : KnightSquares(fork)) {
        if (square != king && b.Free(square))
            targets.push_back(square);
    }
    if (targets.empty())
        return std::nullopt;
    b.Put(rng.Pick(targets), Black(rng.Chance(55) ? Kind::Queen : Kind::Rook));
    std::vector<int> origins;
    for (int square : KnightSquares(fork)) {
        if (b.Free(square))
            origins.push_back(square);
    }
    if (origins.empty())
        return std::nullopt;
    b.Put(rng.Pick(origins), White(Kind::Knight));
    return b.Finish(b.PieceCountFor(6, 12), middlegame);
}

// A pawn that can step forward between two black pieces.
std::optional<Position> PawnFork(Rng &rng, const PieceCountPlan &plan)
{
    Builder b(rng, plan);
    const int file = rng.Between(1, 6);
    const int rank = rng.Between(2, 4);
    const int pawn = MakeSquare(file, rank);
    b.Put(pawn, White(Kind::Pawn));
    static const std::vector<Kind> kinds{Kind::Queen, Kind::Rook, Kind::Bishop, Kind::Knight, Kind::King};
    const int left = MakeSquare(file - 1, rank + 2);
    const int right = MakeSquare(file + 1, rank + 2);
    for (int square : {left, right}) {
        const Kind type = kinds[static_cast<std::size_t>(rng.Weighted({2, 3, 3, 3, 1}))];
        if (type == Kind::King ? b.P.KingSquare(Side::Black) >= 0 : !b.MayAdd(Side::Black, type))
            b.Put(square, Black(Kind::Knight));
        else
            b.Put(square, Black(type));
    }
    return b.Finish(b.PieceCountFor(6, 12), rng.Chance(70));
}

// A queen that can go to a square checking the king and hitting a loose piece.
std::optional<Position> QueenFork(Rng &rng, const PieceCountPlan &plan)
{
    Builder b(rng, plan);
    const bool middlegame = rng.Chance(50);
    if (!b.PutKing(Side::Black, middlegame))
        return std::nullopt;
    const int king = b.P.KingSquare(Side::Black);
    // The forking square: on a line from the king, two to four squares away.
    std::vector<int> forks;
    for (const auto &[df, dr] : Straight) {
        for (int n = 2; n <= 4; ++n) {
            if (Step(king, df * n, dr * n) >= 0)
                forks.push_back(Step(king, df * n, dr * n));
        }
    }
    for (const auto &[df, dr] : Diagonal) {
        for (int n = 2; n <= 4; ++n) {
            if (Step(king, df * n, dr * n) >= 0)
                forks.push_back(Step(king, df * n, dr * n));
        }
    }
    const int fork = rng.Pick(forks);
    // The loose piece and the queen's square, each on another line through the fork.
    std::vector<int> lineSquares;
    for (const auto &[df, dr] : Directions(Kind::Queen)) {
        for (int n = 2; n <= 5; ++n) {
            const int square = Step(fork, df * n, dr * n);
            if (square >= 0 && Distance(square, king) > 1)
                lineSquares.push_back(square);
        }
    }
    if (lineSquares.size() < 2)
        return std::nullopt;
    static const std::vector<Kind> loose{Kind::Rook, Kind::Bishop, Kind::Knight};
    b.Put(rng.Pick(lineSquares), Black(rng.Pick(loose)));
    b.Put(rng.Pick(lineSquares), White(Kind::Queen));
    return b.Finish(b.PieceCountFor(6, 12), middlegame);
}

// A line piece that can check the king with a queen or rook behind it.
std::optional<Position> Skewer(Rng &rng, const PieceCountPlan &plan)
{
    Builder b(rng, plan);
    const bool diagonal = rng.Chance(50);
    const int king = b.FreeSquare([](int s) { return RankOf(s) >= 3; });
    b.Put(king, BlackKing);
    const auto &rays = diagonal ? std::vector<std::pair<int, int>>(Diagonal.begin(), Diagonal.end())
                                : std::vector<std::pair<int, int>>(Straight.begin(), Straight.end());
    const auto [df, dr] = rng.Pick(rays);
    // The piece behind the king on the ray, the checking square the other way.
    const int gap = rng.Between(1, 3);
    const int target = Step(king, df * gap, dr * gap);
    const int reach = rng.Between(2, 5);
    const int check = Step(king, -df * reach, -dr * reach);
    if (target < 0 || check < 0)
        return std::nullopt;
    b.Put(target, Black(rng.Chance(55) ? Kind::Queen : Kind::Rook));
    const Kind attacker = rng.Chance(30) ? Kind::Queen : (diagonal ? Kind::Bishop : Kind::Rook);
    // The attacker comes to the checking square along another line.
    const std::vector<int> origins = OriginsOffLine(attacker, check, df, dr, 5);
    if (origins.empty())
        return std::nullopt;
    b.Put(rng.Pick(origins), White(attacker));
    return b.Finish(b.PieceCountFor(4, 12), rng.Chance(30));
}

// A bishop or rook that can pin the queen (or a rook to a bishop's line) to
// the king, on a square that White defends.
std::optional<Position> Pin(Rng &rng, const PieceCountPlan &plan)
{
    Builder b(rng, plan);
    const bool diagonal = rng.Chance(55);
    const int king = b.FreeSquare([](int s) { return RankOf(s) >= 4; });
    b.Put(king, BlackKing);
    const auto &rays = diagonal ? std::vector<std::pair<int, int>>(Diagonal.begin(), Diagonal.end())
                                : std::vector<std::pair<int, int>>(Straight.begin(), Straight.end());
    const auto [df, dr] = rng.Pick(rays);
    const int near = rng.Between(1, 2);
    const int pinned = Step(king, df * near, dr * near);
    const int far = near + rng.Between(1, 3);
    const int pinSquare = Step(king, df * far, dr * far);
    if (pinned < 0 || pinSquare < 0)
        return std::nullopt;
    // A rook on a diagonal cannot take its pinner; a queen can, so the pinning
    // square must be defended then.
    const Kind victim = diagonal && rng.Chance(40) ? Kind::Rook : Kind::Queen;
    b.Put(pinned, Black(victim));
    const Kind attacker = diagonal ? Kind::Bishop : Kind::Rook;
    const std::vector<int> origins = OriginsOffLine(attacker, pinSquare, df, dr, 4);
    if (origins.empty())
        return std::nullopt;
    b.Put(rng.Pick(origins), White(attacker));
    // A defender of the pinning square: a pawn diagonally behind it, or a piece.
    const int pawn = Step(pinSquare, rng.Chance(50) ? 1 : -1, -1);
    if (pawn >= 0 && RankOf(pawn) >= 1 && rng.Chance(60))
        b.Put(pawn, White(Kind::Pawn));
    return b.Finish(b.PieceCountFor(6, 12), rng.Chance(40));
}

// A pawn that can attack a piece already pinned to its king.
std::optional<Position> PawnOnPinnedPiece(Rng &rng, const PieceCountPlan &plan)
{
    Builder b(rng, plan);
    const int king = b.FreeSquare([](int s) { return RankOf(s) >= 5; });
    b.Put(king, BlackKing);
    const bool diagonal = rng.Chance(50);
    const auto &rays = diagonal ? std::vector<std::pair<int, int>>(Diagonal.begin(), Diagonal.end())
                                : std::vector<std::pair<int, int>>(Straight.begin(), Straight.end());
    const auto [df, dr] = rng.Pick(rays);
    const int near = rng.Between(1, 2);
    const int pinned = Step(king, df * near, dr * near);
    const int far = near + rng.Between(1, 3);
    const int pinner = Step(king, df * far, dr * far);
    if (pinned < 0 || pinner < 0 || RankOf(pinned) < 3)
        return std::nullopt;
    b.Put(pinned, Black(rng.Chance(50) ? Kind::Knight : Kind::Bishop));
    b.Put(pinner, White(diagonal ? Kind::Bishop : Kind::Rook));
    // A white pawn two ranks below and one file beside: one step attacks it.
    const int pawn = Step(pinned, rng.Chance(50) ? 1 : -1, -2);
    if (pawn < 0 || RankOf(pawn) < 1)
        return std::nullopt;
    b.Put(pawn, White(Kind::Pawn));
    return b.Finish(b.PieceCountFor(6, 12), rng.Chance(40));
}

// A pawn on the seventh rank.
std::optional<Position> Promotion(Rng &rng, const PieceCountPlan &plan)
{
    Builder b(rng, plan);
    const int pawn = MakeSquare(rng.Below(8), 6);
    b.Put(pawn, White(Kind::Pawn));
    if (rng.Chance(35)) {
        // Something to take on the last rank.
        const int beside = Step(pawn, rng.Chance(50) ? 1 : -1, 1);
        if (beside >= 0)
            b.Put(beside, Black(rng.Chance(50) ? Kind::Rook : Kind::Knight));
        // and a blocker in front.
        if (rng.Chance(60))
            b.Put(Step(pawn, 0, 1), Black(rng.Chance(50) ? Kind::Bishop : Kind::Knight));
    }
    if (rng.Chance(25)) {
        // Set up a knight promotion: king and queen a knight's jump from the
        // promotion square.
        const std::vector<int> jumps = KnightSquares(Step(pawn, 0, 1));
        b.Put(rng.Pick(jumps), BlackKing);
        b.Put(rng.Pick(jumps), Black(Kind::Queen));
    }
    return b.Finish(b.PieceCountFor(5, 11), false);
}

// A piece that can move off a line with a threat, uncovering an attack by a
// rook, bishop or queen behind it.
std::optional<Position> DiscoveredAttack(Rng &rng, const PieceCountPlan &plan)
{
    Builder b(rng, plan);
    const bool middlegame = rng.Chance(50);
    if (!b.PutKing(Side::Black, middlegame))
        return std::nullopt;
    const bool diagonal = rng.Chance(50);
    const auto &rays = diagonal ? std::vector<std::pair<int, int>>(Diagonal.begin(), Diagonal.end())
                                : std::vector<std::pair<int, int>>(Straight.begin(), Straight.end());
    // The black queen (or the king itself) at the far end of the line.
    const int target
        = rng.Chance(50) ? b.P.KingSquare(Side::Black) : b.FreeSquare([](int s) { return RankOf(s) >= 3; });
    if (target < 0)
        return std::nullopt;
    if (b.Free(target))
        b.Put(target, Black(Kind::Queen));
    const auto [df, dr] = rng.Pick(rays);
    const int blockerAt = rng.Between(1, 3);
    const int sliderAt = blockerAt + rng.Between(1, 3);
    const int blocker = Step(target, df * blockerAt, dr * blockerAt);
    const int slider = Step(target, df * sliderAt, dr * sliderAt);
    if (blocker < 0 || slider < 0)
        return std::nullopt;
    b.Put(slider, White(rng.Chance(30) ? Kind::Queen : (diagonal ? Kind::Bishop : Kind::Rook)));
    b.Put(blocker, White(rng.Chance(60) ? Kind::Knight : (diagonal ? Kind::Rook : Kind::Bishop)));
    if (rng.Chance(50)) {
        // A second black piece for the uncovering move to hit.
        b.AddOfficer(Side::Black, rng.Chance(50) ? Kind::Rook : Kind::Bishop);
    }
    return b.Finish(b.PieceCountFor(6, 12), middlegame);
}

// A plain position: the engine finds what there is.
std::optional<Position> Middlegame(Rng &rng, const PieceCountPlan &plan)
{
    Builder b(rng, plan);
    const bool middlegame = rng.Chance(70);
    return b.Finish(b.PieceCountFor(middlegame ? 8 : 5, 12), middlegame);
}

struct BuilderEntry
{
    const char *Theme; // the theme the builder aims at
    std::optional<Position> (*Make)(Rng &, const PieceCountPlan &);
};

const std::vector<BuilderEntry> &Builders()
{
    static const std::vector<BuilderEntry> builders{
        {"mate in one", BackRankMate},
        {"mate in one", QueenAttackMate},
        {"mate in one", EndgameMate},
        {"mate in one", KnightMate},
        {"fork", KnightFork},
        {"fork", PawnFork},
        {"fork", QueenFork},
        {"skewer", Skewer},
        {"pin", Pin},
        {"pin", PawnOnPinnedPiece},
        {"promotion", Promotion},
        {"winning a piece", DiscoveredAttack},
        {"winning a piece", Middlegame},
    };
    return builders;
}

// How many questions of each theme the bank holds ("discovered attack" and
// "forced mate" count as winning a piece).
const std::vector<std::pair<std::string, int>> &ThemeQuotas()
{
    static const std::vector<std::pair<std::string, int>> quotas{
        {"mate in one", 26}, {"fork", 24}, {"skewer", 16}, {"pin", 18}, {"promotion", 18}, {"winning a piece", 25},
    };
    return quotas;
}

// Themes of the "winning a piece" group that may fill only part of it.
const std::map<std::string, int> &ThemeLimits()
{
    static const std::map<std::string, int> limits{
        {"forced mate", 6}, {"winning a piece (capture)", 12}, {"pawn endgame", 5}};
    return limits;
}

std::string QuotaGroup(const std::string &theme)
{
    if (theme == "discovered attack" || theme == "forced mate" || theme == "winning a piece (capture)"
        || theme == "pawn endgame")
        return "winning a piece";
    return theme;
}

std::vector<Move> MatingMoves(const Position &position)
{
    std::vector<Move> mates;
    for (const Move &move : position.LegalMoves()) {
        if (position.After(move).IsCheckmate())
            mates.push_back(move);
    }
    return mates;
}

// Pieces of a side that the other side can take with profit: attacked and
// not defended, or attacked by something cheaper.
int LoosePieces(const Position &position, Side side)
{
    int count = 0;
    for (int square = 0; square < 64; ++square) {
        const Piece piece = position.At(square);
        if (piece.IsEmpty() || piece.Colour != side || piece.Type == Kind::King || piece.Type == Kind::Pawn)
            continue;
        const std::vector<int> attackers = position.Attackers(square, Opponent(side));
        if (attackers.empty())
            continue;
        bool cheaper = false;
        for (int attacker : attackers)
            cheaper = cheaper || Worth(position.At(attacker).Type) < Worth(piece.Type);
        if (cheaper || !position.IsAttacked(square, side))
            ++count;
    }
    return count;
}

Position Mirrored(const Position &position)
{
    Position result;
    result.SetSideToMove(position.SideToMove());
    for (int square = 0; square < 64; ++square)
        result.Put(MakeSquare(7 - FileOf(square), RankOf(square)), position.At(square));
    return result;
}

struct Judged
{
    Move Best;
    std::vector<UciEngine::Line> Lines;
};

} // namespace

std::string BestMoveSetupProblem(const Position &position)
{
    if (position.SideToMove() != Side::White)
        return "Black is to move";
    if (std::string problem = position.SetupProblem(); !problem.empty())
        return problem;
    if (position.InCheck(Side::White))
        return "White is in check";
    if (!position.CanTakeBackLastMove())
        return "Black has no last move that leads here";
    if (position.PieceCount() > MaxPieces)
        return "more than twelve pieces";
    for (Side side : {Side::White, Side::Black}) {
        if (position.Count(side, Kind::Queen) > 1 || position.Count(side, Kind::Rook) > 2
            || position.Count(side, Kind::Bishop) > 2 || position.Count(side, Kind::Knight) > 2
            || position.Count(side, Kind::Pawn) > 8)
            return "more pieces of a kind than a game keeps";
        int bishops[2] = {0, 0};
        for (int square = 0; square < 64; ++square) {
            if (position.At(square).Is(side, Kind::Bishop))
                ++bishops[IsLight(square) ? 1 : 0];
        }
        if (bishops[0] > 1 || bishops[1] > 1)
            return "two bishops on squares of one colour";
        for (int file = 0; file < 8; ++file) {
            int pawns = 0;
            for (int rank = 0; rank < 8; ++rank)
                pawns += position.At(MakeSquare(file, rank)).Is(side, Kind::Pawn) ? 1 : 0;
            if (pawns > 2)
                return "three pawns on one file";
        }
    }
    if (std::abs(position.Material(Side::White) - position.Material(Side::Black)) > 3)
        return "material too far apart";
    // Castling rights and en passant are not modelled: keep away from
    // positions where they could be asked about.
    const int whiteKing = position.KingSquare(Side::White);
    const int blackKing = position.KingSquare(Side::Black);
    if (whiteKing == *ParseSquare("e1")
        && (position.At(*ParseSquare("a1")).Is(Side::White, Kind::Rook)
            || position.At(*ParseSquare("h1")).Is(Side::White, Kind::Rook)))
        return "White could still castle";
    if (blackKing == *ParseSquare("e8")
        && (position.At(*ParseSquare("a8")).Is(Side::Black, Kind::Rook)
            || position.At(*ParseSquare("h8")).Is(Side::Black, Kind::Rook)))
        return "Black could still castle";
    for (int file = 0; file < 8; ++file) {
        if (!position.At(MakeSquare(file, 4)).Is(Side::Black, Kind::Pawn))
            continue;
        for (int df : {-1, 1}) {
            if (file + df >= 0 && file + df < 8 && position.At(MakeSquare(file + df, 4)).Is(Side::White, Kind::Pawn))
                return "an en-passant capture could be asked about";
        }
    }
    return {};
}

std::string ThemeOf(const Position &position, const Move &move)
{
    const std::string san = position.San(move);
    if (san.back() == '#')
        return "mate in one";
    if (move.Promotion != Kind::None)
        return "promotion";
    const Position after = position.After(move);
    const Piece mover = after.At(move.To);
    const int moverWorth = Worth(mover.Type);
    // Kings and pawns only: a breakthrough or a race, not a piece tactic.
    bool pawnsOnly = true;
    for (int square = 0; square < 64; ++square) {
        const Kind type = position.At(square).Type;
        pawnsOnly = pawnsOnly && (type == Kind::None || type == Kind::King || type == Kind::Pawn);
    }
    if (pawnsOnly)
        return "pawn endgame";

    // Two or more things attacked at once: the king, something worth more
    // than the attacker, or a loose piece.
    int targets = 0;
    for (int square : after.AttacksFrom(move.To)) {
        const Piece target = after.At(square);
        if (target.IsEmpty() || target.Colour != Side::Black)
            continue;
        if (target.Type == Kind::King || Worth(target.Type) > moverWorth
            || (Worth(target.Type) >= 3 && !after.IsAttacked(square, Side::Black)))
            ++targets;
    }
    if (targets >= 2)
        return "fork";
    // Taking a piece that cannot be taken back, or one worth more than the taker.
    const Piece captured = position.At(move.To);
    if (!captured.IsEmpty() && Worth(captured.Type) >= 3
        && (!after.IsAttacked(move.To, Side::Black) || Worth(captured.Type) > moverWorth))
        return "winning a piece";

    if (Slides(mover.Type)) {
        for (const auto &[df, dr] : Directions(mover.Type)) {
            int front = -1;
            int back = -1;
            for (int square = Step(move.To, df, dr); square >= 0; square = Step(square, df, dr)) {
                if (after.At(square).IsEmpty())
                    continue;
                if (front < 0) {
                    front = square;
                    continue;
                }
                back = square;
                break;
            }
            if (front < 0 || back < 0 || after.At(front).Colour != Side::Black || after.At(back).Colour != Side::Black)
                continue;
            const Piece first = after.At(front);
            const Piece second = after.At(back);
            if ((first.Type == Kind::King || first.Type == Kind::Queen) && Worth(first.Type) > Worth(second.Type)
                && Worth(second.Type) >= 3)
                return "skewer";
            if (first.Type != Kind::King && Worth(second.Type) > Worth(first.Type) && Worth(first.Type) >= 3)
                return "pin";
        }
    }
    // A piece attacked while it cannot leave its king's line.
    for (int square : after.AttacksFrom(move.To)) {
        const Piece target = after.At(square);
        if (target.IsEmpty() || target.Colour != Side::Black || target.Type == Kind::King || Worth(target.Type) < 3)
            continue;
        Position without = after;
        without.Clear(square);
        if (!after.InCheck(Side::Black) && without.InCheck(Side::Black))
            return "pin";
    }
    // An attack by a piece behind the one that moved.
    for (int from = 0; from < 64; ++from) {
        const Piece slider = after.At(from);
        if (from == move.To || slider.IsEmpty() || slider.Colour != Side::White || !Slides(slider.Type))
            continue;
        for (const auto &[df, dr] : Directions(slider.Type)) {
            bool passed = false;
            for (int square = Step(from, df, dr); square >= 0; square = Step(square, df, dr)) {
                passed = passed || square == move.From;
                const Piece target = after.At(square);
                if (target.IsEmpty())
                    continue;
                if (passed && target.Colour == Side::Black
                    && (target.Type == Kind::King || Worth(target.Type) > Worth(slider.Type)
                        || !after.IsAttacked(square, Side::Black)))
                    return "discovered attack";
                break;
            }
        }
    }
    return "winning a piece";
}

std::vector<BankEntry> MakeBestMoveBank(Rng &rng, UciEngine &engine, BestMoveSummary &summary)
{
    std::vector<BankEntry> bank;
    std::set<std::string> taken;
    std::map<std::string, int> wanted(ThemeQuotas().begin(), ThemeQuotas().end());
    PieceCountPlan plan;
    std::map<std::pair<std::string, int>, int> themeAndSize;
    int lastAdded = 0;

    // The engine's verdict: the move that is clearly best at the quick look,
    // at the confirmation search and at a search four times as long, or nothing.
    // The second line must not also win outright. Where it does, a deeper
    // search often finds that the best move only wins faster (a queen instead
    // of a rook, a promotion now instead of one move later).
    auto secondWins = [](const std::vector<UciEngine::Line> &lines) { return lines[1].Value() > MaxSecondScore; };
    auto judge = [&](const Position &position, bool mateInOne, bool example = false) -> std::optional<Judged> {
        const std::string fen = position.ToFen();
        ++summary.EngineQuick;
        const auto quick = engine.Analyse(fen, QuickNodes);
        if (!quick || quick->size() < 2 || !IsClearlyBest(*quick, quick->front().FirstMove, SelectionMargin))
            return std::nullopt;
        if (!mateInOne && (quick->front().Value() < MinBestScore || (!example && secondWins(*quick))))
            return std::nullopt;
        const std::string move = quick->front().FirstMove;
        ++summary.EngineConfirmed;
        const auto confirm = engine.Analyse(fen, UciEngine::ConfirmNodes);
        if (!confirm || !IsClearlyBest(*confirm, move, SelectionMargin))
            return std::nullopt;
        if (!mateInOne && (confirm->front().Value() < MinBestScore || (!example && secondWins(*confirm))))
            return std::nullopt;
        const auto deep = engine.Analyse(fen, DeepFactor * UciEngine::ConfirmNodes);
        if (!deep || !IsClearlyBest(*deep, move, SelectionMargin))
            return std::nullopt;
        if (!mateInOne && !example && secondWins(*deep))
            return std::nullopt;
        // A lead that is still shrinking with depth may fall below the margin
        // further on: look once more, much deeper, before trusting it.
        if (!mateInOne && (*deep)[0].Value() - (*deep)[1].Value() < BorderlineLead) {
            const auto deeper = engine.Analyse(fen, DeeperFactor * UciEngine::ConfirmNodes);
            if (!deeper || !IsClearlyBest(*deeper, move, SelectionMargin) || (!example && secondWins(*deeper)))
                return std::nullopt;
        }
        const std::optional<Move> best = position.FromUci(move);
        if (!best)
            return std::nullopt;
        return Judged{*best, *confirm};
    };

    auto add = [&](const Position &position, const Judged &judged, const std::string &theme) {
        BankEntry entry;
        entry.Question = PositionQuestion(position, true);
        entry.Answer = PlaceholderMove(position.San(judged.Best));
        entry.Board = position.ToBoardString();
        entry.Note = theme + ", " + std::to_string(position.PieceCount()) + " pieces";
        bank.push_back(entry);
        taken.insert(position.ToBoardString());
        taken.insert(Mirrored(position).ToBoardString());
        --wanted[QuotaGroup(theme)];
        ++summary.Themes[theme];
        ++summary.PieceCounts[position.PieceCount()];
        ++plan.Taken[position.PieceCount()];
        lastAdded = summary.Candidates;
        if (static_cast<int>(bank.size()) % 10 == 0 || bank.size() > 120) {
            std::cerr << "  " << bank.size() << " best-move questions after " << summary.Candidates
                      << " candidates; still wanted:";
            for (const auto &[group, count] : wanted)
                std::cerr << " " << group << " " << count;
            std::cerr << "; sizes:";
            for (const auto &[pieces, count] : plan.Taken)
                std::cerr << " " << pieces << ":" << count;
            std::cerr << "\n";
        }
    };

    // The three positions that show the form of the bank go in when the engine
    // agrees with them.
    static const std::vector<std::pair<const char *, const char *>> examples{
        {"wKe1,wTa1,sKe8,sTh8", "Ra8+"},
        {"wKe1,wTa7,wTc1,sKe8", "Rc8#"},
        {"wKf6,wSf8,wBd6,wBe6,sKc8,sTe8,sTd7", "exd7+"},
    };
    for (const auto &[board, san] : examples) {
        const Position position = *Position::FromBoardString(board, Side::White);
        const bool mate = std::string(san).back() == '#';
        // The second line of the last one also wins (a knight takes the rook),
        // but by far less: the example keeps its place on the margin alone.
        const std::optional<Judged> judged = judge(position, mate, true);
        if (judged && position.San(judged->Best) == san)
            add(position, *judged, ThemeOf(position, judged->Best));
    }

    const auto &builders = Builders();
    std::size_t next = 0;
    for (int attempt = 0; attempt < MaxCandidates && static_cast<int>(bank.size()) < BankSize; ++attempt) {
        // The next builder whose theme still has room.
        const BuilderEntry *builder = nullptr;
        for (std::size_t i = 0; i < builders.size() && !builder; ++i) {
            const BuilderEntry &candidate = builders[(next + i) % builders.size()];
            if (wanted[candidate.Theme] > 0) {
                builder = &candidate;
                next = (next + i + 1) % builders.size();
            }
        }
        if (!builder)
            break;
        const std::optional<Position> made = builder->Make(rng, plan);
        if (!made)
            continue;
        const Position &position = *made;
        ++summary.Candidates;
        if (!BestMoveSetupProblem(position).empty() || taken.count(position.ToBoardString()))
            continue;
        const bool stalled = summary.Candidates - lastAdded > StallCandidates;
        if (!stalled && !plan.HasRoom(position.PieceCount()))
            continue;
        if (LoosePieces(position, Side::Black) > 1 || LoosePieces(position, Side::White) > 1)
            continue;
        const std::vector<Move> moves = position.LegalMoves();
        if (static_cast<int>(moves.size()) < MinLegalMoves)
            continue;
        const std::vector<Move> mates = MatingMoves(position);
        if (mates.size() > 1)
            continue;
        const bool mateInOne = mates.size() == 1;
        if (std::string(builder->Theme) == "mate in one" && !mateInOne)
            continue;
        if (mateInOne && wanted["mate in one"] <= 0)
            continue;
        const std::optional<Judged> judged = judge(position, mateInOne);
        if (!judged)
            continue;
        std::string theme = ThemeOf(position, judged->Best);
        // A mating attack that starts with a quiet move or a sacrifice, and
        // taking a piece that was left hanging (the easiest question of all),
        // are named apart so that a few of them, and not more, go in.
        if (theme == "winning a piece" && judged->Lines.front().IsMate)
            theme = "forced mate";
        else if (theme == "winning a piece" && !position.At(judged->Best.To).IsEmpty())
            theme = "winning a piece (capture)";
        const auto limit = ThemeLimits().find(theme);
        if (limit != ThemeLimits().end() && summary.Themes[theme] >= limit->second)
            continue;
        // A theme that stays short for long gives its places to the others.
        const bool starved = summary.Candidates - lastAdded > 3 * StallCandidates;
        if (wanted[QuotaGroup(theme)] <= 0 && !starved)
            continue;
        // Variety: not too many questions of one theme and one size.
        if (!stalled && themeAndSize[{theme, position.PieceCount()}] >= MaxPerThemeAndSize)
            continue;
        ++themeAndSize[{theme, position.PieceCount()}];
        add(position, *judged, theme);
    }
    rng.Shuffle(bank);
    return bank;
}
