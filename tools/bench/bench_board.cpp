// DrawBoard of a full position, and NewQuestion of every registered exercise.
//
// Run: bench_board
#include "clock.h"
#include "diagram.h"
#include "registry.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const PieceImages &pieces = PieceImages::Standard();
    const QString full
        = QStringLiteral("sTa8,sSb8,sLc8,sDd8,sKe8,sLf8,sSg8,sTh8,sBa7,sBb7,sBc7,sBd7,sBe7,sBf7,sBg7,sBh7,"
                         "wBa2,wBb2,wBc2,wBd2,wBe2,wBf2,wBg2,wBh2,wTa1,wSb1,wLc1,wDd1,wKe1,wLf1,wSg1,wTh1");
    QImage image(Diagram::Extent, Diagram::Extent, QImage::Format_ARGB32_Premultiplied);
    const int draws = 2000;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < draws; ++i) {
        QPainter painter(&image);
        DrawBoard(painter, pieces, QPoint(0, 0), full);
    }
    std::printf("DrawBoard, 32 pieces: %.1f us per diagram\n", static_cast<double>(timer.nsecsElapsed()) / 1e3 / draws);

    RegisterBuiltInExercises();
    Clock::SeedRandom(7);
    for (int e = 0; e < ExerciseCount(); ++e) {
        TExercise *exercise = ExerciseAt(e);
        const int questions = 100000;
        TMOXQuestion question;
        timer.restart();
        for (int i = 0; i < questions; ++i)
            exercise->NewQuestion(question);
        std::printf("NewQuestion %-12s %.2f us per question\n", qPrintable(exercise->GetName()),
                    static_cast<double>(timer.nsecsElapsed()) / 1e3 / questions);
    }
    // The slowest case: three squares forced onto one diagonal. The bias is drawn
    // inside NewQuestion, so time every call and sort by outcome: nearly all
    // questions that say "Yes" are forced ones.
    TExercise *three = ExerciseAt(3);
    qint64 yesNanoseconds = 0, noNanoseconds = 0;
    int yes = 0, no = 0;
    for (int i = 0; i < 100000; ++i) {
        TMOXQuestion question;
        timer.restart();
        three->NewQuestion(question);
        const qint64 spent = timer.nsecsElapsed();
        if (question.Answer == QLatin1String("Yes")) {
            yesNanoseconds += spent;
            ++yes;
        } else {
            noNanoseconds += spent;
            ++no;
        }
    }
    std::printf("Exercise#4 forced (Yes, %d): %.2f us per question; free (No, %d): %.2f us\n", yes,
                static_cast<double>(yesNanoseconds) / 1e3 / yes, no, static_cast<double>(noNanoseconds) / 1e3 / no);
    return 0;
}
