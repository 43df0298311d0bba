// Two varnel-server processes on one PostgreSQL database, which the test
// starts itself in a temporary folder (as an ordinary user when run as root,
// since PostgreSQL refuses to run as root).

#include "postgrescluster.h"
#include "serverprocess.h"
#include "submission.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <thread>

namespace {

QStringList RankingRows(const ServerProcess &server, const QString &query)
{
    static const QRegularExpression rowPattern(QStringLiteral("<tr><td class=\"num\">[^\\n]*</tr>"));
    QByteArray page;
    if (server.Get(QStringLiteral("/ranking.php?") + query, &page) != 200)
        return {QStringLiteral("failed")};
    QStringList rows;
    for (const QRegularExpressionMatch &match : rowPattern.globalMatch(QString::fromUtf8(page)))
        rows << match.captured(0);
    return rows;
}

} // namespace

class TestServerPostgres : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir Folder;
    PostgresCluster Cluster;

    std::unique_ptr<ServerProcess> StartServer()
    {
        const QString settings = Folder.filePath(QStringLiteral("server.ini"));
        return std::make_unique<ServerProcess>(
            QStringLiteral(VARNEL_SERVER),
            QStringList{QStringLiteral("--database"), Cluster.Address(), QStringLiteral("--settings"), settings});
    }

private slots:
    void initTestCase()
    {
        if (!PostgresCluster::Installed())
            QSKIP("PostgreSQL 15 is not installed (apt-get install postgresql)");
        QVERIFY(Folder.isValid());
        QFile settings(Folder.filePath(QStringLiteral("server.ini")));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write("[Limits]\nSubmissionsPerMinute=0\nUploadsPerMinute=0\n");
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
};

QTEST_GUILESS_MAIN(TestServerPostgres)
#include "tst_serverpostgres.moc"
