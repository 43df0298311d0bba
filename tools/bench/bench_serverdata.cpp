// The server's database calls with few and with many players: what one
// submission (of a player already there, at any place, and of a new one),
// one ranking page (the first and the last) and one search cost, each at
// small and at large, and the ratio of the two, which is what tells whether
// a cost grows with the number of players. The database is written as the
// first schema version would have left it and then migrated, as a server
// upgrading an old database does. With SQLite, the memory that 32 threads'
// connections keep of their own after reading pages (RssAnon of the process).
// The calls on the two databases go in turns, so that other load on the
// machine weighs on both alike.
//
// Run: bench_serverdata [small] [large] [database]
//   small, large: players (default 1000 and 100000)
//   database: "sqlite" (default) or "postgresql" (a cluster the benchmark
//   makes and starts itself, as nobody when run as root)

#include "postgrescluster.h"
#include "serverdatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace {

QSqlDatabase Open(const DatabaseLocation &location, const QString &name, const QString &connection)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(location.Postgres ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"),
                                                connection);
    db.setHostName(location.Host);
    db.setPort(location.Port);
    db.setUserName(location.User);
    db.setDatabaseName(name);
    return db;
}

// A new database of the first schema version with players Player0 ..
// Player<players - 1>, scores spread over 0 to 999.99.
std::optional<DatabaseLocation> Make(const DatabaseLocation &base, const QString &name, int players)
{
    DatabaseLocation location = base;
    bool done = false;
    {
        if (base.Postgres) {
            QSqlDatabase admin = Open(base, base.Name, QStringLiteral("admin"));
            if (!admin.open() || !QSqlQuery(admin).exec(QStringLiteral("CREATE DATABASE ") + name))
                return std::nullopt;
            admin.close();
            location.Name = name;
        } else {
            location.File = base.File + name + QStringLiteral(".sqlite");
        }
        QSqlDatabase db = Open(location, base.Postgres ? location.Name : location.File, QStringLiteral("fill"));
        const QString numbers = base.Postgres
            ? QStringLiteral("SELECT i FROM generate_series(0, %1) AS i").arg(players - 1)
            : QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
                             " SELECT i FROM n")
                  .arg(players - 1);
        QSqlQuery query(db);
        done = db.open();
        for (const QString &sql :
             {QStringLiteral("CREATE TABLE schema_version (version INTEGER NOT NULL)"),
              QStringLiteral("INSERT INTO schema_version (version) VALUES (1)"),
              QStringLiteral("CREATE TABLE players (name TEXT PRIMARY KEY, name_key TEXT NOT NULL,"
                             " score BIGINT NOT NULL, sent_ms BIGINT NOT NULL)"),
              QStringLiteral("CREATE INDEX players_rank ON players (score DESC, sent_ms, name)"),
              QStringLiteral("CREATE TABLE exercise_files (id %1, headline TEXT NOT NULL, type INTEGER NOT NULL,"
                             " questions INTEGER NOT NULL, author TEXT NOT NULL, size BIGINT NOT NULL,"
                             " bytes %2 NOT NULL)")
                  .arg(base.Postgres ? QStringLiteral("BIGSERIAL PRIMARY KEY") : QStringLiteral("INTEGER PRIMARY KEY"),
                       base.Postgres ? QStringLiteral("BYTEA") : QStringLiteral("BLOB")),
              QStringLiteral("INSERT INTO players (name, name_key, score, sent_ms)"
                             " SELECT 'Player' || i, 'player' || i, CAST(i AS BIGINT) * 7919 % 100000, 1000000 + i"
                             " FROM (%1) AS numbers")
                  .arg(numbers)}) {
            if (done && !query.exec(sql)) {
                std::fprintf(stderr, "Cannot fill: %s\n", qPrintable(query.lastError().text()));
                done = false;
            }
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fill"));
    QSqlDatabase::removeDatabase(QStringLiteral("admin"));
    return done ? std::optional(location) : std::nullopt;
}

void Analyse(const DatabaseLocation &location)
{
    {
        QSqlDatabase db = Open(location, location.Postgres ? location.Name : location.File, QStringLiteral("analyse"));
        if (db.open())
            QSqlQuery(db).exec(location.Postgres ? QStringLiteral("VACUUM ANALYZE") : QStringLiteral("ANALYZE"));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("analyse"));
}

qint64 RssAnonKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("RssAnon:"))
            return line.mid(8).trimmed().split(' ').first().toLongLong();
    return 0;
}

struct Costs
{
    qint64 CacheKiB = 0;
    double NewPerSecond = 0, TherePerSecond = 0;
};

// Submissions per second from 8 threads at once, half of them through a
// second database object (as a second server process would send them):
// name(thread, i) for i in [0, each).
double AtOnce(ServerDatabase &one, ServerDatabase &other, int each,
              const std::function<std::pair<QString, qint64>(int, int)> &submission)
{
    constexpr int Threads = 8;
    QElapsedTimer timer;
    timer.start();
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t)
        threads.emplace_back([&, t] {
            ServerDatabase &database = t % 2 ? other : one;
            for (int i = 0; i < each; ++i) {
                const auto [name, hundredths] = submission(t, i);
                database.Submit(name, hundredths, 3000000 + i);
            }
        });
    for (std::thread &thread : threads)
        thread.join();
    return Threads * each / (static_cast<double>(timer.nsecsElapsed()) / 1e9);
}

// One database of the two compared.
struct Side
{
    DatabaseLocation Location;
    int Players = 0;
    std::unique_ptr<ServerDatabase> Database;
    int Sent = 0;
};

// Median times of call on both sides, in microseconds, the two in turns (and
// each first every other time), so that a load on the machine that comes
// and goes weighs on both alike.
std::pair<double, double> InTurns(int runs, Side &few, Side &many, const std::function<void(Side &, int)> &call)
{
    std::vector<double> fewUs, manyUs;
    for (int i = 0; i < runs; ++i) {
        for (int turn = 0; turn < 2; ++turn) {
            Side &side = (turn == i % 2) ? few : many;
            QElapsedTimer timer;
            timer.start();
            call(side, i);
            (&side == &few ? fewUs : manyUs).push_back(static_cast<double>(timer.nsecsElapsed()) / 1e3);
        }
    }
    std::sort(fewUs.begin(), fewUs.end());
    std::sort(manyUs.begin(), manyUs.end());
    return {fewUs[fewUs.size() / 2], manyUs[manyUs.size() / 2]};
}

// Submissions at once and, with SQLite, the connections' own memory.
void Crowd(Side &side, Costs *costs)
{
    ServerDatabase &database = *side.Database;
    const int players = side.Players;
    {
        ServerDatabase second(side.Location);
        const int each = 150;
        costs->NewPerSecond = AtOnce(database, second, each, [](int t, int i) {
            return std::pair(QStringLiteral("Crowd%1x%2").arg(t).arg(i), qint64(t * each + i) * 7919 % 100000);
        });
        costs->TherePerSecond = AtOnce(database, second, each, [players](int t, int i) {
            return std::pair(QStringLiteral("Player%1").arg(qint64(t * each + i) * 104729 % players),
                             qint64(200000 + t * each + i));
        });
    }
    if (!side.Location.Postgres) {
        // 32 threads, each with its connection, read pages all over the
        // ranking; what stays with the connections is their own caches.
        const qint64 before = RssAnonKiB();
        std::vector<std::thread> threads;
        for (int t = 0; t < 32; ++t)
            threads.emplace_back([&, t] {
                for (int i = 0; i < 40; ++i) {
                    database.Ranking(QString(), (qint64(t) * 40 + i) * 7919 % players, 50);
                    database.Ranking(QStringLiteral("player%1").arg((t * 40 + i) * 104729 % players), 0, 50);
                }
            });
        for (std::thread &thread : threads)
            thread.join();
        costs->CacheKiB = RssAnonKiB() - before;
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int small = argc > 1 ? std::max(100, std::atoi(argv[1])) : 1000;
    const int large = argc > 2 ? std::max(small, std::atoi(argv[2])) : 100000;
    const bool postgres = argc > 3 && QByteArray(argv[3]) == "postgresql";
    QTemporaryDir folder;
    QTemporaryDir clusterFolder;
    PostgresCluster cluster;
    DatabaseLocation base;
    if (postgres) {
        QString output;
        if (!PostgresCluster::Installed() || !cluster.Start(clusterFolder.path(), &output)) {
            std::fprintf(stderr, "Cannot start PostgreSQL: %s\n", qPrintable(output));
            return 1;
        }
        base = *ParseDatabaseLocation(cluster.Address());
    } else {
        base.File = folder.filePath(QStringLiteral("bench-"));
    }
    std::printf("database: %s\n", postgres ? "PostgreSQL" : "SQLite");
    const auto smallLocation = Make(base, QStringLiteral("small"), small);
    const auto largeLocation = Make(base, QStringLiteral("large"), large);
    if (!smallLocation || !largeLocation)
        return 1;
    try {
        Side few{*smallLocation, small, nullptr}, many{*largeLocation, large, nullptr};
        for (Side *side : {&few, &many}) {
            side->Database = std::make_unique<ServerDatabase>(side->Location);
            side->Database->Migrate();
            Analyse(side->Location);
        }
        const int runs = 201;
        const qint64 now = 2000000;
        QList<std::pair<const char *, std::pair<double, double>>> rows;
        // A player already there, from all over the ranking, with a score
        // not sent before.
        rows.append({"submission, player there", InTurns(runs, few, many, [&](Side &side, int i) {
                         const int player = static_cast<int>(qint64(i) * 104729 % side.Players);
                         side.Database->Submit(QStringLiteral("Player%1").arg(player), 100000 + i * 3 + 1,
                                               now + ++side.Sent);
                     })});
        rows.append({"submission, new player", InTurns(runs, few, many, [&](Side &side, int i) {
                         side.Database->Submit(QStringLiteral("Newcomer%1").arg(i), qint64(i) * 7919 % 100000,
                                               now + ++side.Sent);
                     })});
        rows.append({"ranking, first page",
                     InTurns(runs, few, many, [](Side &side, int) { side.Database->Ranking(QString(), 0, 50); })});
        rows.append({"ranking, middle page", InTurns(runs, few, many, [](Side &side, int) {
                         side.Database->Ranking(QString(), side.Players / 100 * 50, 50);
                     })});
        rows.append({"ranking, last page", InTurns(runs, few, many, [&](Side &side, int) {
                         side.Database->Ranking(QString(), (side.Players + runs) / 50 * 50, 50);
                     })});
        // A name that only one player's begins with: as many digits as the
        // most players have.
        rows.append({"search, one name", InTurns(runs, few, many, [](Side &side, int i) {
                         const int tenth = side.Players / 10;
                         side.Database->Ranking(
                             QStringLiteral("player%1").arg(tenth + qint64(i) * 7919 % (side.Players - tenth)), 0, 50);
                     })});
        std::printf("  %-26s %12s %12s %7s\n", "median of 201, us", qPrintable(QString::number(small)),
                    qPrintable(QString::number(large)), "ratio");
        for (const auto &[what, us] : rows)
            std::printf("  %-26s %12.1f %12.1f %7.2f\n", what, us.first, us.second, us.second / us.first);
        Costs fewCrowd, manyCrowd;
        Crowd(few, &fewCrowd);
        Crowd(many, &manyCrowd);
        std::printf("  8 threads at once, new players  %9.0f/s %9.0f/s\n", fewCrowd.NewPerSecond,
                    manyCrowd.NewPerSecond);
        std::printf("  8 threads at once, players there %8.0f/s %9.0f/s\n", fewCrowd.TherePerSecond,
                    manyCrowd.TherePerSecond);
        if (!postgres)
            std::printf("  32 connections' own memory after reading: %lld KiB at %d, %lld KiB at %d\n",
                        fewCrowd.CacheKiB, small, manyCrowd.CacheKiB, large);
    } catch (const DatabaseError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
