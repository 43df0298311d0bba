// Start-up of the trainer against a bare Qt window program: time from start to
// the shown main window, and peak memory, over alternating runs.
//
// Run: xvfb-run -a bench_startup [runs]   (mox and barewindow lie beside it)
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Run
{
    double Milliseconds = 0;
    long PeakKilobytes = 0;
};

Run Start(const QString &program, const QString &home)
{
    QElapsedTimer timer;
    timer.start();
    const pid_t pid = fork();
    if (pid == 0) {
        // On a display (xvfb-run) the window is really shown; without one, offscreen.
        if (!getenv("DISPLAY"))
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("VARNEL_QUIT_WHEN_SHOWN", "1", 1);
        setenv("HOME", home.toLocal8Bit().constData(), 1);
        const QByteArray path = program.toLocal8Bit();
        execl(path.constData(), path.constData(), static_cast<char *>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    Run run;
    run.Milliseconds = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    run.PeakKilobytes = usage.ru_maxrss;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::fprintf(stderr, "%s ended with status %d\n", qPrintable(program), status);
    return run;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(3, atoi(argv[1])) : 15;
    const QDir bin(QCoreApplication::applicationDirPath());
    const QString trainer = bin.filePath(QStringLiteral("mox"));
    const QString bare = bin.filePath(QStringLiteral("barewindow"));
    QTemporaryDir home;

    std::vector<double> trainerTimes, bareTimes, trainerMemory, bareMemory;
    Start(trainer, home.path()); // warm the file cache for both
    Start(bare, home.path());
    for (int i = 0; i < runs; ++i) {
        const Run t = Start(trainer, home.path());
        const Run b = Start(bare, home.path());
        trainerTimes.push_back(t.Milliseconds);
        bareTimes.push_back(b.Milliseconds);
        trainerMemory.push_back(double(t.PeakKilobytes));
        bareMemory.push_back(double(b.PeakKilobytes));
    }
    const double tt = Median(trainerTimes), bt = Median(bareTimes);
    const double tm = Median(trainerMemory), bm = Median(bareMemory);
    std::printf("start-up to shown window, median of %d runs (%s)\n", runs,
                getenv("DISPLAY") ? "display" : "offscreen");
    std::printf("  trainer      %8.1f ms  %8.0f KiB peak\n", tt, tm);
    std::printf("  bare window  %8.1f ms  %8.0f KiB peak\n", bt, bm);
    std::printf("  ratio        %8.2f x   %8.2f x\n", tt / bt, tm / bm);
    return 0;
}
