// Renders the progress page with a few weeks of made-up answers to PNG files,
// one set per language: the whole page for exercise 1 (with the board of weak
// squares) by session and by day, for exercise 5 by session, and for a
// player after his first session, by session and by day.
//
//   historyshots FOLDER [language codes...]   (default: en de)

#include "generatedexercises.h"
#include "historystore.h"
#include "language.h"
#include "mainwindow.h"
#include "progresspage.h"
#include "registry.h"
#include "samplehistory.h"
#include "trainerhistory.h"

#include <QApplication>
#include <QDir>
#include <QTest>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    PrepareApplication();
    if (argc < 2) {
        std::fputs("usage: historyshots FOLDER [language codes...]\n", stderr);
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(output);
    QStringList codes;
    for (int i = 2; i < argc; ++i)
        codes << QString::fromLatin1(argv[i]);
    if (codes.isEmpty())
        codes = {QStringLiteral("en"), QStringLiteral("de")};

    const QString path = QDir(output).filePath(QStringLiteral("sample.history"));
    QFile::remove(path);
    HistoryStore store;
    if (!store.Open(path))
        return 1;
    // About four weeks up to 16 December 2026.
    TExercise1 colour;
    TExercise5 knight;
    store.RecordAll(SampleHistory::Make(colour, QStringLiteral("Anna"), 1500, QDate(2026, 11, 18), 7));
    store.RecordAll(SampleHistory::Make(knight, QStringLiteral("Anna"), 900, QDate(2026, 11, 25), 8));
    // Ben: one session of 15 answers.
    store.RecordAll(SampleHistory::Make(colour, QStringLiteral("Ben"), 15, QDate(2026, 12, 16), 9));
    RegisterBuiltInExercises();
    const QDir bin(QCoreApplication::applicationDirPath());
    for (const QString &code : codes) {
        Language language;
        language.Open(bin.filePath(QStringLiteral("../bin/mox.lng.") + code));
        for (const auto &[player, exercise, byDay, name] :
             {std::tuple{"Anna", colour.GetName(), false, "exercise1-sessions"},
              std::tuple{"Anna", colour.GetName(), true, "exercise1-days"},
              std::tuple{"Anna", knight.GetName(), false, "exercise5-sessions"},
              std::tuple{"Ben", colour.GetName(), false, "one-session"},
              std::tuple{"Ben", colour.GetName(), true, "one-session-days"}}) {
            const QString who = QLatin1String(player);
            ProgressPage page(&store, language, who, TrainerHistory::Choices(store.Exercises(who), &language),
                              exercise);
            page.ShowByDay(byDay);
            page.show();
            if (!QTest::qWaitForWindowExposed(&page))
                return 1;
            QTest::qWait(100);
            const QString file
                = QDir(output).filePath(QStringLiteral("progress-%1-%2.png").arg(code, QLatin1String(name)));
            page.grab().save(file);
            std::printf("%s\n", qPrintable(file));
        }
    }
    store.Close();
    QFile::remove(path);
    return 0;
}
