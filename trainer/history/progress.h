#pragma once

#include "answerrecord.h"

#include <QDate>
#include <QList>

// The figures behind the progress charts, from a player's answers in one
// exercise (oldest first). Plain functions of their input.
namespace Progress {

// Answers further apart than this start a new session.
constexpr qint64 SessionGapSeconds = 30 * 60;
// The number of latest answers that make the recent average.
constexpr int RecentAnswers = 20;
// Sessions with fewer answers than this do not count for the best average,
// so that one lucky answer is not a record.
constexpr int BestMinimumAnswers = 5;

// The answers of one session or one day.
struct Bucket
{
    QDateTime Start; // the first answer's time
    QDate Day; // the local day of the first answer
    int Answers = 0;
    double MeanPoints = 0; // points per answer
    double MeanSeconds = 0; // seconds per answer
    double ShareRight = 0; // right answers / answers, 0 to 1
};

// The answers of one quarter hour since 1970 (LocalTimes::QuarterOf):
// sessions and local days are both made of them, since a quarter hour never
// holds two local days, nor two sessions (their gap is longer). What the
// history's database adds up for the progress page.
struct Part
{
    QDateTime Start; // the first answer's time
    bool NewSession = false; // the first part of a session
    qint64 Answers = 0;
    double Points = 0; // sums over the part's answers
    double Seconds = 0;
    qint64 Right = 0;
};

// What the progress page shows of one exercise, summed up.
struct Figures
{
    QList<Part> Parts; // oldest first
    Part Recent; // the latest RecentAnswers answers, as one part
};

// The parts of answers (oldest first), as the history's database makes them.
QList<Part> Parts(const QList<AnswerRecord> &answers);
Figures FiguresOf(const QList<AnswerRecord> &answers);

// Sessions: runs of answers with no gap over SessionGapSeconds.
QList<Bucket> BySession(const QList<AnswerRecord> &answers);
QList<Bucket> BySession(const QList<Part> &parts);
// Local calendar days that have answers.
QList<Bucket> ByDay(const QList<AnswerRecord> &answers);
QList<Bucket> ByDay(const QList<Part> &parts);

// The least-squares line through values at 0, 1, 2 ...: value = Start + Slope * x.
// Fewer than two values give a flat line through the only value (or 0).
struct Trend
{
    double Start = 0;
    double Slope = 0;
    double At(double x) const { return Start + Slope * x; }
};
Trend LinearTrend(const QList<double> &values);

// The buckets (numbered from 1) whose place on a chart's axis is labelled,
// when at most maxLabels labels fit: every step'th from the first, step the
// least of 1, 2, 5, 10, 20, 50 ... that keeps to maxLabels; each bucket at
// most once.
QList<int> LabelledBuckets(int count, int maxLabels);

struct Summary
{
    int Answers = 0;
    double ShareRight = 0;
    double MeanPoints = 0;
    double MeanSeconds = 0;
    // The best session's points per answer among sessions of at least
    // BestMinimumAnswers answers (among all sessions when none is that long),
    // and its seconds per answer.
    double BestPoints = 0;
    double BestSeconds = 0;
    // Points and seconds per answer over the latest RecentAnswers answers.
    double RecentPoints = 0;
    double RecentSeconds = 0;
};
Summary Summarise(const QList<AnswerRecord> &answers);
Summary Summarise(const Figures &figures);

} // namespace Progress
