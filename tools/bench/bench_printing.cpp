// Speed and memory of the printed ranking, printed to PDF.
//
//   bench_printing [folder]
//
// Builds player files of 100 and 1,000 players (every player with the results
// of every registered exercise) in `folder` (default: a new temporary folder),
// then measures, on the offscreen platform:
//   - the layout alone (PrintedRanking::ComputeLayout with the printer's
//     measures) and the whole printout (layout, painting, PDF written), as the
//     median of several runs, with the cost per player; the cost per player
//     should be the same for 100 and for 1,000 players;
//   - peak memory (maximum resident set) of a process that prints the ranking
//     once, for 0, 100 and 1,000 players, so that what the printout adds
//     stands apart from what Qt and the fonts take.

#include "benchtools.h"
#include "inifile.h"
#include "language.h"
#include "playerfile.h"
#include "printedranking.h"
#include "rankingprinter.h"
#include "registry.h"
#include "resultsstore.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace BenchTools;

namespace {

void RegisterExercises()
{
    RegisterBuiltInExercises();
}

QString PlayerFilePath(const QString &folder, int players)
{
    return QDir(folder).filePath(QStringLiteral("players%1.plr").arg(players));
}

void WritePlayerFile(const QString &folder, int players)
{
    QList<QByteArray> ids;
    for (int e = 0; e < ExerciseCount(); ++e)
        ids << ExerciseAt(e)->GetName().toLatin1();
    const QString path = PlayerFilePath(folder, players);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(SyntheticPlayerFile(players, ids)) < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

// A4, PDF, 1200 dpi: what the print dialog gives when the user prints to a file.
void SetUpPdf(QPrinter &printer, const QString &path)
{
    printer.setDocName(QStringLiteral("Varnel"));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
}

bool PrintOnce(const QString &folder, int players, const Language &language)
{
    const IniFile file(PlayerFilePath(folder, players));
    const QStringList list = PlayerFile::Players(file);
    QPrinter printer(QPrinter::HighResolution);
    SetUpPdf(printer, QDir(folder).filePath(QStringLiteral("ranking%1.pdf").arg(players)));
    return RankingPrinter::PrintRanking(printer, file, list, language);
}

struct Timing
{
    double LayoutMs;
    double PrintMs;
    int Pages;
    qint64 PdfBytes;
};

Timing Measure(const QString &folder, int players, int runs, const Language &language)
{
    const IniFile file(PlayerFilePath(folder, players));
    const QStringList list = PlayerFile::Players(file);
    const QString pdf = QDir(folder).filePath(QStringLiteral("ranking%1.pdf").arg(players));
    std::vector<double> layouts;
    std::vector<double> prints;
    int pages = 0;
    QElapsedTimer timer;
    for (int run = 0; run < runs; ++run) {
        QPrinter printer(QPrinter::HighResolution);
        SetUpPdf(printer, pdf);
        timer.start();
        const RankingPrinter::DeviceTextMeasure measure(&printer);
        const PrintedRanking::Layout layout = PrintedRanking::ComputeLayout(file, list, language, QDate::currentDate(),
                                                                            measure, printer.height(), printer.width());
        layouts.push_back(Ms(timer));
        pages = layout.PageCount;

        QPrinter again(QPrinter::HighResolution);
        SetUpPdf(again, pdf);
        timer.restart();
        if (!RankingPrinter::PrintRanking(again, file, list, language)) {
            std::fprintf(stderr, "printing %d players failed\n", players);
            std::exit(1);
        }
        prints.push_back(Ms(timer));
    }
    return {Median(layouts), Median(prints), pages, QFile(pdf).size()};
}

// Runs this program once more to print `players` players and returns its peak
// resident set in KiB.
long PeakOfOnePrint(const char *self, const QString &folder, int players)
{
    const pid_t pid = fork();
    if (pid == 0) {
        const QByteArray count = QByteArray::number(players);
        const QByteArray where = folder.toLocal8Bit();
        execl(self, self, "--once", count.constData(), where.constData(), static_cast<char *>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::fprintf(stderr, "printing %d players in a process of its own ended with status %d\n", players, status);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 4 && qstrcmp(argv[1], "--once") == 0) {
        QApplication app(argc, argv);
        RegisterExercises();
        const Language language;
        return PrintOnce(QString::fromLocal8Bit(argv[3]), atoi(argv[2]), language) ? 0 : 1;
    }

    QApplication app(argc, argv);
    RegisterExercises();
    std::unique_ptr<QTemporaryDir> temporary;
    QString folder;
    if (argc > 1) {
        folder = QString::fromLocal8Bit(argv[1]);
    } else {
        temporary = std::make_unique<QTemporaryDir>();
        folder = temporary->path();
    }
    const int sizes[] = {0, 100, 1000};
    for (int players : sizes)
        WritePlayerFile(folder, players);
    std::printf("%d registered exercises; A4 PDF at 1200 dpi\n", ExerciseCount());

    const Language language;
    Measure(folder, 100, 1, language); // fonts and the PDF engine warmed up
    for (int players : {100, 1000}) {
        const Timing t = Measure(folder, players, players < 1000 ? 9 : 5, language);
        std::printf("%5d players, %4d pages, %8.1f KiB PDF: layout %7.1f ms (%6.1f us/player), "
                    "whole printout %7.1f ms (%6.1f us/player)\n",
                    players, t.Pages, static_cast<double>(t.PdfBytes) / 1024.0, t.LayoutMs,
                    t.LayoutMs * 1000.0 / players, t.PrintMs, t.PrintMs * 1000.0 / players);
    }

    const char *self = "/proc/self/exe";
    long base = 0;
    for (int players : sizes) {
        const long peak = PeakOfOnePrint(self, folder, players);
        if (players == 0)
            base = peak;
        std::printf("peak memory printing %5d players once: %7ld KiB (%+ld KiB over none)\n", players, peak,
                    peak - base);
    }
    return 0;
}
