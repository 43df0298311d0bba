#pragma once

#include <QList>
#include <QtGlobal>

// The ranking's counted ranges of scores. Every score (in hundredths, at most
// 14 decimal digits either side of zero) becomes a 48-bit key; the key's
// range at level L is the key without its lowest 4 * L bits, so that level 0
// holds one score, each range holds 16 ranges of the level below, and level
// Levels - 1 has 16 ranges for all scores. The table rank_counts holds how
// many players have a score in each range, split into shards that writers
// pick at random, so that writers at once seldom wait for one row.
//
// The players above a score are the players of the ranges to the right of
// the score's own range at every level (at most 15 per level), and the
// player at a place is found by walking down from the top level: both cost
// the same however many players there are.
namespace RankCounts {

constexpr int Levels = 12;
constexpr int BitsPerLevel = 4;
constexpr qint64 KeyOffset = qint64(1) << 47;

constexpr qint64 Key(qint64 hundredths)
{
    return hundredths + KeyOffset;
}

constexpr qint64 Range(qint64 key, int level)
{
    return key >> (BitsPerLevel * level);
}

// The score of a level-0 range.
constexpr qint64 ScoreOfRange(qint64 range)
{
    return range - KeyOffset;
}

// A change of one range's count.
struct Change
{
    int Level = 0;
    qint64 Range = 0;
    qint64 Delta = 0;
};

// The changes when a player's score moves from oldScore (none for a new
// player) to newScore: the ranges they share cancel out. Sorted by level and
// range, so that every writer takes the rows' locks in one order.
QList<Change> Changes(const qint64 *oldScore, qint64 newScore);

// The ranges (first, last] of each level whose players have a score above
// hundredths: level L's range is (Range(key, L), Range(key, L) | 15].
struct Span
{
    int Level = 0;
    qint64 After = 0, Last = 0;
};
QList<Span> Above(qint64 hundredths);

} // namespace RankCounts
