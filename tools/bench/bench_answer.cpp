// The trainer's answer path as a user drives it: from an answer to its shown
// verdict, on player files of 10, 1,000 and 10,000 players (or the sizes given).
//
//   bench_answer [answers] [pause ms] [players ...]
//
// For each size, builds the player file the trainer would have written (every
// player with a password and the results of every registered exercise under a
// valid checksum; the measured player has no password) as mox.plr beside a
// program path in a new temporary folder, with a settings file whose
// DataFolder is empty and the language files found beside this program. Opens
// the main window offscreen on that path, logs the player in, chooses exercise
// 1, then times `answers` (default 30) clicks of the White button: the answer
// (EvaluateAnswer) checks it, draws the diagram, saves the results to the
// player file in one atomic replace, shows the verdict page and refreshes the
// status bar. Between answers, untimed: the pending paint events, a pause of
// `pause ms` (default 200; no player answers faster) and Continue for the next
// question.
//
// In turns with the answers, a plain atomic write (QSaveFile write + commit) of
// the 1,000-player file's bytes is timed after the same pause, so that disk and
// machine load hit both alike. Afterwards ResultsStore::SaveResults alone is
// timed on the same file, paced alike, and the answer with nobody logged in
// (after "switch Player", so that it saves nothing), which split the answer
// into its save and the rest. The answer is also set against its true floor,
// one durable replace of the bytes it wrote (write, fsync, rename, folder
// fsync), timed after the same pause. Before the answers: the login of the
// measured player (with the ranking it fills; the median of the first logins
// of nine windows opened in turn, each after the pause) and the change of the
// selected row on the ranking page.

#include "benchtools.h"
#include "inifile.h"
#include "installsettings.h"
#include "mainwindow.h"
#include "registry.h"
#include "resultsstore.h"
#include "trainerprobe.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QTableView>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace BenchTools;

namespace {

// The player file as the trainer leaves it: players added with a password,
// each logged in once (which writes every exercise's keys, CScnt and CS) and
// then answering. The player at position `passwordless` has no password.
QByteArray PlayerFileBytes(int players, int passwordless)
{
    const int count = ExerciseCount();
    QByteArray text = PlayerListBytes(players);
    for (int i = 0; i < players; ++i) {
        text += "[" + PlayerName(i).toLatin1() + "]\r\n";
        if (i != passwordless)
            text += "Password=" + SampleDigest() + "\r\n";
        QString checksumText;
        for (int e = 0; e < count; ++e) {
            // The exercise loaded from a file keeps zeros here: its results
            // would need a checksum of their own.
            const bool loaded = ResultsStore::IsLoadedExerciseSlot(e);
            const int c = loaded ? 0 : SampleCount(i, e);
            const int p = loaded ? 0 : SamplePoints(i, e);
            const QByteArray id = ExerciseAt(e)->GetName().toLatin1();
            text += id + "_c=" + QByteArray::number(c) + "\r\n";
            text += id + "_p=" + QByteArray::number(p) + "\r\n";
            checksumText += QStringLiteral(".%1,%2").arg(c).arg(p);
        }
        text += "CScnt=" + QByteArray::number(count) + "\r\n";
        text += "CS=" + ResultsStore::Checksum(checksumText).toLatin1() + "\r\n";
    }
    return text;
}

bool WriteWhole(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

[[noreturn]] void Fail(const char *what, const QString &path)
{
    std::fprintf(stderr, "%s: %s\n", what, qPrintable(path));
    std::exit(1);
}

// Windows whose first login is timed, for the median.
constexpr int LoginRounds = 9;

struct Figures
{
    double Answer = 0;
    double Plain = 0;
    double Save = 0;
    double Unsaved = 0;
    double Paint = 0;
    double Floor = 0;
    double Login = 0;
    double RowChange = 0;
    int Correct = 0;
};

void BenchSize(int players, int answers, int pauseMs, const QByteArray &plainBytes)
{
    QTemporaryDir folder;
    if (!folder.isValid())
        Fail("cannot make a temporary folder", folder.path());
    const QDir dir(folder.path());
    const QString programPath = dir.filePath(QStringLiteral("mox"));
    const QDir bin(QCoreApplication::applicationDirPath());
    for (const QString &name : bin.entryList({QStringLiteral("mox.lng.*")}, QDir::Files))
        QFile::copy(bin.filePath(name), dir.filePath(name));
    const QString settings = dir.filePath(QStringLiteral("varnel.ini"));
    if (!WriteWhole(settings, "[Folders]\r\nDataFolder=\r\n"))
        Fail("cannot write", settings);
    InstallSettings::SetFilePath(settings);
    const int measured = players / 2;
    const QString playerPath = dir.filePath(QStringLiteral("mox.plr"));
    if (!WriteWhole(playerPath, PlayerFileBytes(players, measured)))
        Fail("cannot write", playerPath);
    const QString plainPath = dir.filePath(QStringLiteral("plain.plr"));

    // The first login of a window, each time in a new window on the same
    // file: one login alone is too short to time steadily. The last window
    // stays for the rest.
    std::unique_ptr<TForm1> shown;
    std::vector<double> loginTimes;
    QElapsedTimer timer;
    for (int round = 0; round < LoginRounds; ++round) {
        shown.reset();
        shown = std::make_unique<TForm1>(programPath);
        TrainerProbe opened(*shown);
        shown->show();
        QCoreApplication::processEvents();
        if (opened.Session().PlayerFile().FileName() != playerPath)
            Fail("the trainer chose another player file", opened.Session().PlayerFile().FileName());
        opened.CB_Player()->setCurrentIndex(measured);
        QThread::msleep(static_cast<unsigned long>(pauseMs));
        timer.start();
        opened.B_Continue2Click();
        loginTimes.push_back(Ms(timer));
        if (opened.Session().Player() != PlayerName(measured))
            Fail("login failed", PlayerName(measured));
        QCoreApplication::processEvents();
    }
    TForm1 &window = *shown;
    TrainerProbe probe(window);

    // The ranking page (shown by the login): another row selected, by row
    // number as a click or an arrow key selects it, paints included.
    std::vector<double> rowTimes;
    for (int round = 0; round < 15; ++round) {
        const int row = (round * 7919) % players;
        timer.restart();
        probe.stats_player()->setCurrentIndex(probe.stats_player()->model()->index(row, 0));
        QCoreApplication::processEvents();
        rowTimes.push_back(Ms(timer));
    }
    probe.ExerciseItemClick(0);
    QCoreApplication::processEvents();

    Figures figures;
    figures.Login = Median(loginTimes);
    figures.RowChange = Median(rowTimes);
    std::vector<double> answerTimes, plainTimes, paintTimes, floorTimes;
    const QString floorPath = dir.filePath(QStringLiteral("floor.plr"));
    for (int round = 0; round < answers; ++round) {
        QThread::msleep(static_cast<unsigned long>(pauseMs));
        timer.start();
        probe.Answer(QStringLiteral("W"));
        answerTimes.push_back(Ms(timer));
        figures.Correct += probe.VisiblePage() == QLatin1String("Corr");
        // What the verdict still waits for before the user sees all of it:
        // the paints that the status bar's new texts asked for.
        timer.restart();
        QCoreApplication::processEvents();
        paintTimes.push_back(Ms(timer));

        // The plain write gets the same pause: the first disk flush after an
        // idle moment costs more than one right after another.
        QThread::msleep(static_cast<unsigned long>(pauseMs));
        timer.restart();
        if (!PlainAtomicWrite(plainPath, plainBytes))
            Fail("cannot write", plainPath);
        plainTimes.push_back(Ms(timer));

        // The floor of the answer's save: one durable replace of the bytes it wrote.
        QFile written(playerPath);
        const QByteArray bytes = written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray();
        QThread::msleep(static_cast<unsigned long>(pauseMs));
        timer.restart();
        if (!DurableReplace(floorPath, bytes))
            Fail("cannot write", floorPath);
        floorTimes.push_back(Ms(timer));
        probe.B_Continue1Click();
    }

    // The save alone, on the same file, paced alike. The counts go up from the
    // window's own, so that every save changes the file.
    std::vector<double> saveTimes;
    int count = probe.Session().AnswerCount();
    int points = probe.Session().PointTotal();
    for (int round = 0; round < answers; ++round) {
        QThread::msleep(static_cast<unsigned long>(pauseMs));
        count = ResultsStore::AddAnswer(count);
        points = ResultsStore::AddPoints(points, 10);
        timer.start();
        ResultsStore::SaveResults(probe.Session().PlayerFile(), probe.Session().Player(), probe.Session().Exercise(),
                                  {count, points});
        saveTimes.push_back(Ms(timer));
    }

    // The answer without its save: with nobody logged in, SaveResults writes
    // nothing, and what is left is the check, the diagram, the page and the
    // status bar.
    std::vector<double> unsavedTimes;
    probe.M_switchPlayerClick();
    for (int round = 0; round < answers; ++round) {
        probe.B_Continue1Click();
        QCoreApplication::processEvents();
        QThread::msleep(static_cast<unsigned long>(pauseMs));
        timer.start();
        probe.Answer(QStringLiteral("W"));
        unsavedTimes.push_back(Ms(timer));
        QCoreApplication::processEvents();
    }

    figures.Answer = Median(answerTimes);
    figures.Unsaved = Median(unsavedTimes);
    figures.Plain = Median(plainTimes);
    figures.Save = Median(saveTimes);
    figures.Paint = Median(paintTimes);
    figures.Floor = Median(floorTimes);
    std::printf("%6d players, %.2f MB, %d of %d answers right (medians):\n"
                "  answer-to-verdict (EvaluateAnswer)            %7.2f ms\n"
                "  plain atomic write of the 1,000-player bytes  %7.2f ms   ratio %.2f\n"
                "  SaveResults alone                             %7.2f ms   ratio %.2f\n"
                "  EvaluateAnswer with nothing to save           %7.2f ms\n"
                "  pending paints after the verdict              %7.2f ms\n"
                "  floor: durable replace of the same bytes      %7.2f ms   answer / floor %.2f\n"
                "  login (first ranking included, %d windows)    %7.2f ms\n"
                "  ranking: another row selected                 %7.2f ms\n",
                players, static_cast<double>(QFile(playerPath).size()) / 1e6, figures.Correct, answers, figures.Answer,
                figures.Plain, figures.Answer / figures.Plain, figures.Save, figures.Save / figures.Plain,
                figures.Unsaved, figures.Paint, figures.Floor, figures.Answer / figures.Floor, LoginRounds,
                figures.Login, figures.RowChange);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    PrepareApplication();
    const int answers = argc > 1 ? std::max(3, std::atoi(argv[1])) : 30;
    const int pauseMs = argc > 2 ? std::max(0, std::atoi(argv[2])) : 200;
    RegisterBuiltInExercises();
    std::printf("%d registered exercises; %d answers per size, %d ms apart\n", ExerciseCount(), answers, pauseMs);

    std::vector<int> sizes;
    for (int i = 3; i < argc; ++i)
        sizes.push_back(std::max(1, std::atoi(argv[i])));
    if (sizes.empty())
        sizes = {10, 1000, 10000};
    const QByteArray plainBytes = PlayerFileBytes(1000, 500);
    for (const int players : sizes)
        BenchSize(players, answers, pauseMs, plainBytes);
    return 0;
}
