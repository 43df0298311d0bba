#include "weaksquares.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace WeakSquares {

// The board totals grow even when the answer names no square, so such an answer still moves the
// mean that squares are measured against.
void Board::Add(const AnswerRecord &answer)
{
    ++Answers;
    Seconds += answer.Seconds;
    for (int index : QuestionKey::SquareIndexes(answer.Squares)) {
        SquareStat &s = Squares[size_t(index)];
        ++s.Answers;
        s.Wrong += answer.Correct ? 0 : 1;
        s.Seconds += answer.Seconds;
    }
}

void Board::Add(const Group &group)
{
    Answers += group.Answers;
    Seconds += group.Seconds;
    for (int index : QuestionKey::SquareIndexes(group.Squares)) {
        SquareStat &s = Squares[size_t(index)];
        s.Answers += group.Answers;
        s.Wrong += group.Wrong;
        s.Seconds += group.Seconds;
    }
}

Board Collect(const QList<AnswerRecord> &answers)
{
    Board board;
    for (const AnswerRecord &a : answers)
        board.Add(a);
    return board;
}

std::array<double, 64> Weakness(const Board &board)
{
    std::array<double, 64> weakness{};
    const double boardMean = board.MeanSeconds();
    for (size_t i = 0; i < weakness.size(); ++i) {
        const SquareStat &s = board.Squares[i];
        if (s.Answers == 0)
            continue;
        double slowness = 0;
        // With no answers, or only answers of 0 seconds, the mean is 0 and the division must be
        // skipped.
        if (boardMean > 0)
            slowness = std::clamp((s.MeanSeconds() - boardMean) / boardMean, 0.0, 1.0);
        weakness[i] = std::clamp(ErrorWeight * s.ErrorRate() + SlowWeight * slowness, 0.0, 1.0);
    }
    return weakness;
}

bool IsWeak(const Board &board, int index)
{
    const SquareStat &s = board.Squares[size_t(index)];
    if (s.Answers == 0)
        return false;
    if (s.Wrong > 0)
        return true;
    const double mean = board.MeanSeconds();
    return s.MeanSeconds() >= mean * (1 + SlowShare) && s.MeanSeconds() >= mean + SlowSeconds;
}

QList<int> Weakest(const Board &board, int count)
{
    const std::array<double, 64> weakness = Weakness(board);
    QList<int> order(64);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        if (weakness[size_t(a)] != weakness[size_t(b)])
            return weakness[size_t(a)] > weakness[size_t(b)];
        return board.Squares[size_t(a)].Answers > board.Squares[size_t(b)].Answers;
    });
    QList<int> weakest;
    for (int index : order) {
        if (weakest.size() >= count || weakness[size_t(index)] <= 0)
            break;
        if (IsWeak(board, index))
            weakest << index;
    }
    return weakest;
}

// Rounds to the nearest whole weight: weakness 0.35 gives 4 + round(5.6) = 10.
std::array<int, 64> DrawWeights(const Board &board)
{
    const std::array<double, 64> weakness = Weakness(board);
    std::array<int, 64> weights{};
    for (size_t i = 0; i < weights.size(); ++i)
        weights[i] = BaseWeight + int(std::lround(ExtraWeight * weakness[i]));
    return weights;
}

QString SquareName(int index)
{
    return QString(QChar(u'a' + index / 8)) + QChar(u'1' + index % 8);
}

} // namespace WeakSquares
