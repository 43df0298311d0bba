// varnel-server with many players: submissions per second and the ranking
// page's time, each against the same server sending a static page of the
// same size (--files), over keep-alive connections from two client threads.
// Measured at a tenth of the players and at all of them, so that the two
// lines show how the costs grow. The players are written straight into the
// database the server made (through HTTP the filling alone would take an
// hour), then players already there send new scores through HTTP.
//
// Run: bench_server [players] [database]
//   database: "sqlite" (default: a new file in a temporary folder),
//   "postgresql" (a cluster the benchmark makes and starts itself, as nobody
//   when run as root), an SQLite file, or postgresql://user@host:port/database
//   of an empty database.

#include "postgrescluster.h"
#include "serverdatabase.h"
#include "serverprocess.h"
#include "submission.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QDateTime>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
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
    const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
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
        times << static_cast<double>(timer.nsecsElapsed()) / 1e6;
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

// Writes players Player<from> to Player<to - 1> into the server's database,
// with a spread of scores, as submissions would have; false when it fails.
bool Fill(const QString &database, int from, int to)
{
    const std::optional<DatabaseLocation> location = ParseDatabaseLocation(database);
    if (!location)
        return false;
    bool done = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(
            location->Postgres ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"), QStringLiteral("fill"));
        db.setHostName(location->Host);
        db.setPort(location->Port);
        db.setUserName(location->User);
        db.setDatabaseName(location->Postgres ? location->Name : location->File);
        db.setConnectOptions(location->Postgres ? QString() : QStringLiteral("QSQLITE_BUSY_TIMEOUT=60000"));
        QSqlQuery query(db);
        const QString numbers = location->Postgres
            ? QStringLiteral("SELECT i FROM generate_series(%1, %2) AS i").arg(from).arg(to - 1)
            : QStringLiteral("WITH RECURSIVE n(i) AS (SELECT %1 UNION ALL SELECT i + 1 FROM n WHERE i < %2)"
                             " SELECT i FROM n")
                  .arg(from)
                  .arg(to - 1);
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        done = db.open()
            && query.exec(
                QStringLiteral(
                    "INSERT INTO players (name, name_key, score, sent_ms)"
                    " SELECT 'Player' || i, 'player' || i, CAST(i AS BIGINT) * 7919 % 100000, %1 + i FROM (%2)"
                    " AS numbers")
                    .arg(now)
                    .arg(numbers));
        if (!done)
            std::fprintf(stderr, "Cannot fill: %s\n", qPrintable(query.lastError().text()));
        // The planner's statistics and PostgreSQL's map of rows every reader
        // sees.
        if (done)
            query.exec(location->Postgres ? QStringLiteral("VACUUM ANALYZE players") : QStringLiteral("ANALYZE"));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fill"));
    // The ranking's counted ranges of scores, from the rows written here.
    if (done) {
        try {
            ServerDatabase(*location).Recount();
        } catch (const DatabaseError &e) {
            std::fprintf(stderr, "Cannot count the players: %s\n", e.what());
            done = false;
        }
    }
    return done;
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

    const Submission::Key key = Submission::BuiltInKey();
    const auto submission = [&](int player, int round) {
        return (QStringLiteral("/submit.php?")
                + Submission::EncodedQuery(key, QStringLiteral("Player%1").arg(player),
                                           static_cast<double>(qint64(player + round) * 7919 % 100000) / 100.0))
            .toStdString();
    };
    int filled = 0;
    for (const int size : {players / 10, players}) {
        if (!Fill(database, filled, size))
            return 1;
        filled = size;
        std::printf("at %d players:\n", size);
        // Players already there send new scores, against a static page of
        // the size of the answer.
        const int sample = std::min(size, 2000);
        const double submissions
            = Throughput(server, sample, [&](int i) { return submission(i * 7 % size, size + i); });
        std::string answer;
        MedianMs(server, submission(0, 2), 1, &answer);
        WriteFile(files + QStringLiteral("/submitted.html"), answer);
        const double staticAnswers
            = Throughput(server, sample, [](int) { return std::string("/files/submitted.html"); });
        std::printf("  submissions %.0f/s; static page of %zu bytes %.0f/s; ratio %.1f\n", submissions, answer.size(),
                    staticAnswers, staticAnswers / submissions);

        // Ranking pages: the first, the middle one, and a search.
        const int runs = 21;
        for (const std::string &path :
             {std::string("/ranking.php"), "/ranking.php?page=" + std::to_string(std::max(1, (size / 50 + 1) / 2)),
              std::string("/ranking.php?q=player1234")}) {
            std::string page;
            const double pageMs = MedianMs(server, path, runs, &page);
            WriteFile(files + QStringLiteral("/page.html"), page);
            const double staticMs = MedianMs(server, "/files/page.html", runs);
            std::printf("  %-26s %8.2f ms; static page of %5zu bytes %6.3f ms; ratio %.1f\n", path.c_str(), pageMs,
                        page.size(), staticMs, pageMs / staticMs);
        }
        std::fflush(stdout);
    }
    return 0;
}
