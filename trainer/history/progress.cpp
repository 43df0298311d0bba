#include "progress.h"

#include <QtNumeric>

#include <algorithm>
#include <limits>

namespace Progress {

namespace {

// Adds part's answers to into; a new bucket starts with its first part.
void Add(Part &into, const Part &part)
{
    if (into.Answers == 0)
        into.Start = part.Start;
    into.Answers += part.Answers;
    into.Points += part.Points;
    into.Seconds += part.Seconds;
    into.Right += part.Right;
}

Bucket BucketOf(const Part &sum, LocalTimes &local)
{
    Bucket b;
    b.Start = sum.Start;
    b.Day = local.Day(sum.Start);
    b.Answers = int(std::min<qint64>(sum.Answers, std::numeric_limits<int>::max()));
    if (sum.Answers == 0)
        return b;
    b.MeanPoints = sum.Points / double(sum.Answers);
    b.MeanSeconds = sum.Seconds / double(sum.Answers);
    b.ShareRight = double(sum.Right) / double(sum.Answers);
    return b;
}

template <typename StartsNew> QList<Bucket> Split(const QList<Part> &parts, StartsNew startsNew)
{
    LocalTimes local;
    QList<Bucket> buckets;
    Part sum;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0 && startsNew(parts[i - 1], parts[i], local)) {
            buckets << BucketOf(sum, local);
            sum = Part();
        }
        Add(sum, parts[i]);
    }
    if (sum.Answers > 0)
        buckets << BucketOf(sum, local);
    return buckets;
}

void AddAnswer(Part &part, const AnswerRecord &a)
{
    if (part.Answers == 0)
        part.Start = a.When;
    ++part.Answers;
    part.Points += a.Points;
    part.Seconds += a.Seconds;
    part.Right += a.Correct ? 1 : 0;
}

} // namespace

QList<Part> Parts(const QList<AnswerRecord> &answers)
{
    QList<Part> parts;
    for (qsizetype i = 0; i < answers.size(); ++i) {
        const AnswerRecord &a = answers[i];
        const qint64 ms = a.When.toMSecsSinceEpoch();
        bool newSession = i == 0;
        bool newPart = i == 0;
        if (i > 0) {
            const qint64 before = answers[i - 1].When.toMSecsSinceEpoch();
            // As QDateTime::secsTo counts: whole seconds, toward zero; a gap
            // past the 64-bit range is a gap.
            qint64 gap = 0;
            newSession = qSubOverflow(ms, before, &gap) ? ms > before : gap / 1000 > SessionGapSeconds;
            newPart = LocalTimes::QuarterOf(ms) != LocalTimes::QuarterOf(before);
        }
        if (newPart) {
            parts << Part();
            parts.back().NewSession = newSession;
        }
        AddAnswer(parts.back(), a);
    }
    return parts;
}

Figures FiguresOf(const QList<AnswerRecord> &answers)
{
    Figures figures;
    figures.Parts = Parts(answers);
    for (qsizetype i = std::max<qsizetype>(0, answers.size() - RecentAnswers); i < answers.size(); ++i)
        AddAnswer(figures.Recent, answers[i]);
    return figures;
}

QList<Bucket> BySession(const QList<Part> &parts)
{
    return Split(parts, [](const Part &, const Part &part, LocalTimes &) { return part.NewSession; });
}

QList<Bucket> ByDay(const QList<Part> &parts)
{
    return Split(parts, [](const Part &before, const Part &part, LocalTimes &local) {
        return local.Day(before.Start) != local.Day(part.Start);
    });
}

QList<Bucket> BySession(const QList<AnswerRecord> &answers)
{
    return BySession(Parts(answers));
}

QList<Bucket> ByDay(const QList<AnswerRecord> &answers)
{
    return ByDay(Parts(answers));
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
    const auto count = static_cast<double>(n);
    const double denominator = count * sumXX - sumX * sumX;
    trend.Slope = (count * sumXY - sumX * sumY) / denominator;
    trend.Start = (sumY - trend.Slope * sumX) / count;
    return trend;
}

QList<int> LabelledBuckets(int count, int maxLabels)
{
    QList<int> labelled;
    if (count <= 0)
        return labelled;
    maxLabels = std::max(1, maxLabels);
    const int mantissas[] = {1, 2, 5};
    qint64 step = 1;
    for (int k = 1, tens = 1; (count + step - 1) / step > maxLabels; ++k) {
        if (k % 3 == 0)
            tens *= 10;
        step = qint64(mantissas[k % 3]) * tens;
    }
    for (qint64 bucket = 1; bucket <= count; bucket += step)
        labelled << int(bucket);
    return labelled;
}

Summary Summarise(const Figures &figures)
{
    LocalTimes local;
    Summary s;
    Part all;
    for (const Part &part : figures.Parts)
        Add(all, part);
    const Bucket whole = BucketOf(all, local);
    s.Answers = whole.Answers;
    s.ShareRight = whole.ShareRight;
    s.MeanPoints = whole.MeanPoints;
    s.MeanSeconds = whole.MeanSeconds;

    const QList<Bucket> sessions = BySession(figures.Parts);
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

    const Bucket latest = BucketOf(figures.Recent, local);
    s.RecentPoints = latest.MeanPoints;
    s.RecentSeconds = latest.MeanSeconds;
    return s;
}

Summary Summarise(const QList<AnswerRecord> &answers)
{
    return Summarise(FiguresOf(answers));
}

} // namespace Progress
