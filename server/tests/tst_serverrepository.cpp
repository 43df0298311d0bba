// The exercise repository of varnel-server over HTTP: what bounds the disk
// (the same bytes stored once, a daily cap per address, a cap on all files)
// and the list's pages and search. Real processes on free ports of the
// loopback address, each with its own SQLite file.

#include "serverprocess.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// An exercise file the trainer loads, with headline and padding bytes of
// comment at its end.
QByteArray Exercise(const QByteArray &headline, qsizetype padding = 0)
{
    QByteArray bytes = "[Main]\r\nHeadline=" + headline
        + "\r\nType=0\r\nText=Which colour?\r\nCount=1\r\n"
          "[Q1]\r\nQ=a1?\r\nA=b\r\n";
    if (padding > 0)
        bytes += ';' + QByteArray(padding, 'x') + "\r\n";
    return bytes;
}

QStringList Headlines(const QByteArray &page)
{
    static const QRegularExpression link(QStringLiteral("download>([^<]*)</a>"));
    QStringList headlines;
    for (const QRegularExpressionMatch &match : link.globalMatch(QString::fromUtf8(page)))
        headlines << match.captured(1);
    return headlines;
}

} // namespace

class TestServerRepository : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir Folder;
    int Servers = 0;

    std::unique_ptr<ServerProcess> Start(const QByteArray &settings)
    {
        const QString name = QStringLiteral("server%1").arg(++Servers);
        QFile file(Folder.filePath(name + QStringLiteral(".ini")));
        if (!file.open(QIODevice::WriteOnly) || file.write(settings) != settings.size())
            return nullptr;
        file.close();
        auto server = std::make_unique<ServerProcess>(QStringLiteral(VARNEL_SERVER),
                                                      QStringList{QStringLiteral("--database"),
                                                                  Folder.filePath(name + QStringLiteral(".sqlite")),
                                                                  QStringLiteral("--settings"), file.fileName()});
        if (server->Port() == 0)
            qWarning().noquote() << server->Output();
        return server;
    }

    static int Upload(const ServerProcess &server, const QByteArray &bytes, QByteArray *page)
    {
        const httplib::Result result
            = server.Client()->Post("/repository.php", {{"file", bytes.toStdString(), "x.vnx", ""}});
        if (!result)
            return 0;
        *page = QByteArray::fromStdString(result->body);
        return result->status;
    }

private slots:
    void initTestCase() { QVERIFY(Folder.isValid()); }

    // Each row uploads the files in turn and expects these statuses, a text
    // on the last page, and the headlines listed at the end.
    void whatBoundsTheDisk_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QList<QByteArray>>("files");
        QTest::addColumn<QList<int>>("statuses");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("listed");
        const QByteArray noRate = "[Limits]\nUploadsPerMinute=0\n";
        QTest::newRow("the same bytes again")
            << noRate << QList<QByteArray>{Exercise("A"), Exercise("B"), Exercise("A")} << QList<int>{200, 200, 200}
            << QStringLiteral("The repository holds this file already: \u201c"
                              "A\u201d.")
            << QStringList{QStringLiteral("A"), QStringLiteral("B")};
        QTest::newRow("the same headline, other bytes")
            << noRate << QList<QByteArray>{Exercise("A"), Exercise("A", 1)} << QList<int>{200, 200}
            << QStringLiteral("is now in the repository") << QStringList{QStringLiteral("A"), QStringLiteral("A")};
        QTest::newRow("daily cap of one address")
            << noRate + "UploadsPerAddressPerDay=2\n"
            << QList<QByteArray>{Exercise("A"), Exercise("B"), Exercise("C"), Exercise("A")}
            << QList<int>{200, 200, 429, 200} << QStringLiteral("holds this file already")
            << QStringList{QStringLiteral("A"), QStringLiteral("B")};
        QTest::newRow("cap on all files")
            << noRate + "UploadKiB=600\nRepositoryMiB=1\n"
            << QList<QByteArray>{Exercise("A", 520 * 1024), Exercise("B", 520 * 1024), Exercise("C")}
            << QList<int>{200, 507, 200} << QStringLiteral("is now in the repository")
            << QStringList{QStringLiteral("A"), QStringLiteral("C")};
        QTest::newRow("no caps") << noRate + "UploadsPerAddressPerDay=0\nRepositoryMiB=0\nUploadKiB=600\n"
                                 << QList<QByteArray>{Exercise("A", 520 * 1024), Exercise("B", 520 * 1024),
                                                      Exercise("C", 520 * 1024)}
                                 << QList<int>{200, 200, 200} << QString()
                                 << QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    }

    void whatBoundsTheDisk()
    {
        QFETCH(QByteArray, settings);
        QFETCH(QList<QByteArray>, files);
        QFETCH(QList<int>, statuses);
        QFETCH(QString, message);
        QFETCH(QStringList, listed);
        const auto server = Start(settings);
        QVERIFY(server && server->Port());
        QByteArray page;
        for (qsizetype i = 0; i < files.size(); ++i) {
            QCOMPARE(Upload(*server, files[i], &page), statuses[i]);
            if (statuses[i] == 429)
                QVERIFY2(page.contains("as many files in the last 24 hours"), page.constData());
            if (statuses[i] == 507)
                QVERIFY2(page.contains("the repository is full."), page.constData());
        }
        QVERIFY2(page.contains(message.toUtf8()), page.constData());
        QCOMPARE(server->Get(QStringLiteral("/repository.php"), &page), 200);
        QCOMPARE(Headlines(page), listed);
    }

    // The list in pages of 50, and searched by the headline's beginning
    // (letter case ignored), with the pages' links keeping the search.
    void pagesAndSearch()
    {
        const auto server = Start("[Limits]\nUploadsPerMinute=0\nUploadsPerAddressPerDay=0\n");
        QVERIFY(server && server->Port());
        QByteArray page;
        for (int i = 1; i <= 55; ++i)
            QCOMPARE(Upload(*server, Exercise("Knights " + QByteArray::number(i).rightJustified(2, '0')), &page), 200);
        QCOMPARE(Upload(*server, Exercise("Bishops"), &page), 200);

        QCOMPARE(server->Get(QStringLiteral("/repository.php"), &page), 200);
        QCOMPARE(Headlines(page).size(), 50);
        QVERIFY(page.contains("56 files"));
        QVERIFY(page.contains("href=\"repository.php?page=2\""));
        QCOMPARE(server->Get(QStringLiteral("/repository.php?page=2"), &page), 200);
        QCOMPARE(Headlines(page),
                 (QStringList{QStringLiteral("Knights 51"), QStringLiteral("Knights 52"), QStringLiteral("Knights 53"),
                              QStringLiteral("Knights 54"), QStringLiteral("Knights 55"), QStringLiteral("Bishops")}));
        QVERIFY(!page.contains("rel=\"next\""));

        QCOMPARE(server->Get(QStringLiteral("/repository.php?q=BISH"), &page), 200);
        QCOMPARE(Headlines(page), QStringList{QStringLiteral("Bishops")});
        QCOMPARE(server->Get(QStringLiteral("/repository.php?q=knights%205"), &page), 200);
        QCOMPARE(Headlines(page).size(), 6);
        QCOMPARE(server->Get(QStringLiteral("/repository.php?q=knights"), &page), 200);
        QVERIFY(page.contains("href=\"repository.php?page=2&amp;q=knights\""));
        QCOMPARE(server->Get(QStringLiteral("/repository.php?q=%25"), &page), 200);
        QVERIFY2(page.contains("No exercise&#39;s headline begins with"), page.constData());
        for (const char *bad : {"page=0", "page=x", "page=1&page=2"})
            QCOMPARE(server->Get(QStringLiteral("/repository.php?") + QLatin1String(bad)), 400);
    }
};

QTEST_GUILESS_MAIN(TestServerRepository)
#include "tst_serverrepository.moc"
