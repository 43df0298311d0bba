#pragma once

// A varnel-server process for tests and benchmarks: started on a free port
// of the loopback address, stopped with the object.

#include <httplib.h>

#include <QByteArray>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <memory>

class ServerProcess
{
public:
    // Starts program with --listen 127.0.0.1:0 and arguments; Port() is 0
    // when it did not come up (Output() says why).
    ServerProcess(const QString &program, const QStringList &arguments)
    {
        Process.setProgram(program);
        Process.setArguments(QStringList{QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0")} + arguments);
        Process.start();
        static const QRegularExpression listening(QStringLiteral("listening on http://127\\.0\\.0\\.1:([0-9]+)/"));
        while (Process.waitForReadyRead(30000) || Process.state() == QProcess::Running) {
            Log += Process.readAllStandardOutput();
            const QRegularExpressionMatch match = listening.match(QString::fromUtf8(Log));
            if (match.hasMatch()) {
                ListenPort = match.captured(1).toInt();
                return;
            }
            if (Process.state() != QProcess::Running)
                break;
        }
    }

    ~ServerProcess()
    {
        Process.terminate();
        if (!Process.waitForFinished(10000))
            Process.kill();
        Process.waitForFinished(5000);
    }

    int Port() const { return ListenPort; }

    // What the server wrote, standard output and error.
    QString Output()
    {
        Process.waitForReadyRead(500);
        Log += Process.readAllStandardOutput();
        return QString::fromUtf8(Log + Process.readAllStandardError());
    }

    // A client of the server that sends paths as given (already encoded).
    std::unique_ptr<httplib::Client> Client() const
    {
        auto client = std::make_unique<httplib::Client>("127.0.0.1", ListenPort);
        client->set_url_encode(false);
        client->set_read_timeout(30, 0);
        return client;
    }

    // GET path; status (0 when no answer) and body.
    int Get(const QString &path, QByteArray *body = nullptr, const QString &acceptLanguage = QString()) const
    {
        httplib::Headers headers;
        if (!acceptLanguage.isEmpty())
            headers.emplace("Accept-Language", acceptLanguage.toStdString());
        const httplib::Result result = Client()->Get(path.toStdString(), headers);
        if (!result)
            return 0;
        if (body)
            *body = QByteArray::fromStdString(result->body);
        return result->status;
    }

    QProcess Process;

private:
    QByteArray Log;
    int ListenPort = 0;
};
