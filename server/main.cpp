// varnel-server: the project's web server. See README.md, "Web server".

#include "serverdatabase.h"
#include "serversettings.h"
#include "version.h"
#include "webserver.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <pthread.h>
#include <thread>

namespace {

// Splits "host:port", "[v6]:port"; false when it is not such an address.
bool ParseListen(const QString &text, QString *host, int *port)
{
    // The last colon separates the port, because an IPv6 host holds colons itself: "[::1]:8080"
    // gives "[::1]" and 8080.
    const qsizetype colon = text.lastIndexOf(u':');
    if (colon <= 0)
        return false;
    *host = text.left(colon);
    if (host->startsWith(u'[') && host->endsWith(u']'))
        *host = host->mid(1, host->size() - 2);
    bool ok = false;
    *port = text.mid(colon + 1).toInt(&ok);
    // Port 0 passes, since it asks for any free port. The host is tested again here because
    // "[]:80" is empty once its brackets are gone.
    return ok && !host->isEmpty() && *port >= 0 && *port <= 65535;
}

// Gives the exit status for a start that failed, so main can print and return in one step. Status
// 1 is kept for a server that started but whose Run() reported failure.
int Fail(const QString &message)
{
    std::fprintf(stderr, "varnel-server: %s\n", qPrintable(message));
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    // SIGINT and SIGTERM are taken by one thread that stops the server; every
    // thread started from here on inherits the blocked set.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("varnel-server"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(Version::Text));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "The Varnel web server: score submission, online ranking, exercise repository and update check."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption listenOption(QStringLiteral("listen"),
                                          QStringLiteral("Address and port to serve on (port 0: any free port)."),
                                          QStringLiteral("host:port"), QStringLiteral("127.0.0.1:8080"));
    const QCommandLineOption databaseOption(
        QStringLiteral("database"),
        QStringLiteral("SQLite file, or postgresql://user@host:port/database (password from PGPASSWORD or ~/.pgpass)."),
        QStringLiteral("database"), QStringLiteral("varnel-server.sqlite"));
    const QCommandLineOption settingsOption(QStringLiteral("settings"),
                                            QStringLiteral("Settings file (INI); without one, built-in values."),
                                            QStringLiteral("file"));
    const QCommandLineOption filesOption(QStringLiteral("files"),
                                         QStringLiteral("Folder whose files are served as they are under /files/."),
                                         QStringLiteral("folder"));
    const QCommandLineOption accessLogOption(
        QStringLiteral("access-log"),
        QStringLiteral("Write a line for every request, in the combined format, to file (-: standard output)."),
        QStringLiteral("file"));
    parser.addOptions({listenOption, databaseOption, settingsOption, filesOption, accessLogOption});
    parser.process(app);
    if (!parser.positionalArguments().isEmpty())
        return Fail(QStringLiteral("unexpected argument %1 (see --help)").arg(parser.positionalArguments().first()));

    QString host;
    int port = 0;
    if (!ParseListen(parser.value(listenOption), &host, &port))
        return Fail(QStringLiteral("--listen takes host:port, such as 127.0.0.1:8080"));
    const std::optional<DatabaseLocation> location = ParseDatabaseLocation(parser.value(databaseOption));
    if (!location)
        return Fail(QStringLiteral("--database takes a file name or postgresql://user@host:port/database"));
    ServerSettings settings;
    QString error;
    if (!ReadServerSettings(parser.value(settingsOption), &settings, &error))
        return Fail(error);

    ServerDatabase database(*location);
    try {
        database.Migrate();
    } catch (const DatabaseError &e) {
        return Fail(
            QStringLiteral("--database %1: %2").arg(parser.value(databaseOption), QString::fromLocal8Bit(e.what())));
    }

    WebServer server(database, settings);
    if (parser.isSet(filesOption) && !server.ServeFiles(parser.value(filesOption)))
        return Fail(QStringLiteral("--files: %1 is no folder").arg(parser.value(filesOption)));
    if (parser.isSet(accessLogOption) && !server.LogAccess(parser.value(accessLogOption)))
        return Fail(QStringLiteral("--access-log: cannot write to %1").arg(parser.value(accessLogOption)));
    QString bindError;
    const int boundPort = server.Bind(host, port, &bindError);
    if (boundPort < 0)
        return Fail(QStringLiteral("cannot listen on %1: %2").arg(parser.value(listenOption), bindError));

    std::thread stopper([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server.Stop();
    });
    const QString shownHost = host.contains(u':') ? u'[' + host + u']' : host;
    std::printf("varnel-server %s listening on http://%s:%d/\n", Version::Text, qPrintable(shownHost), boundPort);
    std::fflush(stdout);
    const bool served = server.Run();
    // Wakes the stopper if the server ended by itself.
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    return served ? 0 : 1;
}
