#pragma once

#include "answerrecord.h"

#include <array>

// Where on the board a player is weak, from his answers in a square exercise:
// each answer counts for every square its question named.
namespace WeakSquares {

// Squares are indexed file * 8 + rank index (a1 = 0, a2 = 1, ..., h8 = 63).
struct SquareStat
{
    int Answers = 0;
    int Wrong = 0;
    qint64 Seconds = 0;
    double ErrorRate() const { return Answers ? double(Wrong) / Answers : 0.0; }
    double MeanSeconds() const { return Answers ? double(Seconds) / Answers : 0.0; }
};

struct Board
{
    std::array<SquareStat, 64> Squares{};
    // Over all answers counted (an answer counts once here however many
    // squares it names).
    int Answers = 0;
    qint64 Seconds = 0;
    double MeanSeconds() const { return Answers ? double(Seconds) / Answers : 0.0; }

    void Add(const AnswerRecord &answer);
};

Board Collect(const QList<AnswerRecord> &answers);

// How weak a square is, 0 (no sign of weakness, or no answers) to 1:
//   ErrorWeight * error rate + SlowWeight * slowness,
// where slowness is how much the square's seconds per answer exceed the
// board's, as a share of the board's, capped at 1.
constexpr double ErrorWeight = 0.7;
constexpr double SlowWeight = 0.3;
std::array<double, 64> Weakness(const Board &board);

// The weakest squares with any weakness, weakest first (of equal weakness,
// the one with more answers, then a1 before a2); at most count.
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
