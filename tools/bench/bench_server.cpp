// varnel-server under load from wrk (Debian's HTTP load tool), beside nginx
// serving a static file of the same size in the same run with the same load:
// requests per second and the 50th and 99th percentile of the latency, at 1,
// 16, 64 and 256 clients, over keep-alive connections and with a new
// connection for every request, for the home page, the first ranking page, a
// deep one, a search and a submission. Measured at a hundredth of the players
// and at all of them. The players are written straight into the database the
// server made (through HTTP the filling alone would take an hour). Last, the
// home page and the ranking at 64 clients while 1,000 connections send a
// byte every second and 1,000 keep-alive ones sit idle.
//
// Run: bench_server [players] [database] [seconds] [server program]
//   database: "sqlite" (default: a new file in a temporary folder),
//   "postgresql" (a cluster the benchmark makes and starts itself, as nobody
//   when run as root, with PostgreSQL's default fsync), an SQLite file, or
//   postgresql://user@host:port/database of an empty database.
//   seconds: how long each load runs (default 2).
//   server program: another varnel-server to measure (default: the one
//   beside this program), to compare builds in one run.

#include "postgrescluster.h"
#include "rawclient.h"
#include "serverdatabase.h"
#include "serverprocess.h"
#include "submission.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

#include <sys/resource.h>

#include <unistd.h>

namespace {

struct Load
{
    double PerSecond = 0;
    double P50Ms = 0, P99Ms = 0;
    qint64 Failed = 0; // answers other than 2xx/3xx, and socket errors
};

double Milliseconds(const QString &value)
{
    static const QRegularExpression form(QStringLiteral("^([0-9.]+)(us|ms|s|m)$"));
    const QRegularExpressionMatch match = form.match(value);
    if (!match.hasMatch())
        return -1;
    const double number = match.captured(1).toDouble();
    const QString unit = match.captured(2);
    return unit == QLatin1String("us") ? number / 1000
        : unit == QLatin1String("ms")  ? number
        : unit == QLatin1String("s")   ? number * 1000
                                       : number * 60000;
}

// wrk against url with clients connections for seconds.
Load RunWrk(const QString &url, int clients, bool keepAlive, int seconds)
{
    QStringList arguments{QStringLiteral("-t%1").arg(std::min(clients, 4)),
                          QStringLiteral("-c%1").arg(clients),
                          QStringLiteral("-d%1s").arg(seconds),
                          QStringLiteral("--timeout"),
                          QStringLiteral("5s"),
                          QStringLiteral("--latency")};
    if (!keepAlive)
        arguments << QStringLiteral("-H") << QStringLiteral("Connection: close");
    arguments << url;
    QProcess wrk;
    wrk.start(QStringLiteral("wrk"), arguments);
    wrk.waitForFinished(seconds * 1000 + 60000);
    const QString output = QString::fromUtf8(wrk.readAllStandardOutput());
    Load load;
    static const QRegularExpression rate(QStringLiteral("Requests/sec:\\s+([0-9.]+)"));
    static const QRegularExpression p50(QStringLiteral("\\n\\s+50%\\s+(\\S+)"));
    static const QRegularExpression p99(QStringLiteral("\\n\\s+99%\\s+(\\S+)"));
    static const QRegularExpression non2xx(QStringLiteral("Non-2xx or 3xx responses: ([0-9]+)"));
    static const QRegularExpression socketErrors(
        QStringLiteral("Socket errors: connect ([0-9]+), read ([0-9]+), write ([0-9]+), timeout ([0-9]+)"));
    load.PerSecond = rate.match(output).captured(1).toDouble();
    load.P50Ms = Milliseconds(p50.match(output).captured(1));
    load.P99Ms = Milliseconds(p99.match(output).captured(1));
    load.Failed = non2xx.match(output).captured(1).toLongLong();
    const QRegularExpressionMatch errors = socketErrors.match(output);
    if (errors.hasMatch()) {
        // A closed connection counts as a read error when it is no keep-alive one.
        for (int i : {1, 3, 4})
            load.Failed += errors.captured(i).toLongLong();
    }
    // BENCH_DEBUG=1 shows what wrk said of a load with failures.
    if (load.Failed > 0 && qEnvironmentVariableIsSet("BENCH_DEBUG"))
        std::fprintf(stderr, "%s\n", qPrintable(output));
    return load;
}

// nginx serving folder on a free port, stopped with the object.
class Nginx
{
public:
    bool Start(const QString &folder, const QString &root)
    {
        Port = 0;
        for (int tries = 0; tries < 5 && !Running; ++tries) {
            Port = 20500 + static_cast<int>(getpid() % 50) + tries;
            QFile config(folder + QStringLiteral("/nginx.conf"));
            if (!config.open(QIODevice::WriteOnly))
                return false;
            config.write(QStringLiteral("daemon off; worker_processes 4; pid %1/nginx.pid; error_log %1/error.log;\n"
                                        "events { worker_connections 4096; }\n"
                                        "http { access_log off; keepalive_requests 1000000;\n"
                                        "  client_body_temp_path %1; proxy_temp_path %1; fastcgi_temp_path %1;\n"
                                        "  uwsgi_temp_path %1; scgi_temp_path %1;\n"
                                        "  server { listen 127.0.0.1:%2 backlog=4096; root %3; } }\n")
                             .arg(folder)
                             .arg(Port)
                             .arg(root)
                             .toUtf8());
            config.close();
            Process.start(QStringLiteral("nginx"),
                          {QStringLiteral("-c"), config.fileName(), QStringLiteral("-p"), folder});
            Process.waitForFinished(500);
            Running = Process.state() == QProcess::Running;
        }
        return Running;
    }
    ~Nginx()
    {
        Process.terminate();
        Process.waitForFinished(5000);
    }
    int Port = 0;

private:
    QProcess Process;
    bool Running = false;
};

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
    const int seconds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 2;
    const QString program = argc > 4 ? QString::fromLocal8Bit(argv[4])
                                     : QCoreApplication::applicationDirPath() + QStringLiteral("/varnel-server");
    if (QStandardPaths::findExecutable(QStringLiteral("wrk")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("nginx"), {QStringLiteral("/usr/sbin")}).isEmpty()) {
        std::fprintf(stderr, "bench_server needs wrk and nginx (apt-get install wrk nginx)\n");
        return 1;
    }
    QTemporaryDir folder;
    QString database = where;
    QTemporaryDir clusterFolder;
    PostgresCluster cluster;
    if (where == QStringLiteral("sqlite")) {
        database = folder.filePath(QStringLiteral("bench.sqlite"));
    } else if (where == QStringLiteral("postgresql")) {
        QString output;
        if (!PostgresCluster::Installed() || !cluster.Start(clusterFolder.path(), &output, true)) {
            std::fprintf(stderr, "Cannot start PostgreSQL: %s\n", qPrintable(output));
            return 1;
        }
        database = cluster.Address();
    }
    const QString files = folder.filePath(QStringLiteral("files"));
    QDir().mkpath(files);
    if (getuid() == 0) // nginx's workers run as nobody
        chmod(QFile::encodeName(folder.path()).constData(), 0755);
    const QString settings = folder.filePath(QStringLiteral("server.ini"));
    WriteFile(settings, "[Limits]\nSubmissionsPerMinute=0\nConnectionsPerAddress=0\n");
    ServerProcess server(program, {QStringLiteral("--database"), database, QStringLiteral("--settings"), settings});
    if (!server.Port()) {
        std::fprintf(stderr, "%s\n", qPrintable(server.Output()));
        return 1;
    }
    const QString nginxFolder = folder.filePath(QStringLiteral("nginx"));
    QDir().mkpath(nginxFolder);
    Nginx nginx;
    if (!nginx.Start(nginxFolder, files)) {
        std::fprintf(stderr, "Cannot start nginx\n");
        return 1;
    }
    std::printf("database: %s, players: %d, %d s a load\n",
                qPrintable(database.startsWith(u'/') ? QStringLiteral("SQLite") : database), players, seconds);

    const Submission::Key key = Submission::BuiltInKey();
    int filled = 0;
    for (const int size : {players / 100, players}) {
        if (!Fill(database, filled, size))
            return 1;
        filled = size;
        std::printf("at %d players (req/s, p50 ms, p99 ms, failed; nginx beside it on a static file of the size):\n",
                    size);
        const std::string submission
            = (QStringLiteral("/submit.php?") + Submission::EncodedQuery(key, QStringLiteral("Player0"), 12.34))
                  .toStdString();
        const std::pair<const char *, std::string> pages[] = {
            {"home", "/"},
            {"ranking", "/ranking.php"},
            {"deep page", "/ranking.php?page=" + std::to_string(std::max(1, size / 50 - 1))},
            {"search", "/ranking.php?q=player1234"},
            {"submission", submission},
        };
        for (const auto &[label, path] : pages) {
            QByteArray page;
            if (server.Get(QString::fromStdString(path), &page) != 200) {
                std::fprintf(stderr, "%s did not answer 200\n", path.c_str());
                return 1;
            }
            WriteFile(files + QStringLiteral("/page.html"), page.toStdString());
            std::printf("  %s (%lld bytes)\n", label, static_cast<long long>(page.size()));
            for (const bool keepAlive : {true, false}) {
                for (const int clients : {1, 16, 64, 256}) {
                    const Load ours = RunWrk(
                        QStringLiteral("http://127.0.0.1:%1%2").arg(server.Port()).arg(QString::fromStdString(path)),
                        clients, keepAlive, seconds);
                    const Load theirs = RunWrk(QStringLiteral("http://127.0.0.1:%1/page.html").arg(nginx.Port), clients,
                                               keepAlive, seconds);
                    std::printf("    %-10s %3d clients: %8.0f/s %7.2f %8.2f %6lld | nginx %8.0f/s %7.2f %7.2f %lld;"
                                " ratio %.1f\n",
                                keepAlive ? "keep-alive" : "close", clients, ours.PerSecond, ours.P50Ms, ours.P99Ms,
                                static_cast<long long>(ours.Failed), theirs.PerSecond, theirs.P50Ms, theirs.P99Ms,
                                static_cast<long long>(theirs.Failed),
                                ours.PerSecond > 0 ? theirs.PerSecond / ours.PerSecond : 0.0);
                    std::fflush(stdout);
                }
            }
        }
    }

    // Hostile company: 1,000 slow and 1,000 idle keep-alive connections,
    // made anew for each load (the server cuts them after RequestSeconds).
    rlimit descriptors{};
    getrlimit(RLIMIT_NOFILE, &descriptors);
    descriptors.rlim_cur = descriptors.rlim_max;
    setrlimit(RLIMIT_NOFILE, &descriptors);
    std::printf("with 1,000 slow and 1,000 idle keep-alive connections open, 64 clients:\n");
    for (const char *path : {"/", "/ranking.php"}) {
        std::vector<int> slow, idle;
        for (int i = 0; i < 1000; ++i) {
            const int socketFd = RawClient::Connect(server.Port());
            if (socketFd >= 0 && RawClient::Send(socketFd, "GET / HTTP/1.1\r\nHost: x\r\n"))
                slow.push_back(socketFd);
            const int idleFd = RawClient::Connect(server.Port());
            if (idleFd >= 0)
                idle.push_back(idleFd);
        }
        // The idle ones are answered once, then say nothing more; the answer
        // is left unread (a keep-alive client between two pages).
        for (const int socketFd : idle)
            RawClient::Send(socketFd, "GET / HTTP/1.1\r\nHost: x\r\n\r\n");
        std::atomic<bool> done = false;
        std::thread trickle([&] {
            while (!done) {
                for (const int socketFd : slow)
                    send(socketFd, "X", 1, MSG_NOSIGNAL | MSG_DONTWAIT);
                for (int i = 0; i < 10 && !done; ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        });
        const Load load = RunWrk(QStringLiteral("http://127.0.0.1:%1%2").arg(server.Port()).arg(QLatin1String(path)),
                                 64, true, seconds);
        done = true;
        trickle.join();
        std::printf("  %-14s %zu slow, %zu idle: %8.0f/s p50 %7.2f ms p99 %8.2f ms, %lld failed\n", path, slow.size(),
                    idle.size(), load.PerSecond, load.P50Ms, load.P99Ms, static_cast<long long>(load.Failed));
        for (const int socketFd : slow)
            close(socketFd);
        for (const int socketFd : idle)
            close(socketFd);
    }
    return 0;
}
