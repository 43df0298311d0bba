/*
 * Turns each call into a Request and passes it through Carry, which gives it to the handler set by
 * SetHandler or, while that is empty, to Qt's desktop and process services. The handler is shared
 * by the whole process and stays until replaced.
 */
#include "shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>

namespace {

bool SystemHandler(const Shell::Request &request)
{
    switch (request.What) {
    case Shell::Request::Kind::OpenAddress:
        return QDesktopServices::openUrl(request.Address);
    case Shell::Request::Kind::StartProgram:
        return QProcess::startDetached(request.ProgramPath, {}, QFileInfo(request.ProgramPath).absolutePath());
    }
    return false;
}

Shell::Handler &CurrentHandler()
{
    static Shell::Handler handler;
    return handler;
}

bool Carry(const Shell::Request &request)
{
    // An empty std::function must not be called, as it would throw std::bad_function_call.
    const Shell::Handler &handler = CurrentHandler();
    return handler ? handler(request) : SystemHandler(request);
}

} // namespace

namespace Shell {

bool OpenAddress(const QUrl &address)
{
    Request request;
    request.What = Request::Kind::OpenAddress;
    request.Address = address;
    return Carry(request);
}

bool StartProgram(const QString &path)
{
    Request request;
    request.What = Request::Kind::StartProgram;
    request.ProgramPath = path;
    return Carry(request);
}

void SetHandler(const Handler &handler)
{
    CurrentHandler() = handler;
}

} // namespace Shell
