// Speed of the offline ranking and of SaveResults on large player files.
//
//   bench_ranking [folder]
//
// Builds player files (every player with a password, the result keys of every
// registered exercise, CScnt and CS) in `folder` (default: a new temporary
// folder), then measures
//   - the ranking of 1,000 and of 10,000 players: the first one after opening
//     the file (parse included) and repeated ones, as time per player; the cost
//     per player should not grow with the number of players;
//   - SaveResults (one answer of one player) on files of 10, 1,000 and 10,000
//     players, against a plain atomic write (QSaveFile write + commit) of the
//     1,000-player file's bytes, taken in turns with the 1,000-player saves so
//     that disk and machine load hit both alike.

#include "benchtools.h"
#include "inifile.h"
#include "playerfile.h"
#include "ranking.h"
#include "registry.h"
#include "resultsstore.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace BenchTools;

namespace {

QByteArray PlayerFileBytes(int players)
{
    QList<QByteArray> ids;
    for (int e = 0; e < ExerciseCount(); ++e)
        ids << ExerciseAt(e)->GetName().toLatin1();
    return SyntheticPlayerFile(players, ids);
}

QString WriteFile(const QString &folder, int players)
{
    QString path = QDir(folder).filePath(QStringLiteral("players%1.plr").arg(players));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(PlayerFileBytes(players)) < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    return path;
}

void BenchRanking(const QString &folder, int players)
{
    const QString path = WriteFile(folder, players);
    QElapsedTimer timer;
    timer.start();
    IniFile file(path);
    const QStringList list = PlayerFile::Players(file);
    Ranking::Table table = Ranking::ComputeRanking(file, list, 0);
    const double first = Ms(timer);

    std::vector<double> again;
    for (int run = 0; run < 5; ++run) {
        timer.restart();
        table = Ranking::ComputeRanking(file, list, run);
        again.push_back(Ms(timer));
    }
    const double repeated = Median(again);
    std::printf("ranking, %6d players: first %8.1f ms (%5.2f us/player), repeated %8.1f ms (%5.2f us/player)\n",
                players, first, first * 1000.0 / players, repeated, repeated * 1000.0 / players);
    if (table.Scores.size() != players)
        std::printf("  unexpected: %lld rows\n", static_cast<long long>(table.Scores.size()));
}

void BenchSave(const QString &folder, int players, int rounds, const QByteArray *plainBytes)
{
    const QString path = WriteFile(folder, players);
    IniFile file(path);
    const QString player = PlayerName(players / 2);
    TExercise *exercise = ExerciseAt(0);
    const LoadedResults loaded = ResultsStore::LoadResults(file, player, exercise);
    int count = loaded.AnswerCount;
    int points = loaded.PointTotal;

    std::vector<double> saves;
    std::vector<double> plain;
    const QString plainPath = QDir(folder).filePath(QStringLiteral("plain.plr"));
    QElapsedTimer timer;
    for (int round = 0; round < rounds; ++round) {
        count = ResultsStore::AddAnswer(count);
        points = ResultsStore::AddPoints(points, 10);
        timer.start();
        ResultsStore::SaveResults(file, player, exercise, {count, points});
        saves.push_back(Ms(timer));
        if (plainBytes) {
            timer.restart();
            if (!PlainAtomicWrite(plainPath, *plainBytes)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(plainPath));
                std::exit(1);
            }
            plain.push_back(Ms(timer));
        }
    }
    std::printf("SaveResults, %6d players (%7.2f MB): median %7.2f ms over %d saves\n", players,
                static_cast<double>(QFile(path).size()) / 1e6, Median(saves), rounds);
    if (plainBytes)
        std::printf("QSaveFile write + commit of the same %d-player bytes: median %7.2f ms\n", players, Median(plain));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    RegisterBuiltInExercises();
    const TExercise *last = ExerciseAt(ExerciseCount() - 1);
    std::printf("%d registered exercises, the last \"%s\" with factor %g\n", ExerciseCount(),
                qPrintable(last->GetName()), last->GetFactor());

    std::unique_ptr<QTemporaryDir> temporary;
    QString folder;
    if (argc > 1) {
        folder = QString::fromLocal8Bit(argv[1]);
    } else {
        temporary = std::make_unique<QTemporaryDir>();
        folder = temporary->path();
    }

    BenchRanking(folder, 1000);
    BenchRanking(folder, 10000);

    const QByteArray bytes1000 = PlayerFileBytes(1000);
    BenchSave(folder, 10, 30, nullptr);
    BenchSave(folder, 1000, 30, &bytes1000);
    BenchSave(folder, 10000, 10, nullptr);
    return 0;
}
