// Two varnel-server processes on one PostgreSQL database, which the test
// starts itself in a temporary folder (as an ordinary user when run as root,
// since PostgreSQL refuses to run as root); then the same behind nginx with
// the site file that packaging/nginx ships, over TLS.

#include "postgrescluster.h"
#include "serverprocess.h"
#include "submission.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <thread>

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Returns the table rows of a ranking page as raw markup, so that comparing two servers covers
// every cell. Any status but 200 gives the single entry "failed".
QStringList RankingRows(const ServerProcess &server, const QString &query)
{
    // Takes rows whose first cell has the class "num". As the match cannot cross a line break,
    // each row has to stand on a line of its own in the page.
    static const QRegularExpression rowPattern(QStringLiteral("<tr><td class=\"num\">[^\\n]*</tr>"));
    QByteArray page;
    if (server.Get(QStringLiteral("/ranking.php?") + query, &page) != 200)
        return {QStringLiteral("failed")};
    QStringList rows;
    for (const QRegularExpressionMatch &match : rowPattern.globalMatch(QString::fromUtf8(page)))
        rows << match.captured(0);
    return rows;
}

// Runs program to its end; true when it exited with 0.
bool RunToEnd(const QString &program, const QStringList &arguments, QString *output)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    const bool finished = process.waitForFinished(60000);
    *output = QString::fromLocal8Bit(process.readAll());
    return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// nginx with its own configuration, pid file, logs and temporary files in a
// folder, stopped with the object. When run as root its workers run as
// nobody, so the folder is theirs.
class NginxProcess
{
public:
    static QString Program() { return QStringLiteral("/usr/sbin/nginx"); }

    bool Start(const QString &folder, const QByteArray &site, QString *output)
    {
        QFile siteFile(folder + QStringLiteral("/site.conf"));
        QFile config(folder + QStringLiteral("/nginx.conf"));
        if (!siteFile.open(QIODevice::WriteOnly) || siteFile.write(site) != site.size()
            || !config.open(QIODevice::WriteOnly))
            return false;
        siteFile.close();
        config.write(
            QStringLiteral("daemon off; worker_processes 2; pid %1/nginx.pid; error_log %1/error.log;\n"
                           "events { worker_connections 1024; }\n"
                           "http { access_log %1/access.log; client_body_temp_path %1/body;\n"
                           "  proxy_temp_path %1/proxy; fastcgi_temp_path %1/fastcgi; uwsgi_temp_path %1/uwsgi;\n"
                           "  scgi_temp_path %1/scgi; include %1/site.conf; }\n")
                .arg(folder)
                .toUtf8());
        config.close();
        if (getuid() == 0 && chown(QFile::encodeName(folder).constData(), 65534, 65534) != 0)
            return false;
        Process.setProcessChannelMode(QProcess::MergedChannels);
        Process.start(Program(), {QStringLiteral("-c"), config.fileName(), QStringLiteral("-p"), folder});
        if (Process.waitForFinished(1000)) {
            *output = QString::fromLocal8Bit(Process.readAll());
            return false;
        }
        return true;
    }

    ~NginxProcess()
    {
        Process.terminate();
        if (!Process.waitForFinished(10000))
            Process.kill();
        Process.waitForFinished(5000);
    }

    QProcess Process;
};

} // namespace

class TestServerPostgres : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir Folder;
    PostgresCluster Cluster;

    std::unique_ptr<ServerProcess> StartServer(const QStringList &more = {})
    {
        const QString settings = Folder.filePath(QStringLiteral("server.ini"));
        return std::make_unique<ServerProcess>(
            QStringLiteral(VARNEL_SERVER),
            QStringList{QStringLiteral("--database"), Cluster.Address(), QStringLiteral("--settings"), settings}
                + more);
    }

private slots:
    void initTestCase()
    {
        if (!PostgresCluster::Installed())
            QSKIP("PostgreSQL 15 is not installed (apt-get install postgresql)");
        QVERIFY(Folder.isValid());
        QFile settings(Folder.filePath(QStringLiteral("server.ini")));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write("[Limits]\nSubmissionsPerMinute=0\nUploadsPerMinute=0\nConnectionsPerAddress=0\n");
        settings.close();
        QString output;
        QVERIFY2(Cluster.Start(Folder.path(), &output), qPrintable(output));
    }

    // Both processes migrate the new database at once, take submissions at
    // once, and show one ranking and one repository.
    void twoServersOneRanking()
    {
        std::unique_ptr<ServerProcess> first, second;
        std::thread startSecond([&] { second = StartServer(); });
        first = StartServer();
        startSecond.join();
        QVERIFY2(first->Port(), qPrintable(first->Output()));
        QVERIFY2(second->Port(), qPrintable(second->Output()));

        const Submission::Key key = Submission::BuiltInKey();
        constexpr int Each = 60;
        const auto submitAll = [&](const ServerProcess *server, const QString &prefix, int *accepted) {
            const auto client = server->Client();
            for (int i = 0; i < Each; ++i) {
                // Every one also sends for the shared player, whose latest score stands.
                for (const QString &name : {prefix + QString::number(i), QStringLiteral("Shared")}) {
                    const QString path = QStringLiteral("/submit.php?") + Submission::EncodedQuery(key, name, i);
                    const httplib::Result result = client->Get(path.toStdString());
                    if (result && result->status == 200)
                        ++*accepted;
                }
            }
        };
        int acceptedFirst = 0, acceptedSecond = 0;
        std::thread other(submitAll, second.get(), QStringLiteral("b"), &acceptedSecond);
        submitAll(first.get(), QStringLiteral("a"), &acceptedFirst);
        other.join();
        QCOMPARE(acceptedFirst, 2 * Each);
        QCOMPARE(acceptedSecond, 2 * Each);

        QByteArray page;
        QCOMPARE(first->Get(QStringLiteral("/ranking.php"), &page), 200);
        QVERIFY2(page.contains(QStringLiteral("%1 players").arg(2 * Each + 1).toUtf8()), page.constData());
        for (const QString &query :
             {QString(), QStringLiteral("page=2"), QStringLiteral("page=3"), QStringLiteral("q=shared")}) {
            const QStringList rows = RankingRows(*first, query);
            QVERIFY(!rows.isEmpty());
            QCOMPARE(RankingRows(*second, query), rows);
        }
        QCOMPARE(RankingRows(*first, QStringLiteral("q=shared")).size(), 1);
        QVERIFY(RankingRows(*first, QStringLiteral("q=shared")).first().contains(QStringLiteral(">59<")));

        const QByteArray exercise
            = "[Main]\nHeadline=Knights\nType=2\nText=Where can the knight go?\nCount=1\n[Q1]\nQ=b1?\nA=c3\n";
        const httplib::Result upload
            = first->Client()->Post("/repository.php", {{"file", exercise.toStdString(), "k.vnx", ""}});
        QVERIFY(upload);
        QVERIFY2(upload->status == 200, qPrintable(first->Output()));
        QCOMPARE(second->Get(QStringLiteral("/repository.php"), &page), 200);
        QVERIFY(page.contains("<a href=\"/repository/1.vnx\" download>Knights</a>"));
        QCOMPARE(second->Get(QStringLiteral("/repository/1.vnx"), &page), 200);
        QCOMPARE(page, exercise);
    }

    // After PostgreSQL restarts, no worker of either server answers a
    // request with an error: each opens its connection anew.
    void restartOfTheDatabase()
    {
        const auto first = StartServer();
        const auto second = StartServer();
        QVERIFY2(first->Port(), qPrintable(first->Output()));
        QVERIFY2(second->Port(), qPrintable(second->Output()));
        // Requests at once, so that many workers have a connection open.
        const auto many = [](const ServerProcess *server, const QString &path) {
            std::atomic<int> good = 0;
            std::vector<std::thread> clients;
            for (int c = 0; c < 16; ++c)
                clients.emplace_back([&] {
                    for (int i = 0; i < 5; ++i)
                        if (server->Get(path) == 200)
                            ++good;
                });
            for (std::thread &client : clients)
                client.join();
            return good.load();
        };
        for (const ServerProcess *server : {first.get(), second.get()})
            QCOMPARE(many(server, QStringLiteral("/ranking.php?page=2")), 80);
        QString output;
        QVERIFY2(Cluster.Restart(&output), qPrintable(output));
        for (const ServerProcess *server : {first.get(), second.get()}) {
            QCOMPARE(many(server, QStringLiteral("/ranking.php?page=2")), 80);
            QCOMPARE(server->Get(QStringLiteral("/submit.php?")
                                 + Submission::EncodedQuery(Submission::BuiltInKey(), QStringLiteral("Late"),
                                                            server == first.get() ? 1 : 2)),
                     200);
        }
    }

    // The internet set-up of the README: nginx with the shipped site file in
    // front (TLS), two servers behind it on one database. Two clients submit
    // through it at once; both servers take submissions, and the ranking
    // holds every player at his place.
    void behindNginx()
    {
        if (!QFile::exists(NginxProcess::Program())
            || QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty())
            QSKIP("nginx or openssl is not installed (apt-get install nginx openssl)");
        const QString folder = Folder.filePath(QStringLiteral("nginx"));
        QVERIFY(QDir().mkpath(folder));
        // Nobody's workers pass through the test's folder to theirs.
        QVERIFY(chmod(QFile::encodeName(Folder.path()).constData(), 0711) == 0);
        QString output;
        const QString certificate = folder + QStringLiteral("/cert.pem"), key = folder + QStringLiteral("/key.pem");
        QVERIFY2(RunToEnd(QStringLiteral("openssl"),
                          {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                           QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-days"),
                           QStringLiteral("1"), QStringLiteral("-subj"), QStringLiteral("/CN=localhost"),
                           QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1"),
                           QStringLiteral("-keyout"), key, QStringLiteral("-out"), certificate},
                          &output),
                 qPrintable(output));

        const QStringList logs{folder + QStringLiteral("/first.log"), folder + QStringLiteral("/second.log")};
        const auto first = StartServer({QStringLiteral("--access-log"), logs[0]});
        const auto second = StartServer({QStringLiteral("--access-log"), logs[1]});
        QVERIFY2(first->Port() && second->Port(), qPrintable(first->Output() + second->Output()));

        QFile shipped(QStringLiteral(VARNEL_SOURCE_DIR "/packaging/nginx/varnel-server.conf"));
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        QByteArray site = shipped.readAll();
        const int tlsPort = PostgresCluster::FreePort(), plainPort = PostgresCluster::FreePort();
        // Its addresses, ports and certificate are the test's; the limit
        // of submissions per address is raised, since all come from one.
        const QList<QPair<QByteArray, QByteArray>> replaced{
            {"server 127.0.0.1:8081;", "server 127.0.0.1:" + QByteArray::number(first->Port()) + ';'},
            {"server 127.0.0.1:8082;", "server 127.0.0.1:" + QByteArray::number(second->Port()) + ';'},
            {"listen 443 ssl http2;", "listen 127.0.0.1:" + QByteArray::number(tlsPort) + " ssl http2;"},
            {"listen 80;", "listen 127.0.0.1:" + QByteArray::number(plainPort) + ';'},
            {"listen [::]:80;", ""},
            {"listen [::]:443 ssl http2;", ""},
            {"/etc/letsencrypt/live/varnel.example.org/fullchain.pem", certificate.toUtf8()},
            {"/etc/letsencrypt/live/varnel.example.org/privkey.pem", key.toUtf8()},
            {"rate=30r/m", "rate=10000r/s"},
        };
        for (const auto &[from, to] : replaced) {
            QVERIFY2(site.contains(from), from.constData());
            site.replace(from, to);
        }
        NginxProcess nginx;
        QVERIFY2(nginx.Start(folder, site, &output), qPrintable(output));

        const auto client = [&] {
            auto tls = std::make_unique<httplib::SSLClient>("127.0.0.1", tlsPort);
            tls->set_ca_cert_path(certificate.toStdString());
            tls->enable_server_certificate_verification(true);
            tls->set_read_timeout(30, 0);
            return tls;
        };
        QTRY_VERIFY_WITH_TIMEOUT(client()->Get("/health"), 10000);
        const httplib::Result health = client()->Get("/health");
        QCOMPARE(health->status, 200);
        QCOMPARE(health->body, std::string("ok\n"));
        // Plain HTTP is sent to TLS.
        httplib::Client plain("127.0.0.1", plainPort);
        const httplib::Result moved = plain.Get("/ranking.php");
        QVERIFY(moved);
        QCOMPARE(moved->status, 301);

        // Distinct scores above those of the test before: player t-i has
        // 1000 + 2i + t points.
        const Submission::Key key_ = Submission::BuiltInKey();
        constexpr int Each = 80;
        std::atomic<int> accepted = 0;
        const auto submitAll = [&](int t) {
            const auto tls = client();
            for (int i = 0; i < Each; ++i) {
                const QString path = QStringLiteral("/submit.php?")
                    + Submission::EncodedQuery(key_, QStringLiteral("n%1x%2").arg(t).arg(i), 1000 + 2 * i + t);
                const httplib::Result result = tls->Get(path.toStdString());
                accepted += result && result->status == 200;
            }
        };
        std::thread other(submitAll, 1);
        submitAll(0);
        other.join();
        QCOMPARE(accepted.load(), 2 * Each);
        for (const QString &log : logs) {
            QFile file(log);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY2(file.readAll().contains("\"GET /submit.php?"), qPrintable(log));
        }

        QStringList names;
        for (int score = 2 * Each - 1; score >= 0; --score)
            names << QStringLiteral("n%1x%2").arg(score % 2).arg(score / 2);
        static const QRegularExpression rowPattern(
            QStringLiteral("<tr><td class=\"num\">([0-9]+)</td><td>([^<]*)</td><td class=\"num\">([^<]*)</td>"));
        int place = 0;
        for (int page = 1; page <= 4; ++page) {
            const httplib::Result ranking = client()->Get("/ranking.php?page=" + std::to_string(page));
            QVERIFY(ranking);
            QCOMPARE(ranking->status, 200);
            for (const QRegularExpressionMatch &row : rowPattern.globalMatch(QString::fromStdString(ranking->body))) {
                if (place == 2 * Each)
                    break;
                QCOMPARE(row.captured(1).toInt(), place + 1);
                QCOMPARE(row.captured(2), names.value(place));
                QCOMPARE(row.captured(3), Submission::FormatHundredths(100 * (1000 + 2 * Each - 1 - place)));
                ++place;
            }
        }
        QCOMPARE(place, 2 * Each);
    }

    // /health asks the database: 503 once it has gone away, while the pages
    // that need none still answer. Stops the cluster, so it comes last.
    void healthFollowsTheDatabase()
    {
        const auto server = StartServer();
        QVERIFY2(server->Port(), qPrintable(server->Output()));
        QByteArray body;
        QCOMPARE(server->Get(QStringLiteral("/health"), &body), 200);
        Cluster.Stop();
        QCOMPARE(server->Get(QStringLiteral("/health"), &body), 503);
        QCOMPARE(server->Get(QStringLiteral("/")), 200);
    }
};

QTEST_GUILESS_MAIN(TestServerPostgres)
#include "tst_serverpostgres.moc"
