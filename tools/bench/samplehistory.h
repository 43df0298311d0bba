#pragma once

// A made-up but plausible history of one player in one exercise, for the
// benchmarks and the screenshots: training on most days, one to three
// sessions a day, getting quicker and surer over the weeks, and weak on a few
// squares (the h-file and the eighth rank near it), where he errs more and
// thinks longer.

#include "answerrecord.h"
#include "clock.h"
#include "exercise.h"
#include "questionclock.h"

#include <QDateTime>

#include <algorithm>
#include <random>

namespace SampleHistory {

inline bool IsWeak(int index)
{
    const int file = index / 8;
    const int rank = index % 8;
    return (file == 7 && rank >= 4) || (rank == 7 && file >= 5) || index == 2 * 8 + 5; // h5-h8, f8-h8, c6
}

// At least `count` answers of player in exercise, starting on `first` day;
// the same seed gives the same history.
inline QList<AnswerRecord> Make(TExercise &exercise, const QString &player, int count, QDate first, quint32 seed = 24)
{
    std::mt19937 random(seed);
    Clock::SeedRandom(seed);
    auto uniform
        = [&random](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
    QList<AnswerRecord> answers;
    answers.reserve(count + 200);
    const int expectedDays = std::max(1, count / 60);
    for (int day = 0; answers.size() < count; ++day) {
        if (uniform(0, 1) < 0.25)
            continue; // a day off
        const double progress = std::min(1.0, double(day) / expectedDays);
        const int sessions = 1 + int(uniform(0, 3));
        for (int s = 0; s < sessions && answers.size() < count; ++s) {
            QDateTime when(first.addDays(day), QTime(8 + 5 * s + int(uniform(0, 4)), int(uniform(0, 60))));
            const int length = 15 + int(uniform(0, 30));
            for (int q = 0; q < length; ++q) {
                TMOXQuestion question;
                exercise.NewQuestion(question);
                AnswerRecord a;
                a.Player = player;
                a.Exercise = exercise.GetName();
                a.Board = question.Board;
                a.Question = question.Question;
                a.Squares = QuestionKey::SquaresOf(a.Board);
                a.Material = QuestionKey::MaterialOf(a.Board);
                bool weak = false;
                for (int index : QuestionKey::SquareIndexes(a.Squares))
                    weak = weak || IsWeak(index);
                const double meanSeconds = 6.5 - 3.5 * progress + (weak ? 3.0 : 0.0);
                a.Seconds = std::max(0, int(meanSeconds + uniform(-2, 2.5)));
                const double rightShare = (weak ? 0.55 : 0.82) + 0.13 * progress;
                a.Correct = uniform(0, 1) < rightShare;
                a.Points = a.Correct ? QuestionCycle::PointsForSeconds(a.Seconds) : -QuestionCycle::WrongAnswerPenalty;
                a.When = when;
                answers << a;
                when = when.addSecs(a.Seconds + 2 + int(uniform(0, 4)));
            }
        }
    }
    return answers;
}

} // namespace SampleHistory
