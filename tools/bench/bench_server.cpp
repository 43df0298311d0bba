// varnel-server with many players: submissions per second and the ranking
// page's time, each against the same server sending a static page of the
// same size (--files), over keep-alive connections from two client threads.
//
// Run: bench_server [players] [database]
//   database: an SQLite file (default: a new one in a temporary folder) or
//   postgresql://user@host:port/database of an empty database.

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
    const int players = argc > 1 ? std::atoi(argv[1]) : 100000;
    QTemporaryDir folder;
    const QString database
        = argc > 2 ? QString::fromLocal8Bit(argv[2]) : folder.filePath(QStringLiteral("bench.sqlite"));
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

    // Submissions: every player once, with a spread of scores.
    const Submission::Key key = Submission::BuiltInKey();
    const auto submission = [&](int i) {
        return (QStringLiteral("/submit.php?")
                + Submission::EncodedQuery(key, QStringLiteral("Player%1").arg(i), (i * 7919 % 100000) / 100.0))
            .toStdString();
    };
    const double submissions = Throughput(server, players, submission);
    // The answer to a submission, served as a file of the same size.
    std::string answer;
    MedianMs(server, submission(0), 1, &answer);
    WriteFile(files + QStringLiteral("/submitted.html"), answer);
    const int staticCount = std::min(players, 20000);
    const double staticAnswers
        = Throughput(server, staticCount, [](int) { return std::string("/files/submitted.html"); });
    std::printf("submissions: %.0f/s; static page of %zu bytes: %.0f/s; ratio %.2f\n", submissions, answer.size(),
                staticAnswers, staticAnswers / submissions);

    // Ranking pages: the first, one deep in the list, and a search.
    const int runs = 31;
    for (const std::string &path :
         {std::string("/ranking.php"), "/ranking.php?page=" + std::to_string(std::max(1, players / 100)),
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
