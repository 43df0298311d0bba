// The answer history's cost to the trainer.
//
//   bench_history [answers] [pause ms] [history sizes ...]
//
// 1. Answer -> verdict with the history on against the same with it off. Two
//    trainer windows run offscreen side by side, each in a folder of its own
//    with a player file of one player (no password) logged in on exercise 1:
//    one records into mox.history, the other finds a folder where mox.history
//    would be, so its history is off (after one warning, which is swallowed).
//    In turns (which goes first alternating), each answers `answers` (default 60) questions with the White
//    button; each answer is timed from the click to the shown verdict page
//    (EvaluateAnswer: check, diagram, player file saved, history recorded,
//    page shown), after the pending paint events and a pause of `pause ms`
//    (default 200). Prints the medians and their ratio. 0 answers skips this
//    and the next part.
// 2. HistoryStore::Record alone on the same disk, paced alike.
// 3. The progress page on a history of each `history size` (default
//    100,000) answers in exercise 1: from the menu item to the page shown
//    with its charts and board painted, five times; prints the median, the
//    part spent in HistoryStore::Figures, and the floor: the sqlite3 shell
//    running the same statements on the same file (the run times it reports),
//    with the ratio of the two.

#include "benchtools.h"
#include "generatedexercises.h"
#include "historystore.h"
#include "installsettings.h"
#include "mainwindow.h"
#include "progresspage.h"
#include "registry.h"
#include "samplehistory.h"
#include "trainerhistory.h"
#include "trainerprobe.h"
#include "trainersession.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace BenchTools;

namespace {

[[noreturn]] void Fail(const char *what)
{
    std::fprintf(stderr, "%s\n", what);
    std::exit(1);
}

// A trainer in a folder of its own, Anna logged in on exercise 1.
struct Trainer
{
    QTemporaryDir Folder;
    std::unique_ptr<TForm1> Window;

    explicit Trainer(bool history)
    {
        const QDir dir(Folder.path());
        QFile players(dir.filePath(QStringLiteral("mox.plr")));
        if (!players.open(QIODevice::WriteOnly))
            Fail("cannot write the player file");
        players.write("[Player]\r\nAnna=1\r\n");
        players.close();
        if (!history)
            dir.mkdir(HistoryStore::FileName());
        const QDir bin(QCoreApplication::applicationDirPath());
        for (const QString &name : bin.entryList({QStringLiteral("mox.lng.*")}, QDir::Files))
            QFile::copy(bin.filePath(name), dir.filePath(name));
        Window = std::make_unique<TForm1>(dir.filePath(QStringLiteral("mox")));
        Window->findChild<TrainerHistory *>()->Warn = [](const QString &) {};
        Window->show();
        if (!QTest::qWaitForWindowExposed(Window.get()))
            Fail("the window does not show");
        TrainerProbe probe(*Window);
        probe.CB_Player()->setCurrentIndex(probe.CB_Player()->findText(QStringLiteral("Anna")));
        probe.B_Continue2Click();
        probe.ExerciseItemClick(0);
        if (probe.Session().Player() != QLatin1String("Anna"))
            Fail("cannot log in");
    }

    double Answer(int pauseMs)
    {
        TrainerProbe probe(*Window);
        QCoreApplication::processEvents();
        QThread::msleep(static_cast<unsigned long>(pauseMs));
        QElapsedTimer timer;
        timer.start();
        probe.Answer(QStringLiteral("W"));
        const double ms = Ms(timer);
        QCoreApplication::processEvents();
        probe.B_Continue1Click();
        return ms;
    }
};

// The time the sqlite3 shell takes to run HistoryStore::Figures' statements
// on the file (the sum of the run times it reports for them): the floor of
// what the page can take to read its figures.
double ShellMs(const QString &path, const QString &exercise)
{
    QString script
        = QStringLiteral(".parameter set :player 'Anna'\n.parameter set :exercise '%1'\n.timer on\n").arg(exercise);
    for (const QString &statement : HistoryStore::FigureStatements(true))
        script += statement + QStringLiteral(";\n");
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), {QStringLiteral("-readonly"), path});
    if (!shell.waitForStarted())
        Fail("the sqlite3 shell does not start (apt-get install sqlite3)");
    shell.write(script.toUtf8());
    shell.closeWriteChannel();
    if (!shell.waitForFinished(60000) || shell.exitCode() != 0)
        Fail("the sqlite3 shell failed");
    double seconds = 0;
    int timed = 0;
    for (const QByteArray &line : shell.readAllStandardOutput().split('\n')) {
        if (line.startsWith("Run Time: real ")) {
            seconds += line.mid(15).split(' ').front().toDouble();
            ++timed;
        }
    }
    if (timed != HistoryStore::FigureStatements(true).size())
        Fail("the sqlite3 shell did not time every statement");
    return seconds * 1000;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    PrepareApplication();
    RegisterBuiltInExercises();
    const int answers = argc > 1 ? std::atoi(argv[1]) : 60;
    const int pauseMs = argc > 2 ? std::atoi(argv[2]) : 200;
    std::vector<int> historySizes;
    for (int i = 3; i < argc; ++i)
        historySizes.push_back(std::atoi(argv[i]));
    if (historySizes.empty())
        historySizes.push_back(100000);

    QTemporaryDir settingsFolder;
    const QString settings = QDir(settingsFolder.path()).filePath(QStringLiteral("varnel.ini"));
    QFile file(settings);
    if (!file.open(QIODevice::WriteOnly))
        Fail("cannot write the settings file");
    file.write("[Folders]\r\nDataFolder=\r\n");
    file.close();
    InstallSettings::SetFilePath(settings);

    // 1. Answer -> verdict, history on and off, in turns (none with 0 answers).
    if (answers > 0) {
        Trainer on(true);
        Trainer off(false);
        std::vector<double> withHistory, without;
        // Which of the two goes first alternates, so that neither gains from its place.
        for (int i = 0; i < answers; ++i) {
            if (i % 2 == 0) {
                withHistory.push_back(on.Answer(pauseMs));
                without.push_back(off.Answer(pauseMs));
            } else {
                without.push_back(off.Answer(pauseMs));
                withHistory.push_back(on.Answer(pauseMs));
            }
        }
        HistoryStore check;
        check.Open(QDir(on.Folder.path()).filePath(HistoryStore::FileName()));
        if (check.Answers(QStringLiteral("Anna")).size() != answers)
            Fail("the history did not record every answer");
        std::printf("answer -> verdict, %d answers each, pause %d ms\n", answers, pauseMs);
        std::printf("  history on:  median %.3f ms\n", Median(withHistory));
        std::printf("  history off: median %.3f ms\n", Median(without));
        std::printf("  ratio on/off: %.3f\n", Median(withHistory) / Median(without));
    }

    // 2. Record alone.
    if (answers > 0) {
        QTemporaryDir folder;
        HistoryStore store;
        if (!store.Open(QDir(folder.path()).filePath(HistoryStore::FileName())))
            Fail("cannot open a history");
        TExercise1 exercise;
        const QList<AnswerRecord> sample
            = SampleHistory::Make(exercise, QStringLiteral("Anna"), answers, QDate(2026, 11, 1));
        std::vector<double> times;
        for (int i = 0; i < answers; ++i) {
            QThread::msleep(static_cast<unsigned long>(pauseMs));
            QElapsedTimer timer;
            timer.start();
            store.Record(sample[i]);
            times.push_back(Ms(timer));
        }
        std::printf("HistoryStore::Record alone: median %.3f ms\n", Median(times));
    }

    // 3. The progress page on large histories, against the sqlite3 shell.
    for (const int historySize : historySizes) {
        QTemporaryDir folder;
        const QString path = QDir(folder.path()).filePath(HistoryStore::FileName());
        TExercise1 exercise;
        QElapsedTimer timer;
        timer.start();
        const QList<AnswerRecord> sample
            = SampleHistory::Make(exercise, QStringLiteral("Anna"), historySize, QDate(2020, 1, 1));
        HistoryStore store;
        if (!store.Open(path) || !store.RecordAll(sample))
            Fail("cannot fill the history");
        std::printf("progress page, %lld answers in exercise 1 (made and stored in %.0f ms)\n",
                    qlonglong(sample.size()), Ms(timer));
        Language english;
        english.Open(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("mox.lng.en")));
        std::vector<double> shown, figures, shell;
        for (int run = 0; run < 5; ++run) {
            timer.restart();
            store.Figures(QStringLiteral("Anna"), exercise.GetName(), true);
            figures.push_back(Ms(timer));

            timer.restart();
            ProgressPage page(&store, english, QStringLiteral("Anna"), {{exercise.GetName(), exercise.GetName()}},
                              exercise.GetName());
            page.show();
            if (!QTest::qWaitForWindowExposed(&page))
                Fail("the page does not show");
            page.repaint();
            QCoreApplication::processEvents();
            shown.push_back(Ms(timer));

            shell.push_back(ShellMs(path, exercise.GetName()));
        }
        std::printf("  menu item -> page shown with charts: median %.1f ms\n", Median(shown));
        std::printf("  of which HistoryStore::Figures: %.1f ms\n", Median(figures));
        std::printf("  sqlite3 shell, the same statements: median %.1f ms\n", Median(shell));
        // The shell times to the millisecond.
        if (Median(shell) > 0)
            std::printf("  ratio Figures/shell: %.2f, page/shell: %.2f\n", Median(figures) / Median(shell),
                        Median(shown) / Median(shell));
        else
            std::printf("  ratio: none (the shell took under a millisecond)\n");
    }
    return 0;
}
