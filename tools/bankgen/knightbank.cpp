#include "knightbank.h"

#include <algorithm>
#include <array>
#include <set>

using namespace ChessRules;

namespace {

constexpr int KnightBankSize = 128;
// At most this many questions start on one square, so that the bank covers
// the board instead of a few favourite squares.
constexpr int MaxPerStartSquare = 4;

std::vector<int> KnightTargets(int from)
{
    static constexpr std::array<std::pair<int, int>, 8> steps{
        {{1, 2}, {2, 1}, {2, -1}, {1, -2}, {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}}};
    std::vector<int> targets;
    for (const auto &[df, dr] : steps) {
        const int f = FileOf(from) + df;
        const int r = RankOf(from) + dr;
        if (f >= 0 && f < 8 && r >= 0 && r < 8)
            targets.push_back(MakeSquare(f, r));
    }
    return targets;
}

struct Pair
{
    int From;
    int To;
};

// The kinds of questions and how many of each the bank holds. The "n" kinds
// are the tempting ones: a square one knight move away, a square of the same
// colour that two moves do not reach (near the corners and at a diagonal
// step), and a square three moves away.
struct KindQuota
{
    const char *Name;
    int Count;
};
constexpr std::array<KindQuota, 7> Quotas{{
    {"y: out and back to the same square", 6},
    {"y: two moves, near an edge or corner", 26},
    {"y: two moves, in the open", 32},
    {"n: one move away", 20},
    {"n: same colour, two moves do not reach", 24},
    {"n: three moves away", 16},
    {"n: four or more moves away, other colour", 4},
}};

bool NearEdge(int square)
{
    const int f = FileOf(square);
    const int r = RankOf(square);
    return f <= 1 || f >= 6 || r <= 1 || r >= 6;
}

std::string KindOf(int from, int to)
{
    if (from == to)
        return Quotas[0].Name;
    if (KnightInTwo(from, to))
        return NearEdge(from) || NearEdge(to) ? Quotas[1].Name : Quotas[2].Name;
    const int distance = KnightDistance(from, to);
    if (distance == 1)
        return Quotas[3].Name;
    const bool sameColour = (FileOf(from) + RankOf(from)) % 2 == (FileOf(to) + RankOf(to)) % 2;
    if (sameColour)
        return Quotas[4].Name;
    if (distance == 3)
        return Quotas[5].Name;
    return Quotas[6].Name;
}

BankEntry Entry(int from, int to)
{
    BankEntry entry;
    entry.Question = SquareName(from) + " -> " + SquareName(to);
    entry.Answer = KnightInTwo(from, to) ? "y" : "n";
    entry.Board = "sS" + SquareName(from) + ",ST" + SquareName(to);
    entry.Note = KindOf(from, to);
    return entry;
}

} // namespace

int KnightDistance(int from, int to)
{
    std::array<int, 64> distance;
    distance.fill(-1);
    distance[static_cast<std::size_t>(from)] = 0;
    std::vector<int> queue{from};
    for (std::size_t i = 0; i < queue.size(); ++i) {
        for (int next : KnightTargets(queue[i])) {
            if (distance[static_cast<std::size_t>(next)] < 0) {
                distance[static_cast<std::size_t>(next)] = distance[static_cast<std::size_t>(queue[i])] + 1;
                queue.push_back(next);
            }
        }
    }
    return distance[static_cast<std::size_t>(to)];
}

bool KnightInTwo(int from, int to)
{
    for (int middle : KnightTargets(from)) {
        const std::vector<int> second = KnightTargets(middle);
        if (std::find(second.begin(), second.end(), to) != second.end())
            return true;
    }
    return false;
}

std::vector<BankEntry> MakeKnightBank(Rng &rng, std::map<std::string, int> &kinds)
{
    std::vector<BankEntry> bank;
    std::set<std::pair<int, int>> used; // unordered pairs, smaller square first
    std::array<int, 64> starts{};
    std::map<std::string, int> wanted;
    for (const KindQuota &quota : Quotas)
        wanted[quota.Name] = quota.Count;

    auto take = [&](int from, int to) {
        const std::pair<int, int> key{std::min(from, to), std::max(from, to)};
        if (used.count(key))
            return false;
        used.insert(key);
        ++starts[static_cast<std::size_t>(from)];
        bank.push_back(Entry(from, to));
        --wanted[bank.back().Note];
        ++kinds[bank.back().Note];
        return true;
    };
    // The three questions that show the form of the bank.
    take(*ParseSquare("a1"), *ParseSquare("e1"));
    take(*ParseSquare("a1"), *ParseSquare("c4"));
    take(*ParseSquare("b6"), *ParseSquare("b6"));

    // Every pair of squares, in a random order; each is taken while its kind
    // still has room.
    std::vector<Pair> pairs;
    for (int from = 0; from < 64; ++from) {
        for (int to = 0; to < 64; ++to)
            pairs.push_back(Pair{from, to});
    }
    rng.Shuffle(pairs);
    for (const Pair &pair : pairs) {
        if (static_cast<int>(bank.size()) == KnightBankSize)
            break;
        if (starts[static_cast<std::size_t>(pair.From)] >= MaxPerStartSquare)
            continue;
        if (wanted[KindOf(pair.From, pair.To)] <= 0)
            continue;
        take(pair.From, pair.To);
    }
    rng.Shuffle(bank);
    return bank;
}
