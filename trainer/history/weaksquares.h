#pragma once

#include "answerrecord.h"

#include <array>

// Where on the board a player is weak, from his answers in a square exercise:
// each answer counts for every square its question named.
namespace WeakSquares {

// Squares are indexed file * 8 + rank index (a1 = 0, a2 = 1, ..., h8 = 63).
struct SquareStat
{
    qint64 Answers = 0;
    qint64 Wrong = 0;
    double Seconds = 0;
    double ErrorRate() const { return Answers ? double(Wrong) / Answers : 0.0; }
    double MeanSeconds() const { return Answers ? double(Seconds) / Answers : 0.0; }
};

// Answers that asked about the same squares, summed up (what the history's
// database gives, one row per Squares text).
struct Group
{
    QString Squares; // as AnswerRecord::Squares
    qint64 Answers = 0;
    qint64 Wrong = 0;
    double Seconds = 0;
};

struct Board
{
    std::array<SquareStat, 64> Squares{};
    // Over all answers counted (an answer counts once here however many
    // squares it names).
    qint64 Answers = 0;
    double Seconds = 0;
    double MeanSeconds() const { return Answers ? double(Seconds) / Answers : 0.0; }

    void Add(const AnswerRecord &answer);
    void Add(const Group &group);
};

Board Collect(const QList<AnswerRecord> &answers);

// How weak a square is, 0 (no sign of weakness, or no answers) to 1:
//   ErrorWeight * error rate + SlowWeight * slowness,
// where slowness is how much the square's seconds per answer exceed the
// board's, as a share of the board's, capped at 1.
constexpr double ErrorWeight = 0.7;
constexpr double SlowWeight = 0.3;
std::array<double, 64> Weakness(const Board &board);

// Whether the square is weak enough to be named: answered wrong at least
// once, or slow: its seconds per answer at least SlowShare above the board's
// and at least SlowSeconds more. A square answered right a little slower than
// the board's mean is shaded a little, but not named.
constexpr double SlowShare = 0.5;
constexpr double SlowSeconds = 2.0;
bool IsWeak(const Board &board, int index);

// The weakest squares that IsWeak, weakest first (of equal weakness, the one
// with more answers, then a1 before a2); at most count.
QList<int> Weakest(const Board &board, int count = 5);

// Weights for the draws of practice (see TGeneratedExercise): a square of
// no weakness weighs BaseWeight, the weakest possible BaseWeight +
// ExtraWeight, so a weak square comes up to five times as often and none is
// ever left out.
constexpr int BaseWeight = 4;
constexpr int ExtraWeight = 16;
std::array<int, 64> DrawWeights(const Board &board);

QString SquareName(int index);

} // namespace WeakSquares
