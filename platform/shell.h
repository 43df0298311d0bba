#pragma once

#include <QString>
#include <QUrl>

#include <functional>

// The operating system's shell: opening a web address with the user's
// default handler, and starting a program that runs on its own. Tests put a
// recording handler in place of the system's.
namespace Shell {

struct Request
{
    enum class Kind { OpenAddress, StartProgram };
    Kind What = Kind::OpenAddress;
    QUrl Address; // OpenAddress
    QString ProgramPath; // StartProgram: absolute path of the program file
};

// Carries a request out; returns whether the shell took it.
using Handler = std::function<bool(const Request &request)>;

// Opens address with the user's default handler (for a web address, the web
// browser). Returns whether the shell took it; what the browser then does is
// not watched.
bool OpenAddress(const QUrl &address);

// Starts the program file at path, with no arguments, in its own folder, and
// does not wait for it. Returns whether it was started.
bool StartProgram(const QString &path);

// Replaces the system's handler; an empty function brings it back.
void SetHandler(const Handler &handler);

} // namespace Shell
