#pragma once

#include "serversettings.h"

#include <QString>

#include <memory>

class ServerDatabase;

// The HTTP side of the server: the pages, the submission, the exercise
// repository and the update check, served by several threads at once. Limits
// on every request: its head, its body (the upload limit), read and write
// timeouts, and a per-address rate of submissions and uploads.
class WebServer
{
public:
    WebServer(ServerDatabase &database, const ServerSettings &settings);
    ~WebServer();

    // Serves the files of folder as they are under /files/ (names that leave
    // the folder are refused); false when folder is no folder.
    bool ServeFiles(const QString &folder);

    // Binds to host and port (0 for any free port); returns the port, or -1
    // when the address cannot be taken.
    int Bind(const QString &host, int port);
    // Serves until Stop(); returns false when serving failed.
    bool Run();
    // Ends Run(), from any thread.
    void Stop();

private:
    struct Private;
    std::unique_ptr<Private> d;
};
