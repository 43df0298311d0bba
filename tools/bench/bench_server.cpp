// varnel-server with many players: submissions per second and the ranking
// page's time, each against the same server sending a static page of the
// same size (--files), over keep-alive connections from two client threads.
//
// Run: bench_server [players] [database]
//   database: "sqlite" (default: a new file in a temporary folder),
//   "postgresql" (a cluster the benchmark makes and starts itself, as nobody
//   when run as root), an SQLite file, or postgresql://user@host:port/database
//   of an empty database.

#include "postgrescluster.h"
#include "serverprocess.h"
#include "submission.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <thread>

namespace {

// Sends paths(i) for i in [0, count) from two threads; returns requests per
// second, or -1 when any answer was not 200.
double Throughput(const ServerProcess &server, int count, const std::function<std::string(int)> &path)
{
    std::atomic<bool> allGood = true;
    const auto send = [&](int from, int to) {
        const auto client = server.Client();
        for (int i = from; i < to; ++i) {
            const httplib::Result result = client->Get(path(i));
            if (!result || result->status != 200)
                allGood = false;
        }
    };
    QElapsedTimer timer;
    timer.start();
    std::thread other(send, count / 2, count);
    send(0, count / 2);
    other.join();
    const double seconds = timer.nsecsElapsed() / 1e9;
    return allGood ? count / seconds : -1;
}

// Median time of one GET of path, in milliseconds, over runs.
double MedianMs(const ServerProcess &server, const std::string &path, int runs, std::string *body = nullptr)
{
    const auto client = server.Client();
    QList<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        const httplib::Result result = client->Get(path);
        times << timer.nsecsElapsed() / 1e6;
        if (!result || result->status != 200)
            return -1;
        if (body)
            *body = result->body;
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void WriteFile(const QString &path, const std::string &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int players = argc > 1 ? std::max(100, std::atoi(argv[1])) : 100000;
    const QString where = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("sqlite");
    QTemporaryDir folder;
    QString database = where;
    QTemporaryDir clusterFolder;
    PostgresCluster cluster;
    if (where == QStringLiteral("sqlite")) {
        database = folder.filePath(QStringLiteral("bench.sqlite"));
    } else if (where == QStringLiteral("postgresql")) {
        QString output;
        if (!PostgresCluster::Installed() || !cluster.Start(clusterFolder.path(), &output)) {
            std::fprintf(stderr, "Cannot start PostgreSQL: %s\n", qPrintable(output));
            return 1;
        }
        database = cluster.Address();
    }
    const QString files = folder.filePath(QStringLiteral("files"));
    QDir().mkpath(files);
    const QString settings = folder.filePath(QStringLiteral("server.ini"));
    WriteFile(settings, "[Limits]\nSubmissionsPerMinute=0\n");
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/varnel-server");
    ServerProcess server(program,
                         {QStringLiteral("--database"), database, QStringLiteral("--settings"), settings,
                          QStringLiteral("--files"), files});
    if (!server.Port()) {
        std::fprintf(stderr, "%s\n", qPrintable(server.Output()));
        return 1;
    }
    std::printf("database: %s, players: %d\n",
                qPrintable(database.startsWith(u'/') ? QStringLiteral("SQLite") : database), players);

    // Every player submits once, with a spread of scores, in ten steps.
    const Submission::Key key = Submission::BuiltInKey();
    const auto submission = [&](int player, int round) {
        return (QStringLiteral("/submit.php?")
                + Submission::EncodedQuery(key, QStringLiteral("Player%1").arg(player),
                                           ((player + round) * 7919 % 100000) / 100.0))
            .toStdString();
    };
    const int step = players / 10;
    for (int from = 0; from < players; from += step) {
        const int count = std::min(step, players - from);
        const double rate = Throughput(server, count, [&](int i) { return submission(from + i, 0); });
        std::printf("filling: players %6d to %6d: %6.0f submissions/s\n", from, from + count, rate);
        std::fflush(stdout);
    }

    // Then at that many players: players already there send new scores,
    // against a static page of the size of the answer.
    const int sample = std::min(players, 10000);
    const double submissions = Throughput(server, sample, [&](int i) { return submission(i * 7 % players, 1); });
    std::string answer;
    MedianMs(server, submission(0, 2), 1, &answer);
    WriteFile(files + QStringLiteral("/submitted.html"), answer);
    const double staticAnswers = Throughput(server, sample, [](int) { return std::string("/files/submitted.html"); });
    std::printf("submissions at %d players: %.0f/s; static page of %zu bytes: %.0f/s; ratio %.2f\n", players,
                submissions, answer.size(), staticAnswers, staticAnswers / submissions);

    // Ranking pages: the first, the middle one, and a search.
    const int runs = 31;
    for (const std::string &path :
         {std::string("/ranking.php"), "/ranking.php?page=" + std::to_string(std::max(1, (players / 50 + 1) / 2)),
          std::string("/ranking.php?q=player1234")}) {
        std::string page;
        const double pageMs = MedianMs(server, path, runs, &page);
        WriteFile(files + QStringLiteral("/page.html"), page);
        const double staticMs = MedianMs(server, "/files/page.html", runs);
        std::printf("%-28s %8.2f ms; static page of %zu bytes %6.3f ms; ratio %.1f\n", path.c_str(), pageMs,
                    page.size(), staticMs, pageMs / staticMs);
    }
    return 0;
}
