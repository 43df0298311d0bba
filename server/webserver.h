#pragma once

#include "serversettings.h"

#include <QString>

#include <memory>

class ServerDatabase;

// The HTTP side of the server. An event loop (a few threads of epoll) reads
// and writes every connection, so slow and idle clients hold no thread; a
// request whose answer needs the database goes, once it is whole, to a
// bounded pool of workers while its connection waits aside. Bounds on every
// request: the head (its size, its number of lines, the address), the body
// by route, and the time to send the whole request; past one the client gets
// a 4xx status and its memory is freed. Connections are bounded in all and
// per client address.
class WebServer
{
public:
    WebServer(ServerDatabase &database, const ServerSettings &settings);
    ~WebServer();

    // Serves the files of folder as they are under /files/ (names that leave
    // the folder are refused); false when folder is no folder.
    bool ServeFiles(const QString &folder);
    // Writes the access log to fileName ("-": standard output); false when
    // it cannot be opened.
    bool LogAccess(const QString &fileName);

    // Binds to host and port (0 for any free port) on a port that no other
    // program holds; returns the port, or -1 with error set.
    int Bind(const QString &host, int port, QString *error);
    // Serves until Stop(); returns false when serving failed.
    bool Run();
    // Ends Run(), from any thread.
    void Stop();

private:
    struct Private;
    std::unique_ptr<Private> d;
};
