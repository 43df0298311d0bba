// The server's pages in-process: requests handed straight to a Site over an
// SQLite file of a temporary folder, without HTTP in between.

#include "serverdatabase.h"
#include "site.h"
#include "submission.h"

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

QByteArray Exercise(const QByteArray &headline)
{
    return "[Main]\r\nLanguage=en\r\nHeadline=" + headline
        + "\r\nType=0\r\nText=Which colour?\r\nCount=1\r\n[Q1]\r\nQ=a1?\r\nA=b\r\n";
}

HttpRequest Get(const QByteArray &target, const QByteArray &acceptLanguage = QByteArray(),
                const QString &address = QStringLiteral("10.0.0.1"))
{
    HttpRequest request;
    request.Method = "GET";
    const qsizetype question = target.indexOf('?');
    request.Path = question < 0 ? target : target.left(question);
    if (question >= 0)
        request.Query = QueryPairs(target.mid(question + 1));
    request.AcceptLanguage = acceptLanguage;
    request.RemoteAddress = address;
    return request;
}

HttpRequest Upload(const QByteArray &bytes, const QString &address = QStringLiteral("10.0.0.1"),
                   const QByteArray &field = "file")
{
    HttpRequest request;
    request.Method = "POST";
    request.Path = "/repository.php";
    request.ContentType = "multipart/form-data; boundary=x";
    request.RemoteAddress = address;
    request.Form = {{field, "x.vnx", bytes}};
    return request;
}

HttpRequest Submit(const QString &name, double score, const QString &address = QStringLiteral("10.0.0.1"))
{
    return Get("/submit.php?" + Submission::EncodedQuery(Submission::BuiltInKey(), name, score).toLatin1(),
               QByteArray(), address);
}

} // namespace

Q_DECLARE_METATYPE(HttpRequest)

class TestSite : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir Folder;
    int Databases = 0;
    // The site of the pages table, with Ann, Anna and Bob in its ranking.
    std::unique_ptr<ServerDatabase> PagesDatabase;
    std::unique_ptr<Site> Pages;

    std::unique_ptr<ServerDatabase> NewDatabase()
    {
        DatabaseLocation location;
        location.File = Folder.filePath(QStringLiteral("site%1.sqlite").arg(++Databases));
        auto database = std::make_unique<ServerDatabase>(location);
        database->Migrate();
        return database;
    }

private slots:
    void initTestCase();
    void pages_data();
    void pages();
    void rateLimit_data();
    void rateLimit();
    void uploads_data();
    void uploads();
};

void TestSite::initTestCase()
{
    QVERIFY(Folder.isValid());
    PagesDatabase = NewDatabase();
    ServerSettings settings;
    settings.SubmissionsPerMinute = 0;
    settings.NewestVersion = QStringLiteral("1.4.2");
    Pages = std::make_unique<Site>(*PagesDatabase, settings);
    for (const auto &[name, score] : {std::pair{"Ann", 30.0}, std::pair{"Anna", 20.0}, std::pair{"Bob", 40.0}})
        QCOMPARE(Pages->Answer(Submit(QString::fromLatin1(name), score)).Status, 200);
}

void TestSite::pages_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QByteArray>("acceptLanguage");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("shows");
    QTest::addColumn<QByteArray>("lacks");
    const QByteArray get = "GET";
    QTest::newRow("home") << get << QByteArray("/") << QByteArray() << 200 << QByteArray("Varnel is a desktop trainer")
                          << QByteArray();
    QTest::newRow("ranking in order") << get << QByteArray("/ranking.php") << QByteArray() << 200
                                      << QByteArray("<td class=\"num\">1</td><td>Bob</td><td class=\"num\">40</td>")
                                      << QByteArray();
    QTest::newRow("prefix search, letter case ignored")
        << get << QByteArray("/ranking.php?q=ANN") << QByteArray() << 200
        << QByteArray("<td class=\"num\">3</td><td>Anna</td><td class=\"num\">20</td>") << QByteArray("<td>Bob</td>");
    QTest::newRow("search of no name") << get << QByteArray("/ranking.php?q=%3Cscript%3E") << QByteArray() << 200
                                       << QByteArray("No player&#39;s name begins with") << QByteArray("<script>");
    QTest::newRow("page number twice") << get << QByteArray("/ranking.php?page=1&page=2") << QByteArray() << 400
                                       << QByteArray() << QByteArray("<td>");
    QTest::newRow("English") << get << QByteArray("/ranking.php") << QByteArray("xx") << 200
                             << QByteArray("<h1>Online ranking</h1>") << QByteArray();
    QTest::newRow("German") << get << QByteArray("/ranking.php") << QByteArray("de") << 200
                            << QByteArray("<h1>Online-Rangliste</h1>") << QByteArray();
    QTest::newRow("French") << get << QByteArray("/ranking.php") << QByteArray("fr-CH, fr;q=0.9") << 200
                            << QByteArray("<h1>Classement en ligne</h1>") << QByteArray();
    QTest::newRow("Spanish") << get << QByteArray("/ranking.php") << QByteArray("it, es;q=0.5") << 200
                             << QByteArray("<h1>Clasificación en línea</h1>") << QByteArray();
    QTest::newRow("update") << get << QByteArray("/update.php?ver=1.3") << QByteArray() << 200
                            << QByteArray("Version 1.4.2 is available; you have 1.3.") << QByteArray();
    QTest::newRow("no such page") << get << QByteArray("/no/such/page") << QByteArray() << 404 << QByteArray()
                                  << QByteArray();
    QTest::newRow("no such file") << get << QByteArray("/repository/3.vnx") << QByteArray() << 404 << QByteArray()
                                  << QByteArray();
    QTest::newRow("POST to a page that only reads")
        << QByteArray("POST") << QByteArray("/ranking.php") << QByteArray() << 405 << QByteArray() << QByteArray();
    QTest::newRow("PUT to the home page")
        << QByteArray("PUT") << QByteArray("/") << QByteArray() << 405 << QByteArray() << QByteArray();
    QTest::newRow("health") << get << QByteArray("/health") << QByteArray() << 200 << QByteArray("ok\n")
                            << QByteArray();
}

// Every answer, an error page too, carries the safety headers first.
void TestSite::pages()
{
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, acceptLanguage);
    QFETCH(int, status);
    QFETCH(QByteArray, shows);
    QFETCH(QByteArray, lacks);
    HttpRequest request = Get(target, acceptLanguage);
    request.Method = method;
    const HttpResponse response = Pages->Answer(request);
    QCOMPARE(response.Status, status);
    QVERIFY2(response.Body.contains(shows), response.Body.constData());
    QVERIFY2(lacks.isEmpty() || !response.Body.contains(lacks), response.Body.constData());
    QVERIFY(response.Headers.size() >= 4);
    QCOMPARE(response.Headers.mid(0, 4), Site::SafetyHeaders());
    const auto policy = std::find_if(response.Headers.cbegin(), response.Headers.cend(),
                                     [](const auto &header) { return header.first == "Content-Security-Policy"; });
    QVERIFY(policy != response.Headers.cend() && policy->second.contains("frame-ancestors 'none'"));
}

void TestSite::rateLimit_data()
{
    QTest::addColumn<bool>("uploads");
    QTest::newRow("submissions") << false;
    QTest::newRow("uploads") << true;
}

// Past its limit one address gets 429 and nothing is stored; another
// address goes on.
void TestSite::rateLimit()
{
    QFETCH(bool, uploads);
    const auto database = NewDatabase();
    ServerSettings settings;
    settings.SubmissionsPerMinute = 3;
    settings.UploadsPerMinute = 3;
    Site site(*database, settings);
    const auto send = [&](int i, const QString &address) {
        return site.Answer(uploads ? Upload(Exercise("E" + QByteArray::number(i)), address)
                                   : Submit(QStringLiteral("P%1").arg(i), i, address));
    };
    for (int i = 0; i < 3; ++i)
        QCOMPARE(send(i, QStringLiteral("10.0.0.1")).Status, 200);
    const HttpResponse refused = send(3, QStringLiteral("10.0.0.1"));
    QCOMPARE(refused.Status, 429);
    QVERIFY(refused.Body.contains("Too many requests"));
    QCOMPARE(send(4, QStringLiteral("10.0.0.2")).Status, 200);
    if (uploads) {
        QCOMPARE(database->ExerciseFiles().size(), 4);
    } else {
        const RankingPage ranking = database->Ranking(QString(), 0, 10);
        QCOMPARE(ranking.Matching, 4);
        QVERIFY(std::none_of(ranking.Rows.cbegin(), ranking.Rows.cend(),
                             [](const RankingRow &row) { return row.Name == QStringLiteral("P3"); }));
    }
}

void TestSite::uploads_data()
{
    QTest::addColumn<QList<HttpRequest>>("requests");
    QTest::addColumn<QList<int>>("statuses");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("stored");
    const QString other = QStringLiteral("10.0.0.2");
    QTest::newRow("a good file") << QList<HttpRequest>{Upload(Exercise("A<b>"))} << QList<int>{200}
                                 << QStringLiteral("The exercise \u201cA&lt;b&gt;\u201d is now in the repository.")
                                 << 1;
    QTest::newRow("malformed") << QList<HttpRequest>{Upload("[Main]\r\nHeadline=H\r\nText=T\r\nCount=1\r\n")}
                               << QList<int>{422} << QStringLiteral("Type in section Main") << 0;
    QTest::newRow("count mismatch") << QList<HttpRequest>{Upload(Exercise("A") + "[Q2]\r\nQ=?\r\nA=w\r\n")}
                                    << QList<int>{422} << QStringLiteral("number of question sections") << 0;
    QTest::newRow("larger than the limit") << QList<HttpRequest>{Upload(Exercise("A") + ';' + QByteArray(1100, 'x'))}
                                           << QList<int>{413} << QStringLiteral("larger than 1 KiB") << 0;
    QTest::newRow("no file field") << QList<HttpRequest>{Upload(Exercise("A"), QStringLiteral("10.0.0.1"), "upload")}
                                   << QList<int>{400} << QStringLiteral("no file was sent") << 0;
    QTest::newRow("the same bytes again")
        << QList<HttpRequest>{Upload(Exercise("A")), Upload(Exercise("A"), other)} << QList<int>{200, 200}
        << QStringLiteral("The repository holds this file already: \u201cA\u201d.") << 1;
    QTest::newRow("daily cap of one address")
        << QList<HttpRequest>{Upload(Exercise("A")), Upload(Exercise("B")), Upload(Exercise("C"))}
        << QList<int>{200, 200, 429} << QStringLiteral("as many files in the last 24 hours") << 2;
    QTest::newRow("the cap counts each address apart")
        << QList<HttpRequest>{Upload(Exercise("A")), Upload(Exercise("B")), Upload(Exercise("C"), other)}
        << QList<int>{200, 200, 200} << QStringLiteral("is now in the repository") << 3;
}

// Each row on a repository of its own: 1 KiB a file, two files a day per
// address, no rate limit.
void TestSite::uploads()
{
    QFETCH(QList<HttpRequest>, requests);
    QFETCH(QList<int>, statuses);
    QFETCH(QString, message);
    QFETCH(int, stored);
    const auto database = NewDatabase();
    ServerSettings settings;
    settings.UploadsPerMinute = 0;
    settings.UploadKiB = 1;
    settings.UploadsPerAddressPerDay = 2;
    Site site(*database, settings);
    HttpResponse response;
    for (qsizetype i = 0; i < requests.size(); ++i) {
        response = site.Answer(requests[i]);
        QCOMPARE(response.Status, statuses[i]);
    }
    QVERIFY2(response.Body.contains(message.toUtf8()), response.Body.constData());
    QCOMPARE(database->ExerciseFiles().size(), stored);
}

QTEST_GUILESS_MAIN(TestSite)
#include "tst_site.moc"
