#pragma once

// A PostgreSQL cluster for tests and benchmarks, made in a folder of its own
// and started on a free port of the loopback address; stopped with the
// object. PostgreSQL refuses to run as root, so when the caller is root the
// cluster runs as nobody.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

class PostgresCluster
{
public:
    // A port on the loopback address that no one listens on now; 0 when none
    // could be had.
    static int FreePort()
    {
        const int socketFd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        int port = 0;
        if (bind(socketFd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0
            && getsockname(socketFd, reinterpret_cast<sockaddr *>(&address), &length) == 0)
            port = ntohs(address.sin_port);
        close(socketFd);
        return port;
    }

    // Debian's PostgreSQL 15.
    static QString Bin() { return QStringLiteral("/usr/lib/postgresql/15/bin/"); }
    static bool Installed() { return QFile::exists(Bin() + QStringLiteral("initdb")); }

    // The user the cluster runs as when the caller is root: nobody.
    static constexpr uid_t OrdinaryId = 65534;

    PostgresCluster() = default;
    PostgresCluster(const PostgresCluster &) = delete;
    PostgresCluster &operator=(const PostgresCluster &) = delete;

    ~PostgresCluster() { Stop(); }

    // Stops the cluster (for a test of a database that went away).
    void Stop()
    {
        QString output;
        if (Running)
            Run(QStringLiteral("pg_ctl"),
                {QStringLiteral("-D"), DataFolder, QStringLiteral("-m"), QStringLiteral("fast"), QStringLiteral("-w"),
                 QStringLiteral("stop")},
                &output);
        Running = false;
    }

    // Makes a cluster with the superuser varnel in folder (which must be
    // empty and stay until the object goes) and starts it; durable keeps
    // PostgreSQL's default fsync (tests turn it off). On failure, *output
    // says why.
    bool Start(const QString &folder, QString *output, bool durable = false)
    {
        Folder = folder;
        if (getuid() == 0 && chown(QFile::encodeName(folder).constData(), OrdinaryId, OrdinaryId) != 0) {
            *output = QStringLiteral("Cannot give %1 to the ordinary user.").arg(folder);
            return false;
        }
        DataFolder = folder + QStringLiteral("/data");
        if (!Run(QStringLiteral("initdb"),
                 {QStringLiteral("-D"), DataFolder, QStringLiteral("-U"), QStringLiteral("varnel"),
                  QStringLiteral("--auth=trust"), QStringLiteral("-E"), QStringLiteral("UTF8"),
                  QStringLiteral("--no-sync")},
                 output))
            return false;
        Port = FreePort();
        Running = Run(QStringLiteral("pg_ctl"),
                      {QStringLiteral("-D"), DataFolder, QStringLiteral("-l"), folder + QStringLiteral("/log"),
                       QStringLiteral("-w"), QStringLiteral("-o"),
                       QStringLiteral("-p %1 -k %2 -c listen_addresses=127.0.0.1%3")
                           .arg(Port)
                           .arg(folder)
                           .arg(durable ? QString() : QStringLiteral(" -c fsync=off")),
                       QStringLiteral("start")},
                      output);
        return Running;
    }

    // Stops the cluster and starts it again on the same port, as a
    // database's restart does to the connections of its clients.
    bool Restart(QString *output)
    {
        return Run(QStringLiteral("pg_ctl"),
                   {QStringLiteral("-D"), DataFolder, QStringLiteral("-l"), Folder + QStringLiteral("/log"),
                    QStringLiteral("-m"), QStringLiteral("fast"), QStringLiteral("-w"), QStringLiteral("restart")},
                   output);
    }

    // The server's --database address of the cluster's database postgres.
    QString Address() const { return QStringLiteral("postgresql://varnel@127.0.0.1:%1/postgres").arg(Port); }
    int PortNumber() const { return Port; }

private:
    QString Folder, DataFolder;
    int Port = 0;
    bool Running = false;

    // Runs a PostgreSQL program, as nobody when the caller is root.
    static bool Run(const QString &program, const QStringList &arguments, QString *output)
    {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        if (getuid() == 0) {
            process.start(QStringLiteral("setpriv"),
                          QStringList{QStringLiteral("--reuid=%1").arg(OrdinaryId),
                                      QStringLiteral("--regid=%1").arg(OrdinaryId), QStringLiteral("--clear-groups"),
                                      Bin() + program}
                              + arguments);
        } else {
            process.start(Bin() + program, arguments);
        }
        const bool finished = process.waitForFinished(120000);
        *output = QString::fromLocal8Bit(process.readAll());
        return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }
};
