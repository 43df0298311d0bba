#pragma once

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <mutex>

// The access log in the combined format that web servers share:
//   host - - [02/Jan/2027:16:23:19 +0000] "GET /ranking.php HTTP/1.1" 200 6170 "referer" "user agent"
// One line a request, to standard output or appended to a file. Bytes a
// client sent that could break a line or a field (quotes, backslashes,
// control and non-ASCII bytes) are written as \xHH.
class AccessLog
{
public:
    AccessLog() = default;
    ~AccessLog();
    AccessLog(const AccessLog &) = delete;
    AccessLog &operator=(const AccessLog &) = delete;

    // "-" for standard output; false when the file cannot be opened.
    bool Open(const QString &fileName);
    bool IsOpen() const { return Stream != nullptr; }

    // The line of one request; bytes 0 writes "-".
    static QByteArray Line(const QString &host, qint64 nowMs, const QByteArray &requestLine, int status, qint64 bytes,
                           const QByteArray &referer, const QByteArray &userAgent);
    void Write(const QByteArray &line);

private:
    std::mutex Lock;
    FILE *Stream = nullptr;
    bool Owned = false;
};
