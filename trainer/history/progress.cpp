/*
 * Computes the chart figures from answers sorted oldest first. Split walks the list once and cuts
 * it wherever a test on two neighbours says so; BySession and ByDay differ only in that test, and
 * Summarise builds on the sessions. Sum carries whole totals and turns them into means only when a
 * bucket is filled, so no rounding builds up along the way.
 */
#include "progress.h"

#include <algorithm>

namespace Progress {

namespace {

// Accumulates answers into a bucket.
struct Sum
{
    int Answers = 0;
    qint64 Points = 0;
    qint64 Seconds = 0;
    int Right = 0;

    void Add(const AnswerRecord &a)
    {
        ++Answers;
        Points += a.Points;
        Seconds += a.Seconds;
        Right += a.Correct ? 1 : 0;
    }
    void Fill(Bucket &b) const
    {
        b.Answers = Answers;
        // An empty sum leaves the means at 0 and avoids a division by zero.
        if (Answers == 0)
            return;
        b.MeanPoints = double(Points) / Answers;
        b.MeanSeconds = double(Seconds) / Answers;
        b.ShareRight = double(Right) / Answers;
    }
};

template <typename StartsNew> QList<Bucket> Split(const QList<AnswerRecord> &answers, StartsNew startsNew)
{
    LocalTimes local;
    QList<Bucket> buckets;
    Sum sum;
    Bucket current;
    for (qsizetype i = 0; i < answers.size(); ++i) {
        const AnswerRecord &a = answers[i];
        // The finished bucket is stored before a is added, so a itself opens the next one.
        if (i > 0 && startsNew(answers[i - 1], a)) {
            sum.Fill(current);
            buckets << current;
            sum = Sum();
        }
        if (sum.Answers == 0) {
            current = Bucket();
            current.Start = a.When;
            current.Day = local.Day(a.When);
        }
        sum.Add(a);
    }
    // The last bucket has no later answer to close it; an empty list yields no bucket.
    if (sum.Answers > 0) {
        sum.Fill(current);
        buckets << current;
    }
    return buckets;
}

} // namespace

QList<Bucket> BySession(const QList<AnswerRecord> &answers)
{
    return Split(answers, [](const AnswerRecord &before, const AnswerRecord &a) {
        // A gap of exactly 1800 seconds still belongs to the session; 1801 starts a new one.
        return before.When.secsTo(a.When) > SessionGapSeconds;
    });
}

QList<Bucket> ByDay(const QList<AnswerRecord> &answers)
{
    LocalTimes local;
    return Split(answers, [&local](const AnswerRecord &before, const AnswerRecord &a) {
        return local.Day(before.When) != local.Day(a.When);
    });
}

Trend LinearTrend(const QList<double> &values)
{
    Trend trend;
    const qsizetype n = values.size();
    if (n == 0)
        return trend;
    if (n == 1) {
        trend.Start = values.front();
        return trend;
    }
    double sumX = 0, sumY = 0, sumXX = 0, sumXY = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const double x = double(i);
        sumX += x;
        sumY += values[i];
        sumXX += x * x;
        sumXY += x * values[i];
    }
    // Zero only when n is below 2, which the returns above have handled. For the values 1, 3, 5
    // the sums are 3, 9, 5 and 13, so this is 3 * 5 - 3 * 3 = 6, the slope (39 - 27) / 6 = 2 and
    // the start (9 - 6) / 3 = 1.
    const double denominator = n * sumXX - sumX * sumX;
    trend.Slope = (n * sumXY - sumX * sumY) / denominator;
    trend.Start = (sumY - trend.Slope * sumX) / n;
    return trend;
}

Summary Summarise(const QList<AnswerRecord> &answers)
{
    Summary s;
    Sum all;
    for (const AnswerRecord &a : answers)
        all.Add(a);
    Bucket whole;
    all.Fill(whole);
    s.Answers = whole.Answers;
    s.ShareRight = whole.ShareRight;
    s.MeanPoints = whole.MeanPoints;
    s.MeanSeconds = whole.MeanSeconds;

    const QList<Bucket> sessions = BySession(answers);
    // Short sessions are skipped only if a long one exists; otherwise a player with sessions of 2
    // and 3 answers would have no best.
    const bool anyLong = std::any_of(sessions.begin(), sessions.end(),
                                     [](const Bucket &b) { return b.Answers >= BestMinimumAnswers; });
    bool first = true;
    for (const Bucket &b : sessions) {
        if (anyLong && b.Answers < BestMinimumAnswers)
            continue;
        // Best: most points per answer; of equal points, the faster.
        if (first || b.MeanPoints > s.BestPoints || (b.MeanPoints == s.BestPoints && b.MeanSeconds < s.BestSeconds)) {
            s.BestPoints = b.MeanPoints;
            s.BestSeconds = b.MeanSeconds;
            first = false;
        }
    }

    Sum recent;
    // With 50 answers this starts at index 30; with fewer than 20 the max holds it at 0 and the
    // average covers them all.
    for (qsizetype i = std::max<qsizetype>(0, answers.size() - RecentAnswers); i < answers.size(); ++i)
        recent.Add(answers[i]);
    Bucket latest;
    recent.Fill(latest);
    s.RecentPoints = latest.MeanPoints;
    s.RecentSeconds = latest.MeanSeconds;
    return s;
}

} // namespace Progress
