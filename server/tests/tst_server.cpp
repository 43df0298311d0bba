// varnel-server over HTTP: real processes on free ports of the loopback
// address, each with its own SQLite file.

#include "onlinelinks.h"
#include "rawclient.h"
#include "serverprocess.h"
#include "submission.h"
#include "version.h"

#include <QCryptographicHash>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <map>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The checksum made independently of the code under test: MD5 over the
// single-byte (Latin-1 here) text of prefix, query and suffix.
QByteArray Md5(const QByteArray &query)
{
    const Submission::Key key = Submission::BuiltInKey();
    return QCryptographicHash::hash(key.Prefix.toLatin1() + query + key.Suffix.toLatin1(), QCryptographicHash::Md5)
        .toHex();
}

// "d=<encoded data>&c=<checksum of data as given>".
QString SignedQuery(const QByteArray &data)
{
    return QStringLiteral("d=") + QString::fromLatin1(data.toPercentEncoding(":")) + QStringLiteral("&c=")
        + QString::fromLatin1(Md5("d=" + data));
}

const QByteArray ValidExercise = "[Main]\r\nLanguage=en\r\nHeadline=Is this <mate>?\r\nType=1\r\n"
                                 "Text=Say whether Black is mate.\r\nAuthor=Ann & Bo\r\nAuthorURL=\r\nCount=2\r\n"
                                 "[Q1]\r\nQ=Mate?\r\nA=y\r\nB=wKe1,wTa7,wTb8,sKh8\r\n[Q2]\r\nQ=Mate?\r\nA=n\r\nB=\r\n";

QByteArray RawExchange(int port, const QByteArray &bytes)
{
    return RawClient::Exchange(port, bytes);
}

using RawClient::StatusOf;

} // namespace

class TestServer : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir Folder;
    int Servers = 0;
    // Servers that all rows of one table share, by table; stopped at the end
    // of the test case, also when a row failed.
    std::map<QString, std::unique_ptr<ServerProcess>> Shared;

    ServerProcess *SharedServer(const QString &table, const QByteArray &settings = QByteArray())
    {
        std::unique_ptr<ServerProcess> &server = Shared[table];
        if (!server)
            server = Start(settings);
        return server.get();
    }

    // A server with its own new database and these settings lines.
    std::unique_ptr<ServerProcess> Start(const QByteArray &settings = QByteArray())
    {
        const QString name = QStringLiteral("server%1").arg(++Servers);
        QStringList arguments{QStringLiteral("--database"), Folder.filePath(name + QStringLiteral(".sqlite"))};
        if (!settings.isEmpty()) {
            QFile file(Folder.filePath(name + QStringLiteral(".ini")));
            if (!file.open(QIODevice::WriteOnly) || file.write(settings) != settings.size())
                return nullptr;
            file.close();
            arguments << QStringLiteral("--settings") << file.fileName();
        }
        auto server = std::make_unique<ServerProcess>(QStringLiteral(VARNEL_SERVER), arguments);
        if (server->Port() == 0)
            qWarning().noquote() << server->Output();
        return server;
    }

    static int Upload(const ServerProcess &server, const httplib::MultipartFormDataItems &items, QByteArray *body)
    {
        const httplib::Result result = server.Client()->Post("/repository.php", items);
        if (!result)
            return 0;
        *body = QByteArray::fromStdString(result->body);
        return result->status;
    }

private slots:
    void cleanupTestCase() { Shared.clear(); }
    void submissionFromTheTrainer_data();
    void submissionFromTheTrainer();
    void namesTheTrainerNeverMakes_data();
    void namesTheTrainerNeverMakes();
    void replayedSubmission();
    void submissionRefusals_data();
    void submissionRefusals();
    void keyFromTheSettings();
    void rankingOrderPagingAndSearch();
    void repositoryUpload();
    void uploadRefusals_data();
    void uploadRefusals();
    void update_data();
    void update();
    void languages_data();
    void languages();
    void rankingCountsOneOrManyPlayers();
    void rateLimit();
    void badRequests();
    void options();
    void staticFiles();
};

void TestServer::submissionFromTheTrainer_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("score");
    QTest::addColumn<QString>("shownScore");
    QTest::newRow("letters and digits") << QStringLiteral("Guest1") << 12.5 << QStringLiteral("12.5");
    QTest::newRow("another player") << QStringLiteral("Zoe2") << -2.25 << QStringLiteral("-2.25");
    QTest::newRow("Windows-1252 name") << QStringLiteral("Zoë Ærø") << 7.0 << QStringLiteral("7");
    QTest::newRow("Windows-1252 name that is also UTF-8 beyond it")
        << QStringLiteral("ÄŸ10") << 1.0 << QStringLiteral("1");
}

// What the trainer's Online, Submit your data opens is stored, and the
// ranking shows the player as the trainer knew him.
void TestServer::submissionFromTheTrainer()
{
    QFETCH(QString, name);
    QFETCH(double, score);
    QFETCH(QString, shownScore);
    const auto server = Start();
    QVERIFY(server && server->Port());

    OnlineLinks::Settings settings;
    settings.ProjectAddress = QStringLiteral("http://127.0.0.1:%1").arg(server->Port());
    settings.SubmissionPrefix = OnlineLinks::BuiltInSubmissionPrefix();
    settings.SubmissionSuffix = OnlineLinks::BuiltInSubmissionSuffix();
    const QUrl address = OnlineLinks::SubmissionAddress(settings, name, score);
    QVERIFY(address.isValid());
    QByteArray page;
    QCOMPARE(server->Get(address.path() + u'?' + address.query(QUrl::FullyEncoded), &page), 200);
    const QString escapedName = name.toHtmlEscaped();
    QVERIFY2(page.contains(QStringLiteral("The score %1 of <strong>%2</strong> is stored: place 1 of 1.")
                               .arg(shownScore, escapedName)
                               .toUtf8()),
             page.constData());

    QCOMPARE(server->Get(QStringLiteral("/ranking.php"), &page), 200);
    QVERIFY2(page.contains(QStringLiteral("<td class=\"num\">1</td><td>%1</td><td class=\"num\">%2</td>")
                               .arg(escapedName, shownScore)
                               .toUtf8()),
             page.constData());
}

// Names the trainer's Add Player never makes, among them names that look
// like another player's, sent the way the trainer sends them: refused, and
// nothing stored.
void TestServer::namesTheTrainerNeverMakes_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("letters beyond Windows-1252") << QStringLiteral("Жук漢");
    QTest::newRow("address characters") << QStringLiteral("AnnLee&c+1#?");
    QTest::newRow("markup") << QStringLiteral("<b>Eve</b>");
    QTest::newRow("Windows-1252 sign") << QStringLiteral("Ã©");
    QTest::newRow("trailing blank") << QStringLiteral("Alice ");
    QTest::newRow("leading blank") << QStringLiteral(" Alice");
    QTest::newRow("two blanks") << QStringLiteral("Ann  Lee");
    QTest::newRow("zero-width space") << QStringLiteral("Ali\u200Bce");
    QTest::newRow("Cyrillic capital A") << QStringLiteral("\u0410lice");
    QTest::newRow("right-to-left mark") << QStringLiteral("Alice\u200F");
    QTest::newRow("fullwidth digit") << QStringLiteral("Alice\uFF11");
}

void TestServer::namesTheTrainerNeverMakes()
{
    QFETCH(QString, name);
    ServerProcess *server = SharedServer(QStringLiteral("names"), "[Limits]\nSubmissionsPerMinute=0\n");
    QVERIFY(server && server->Port());
    OnlineLinks::Settings settings;
    settings.ProjectAddress = QStringLiteral("http://127.0.0.1:%1").arg(server->Port());
    settings.SubmissionPrefix = OnlineLinks::BuiltInSubmissionPrefix();
    settings.SubmissionSuffix = OnlineLinks::BuiltInSubmissionSuffix();
    const QUrl address = OnlineLinks::SubmissionAddress(settings, name, 5);
    QByteArray page;
    QCOMPARE(server->Get(address.path() + u'?' + address.query(QUrl::FullyEncoded), &page), 400);
    QVERIFY2(page.contains("never sends this player name"), page.constData());
    QCOMPARE(server->Get(QStringLiteral("/ranking.php"), &page), 200);
    QVERIFY(page.contains("No player has sent a score yet."));
}

// A submission is taken once: the address of an earlier score, sent again,
// changes nothing, while a lower score not sent before is taken.
void TestServer::replayedSubmission()
{
    const auto server = Start("[Limits]\nSubmissionsPerMinute=0\n");
    QVERIFY(server && server->Port());
    const auto submit = [&](double score, QByteArray *page) {
        return server->Get(QStringLiteral("/submit.php?")
                               + Submission::EncodedQuery(Submission::BuiltInKey(), QStringLiteral("Ann"), score),
                           page);
    };
    QByteArray page;
    QCOMPARE(submit(50, &page), 200);
    QCOMPARE(submit(80, &page), 200);
    QCOMPARE(submit(50, &page), 200);
    QVERIFY2(page.contains("This submission was taken before and changes nothing: <strong>Ann</strong> stands with"
                           " the score 80, place 1 of 1."),
             page.constData());
    QCOMPARE(server->Get(QStringLiteral("/ranking.php"), &page), 200);
    QVERIFY2(page.contains("<td>Ann</td><td class=\"num\">80</td>"), page.constData());
    QCOMPARE(submit(30, &page), 200);
    QVERIFY(page.contains("The score 30 of <strong>Ann</strong> is stored"));
    QCOMPARE(server->Get(QStringLiteral("/ranking.php"), &page), 200);
    QVERIFY(page.contains("<td>Ann</td><td class=\"num\">30</td>"));
}

void TestServer::submissionRefusals_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("reason");
    const QString valid = SignedQuery("Bob:7");
    const QString malformed = QStringLiteral("not a score submission");
    const QString badScore = QStringLiteral("not a number as the trainer sends it");
    const QString badName = QStringLiteral("never sends this player name");
    const QString badChecksum = QStringLiteral("checksum does not match");
    QTest::newRow("no query") << QString() << 400 << malformed;
    QTest::newRow("no checksum") << QStringLiteral("d=Bob:7") << 400 << malformed;
    QTest::newRow("no data") << QStringLiteral("c=") + QString::fromLatin1(Md5("d=Bob:7")) << 400 << malformed;
    QTest::newRow("data twice") << QStringLiteral("d=Bob:8&") + valid << 400 << malformed;
    QTest::newRow("another parameter") << valid + QStringLiteral("&x=1") << 400 << malformed;
    QTest::newRow("no colon") << SignedQuery("Bob7") << 400 << malformed;
    QTest::newRow("checksum in capitals")
        << QStringLiteral("d=Bob:7&c=") + QString::fromLatin1(Md5("d=Bob:7").toUpper()) << 400 << malformed;
    QTest::newRow("checksum cut short") << valid.chopped(1) << 400 << malformed;
    QTest::newRow("checksum of another score")
        << QStringLiteral("d=Bob:8&c=") + QString::fromLatin1(Md5("d=Bob:7")) << 403 << badChecksum;
    QTest::newRow("checksum of another name")
        << QStringLiteral("d=Rob:7&c=") + QString::fromLatin1(Md5("d=Bob:7")) << 403 << badChecksum;
    QTest::newRow("UTF-8 bytes of a Windows-1252 name")
        << QStringLiteral("d=Zo%C3%AB:7&c=") + QString::fromLatin1(Md5("d=Zo\xEB:7")) << 403 << badChecksum;
    QTest::newRow("score not a number") << SignedQuery("Bob:seven") << 400 << badScore;
    QTest::newRow("score with a comma") << SignedQuery("Bob:7,5") << 400 << badScore;
    QTest::newRow("score with a trailing zero") << SignedQuery("Bob:7.50") << 400 << badScore;
    QTest::newRow("score with three decimals") << SignedQuery("Bob:7.125") << 400 << badScore;
    QTest::newRow("score in exponent form") << SignedQuery("Bob:1e5") << 400 << badScore;
    QTest::newRow("score too large") << SignedQuery("Bob:1234567890123") << 400 << badScore;
    QTest::newRow("score empty") << SignedQuery("Bob:") << 400 << badScore;
    QTest::newRow("minus zero") << SignedQuery("Bob:-0") << 400 << badScore;
    QTest::newRow("empty name") << SignedQuery(":7") << 400 << badName;
    QTest::newRow("line break in the name") << SignedQuery("Bo\nb:7") << 400 << badName;
    QTest::newRow("zero byte in the name") << SignedQuery(QByteArray("Bo\0b:7", 6)) << 400 << badName;
    QTest::newRow("name too long") << SignedQuery(QByteArray(101, 'a') + ":7") << 400 << badName;
}

// Nothing refused is stored, and every refusal says why.
void TestServer::submissionRefusals()
{
    QFETCH(QString, query);
    QFETCH(int, status);
    QFETCH(QString, reason);
    ServerProcess *server = SharedServer(QStringLiteral("refusals"), "[Limits]\nSubmissionsPerMinute=0\n");
    QVERIFY(server && server->Port());
    QByteArray page;
    QCOMPARE(server->Get(QStringLiteral("/submit.php?") + query, &page), status);
    QVERIFY2(page.contains(reason.toUtf8()) && page.contains("Nothing was stored."), page.constData());
    QCOMPARE(server->Get(QStringLiteral("/ranking.php"), &page), 200);
    QVERIFY(page.contains("No player has sent a score yet."));
    // The control row: the same server takes a right submission.
    if (QTest::currentDataTag() == QLatin1String("name too long"))
        QCOMPARE(server->Get(QStringLiteral("/submit.php?") + SignedQuery(QByteArray(100, 'a') + ":7")), 200);
}

// A club's own prefix and suffix, in the same keys as the trainer's.
void TestServer::keyFromTheSettings()
{
    const auto server = Start("[Online]\r\nSubmissionPrefix=Club123\r\nSubmissionSuffix=Key456\r\n");
    QVERIFY(server && server->Port());
    Submission::Key key{QStringLiteral("Club123"), QStringLiteral("Key456")};
    QCOMPARE(server->Get(QStringLiteral("/submit.php?") + Submission::EncodedQuery(key, QStringLiteral("Ann"), 5)),
             200);
    QCOMPARE(server->Get(QStringLiteral("/submit.php?")
                         + Submission::EncodedQuery(Submission::BuiltInKey(), QStringLiteral("Ann"), 5)),
             403);
}

void TestServer::rankingOrderPagingAndSearch()
{
    const auto server = Start("[Limits]\nSubmissionsPerMinute=0\n");
    QVERIFY(server && server->Port());
    const auto submit = [&](const QString &name, double score) {
        return server->Get(QStringLiteral("/submit.php?")
                           + Submission::EncodedQuery(Submission::BuiltInKey(), name, score));
    };
    // Players p00 .. p59 with scores 0 .. 59: p59 is first.
    for (int i = 0; i < 60; ++i)
        QCOMPARE(submit(QStringLiteral("p%1").arg(i, 2, 10, QLatin1Char('0')), i), 200);
    // A tie: the earlier of two equal scores stands first; the latest score
    // counts, not the best.
    QCOMPARE(submit(QStringLiteral("TieEarly"), 100), 200);
    QTest::qWait(5);
    QCOMPARE(submit(QStringLiteral("TieLate"), 100), 200);
    QCOMPARE(submit(QStringLiteral("p05"), 0.5), 200);

    static const QRegularExpression rowPattern(
        QStringLiteral("<tr><td class=\"num\">([0-9]+)</td><td>([^<]*)</td><td class=\"num\">([^<]*)</td>"));
    const auto rows = [&](const QString &path, const QString &language = QString()) {
        QByteArray page;
        QStringList found;
        if (server->Get(path, &page, language) != 200)
            return QStringList{QStringLiteral("failed")};
        for (const QRegularExpressionMatch &match : rowPattern.globalMatch(QString::fromUtf8(page)))
            found << match.captured(1) + u' ' + match.captured(2) + u' ' + match.captured(3);
        return found;
    };
    const QStringList first = rows(QStringLiteral("/ranking.php"));
    QCOMPARE(first.size(), 50);
    QCOMPARE(
        first.mid(0, 3),
        (QStringList{QStringLiteral("1 TieEarly 100"), QStringLiteral("2 TieLate 100"), QStringLiteral("3 p59 59")}));
    const QStringList second = rows(QStringLiteral("/ranking.php?page=2"));
    QCOMPARE(second.size(), 12);
    QCOMPARE(second.first(), QStringLiteral("51 p11 11"));
    QCOMPARE(second.mid(9),
             (QStringList{QStringLiteral("60 p01 1"), QStringLiteral("61 p05 0.5"), QStringLiteral("62 p00 0")}));
    QCOMPARE(rows(QStringLiteral("/ranking.php?page=3")).size(), 0);

    // Search: names that begin with the text, letter case ignored, in the
    // order of the names, with places of the whole ranking; % and _ as plain
    // characters.
    QCOMPARE(rows(QStringLiteral("/ranking.php?q=TIE")),
             (QStringList{QStringLiteral("1 TieEarly 100"), QStringLiteral("2 TieLate 100")}));
    const QStringList fifties = rows(QStringLiteral("/ranking.php?q=P5"));
    QCOMPARE(fifties.size(), 10);
    QCOMPARE(fifties.first(), QStringLiteral("12 p50 50"));
    QCOMPARE(fifties.last(), QStringLiteral("3 p59 59"));
    QCOMPARE(rows(QStringLiteral("/ranking.php?q=5")), QStringList());
    QCOMPARE(rows(QStringLiteral("/ranking.php?q=p_")), QStringList());
    QCOMPARE(rows(QStringLiteral("/ranking.php?q=%25")), QStringList());
    QByteArray page;
    QCOMPARE(server->Get(QStringLiteral("/ranking.php?q=%3Cscript%3E"), &page), 200);
    QVERIFY(page.contains("value=\"&lt;script&gt;\"") && !page.contains("<script>"));
    QVERIFY(page.contains("No player&#39;s name begins with"));
    QCOMPARE(server->Get(QStringLiteral("/ranking.php?page=2&q=p"), &page), 200);
    QVERIFY(page.contains("href=\"ranking.php?page=1&amp;q=p\""));
    QVERIFY(!page.contains("rel=\"next\""));

    for (const char *bad : {"page=0", "page=-1", "page=x", "page=99999999999", "page=1&page=2"})
        QCOMPARE(server->Get(QStringLiteral("/ranking.php?") + QLatin1String(bad)), 400);
}

// An upload the trainer would load is listed and downloads byte for byte,
// under the server's name for it, whatever name the client gave.
void TestServer::repositoryUpload()
{
    const auto server = Start();
    QVERIFY(server && server->Port());
    QByteArray page;
    QCOMPARE(server->Get(QStringLiteral("/repository.php"), &page), 200);
    QVERIFY(page.contains("The repository holds no exercise files yet."));
    QCOMPARE(
        Upload(*server, {{"file", ValidExercise.toStdString(), "../../etc/passwd", "application/octet-stream"}}, &page),
        200);
    QVERIFY2(page.contains("The exercise \xE2\x80\x9CIs this &lt;mate&gt;?\xE2\x80\x9D is now in the repository."),
             page.constData());
    QVERIFY2(page.contains("<tr><td><a href=\"/repository/1.vnx\" download>Is this &lt;mate&gt;?</a></td>"
                           "<td>Yes / No</td><td class=\"num\">2</td><td>Ann &amp; Bo</td></tr>"),
             page.constData());

    const httplib::Result download = server->Client()->Get("/repository/1.vnx");
    QVERIFY(download);
    QCOMPARE(download->status, 200);
    QCOMPARE(QByteArray::fromStdString(download->body), ValidExercise);
    QCOMPARE(download->get_header_value("Content-Disposition"), std::string("attachment; filename=\"1.vnx\""));
    // A file without Author is listed without one (not with a path).
    QCOMPARE(
        Upload(*server,
               {{"file", "[Main]\nHeadline=Knights\nType=2\nText=T\nCount=1\n[Q1]\nQ=Where?\nA=c3\n", "k.vnx", ""}},
               &page),
        200);
    QVERIFY2(page.contains("Knights</a></td><td>Input answer</td><td class=\"num\">1</td><td></td></tr>"),
             page.constData());
    QCOMPARE(server->Get(QStringLiteral("/repository/3.vnx")), 404);
    QCOMPARE(server->Get(QStringLiteral("/repository/..%2F..%2Fetc%2Fpasswd")), 404);
}

void TestServer::uploadRefusals_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("reason");
    const QByteArray head = "[Main]\r\nHeadline=H\r\nText=T\r\n";
    QTest::newRow("no Type") << QByteArray("file") << head + "Count=1\r\n"
                             << 422 << QStringLiteral("Type in section Main");
    QTest::newRow("Type 3") << QByteArray("file") << head + "Type=3\r\nCount=1\r\n"
                            << 422 << QStringLiteral("Type in section Main");
    QTest::newRow("no Headline") << QByteArray("file") << QByteArray("[Main]\r\nText=T\r\nType=0\r\nCount=1\r\n") << 422
                                 << QStringLiteral("Headline in section Main");
    QTest::newRow("empty Text") << QByteArray("file")
                                << QByteArray("[Main]\r\nHeadline=H\r\nText=\r\nType=0\r\nCount=1\r\n") << 422
                                << QStringLiteral("Text in section Main");
    QTest::newRow("Count 0") << QByteArray("file") << head + "Type=2\r\nCount=0\r\n"
                             << 422 << QStringLiteral("Count in section Main");
    const QString countMismatch = QStringLiteral("number of question sections");
    const QByteArray q1 = "[Q1]\r\nQ=?\r\nA=w\r\n", q2 = "[Q2]\r\nQ=?\r\nA=b\r\n", q3 = "[Q3]\r\nQ=?\r\nA=b\r\n";
    QTest::newRow("Count above the questions")
        << QByteArray("file") << head + "Type=0\r\nCount=2\r\n" + q1 << 422 << countMismatch;
    QTest::newRow("Count below the questions")
        << QByteArray("file") << head + "Type=0\r\nCount=1\r\n" + q1 + q2 << 422 << countMismatch;
    QTest::newRow("a question missing in between")
        << QByteArray("file") << head + "Type=0\r\nCount=2\r\n" + q1 + q3 << 422 << countMismatch;
    QTest::newRow("no question at all") << QByteArray("file") << head + "Type=0\r\nCount=1\r\n" << 422 << countMismatch;
    QTest::newRow("not an INI file") << QByteArray("file") << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10) << 422
                                     << QStringLiteral("Type in section Main");
    QTest::newRow("empty file") << QByteArray("file") << QByteArray() << 422 << QStringLiteral("Type in section Main");
    QTest::newRow("larger than the limit")
        << QByteArray("file") << head + "Type=0\r\nCount=1\r\n;" + QByteArray(1100, 'x') << 413
        << QStringLiteral("larger than 1 KiB");
    QTest::newRow("another field") << QByteArray("upload") << head + "Type=0\r\nCount=1\r\n"
                                   << 400 << QStringLiteral("no file was sent");
}

// A refused upload names why, and the list stays empty.
void TestServer::uploadRefusals()
{
    QFETCH(QByteArray, field);
    QFETCH(QByteArray, bytes);
    QFETCH(int, status);
    QFETCH(QString, reason);
    ServerProcess *server = SharedServer(QStringLiteral("uploads"), "[Limits]\nUploadsPerMinute=0\nUploadKiB=1\n");
    QVERIFY(server && server->Port());
    QByteArray page;
    QCOMPARE(Upload(*server, {{field.toStdString(), bytes.toStdString(), "x.vnx", "application/octet-stream"}}, &page),
             status);
    QVERIFY2(page.contains(reason.toUtf8()), page.constData());
    QVERIFY(page.contains("The repository holds no exercise files yet."));
}

void TestServer::update_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");
    QTest::newRow("older") << QStringLiteral("ver=1.3") << 200
                           << QStringLiteral("Version 1.4.2 is available; you have 1.3.</p>\n<p><a "
                                             "href=\"https://varnel.example.org/get?a=1&amp;b=2\">Download</a>");
    QTest::newRow("same at the precision asked")
        << QStringLiteral("ver=1.4") << 200 << QStringLiteral("Version 1.4 is the newest");
    QTest::newRow("newer") << QStringLiteral("ver=2.0") << 200 << QStringLiteral("Version 2.0 is the newest");
    QTest::newRow("full version, older") << QStringLiteral("ver=1.4.1.9") << 200
                                         << QStringLiteral("Version 1.4.2 is available");
    QTest::newRow("missing") << QString() << 400 << QStringLiteral("“” is not a version number");
    QTest::newRow("letters") << QStringLiteral("ver=1.x%3C") << 400
                             << QStringLiteral("“1.x&lt;” is not a version number");
    QTest::newRow("five parts") << QStringLiteral("ver=1.2.3.4.5") << 400 << QStringLiteral("is not a version number");
}

void TestServer::update()
{
    QFETCH(QString, query);
    QFETCH(int, status);
    QFETCH(QString, text);
    ServerProcess *server
        = SharedServer(QStringLiteral("update"),
                       "[Updates]\nNewestVersion=1.4.2\nDownloadAddress=https://varnel.example.org/get?a=1&b=2\n");
    QVERIFY(server && server->Port());
    QByteArray page;
    QCOMPARE(server->Get(QStringLiteral("/update.php?") + query, &page), status);
    QVERIFY2(page.contains(text.toUtf8()), page.constData());
}

void TestServer::languages_data()
{
    QTest::addColumn<QString>("acceptLanguage");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("heading");
    QTest::newRow("none") << QString() << QStringLiteral("en") << QStringLiteral("Online ranking");
    QTest::newRow("German") << QStringLiteral("de") << QStringLiteral("de") << QStringLiteral("Online-Rangliste");
    QTest::newRow("French region") << QStringLiteral("fr-CH, fr;q=0.9, en;q=0.8") << QStringLiteral("fr")
                                   << QStringLiteral("Classement en ligne");
    QTest::newRow("first ones unknown") << QStringLiteral("it-IT, it;q=0.9, es;q=0.5") << QStringLiteral("es")
                                        << QStringLiteral("Clasificación en línea");
    QTest::newRow("weights, not order") << QStringLiteral("de;q=0.2, FR;q=0.8") << QStringLiteral("fr")
                                        << QStringLiteral("Classement en ligne");
    QTest::newRow("refused with q=0") << QStringLiteral("de;q=0") << QStringLiteral("en")
                                      << QStringLiteral("Online ranking");
    QTest::newRow("unknown") << QStringLiteral("xx") << QStringLiteral("en") << QStringLiteral("Online ranking");
    QTest::newRow("garbage") << QStringLiteral(";;,q=;=") << QStringLiteral("en") << QStringLiteral("Online ranking");
}

void TestServer::languages()
{
    QFETCH(QString, acceptLanguage);
    QFETCH(QString, language);
    QFETCH(QString, heading);
    ServerProcess *server = SharedServer(QStringLiteral("languages"));
    QVERIFY(server && server->Port());
    QByteArray page;
    QCOMPARE(server->Get(QStringLiteral("/ranking.php"), &page, acceptLanguage), 200);
    QVERIFY(page.contains(QStringLiteral("<html lang=\"%1\">").arg(language).toUtf8()));
    QVERIFY(page.contains(QStringLiteral("<h1>%1</h1>").arg(heading).toUtf8()));
}

// "1 player", never "1 players", in every language.
void TestServer::rankingCountsOneOrManyPlayers()
{
    const auto server = Start();
    QVERIFY(server && server->Port());
    QCOMPARE(server->Get(QStringLiteral("/submit.php?") + SignedQuery("Ann:3")), 200);
    QByteArray page;
    for (const auto &[language, count] :
         {std::pair{"en", "1 player &middot;"}, std::pair{"de", "1 Spieler &middot;"},
          std::pair{"fr", "1 joueur &middot;"}, std::pair{"es", "1 jugador &middot;"}}) {
        QCOMPARE(server->Get(QStringLiteral("/ranking.php"), &page, QString::fromLatin1(language)), 200);
        QVERIFY2(page.contains(count), language);
    }
    QCOMPARE(server->Get(QStringLiteral("/submit.php?") + SignedQuery("Bob:2")), 200);
    QCOMPARE(server->Get(QStringLiteral("/ranking.php"), &page), 200);
    QVERIFY(page.contains("2 players &middot;"));
}

// Submissions and uploads from one address are counted apart; over the
// limit, 429 and nothing stored.
void TestServer::rateLimit()
{
    const auto server = Start("[Limits]\nSubmissionsPerMinute=3\nUploadsPerMinute=1\n");
    QVERIFY(server && server->Port());
    for (int i = 0; i < 3; ++i)
        QCOMPARE(server->Get(QStringLiteral("/submit.php?") + SignedQuery(QByteArray("Bob:") + QByteArray::number(i))),
                 200);
    QByteArray page;
    QCOMPARE(server->Get(QStringLiteral("/submit.php?") + SignedQuery("Bob:9"), &page), 429);
    QVERIFY(page.contains("Too many requests"));
    QCOMPARE(server->Get(QStringLiteral("/ranking.php"), &page), 200);
    QVERIFY(page.contains("<td>Bob</td><td class=\"num\">2</td>"));
    QCOMPARE(Upload(*server, {{"file", ValidExercise.toStdString(), "a.vnx", ""}}, &page), 200);
    QCOMPARE(Upload(*server, {{"file", ValidExercise.toStdString(), "a.vnx", ""}}, &page), 429);
    QCOMPARE(page.count("/repository/"), 1);
}

// Requests that are no HTTP, too large or too slow get an error status, and
// the server goes on serving others.
void TestServer::badRequests()
{
    const auto server = Start();
    QVERIFY(server && server->Port());
    const int port = server->Port();
    // A client that connects and says nothing holds no one else up.
    const int idle = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    QCOMPARE(::connect(idle, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);

    // A request line without a target is no HTTP to answer: refused with 400
    // or with the connection closed, never served.
    const QByteArray hello = RawExchange(port, "HELLO\r\n\r\n");
    QVERIFY2(hello.isEmpty() || StatusOf(hello) == 400, hello.left(200).constData());
    QCOMPARE(StatusOf(RawExchange(port,
                                  "GET /ranking.php HTTP/1.1\r\nHost: x\r\nX: " + QByteArray(20000, 'a') + "\r\n\r\n")),
             431);
    const QByteArray longTarget
        = RawExchange(port, "GET /ranking.php?q=" + QByteArray(10000, 'a') + " HTTP/1.1\r\nHost: x\r\n\r\n");
    QVERIFY2(StatusOf(longTarget) == 414 || StatusOf(longTarget) == 400, longTarget.left(200).constData());
    const QByteArray huge = RawExchange(port,
                                        "POST /repository.php HTTP/1.1\r\nHost: x\r\nContent-Type: "
                                        "multipart/form-data; boundary=b\r\nContent-Length: 999999999\r\n\r\n");
    QCOMPARE(StatusOf(huge), 413);
    QVERIFY(huge.contains("The request is too large."));
    // A body cut short: the client promised more than it sent.
    const QByteArray truncated
        = RawExchange(port,
                      "POST /repository.php HTTP/1.1\r\nHost: x\r\nContent-Type: multipart/form-data; "
                      "boundary=b\r\nContent-Length: 500\r\n\r\n--b\r\nContent-Disposition: form-data; "
                      "name=\"file\"; filename=\"a\"\r\n\r\n[Main]");
    QVERIFY2(truncated.isEmpty() || StatusOf(truncated) >= 400, truncated.left(200).constData());
    // A multipart body that breaks off at its boundary.
    const QByteArray broken = "--b\r\nContent-Disposition: form-data; name=\"file\"\r\n\r\nabc";
    const QByteArray brokenAnswer = RawExchange(
        port,
        "POST /repository.php HTTP/1.1\r\nHost: x\r\nConnection: close\r\nContent-Type: multipart/form-data; "
        "boundary=b\r\nContent-Length: "
            + QByteArray::number(broken.size()) + "\r\n\r\n" + broken);
    QVERIFY2(StatusOf(brokenAnswer) >= 400 && StatusOf(brokenAnswer) < 500, brokenAnswer.left(200).constData());
    QCOMPARE(server->Get(QStringLiteral("/no/such/page")), 404);
    QCOMPARE(server->Get(QStringLiteral("/submit.php?d=%FF%FE%:1&c=%%")), 400);

    QByteArray page;
    QCOMPARE(server->Get(QStringLiteral("/"), &page), 200);
    QVERIFY(page.contains("Varnel is a desktop trainer"));
    close(idle);
    QCOMPARE(server->Process.state(), QProcess::Running);
}

void TestServer::options()
{
    const auto run = [](const QStringList &arguments, QString *output) {
        QProcess process;
        process.start(QStringLiteral(VARNEL_SERVER), arguments);
        process.waitForFinished(30000);
        *output = QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    };
    QString output;
    QCOMPARE(run({QStringLiteral("--version")}, &output), 0);
    QVERIFY(output.contains(QLatin1String(Version::Text)));
    QCOMPARE(run({QStringLiteral("--help")}, &output), 0);
    for (const char *option : {"--listen", "--database", "--settings"})
        QVERIFY2(output.contains(QLatin1String(option)), qPrintable(output));
    QCOMPARE(run({QStringLiteral("--listen"), QStringLiteral("nowhere")}, &output), 2);
    QVERIFY(output.contains(QStringLiteral("--listen takes host:port")));
    QCOMPARE(run({QStringLiteral("--settings"), Folder.filePath(QStringLiteral("missing.ini"))}, &output), 2);
    QVERIFY(output.contains(QStringLiteral("does not exist")));
    QCOMPARE(run({QStringLiteral("--database"), QStringLiteral("postgresql://u:secret@localhost/db")}, &output), 2);
    QVERIFY(!output.contains(QStringLiteral("secret")));
    QCOMPARE(run({QStringLiteral("--database"), Folder.filePath(QStringLiteral("no/such/folder/x.sqlite")),
                  QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0")},
                 &output),
             2);
    QVERIFY2(output.contains(QStringLiteral("Cannot open the database")), qPrintable(output));
}

// --files serves a folder's files as they are, and nothing outside it.
void TestServer::staticFiles()
{
    const QString files = Folder.filePath(QStringLiteral("files"));
    QVERIFY(QDir().mkpath(files));
    QFile page(files + QStringLiteral("/page.html"));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write("<p>static</p>");
    page.close();
    QFile secret(Folder.filePath(QStringLiteral("secret.txt")));
    QVERIFY(secret.open(QIODevice::WriteOnly));
    secret.write("secret");
    secret.close();
    ServerProcess server(QStringLiteral(VARNEL_SERVER),
                         {QStringLiteral("--database"), Folder.filePath(QStringLiteral("files.sqlite")),
                          QStringLiteral("--files"), files});
    QVERIFY(server.Port());
    QByteArray body;
    QCOMPARE(server.Get(QStringLiteral("/files/page.html"), &body), 200);
    QCOMPARE(body, QByteArray("<p>static</p>"));
    for (const char *outside : {"/files/../secret.txt", "/files/..%2Fsecret.txt", "/files/%2e%2e/secret.txt"}) {
        QVERIFY(server.Get(QLatin1String(outside), &body) >= 400);
        QVERIFY(!body.contains("secret"));
    }
}

QTEST_GUILESS_MAIN(TestServer)
#include "tst_server.moc"
