#pragma once

// Plain sockets to a test server on the loopback address, for requests that
// no HTTP client library would send.

#include <QByteArray>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace RawClient {

// A connection to 127.0.0.1:port from the loopback address source (another
// client address than 127.0.0.1 when asked); -1 when it failed. Reads wait
// at most 10 s.
inline int Connect(int port, const char *source = "127.0.0.1")
{
    // Not passed on to programs started meanwhile (wrk takes only low
    // descriptor numbers).
    const int socketFd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    inet_pton(AF_INET, source, &from.sin_addr);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Bound to its source only when asked: a bound port is kept from every
    // other connection's choice of ports, which a few thousand exhaust.
    const bool otherSource = qstrcmp(source, "127.0.0.1") != 0;
    if ((otherSource && bind(socketFd, reinterpret_cast<sockaddr *>(&from), sizeof from) != 0)
        || ::connect(socketFd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        close(socketFd);
        return -1;
    }
    timeval timeout{10, 0};
    setsockopt(socketFd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    return socketFd;
}

inline bool Send(int socketFd, const QByteArray &bytes)
{
    return send(socketFd, bytes.constData(), static_cast<size_t>(bytes.size()), MSG_NOSIGNAL) == bytes.size();
}

// What comes back until the server closes the connection, a page has come
// whole, or the read waits past its bound.
inline QByteArray Receive(int socketFd)
{
    QByteArray answer;
    char buffer[4096];
    for (ssize_t got; !answer.endsWith("</html>\n") && (got = recv(socketFd, buffer, sizeof buffer, 0)) > 0;)
        answer.append(buffer, got);
    return answer;
}

// Whether the server closes the connection (after an answer, if one comes)
// before the read's bound passes; the answer, if any, in *answer.
inline bool ClosedByServer(int socketFd, QByteArray *answer = nullptr)
{
    QByteArray got;
    char buffer[4096];
    ssize_t read = 0;
    while ((read = recv(socketFd, buffer, sizeof buffer, 0)) > 0)
        got.append(buffer, read);
    if (answer)
        *answer = got;
    return read == 0 || errno == ECONNRESET;
}

// Sends bytes on a new connection and returns the answer.
inline QByteArray Exchange(int port, const QByteArray &bytes, const char *source = "127.0.0.1")
{
    const int socketFd = Connect(port, source);
    if (socketFd < 0)
        return {};
    if (!bytes.isEmpty())
        Send(socketFd, bytes);
    const QByteArray answer = Receive(socketFd);
    close(socketFd);
    return answer;
}

inline int StatusOf(const QByteArray &answer)
{
    return answer.startsWith("HTTP/1.1 ") ? answer.mid(9, 3).toInt() : 0;
}

} // namespace RawClient
