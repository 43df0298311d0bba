// The puzzle import on a made-up Lichess file of a million lines (.csv.zst,
// written here): the whole file filtered to 7 pieces without an engine,
// against the floor `zstdcat FILE | wc -l` over the same file, in turns, as
// a ratio; the peak memory; and, with an engine given, the engine check of
// the positions of a smaller file of the same kind, on one thread and on
// every core.
// Run: bench_import [lines] [folder] [engine]

#include "importrun.h"
#include "puzzlefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <thread>

#include <sys/resource.h>

namespace {

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

long PeakKib()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

ImportOptions SevenPieces()
{
    ImportOptions options;
    options.Filter.MaxPieces = 7;
    // A sample reads the whole file; the first ones would stop at the limit.
    options.RandomSample = true;
    options.Limit = 1000;
    return options;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const qint64 lines = arguments.size() > 1 ? arguments[1].toLongLong() : 1000000;
    QTemporaryDir temporary;
    const QString folder = arguments.size() > 2 ? arguments[2] : temporary.path();
    const QString engine = arguments.size() > 3 ? arguments[3] : QString();
    const QString path = QDir(folder).filePath(QStringLiteral("bench_puzzles.csv.zst"));

    QElapsedTimer timer;
    timer.start();
    if (!PuzzleFile::WriteFile(path, lines, PuzzleFile::MakePuzzles(20000, 34))) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    std::printf("file: %lld lines, %.1f MB compressed, written in %.1f s\n", static_cast<long long>(lines),
                double(QFileInfo(path).size()) / 1e6, double(timer.elapsed()) / 1000);

    std::vector<double> floors;
    std::vector<double> imports;
    ImportReport report;
    for (int round = 0; round < 3; ++round) {
        timer.restart();
        QProcess floor;
        // The file's name goes in as an argument of the shell, never into its command.
        floor.start(QStringLiteral("sh"),
                    {QStringLiteral("-c"), QStringLiteral("zstdcat -- \"$1\" | wc -l"), QStringLiteral("sh"), path});
        floor.waitForFinished(-1);
        floors.push_back(double(timer.nsecsElapsed()) / 1e9);
        if (round == 0)
            std::printf("zstdcat | wc -l: %s", floor.readAllStandardOutput().constData());
        timer.restart();
        report = ImportRun(SevenPieces()).RunFile(path);
        imports.push_back(double(timer.nsecsElapsed()) / 1e9);
    }
    const double floor = Median(floors);
    const double import = Median(imports);
    std::printf("import, at most 7 pieces, no engine: %.2f s (median of 3; %lld lines, %lld passed, %lld read "
                "whole)\n",
                import, static_cast<long long>(report.Lines), static_cast<long long>(report.Matched),
                static_cast<long long>(report.Records));
    std::printf("floor, zstdcat | wc -l:              %.2f s\n", floor);
    std::printf("ratio import / floor:                %.1f\n", import / floor);
    std::printf("import lines per second:             %.0f\n", double(report.Lines) / import);
    std::printf("peak memory of this process:         %ld KiB\n", PeakKib());

    if (engine.isEmpty())
        return 0;
    // The engine check of the positions of a small file of the same kind
    // that pass, all of them, on one thread and on every core.
    const QString small = QDir(folder).filePath(QStringLiteral("bench_puzzles_engine.csv.zst"));
    if (!PuzzleFile::WriteFile(small, 3000, PuzzleFile::MakePuzzles(3000, 35)))
        return 1;
    const int cores = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    std::vector<double> times;
    for (int threads : {1, cores}) {
        ImportOptions options = SevenPieces();
        options.EnginePath = engine;
        options.EngineNodes = 20000;
        options.EngineThreads = threads;
        timer.restart();
        const ImportReport checked = ImportRun(options).RunFile(small);
        times.push_back(double(timer.nsecsElapsed()) / 1e9);
        std::printf("engine check on %d thread(s): %.2f s for %lld positions at 20,000 nodes (%lld kept)\n", threads,
                    times.back(), static_cast<long long>(checked.Judged),
                    static_cast<long long>(checked.Questions.size()));
    }
    std::printf("speed-up on %d cores: %.1f\n", cores, times[0] / times[1]);
    return 0;
}
