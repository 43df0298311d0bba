/*
 * Builds the mate-question banks by drawing random placements, judging each by the rules of chess
 * and choosing among those that pass. Plan fixes a bank's material, examples and quotas; Sample
 * draws a placement from it, and JudgeMatePosition rejects the placement, calls it mate or names
 * its kind of near miss. MakeMateBank enters the examples first, sorts the drawn positions into
 * pools by verdict, then takes from the pools, mates before near misses. The Kind strings tie
 * these steps together: the same text is quota key, pool key, verdict and note.
 */
#include "matebanks.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iostream>
#include <set>

using namespace ChessRules;

namespace {

constexpr int MateBankSize = 128;
// The near-miss counts of each plan must add up to the other 64, or the bank misses its size.
constexpr int MatesPerBank = MateBankSize / 2;
// Samples drawn per bank before the pools are judged full enough; the draw
// stops earlier once every pool holds enough positions to choose from.
constexpr int MaxSamples = 1500000;
// A pool counts as full at this many times its quota: 6 * 64 = 384 mates, or 6 * 20 = 120
// positions for a quota of 20.
constexpr int PoolFactor = 6;

const char *const KindStalemate = "n: stalemate";
const char *const KindKingTakes = "n: check, the king takes the checking piece";
const char *const KindPawnDefends = "n: check, the pawn blocks or takes";
const char *const KindOneFlight = "n: check, one flight square";
const char *const KindNoKingMove = "n: the king cannot move but is not in check";
const char *const KindOneOff = "n: a white piece one square off would mate";
// JudgeMatePosition never gives this kind, so it has no pool and comes in through an example
// alone.
const char *const KindExample = "n: no check, the king has squares";

struct BankPlan
{
    std::vector<Piece> White; // after the king
    bool BlackPawn = false;
    // Positions that show the form of the bank, with their answers.
    std::vector<std::pair<const char *, bool>> Examples;
    // How many non-mates of each kind the bank holds.
    std::vector<std::pair<const char *, int>> NearMisses;
    // How many mates away from the edge, where the material allows them.
    int MiddleMates = 0;
};

// In the example strings w is White and s Black; T is the rook, L the bishop, S the knight and B
// the pawn. A bank number outside 0 to 2 gets the knight plan.
BankPlan Plan(int bank)
{
    const Piece rook{Kind::Rook, Side::White};
    BankPlan plan;
    switch (bank) {
    case 0:
        plan.White = {rook};
        plan.Examples = {{"wKc6,wTg7,sKe8", false}, {"wKe6,wTc8,sKe8", true}};
        // 1 + 13 + 14 + 20 + 16 = 64. The two kinds that need a black pawn move are absent, as
        // Black has only the king here.
        plan.NearMisses
            = {{KindExample, 1}, {KindStalemate, 13}, {KindKingTakes, 14}, {KindOneFlight, 20}, {KindOneOff, 16}};
        break;
    case 1:
        plan.White = {rook};
        plan.BlackPawn = true;
        plan.Examples = {{"wKc6,wTa3,sKa6,sBb5", true}};
        break;
    case 2:
        plan.White = {rook, Piece{Kind::Bishop, Side::White}};
        plan.BlackPawn = true;
        plan.Examples = {{"wKd6,wTh8,wLh5,sKe8,sBd7", true}};
        plan.MiddleMates = 16;
        break;
    default:
        plan.White = {rook, Piece{Kind::Knight, Side::White}};
        plan.BlackPawn = true;
        plan.Examples = {{"wKa7,wTh2,wSe5,sKh5,sBg5", true}};
        plan.MiddleMates = 16;
        break;
    }
    // The three pawn banks share one set of quotas: 8 + 10 + 12 + 12 + 8 + 14 = 64.
    if (plan.BlackPawn) {
        plan.NearMisses = {{KindStalemate, 8},  {KindKingTakes, 10}, {KindPawnDefends, 12},
                           {KindOneFlight, 12}, {KindNoKingMove, 8}, {KindOneOff, 14}};
    }
    return plan;
}

// The number of king steps between two squares on an empty board: a1 to c2 is max(2, 1) = 2.
int Distance(int a, int b)
{
    return std::max(std::abs(FileOf(a) - FileOf(b)), std::abs(RankOf(a) - RankOf(b)));
}

bool OnEdge(int square)
{
    return FileOf(square) == 0 || FileOf(square) == 7 || RankOf(square) == 0 || RankOf(square) == 7;
}

// A random square at the given king distance from `centre`, or any square.
int SquareNear(Rng &rng, int centre, int low, int high)
{
    std::vector<int> squares;
    for (int square = 0; square < 64; ++square) {
        const int d = Distance(square, centre);
        if (d >= low && d <= high)
            squares.push_back(square);
    }
    // The ranges Sample asks for contain a square wherever the centre is, so the fallback matters
    // only for other ranges.
    return squares.empty() ? rng.Below(64) : rng.Pick(squares);
}

// A random placement of the bank's material, drawn so that mates and near
// misses come up often: the rook often on the black king's line, the other
// pieces often near the black king.
Position Sample(const BankPlan &plan, Rng &rng)
{
    Position position;
    position.SetSideToMove(Side::Black);
    // Mates away from the edge are rare; where the material allows them, half
    // of the draws put the black king there.
    int blackKing = rng.Below(64);
    // The remaining half of the draws can also land on the inner 36 of 64 squares, so about 78 in
    // 100 put the king off the edge.
    if (plan.MiddleMates > 0 && rng.Chance(50))
        blackKing = MakeSquare(rng.Between(1, 6), rng.Between(1, 6));
    position.Put(blackKing, Piece{Kind::King, Side::Black});
    // Refuses an occupied square and leaves the board as it was, so the loops below simply draw
    // again until a piece finds room.
    auto putFree = [&](Piece piece, int square) {
        if (!position.At(square).IsEmpty())
            return false;
        position.Put(square, piece);
        return true;
    };
    int square = 0;
    do {
        // Two steps is as close as kings may stand, and from there the white king takes away the
        // most flight squares.
        square = rng.Chance(75) ? SquareNear(rng, blackKing, 2, 2) : rng.Below(64);
    } while (!putFree(Piece{Kind::King, Side::White}, square));
    for (const Piece &piece : plan.White) {
        do {
            if (piece.Type == Kind::Rook && rng.Chance(65)) {
                // Somewhere on the black king's rank or file.
                const int along = rng.Below(8);
                // The line includes the black king's own square; putFree turns that down, and the
                // whole choice, line or anywhere, is drawn afresh.
                square = rng.Chance(50) ? MakeSquare(along, RankOf(blackKing)) : MakeSquare(FileOf(blackKing), along);
            } else if (piece.Type != Kind::Rook && rng.Chance(75)) {
                square = SquareNear(rng, blackKing, 1, 3);
            } else {
                square = rng.Below(64);
            }
        } while (!putFree(piece, square));
    }
    if (plan.BlackPawn) {
        // The rank tests must stay before putFree: it places the pawn as a side effect, so a pawn
        // on a forbidden rank would remain on the board while the loop drew another.
        do {
            square = rng.Chance(75) ? SquareNear(rng, blackKing, 1, 2) : rng.Below(64);
        } while (RankOf(square) < 1 || RankOf(square) > 6 || !putFree(Piece{Kind::Pawn, Side::Black}, square));
    }
    return position;
}

// The position under one of the board's symmetries: 0 to 7 for all eight when
// no pawn fixes the direction, 0 and 1 (as is, mirrored left to right) otherwise.
Position Transformed(const Position &position, int symmetry)
{
    // Bit 1 mirrors the files, bit 2 the ranks, and bit 4 then swaps the two. Symmetry 5 takes b1
    // (1, 0) to (6, 0) and then to (0, 6), which is a7. Each square has its own target, so no
    // piece is overwritten.
    Position result;
    result.SetSideToMove(position.SideToMove());
    for (int square = 0; square < 64; ++square) {
        int f = FileOf(square);
        int r = RankOf(square);
        if (symmetry & 1)
            f = 7 - f;
        if (symmetry & 2)
            r = 7 - r;
        if (symmetry & 4)
            std::swap(f, r);
        result.Put(MakeSquare(f, r), position.At(square));
    }
    return result;
}

// One name for a position and all its mirror images, so that the selection
// can prefer positions that differ in shape and not only in place.
std::string Shape(const Position &position, bool pawn)
{
    // The alphabetically smallest board text among the images stands for them all. Any image of a
    // position leads to the same set of images, hence to the same text.
    std::string best;
    for (int symmetry = 0; symmetry < (pawn ? 2 : 8); ++symmetry) {
        const std::string text = Transformed(position, symmetry).ToBoardString();
        if (best.empty() || text < best)
            best = text;
    }
    return best;
}

// Shifts each white piece, the king included, to every empty neighbouring square, whether or not
// the piece could move that way: a rook may step diagonally. The shifted position must itself pass
// the setup and last-move tests before its mate counts.
bool MateOneSquareOff(const Position &position)
{
    for (int from = 0; from < 64; ++from) {
        const Piece piece = position.At(from);
        if (piece.IsEmpty() || piece.Colour != Side::White)
            continue;
        for (int to = 0; to < 64; ++to) {
            if (Distance(from, to) != 1 || !position.At(to).IsEmpty())
                continue;
            Position moved = position;
            moved.Clear(from);
            moved.Put(to, piece);
            if (moved.SetupProblem().empty() && moved.CanTakeBackLastMove() && moved.IsCheckmate())
                return true;
        }
    }
    return false;
}

BankEntry Entry(const Position &position, bool mate, const std::string &note)
{
    BankEntry entry;
    entry.Question = PositionQuestion(position, false);
    entry.Answer = mate ? "y" : "n";
    // MakeMateBank uses this text as its key against duplicates, so it must stay the plain
    // ToBoardString text.
    entry.Board = position.ToBoardString();
    entry.Note = note;
    return entry;
}

std::string MateNote(const Position &position)
{
    const int king = position.KingSquare(Side::Black);
    // Tested before the edge, since a corner square satisfies OnEdge too.
    const bool corner = (FileOf(king) == 0 || FileOf(king) == 7) && (RankOf(king) == 0 || RankOf(king) == 7);
    if (corner)
        return "y: mate in the corner";
    return OnEdge(king) ? "y: mate on the edge" : "y: mate away from the edge";
}

} // namespace

// When Problem is set, Mate and NearMiss keep their defaults and say nothing about the position.
// When all three are empty or false, the position is possible but too far from mate to use.
MateVerdict JudgeMatePosition(const Position &position)
{
    MateVerdict verdict;
    if (position.SideToMove() != Side::Black) {
        verdict.Problem = "White is to move";
        return verdict;
    }
    verdict.Problem = position.SetupProblem();
    if (verdict.Problem.empty()) {
        // Sample keeps to these ranks already, but positions read from board strings do not pass
        // through it.
        for (int square = 0; square < 64; ++square) {
            if (position.At(square).Is(Side::Black, Kind::Pawn) && (RankOf(square) < 1 || RankOf(square) > 6))
                verdict.Problem = "a black pawn cannot stand there";
        }
    }
    if (verdict.Problem.empty() && !position.CanTakeBackLastMove())
        verdict.Problem = "White has no last move that leads here";
    if (!verdict.Problem.empty())
        return verdict;

    const std::vector<Move> moves = position.LegalMoves();
    const bool check = position.InCheck();
    verdict.Mate = check && moves.empty();
    if (verdict.Mate)
        return verdict;
    // No legal move and, since mate has returned above, no check.
    if (moves.empty()) {
        verdict.NearMiss = KindStalemate;
        return verdict;
    }
    const int king = position.KingSquare(Side::Black);
    int kingMoves = 0;
    bool kingTakes = false;
    for (const Move &move : moves) {
        if (move.From != king)
            continue;
        ++kingMoves;
        kingTakes = kingTakes || !position.At(move.To).IsEmpty();
    }
    // Black has at most a king and a pawn in these banks, so these are the pawn's moves.
    const int otherMoves = static_cast<int>(moves.size()) - kingMoves;
    if (check) {
        // The order settles overlaps. With two legal moves, a king capture and a pawn block, the
        // first kind wins; a quiet king step and a pawn block give the second. The last test is
        // then left with a single king move that captures nothing.
        if (kingTakes && moves.size() <= 2)
            verdict.NearMiss = KindKingTakes;
        else if (otherMoves > 0 && moves.size() <= 2)
            verdict.NearMiss = KindPawnDefends;
        else if (moves.size() == 1)
            verdict.NearMiss = KindOneFlight;
    } else if (kingMoves == 0) {
        // Some move exists, as stalemate has returned above, so only the pawn can move.
        verdict.NearMiss = KindNoKingMove;
    }
    // Comes last because it is the broadest kind and the costliest test: up to 24 shifted
    // positions for three white pieces. The limit of three moves keeps out positions where Black
    // is hardly confined.
    if (verdict.NearMiss.empty() && moves.size() <= 3 && MateOneSquareOff(position))
        verdict.NearMiss = KindOneOff;
    return verdict;
}

// Adds to `kinds` without clearing it, so the caller passes it empty. If a pool runs dry the bank
// comes back short, and the caller must check its size.
std::vector<BankEntry> MakeMateBank(int bank, Rng &rng, std::map<std::string, int> &kinds)
{
    const BankPlan plan = Plan(bank);
    std::vector<BankEntry> entries;
    std::set<std::string> taken; // board strings
    std::set<std::string> shapes;
    int mates = 0;
    // What each kind still needs. The keys are std::string, so lookups go by text.
    std::map<std::string, int> wanted(plan.NearMisses.begin(), plan.NearMisses.end());

    for (const auto &[board, mate] : plan.Examples) {
        // The result is dereferenced at once, so every example string in Plan must be readable.
        const Position position = *Position::FromBoardString(board, Side::Black);
        const MateVerdict verdict = JudgeMatePosition(position);
        const std::string note = mate ? MateNote(position) : std::string(KindExample);
        if (!verdict.Problem.empty() || verdict.Mate != mate)
            continue; // the selection below fills the place
        entries.push_back(Entry(position, mate, note));
        taken.insert(entries.back().Board);
        shapes.insert(Shape(position, plan.BlackPawn));
        mates += mate ? 1 : 0;
        if (!mate)
            --wanted[KindExample];
        ++kinds[note];
    }

    // Draw positions into pools by kind until each pool has plenty to choose from.
    std::vector<Position> middleMates;
    std::vector<Position> edgeMates;
    std::map<std::string, std::vector<Position>> nearMisses;
    std::set<std::string> seen;
    auto poolsFull = [&] {
        if (static_cast<int>(middleMates.size() + edgeMates.size()) < PoolFactor * MatesPerBank)
            return false;
        if (static_cast<int>(middleMates.size()) < PoolFactor * plan.MiddleMates)
            return false;
        // KindExample is left out because no drawn position can ever fill a pool for it.
        for (const auto &[kind, count] : wanted) {
            if (kind != KindExample && static_cast<int>(nearMisses[kind].size()) < PoolFactor * count)
                return false;
        }
        return true;
    };
    int samples = 0;
    for (; samples < MaxSamples; ++samples) {
        // Looks at the pools once in 10,000 draws, so the draw stops at a multiple of that number.
        if (samples % 10000 == 0 && poolsFull())
            break;
        const Position position = Sample(plan, rng);
        const std::string board = position.ToBoardString();
        // Rejected boards are remembered as well, so none is judged twice; a repeat still counts
        // as a sample.
        if (!seen.insert(board).second)
            continue;
        const MateVerdict verdict = JudgeMatePosition(position);
        if (!verdict.Problem.empty())
            continue;
        // The pools hold no duplicates, thanks to `seen`. A near miss of a kind the plan has no
        // quota for is dropped.
        if (verdict.Mate)
            (OnEdge(position.KingSquare(Side::Black)) ? edgeMates : middleMates).push_back(position);
        else if (!verdict.NearMiss.empty() && wanted.count(verdict.NearMiss))
            nearMisses[verdict.NearMiss].push_back(position);
    }

    std::cerr << "  " << samples << " positions drawn, " << middleMates.size() << " mates away from the edge, "
              << edgeMates.size() << " on the edge\n";

    // Take positions from a pool: first those whose shape is new to the bank,
    // then, if the pool runs short of new shapes, mirror images of taken ones.
    auto takeFrom = [&](std::vector<Position> pool, int count, bool mate, const std::string &fixedNote) {
        // The pool is a copy, so shuffling leaves the caller's vector in its order.
        rng.Shuffle(pool);
        int takenHere = 0;
        for (int pass = 0; pass < 2 && takenHere < count; ++pass) {
            for (const Position &position : pool) {
                if (takenHere == count)
                    break;
                const std::string board = position.ToBoardString();
                const std::string shape = Shape(position, plan.BlackPawn);
                // The second pass lifts the rule on shapes but not the one on boards, so an
                // identical position never enters twice, not even one of the examples.
                if (taken.count(board) || (pass == 0 && shapes.count(shape)))
                    continue;
                const std::string note = mate ? MateNote(position) : fixedNote;
                entries.push_back(Entry(position, mate, note));
                taken.insert(board);
                shapes.insert(shape);
                ++kinds[note];
                ++takenHere;
            }
        }
        return takenHere;
    };
    // Any shortfall here goes to the edge mates. With one example mate and all 16 middle mates
    // found, 64 - 1 - 16 = 47 come from the edge.
    const int middle
        = takeFrom(middleMates, std::min<int>(plan.MiddleMates, static_cast<int>(middleMates.size())), true, {});
    takeFrom(edgeMates, MatesPerBank - mates - middle, true, {});
    for (const auto &[kind, count] : plan.NearMisses) {
        // `kind` is a C string here; the std::string makes this compare text instead of addresses.
        if (kind != std::string(KindExample))
            takeFrom(nearMisses[kind], wanted[kind], false, kind);
    }
    // Without this the answers would stand in blocks: the examples, then the mates, then the near
    // misses kind by kind.
    rng.Shuffle(entries);
    return entries;
}
