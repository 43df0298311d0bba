// varnel-server against hostile clients: heads too large or too many, long
// addresses, bodies past their route's bound, slow and idle connections by
// the hundred, many connections from one address, memory that must come
// back; and what it shows of itself: the headers that keep its pages from
// being framed or sniffed, the health check, the access log, and a refusal
// to start on a port that another program holds. Real processes on free
// ports of the loopback address.

#include "rawclient.h"
#include "serverprocess.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <thread>
#include <vector>

namespace {

QByteArray Request(const QByteArray &head, const QByteArray &body = QByteArray())
{
    return head + "\r\n\r\n" + body;
}

// A line of the server's /proc status, in KiB.
qint64 StatusKiB(qint64 pid, const char *field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(static_cast<qsizetype>(qstrlen(field))).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

} // namespace

class TestServerHostile : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir Folder;
    int Servers = 0;

    std::unique_ptr<ServerProcess> Start(const QByteArray &settings, const QStringList &more = {})
    {
        const QString name = QStringLiteral("server%1").arg(++Servers);
        QFile file(Folder.filePath(name + QStringLiteral(".ini")));
        if (!file.open(QIODevice::WriteOnly) || file.write(settings) != settings.size())
            return nullptr;
        file.close();
        auto server = std::make_unique<ServerProcess>(QStringLiteral(VARNEL_SERVER),
                                                      QStringList{QStringLiteral("--database"),
                                                                  Folder.filePath(name + QStringLiteral(".sqlite")),
                                                                  QStringLiteral("--settings"), file.fileName()}
                                                          + more);
        if (server->Port() == 0)
            qWarning().noquote() << server->Output();
        return server;
    }

private slots:
    void badHeads_data();
    void badHeads();
    void memoryComesBack();
    void slowAndIdleClients();
    void connectionsPerAddress();
    void portInUse();
    void headersHealthAndLog();
};

// Every part of a request has a bound; past it the request gets its 4xx
// status, and the server goes on serving.
void TestServerHostile::badHeads_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<int>("status");
    QByteArray manyLines = "GET / HTTP/1.1\r\nHost: x";
    for (int i = 0; i < 150; ++i)
        manyLines += "\r\nX-" + QByteArray::number(i) + ": 1";
    QByteArray largeHead = "GET / HTTP/1.1\r\nHost: x";
    for (int i = 0; i < 60; ++i)
        largeHead += "\r\nX-" + QByteArray::number(i) + ": " + QByteArray(1000, 'a');
    QByteArray pastMemory = "GET / HTTP/1.1\r\nHost: x";
    for (int i = 0; i < 80; ++i)
        pastMemory += "\r\nX-" + QByteArray::number(i) + ": " + QByteArray(8000, 'a');
    // An upload that comes in chunks past the upload bound (512 KiB and
    // the form around it), with no length announced.
    QByteArray chunks;
    for (int i = 0; i < 40; ++i)
        chunks += "4000\r\n" + QByteArray(0x4000, 'a') + "\r\n";
    chunks += "0\r\n\r\n";
    QTest::newRow("too many lines") << Request(manyLines) << 431;
    QTest::newRow("head too large") << Request(largeHead) << 431;
    QTest::newRow("head past the connection's memory") << Request(pastMemory) << 431;
    QTest::newRow("long address") << Request("GET /ranking.php?q=" + QByteArray(10000, 'a') + " HTTP/1.1\r\nHost: x")
                                  << 414;
    QTest::newRow("body where none is taken")
        << Request("GET / HTTP/1.1\r\nHost: x\r\nContent-Length: 10", "0123456789") << 413;
    QTest::newRow("chunks where none are taken")
        << Request("GET /ranking.php HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked", "a\r\n0123456789\r\n0\r\n\r\n")
        << 413;
    QTest::newRow("upload past its bound in chunks")
        << Request("POST /repository.php HTTP/1.1\r\nHost: x\r\nContent-Type: multipart/form-data; "
                   "boundary=b\r\nTransfer-Encoding: chunked",
                   chunks)
        << 413;
    QTest::newRow("length and chunks both")
        << Request("POST /repository.php HTTP/1.1\r\nHost: x\r\nContent-Type: multipart/form-data; "
                   "boundary=b\r\nContent-Length: 5\r\nTransfer-Encoding: chunked",
                   "0\r\n\r\n")
        << 400;
    QTest::newRow("space before a colon") << Request("GET / HTTP/1.1\r\nHost: x\r\nContent-Length : 5", "abcde") << 400;
}

void TestServerHostile::badHeads()
{
    QFETCH(QByteArray, request);
    QFETCH(int, status);
    static const auto server = Start("[Limits]\nUploadsPerMinute=0\n");
    QVERIFY(server && server->Port());
    const QByteArray answer = RawClient::Exchange(server->Port(), request);
    QCOMPARE(RawClient::StatusOf(answer), status);
    QCOMPARE(server->Get(QStringLiteral("/")), 200);
}

// Eight heads of 16 MB at once are refused early: the server's peak memory
// grows by far less than what they sent, and it goes on serving.
void TestServerHostile::memoryComesBack()
{
    const auto server = Start("[Limits]\nConnectionsPerAddress=0\n");
    QVERIFY(server && server->Port());
    const qint64 pid = server->Process.processId();
    QCOMPARE(server->Get(QStringLiteral("/ranking.php")), 200);
    const qint64 peakBefore = StatusKiB(pid, "VmHWM:");
    QVERIFY(peakBefore > 0);
    std::vector<std::thread> senders;
    std::atomic<int> answered = 0;
    for (int i = 0; i < 8; ++i) {
        senders.emplace_back([&] {
            const int socketFd = RawClient::Connect(server->Port());
            if (socketFd < 0)
                return;
            QByteArray lines = "GET / HTTP/1.1\r\nHost: x\r\n";
            for (int line = 0; line < 2000 && RawClient::Send(socketFd, lines); ++line)
                lines = "X-" + QByteArray::number(line) + ": " + QByteArray(8000, 'a') + "\r\n";
            RawClient::Send(socketFd, "\r\n");
            const QByteArray answer = RawClient::Receive(socketFd);
            // Refused with 431, or cut while it was still sending.
            if (answer.isEmpty() || RawClient::StatusOf(answer) == 431)
                ++answered;
            close(socketFd);
        });
    }
    for (std::thread &sender : senders)
        sender.join();
    QCOMPARE(answered.load(), 8);
    QCOMPARE(server->Get(QStringLiteral("/")), 200);
    const qint64 peakAfter = StatusKiB(pid, "VmHWM:");
    QVERIFY2(peakAfter - peakBefore < 48 * 1024,
             qPrintable(QStringLiteral("peak %1 KiB before, %2 KiB after").arg(peakBefore).arg(peakAfter)));
}

// Hundreds of clients that send a byte now and then, and hundreds of idle
// keep-alive ones, hold up no one: the home page and the ranking answer
// while they are there. None of them keeps its connection past the time
// for a whole request.
void TestServerHostile::slowAndIdleClients()
{
    const auto server = Start("[Limits]\nConnectionsPerAddress=0\nRequestSeconds=3\n");
    QVERIFY(server && server->Port());
    const int port = server->Port();
    constexpr int Each = 200;
    std::vector<int> slow, idle;
    for (int i = 0; i < Each; ++i) {
        const int socketFd = RawClient::Connect(port);
        QVERIFY(socketFd >= 0);
        QVERIFY(RawClient::Send(socketFd, "GET / HTTP/1.1\r\nHost: x\r\n"));
        slow.push_back(socketFd);
    }
    for (int i = 0; i < Each; ++i) {
        const int socketFd = RawClient::Connect(port);
        QVERIFY(socketFd >= 0);
        QVERIFY(RawClient::Send(socketFd, Request("GET / HTTP/1.1\r\nHost: x")));
        QCOMPARE(RawClient::StatusOf(RawClient::Receive(socketFd)), 200);
        idle.push_back(socketFd);
    }
    for (int round = 0; round < 3; ++round) {
        for (const int socketFd : slow)
            RawClient::Send(socketFd, "X");
        auto client = server->Client();
        client->set_read_timeout(5, 0);
        const httplib::Result home = client->Get("/");
        QVERIFY(home && home->status == 200);
        const httplib::Result ranking = client->Get("/ranking.php");
        QVERIFY(ranking && ranking->status == 200);
    }
    // Bytes go on coming, slowly: well past the time for a whole request,
    // every slow connection has been cut with 408, every idle one closed.
    int cut = 0;
    for (int round = 0; round < 40 && cut < Each; ++round) {
        QTest::qWait(250);
        cut = 0;
        for (const int socketFd : slow)
            cut += !RawClient::Send(socketFd, "X");
    }
    int timedOut = 0, closed = 0;
    for (const int socketFd : slow) {
        QByteArray answer;
        timedOut
            += RawClient::ClosedByServer(socketFd, &answer) && (answer.isEmpty() || RawClient::StatusOf(answer) == 408);
        close(socketFd);
    }
    for (const int socketFd : idle) {
        QByteArray answer;
        closed
            += RawClient::ClosedByServer(socketFd, &answer) && (answer.isEmpty() || RawClient::StatusOf(answer) == 408);
        close(socketFd);
    }
    QCOMPARE(cut, Each);
    QCOMPARE(timedOut, Each);
    QCOMPARE(closed, Each);
    QCOMPARE(server->Get(QStringLiteral("/")), 200);
}

// One address holds at most ConnectionsPerAddress connections at once;
// another address is served all the same.
void TestServerHostile::connectionsPerAddress()
{
    const auto server = Start("[Limits]\nConnectionsPerAddress=4\n");
    QVERIFY(server && server->Port());
    std::vector<int> held;
    for (int i = 0; i < 4; ++i) {
        held.push_back(RawClient::Connect(server->Port()));
        QVERIFY(held.back() >= 0);
        // Answered, so surely taken by the server, then held open.
        QVERIFY(RawClient::Send(held.back(), Request("GET / HTTP/1.1\r\nHost: x")));
        QCOMPARE(RawClient::StatusOf(RawClient::Receive(held.back())), 200);
    }
    const QByteArray home = Request("GET / HTTP/1.1\r\nHost: x\r\nConnection: close");
    QCOMPARE(RawClient::StatusOf(RawClient::Exchange(server->Port(), home)), 0);
    QCOMPARE(RawClient::StatusOf(RawClient::Exchange(server->Port(), home, "127.0.0.2")), 200);
    close(held.back());
    held.pop_back();
    QTRY_COMPARE(RawClient::StatusOf(RawClient::Exchange(server->Port(), home)), 200);
    for (const int socketFd : held)
        close(socketFd);
}

// A port another program listens on is an error at start that names it,
// not a server that silently takes half of its connections.
void TestServerHostile::portInUse()
{
    const auto first = Start(QByteArray());
    QVERIFY(first && first->Port());
    const QString address = QStringLiteral("127.0.0.1:%1").arg(first->Port());
    QProcess second;
    second.start(QStringLiteral(VARNEL_SERVER),
                 {QStringLiteral("--listen"), address, QStringLiteral("--database"),
                  Folder.filePath(QStringLiteral("second.sqlite"))});
    QVERIFY(second.waitForFinished(30000));
    const QString output = QString::fromUtf8(second.readAllStandardOutput() + second.readAllStandardError());
    QCOMPARE(second.exitCode(), 2);
    QVERIFY2(output.contains(QStringLiteral("cannot listen on ") + address), qPrintable(output));
    QVERIFY2(!output.contains(QStringLiteral("listening")), qPrintable(output));
    // A start-up error names the file it is about.
    const QString badDatabase = Folder.filePath(QStringLiteral("no/such/folder/x.sqlite"));
    second.start(
        QStringLiteral(VARNEL_SERVER),
        {QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0"), QStringLiteral("--database"), badDatabase});
    QVERIFY(second.waitForFinished(30000));
    QCOMPARE(second.exitCode(), 2);
    QVERIFY(QString::fromUtf8(second.readAllStandardError()).contains(badDatabase));
}

// Every page says not to be framed or sniffed; /health asks the database;
// each request is a line of the combined log format, with what the client
// sent escaped.
void TestServerHostile::headersHealthAndLog()
{
    const QString logFile = Folder.filePath(QStringLiteral("access.log"));
    const auto server = Start(QByteArray(), {QStringLiteral("--access-log"), logFile});
    QVERIFY(server && server->Port());
    const httplib::Result home
        = server->Client()->Get("/", {{"User-Agent", "agent \"quoted\" \\"}, {"Referer", "http://ref.example/"}});
    QVERIFY(home);
    QCOMPARE(home->status, 200);
    QCOMPARE(home->get_header_value("X-Content-Type-Options"), std::string("nosniff"));
    const QString policy = QString::fromStdString(home->get_header_value("Content-Security-Policy"));
    QVERIFY2(policy.contains(QStringLiteral("frame-ancestors 'none'")), qPrintable(policy));
    QVERIFY(policy.contains(QStringLiteral("default-src 'none'")));
    QByteArray body;
    QCOMPARE(server->Get(QStringLiteral("/health"), &body), 200);
    QCOMPARE(body, QByteArray("ok\n"));
    QCOMPARE(server->Get(QStringLiteral("/no/such/page?x=1")), 404);

    QFile log(logFile);
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = log.readAll().split('\n');
    QCOMPARE(lines.size(), 4); // three and the end of the last
    const QString when = QStringLiteral("\\[[0-9]{2}/[A-Z][a-z]{2}/[0-9]{4}:[0-9]{2}:[0-9]{2}:[0-9]{2} \\+0000\\]");
    const QStringList expected{
        QStringLiteral("^127\\.0\\.0\\.1 - - %1 \"GET / HTTP/1\\.1\" 200 [0-9]+ \"http://ref\\.example/\" "
                       "\"agent \\\\x22quoted\\\\x22 \\\\x5c\"$")
            .arg(when),
        QStringLiteral("^127\\.0\\.0\\.1 - - %1 \"GET /health HTTP/1\\.1\" 200 3 \"-\" \"[^\"]*\"$").arg(when),
        QStringLiteral("^127\\.0\\.0\\.1 - - %1 \"GET /no/such/page\\?x=1 HTTP/1\\.1\" 404 [0-9]+ \"-\" \"[^\"]*\"$")
            .arg(when),
    };
    for (int i = 0; i < expected.size(); ++i)
        QVERIFY2(QRegularExpression(expected[i]).match(QString::fromLatin1(lines[i])).hasMatch(), lines[i].constData());
}

QTEST_GUILESS_MAIN(TestServerHostile)
#include "tst_serverhostile.moc"
