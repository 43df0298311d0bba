#include "webserver.h"

#include "accesslog.h"
#include "pages.h"
#include "site.h"

#include <microhttpd.h>

#include <QDateTime>
#include <QHash>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_set>
#include <vector>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Bounds of a request's head. The connection's memory (MHD's pool) holds the
// head whole; a head that outgrows it gets 431 from the library itself. At
// 32 KiB the pool is taken with malloc; past that the library maps and unmaps
// it for every connection, which costs a new connection three times more.
constexpr size_t ConnectionMemory = 32 * 1024;
constexpr int MaxHeaderLines = 100;
constexpr qint64 MaxHeaderBytes = 16 * 1024;
constexpr qsizetype MaxTargetBytes = 8 * 1024;
// Threads of the event loop, and workers that wait on the database.
constexpr unsigned EventThreads = 4;
constexpr int Workers = 16;
// Requests waiting for a worker; past that a request gets 503 at once.
constexpr size_t MaxWaiting = 4096;
constexpr int ListenBacklog = 4096;
constexpr unsigned MaxConnections = 20000;

qint64 NowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// What the server knows of one connection, for its request deadline.
struct Connection
{
    int Fd = -1;
    QString Address;
    std::atomic<qint64> ReadyMs{0}; // since then it has been sending a request
    std::atomic<bool> Receiving{true};
    bool Cut = false; // the deadline passed
};

// One request on its way through the callbacks.
struct Exchange
{
    Connection *Link = nullptr;
    QByteArray Target; // as sent: path and query
    QByteArray Version;
    bool Started = false;
    bool Answered = false;
    bool Waiting = false; // handed to a worker
    HttpRequest Request;
    qint64 BodyLimit = 0;
    qint64 BodyBytes = 0;
    MHD_PostProcessor *Form = nullptr;
    std::optional<HttpResponse> Answer;

    ~Exchange()
    {
        if (Form)
            MHD_destroy_post_processor(Form);
    }
};

// A fixed set of threads taking jobs from a bounded queue.
class WorkerPool
{
public:
    explicit WorkerPool(int threads)
    {
        for (int i = 0; i < threads; ++i)
            Threads.emplace_back([this] { Work(); });
    }
    ~WorkerPool() { Finish(); }

    // False when the queue is full.
    bool Push(std::function<void()> job)
    {
        {
            const std::lock_guard<std::mutex> guard(Lock);
            if (Jobs.size() >= MaxWaiting || Ending)
                return false;
            Jobs.push_back(std::move(job));
        }
        Wake.notify_one();
        return true;
    }

    // Does the jobs queued, then ends the threads.
    void Finish()
    {
        {
            const std::lock_guard<std::mutex> guard(Lock);
            Ending = true;
        }
        Wake.notify_all();
        for (std::thread &thread : Threads)
            thread.join();
        Threads.clear();
    }

private:
    void Work()
    {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock<std::mutex> guard(Lock);
                Wake.wait(guard, [this] { return Ending || !Jobs.empty(); });
                if (Jobs.empty())
                    return;
                job = std::move(Jobs.front());
                Jobs.pop_front();
            }
            job();
        }
    }

    std::mutex Lock;
    std::condition_variable Wake;
    std::deque<std::function<void()>> Jobs;
    std::vector<std::thread> Threads;
    bool Ending = false;
};

QString AddressText(const sockaddr *address)
{
    char text[INET6_ADDRSTRLEN] = {};
    if (address->sa_family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in *>(address)->sin_addr, text, sizeof text);
    else if (address->sa_family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6 *>(address)->sin6_addr, text, sizeof text);
    return QString::fromLatin1(text);
}

QByteArray HeaderValue(MHD_Connection *connection, const char *name)
{
    const char *value = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, name);
    return value ? QByteArray(value) : QByteArray();
}

// The size of a request's head, and whether a name in it holds a space
// (which parsers read differently, a way to smuggle a request).
struct HeadSize
{
    qint64 Bytes = 0;
    bool SpacedName = false;
};

MHD_Result CountHeader(void *cls, MHD_ValueKind, const char *key, const char *value)
{
    auto *size = static_cast<HeadSize *>(cls);
    size->Bytes += static_cast<qint64>(std::strlen(key) + (value ? std::strlen(value) : 0) + 4);
    size->SpacedName = size->SpacedName || std::strpbrk(key, " \t") != nullptr;
    return MHD_YES;
}

MHD_Result TakeFormField(void *cls, MHD_ValueKind, const char *key, const char *filename, const char *, const char *,
                         const char *data, uint64_t offset, size_t size)
{
    auto *exchange = static_cast<Exchange *>(cls);
    QList<FormField> &form = exchange->Request.Form;
    if (offset == 0 || form.isEmpty() || form.last().Name != key)
        form.append({QByteArray(key), filename ? QByteArray(filename) : QByteArray(), QByteArray()});
    form.last().Value.append(data, static_cast<qsizetype>(size));
    return MHD_YES;
}

} // namespace

struct WebServer::Private
{
    Site Pages;
    ServerSettings Settings;
    AccessLog Log;
    int ListenFd = -1;
    MHD_Daemon *Daemon = nullptr;
    std::unique_ptr<WorkerPool> Pool;

    std::mutex ConnectionsLock;
    std::unordered_set<Connection *> Connections;
    QHash<QString, int> PerAddress;

    std::mutex StopLock;
    std::condition_variable StopWake;
    bool Stopping = false;

    Private(ServerDatabase &database, const ServerSettings &settings)
        : Pages(database, settings)
        , Settings(settings)
    {
    }

    ~Private()
    {
        if (ListenFd >= 0)
            close(ListenFd);
    }

    // Hands the answer to the library; true when it took it.
    bool Send(MHD_Connection *connection, Exchange *exchange, const HttpResponse &answer)
    {
        exchange->Answered = true;
        MHD_Response *response
            = MHD_create_response_from_buffer(static_cast<size_t>(answer.Body.size()),
                                              const_cast<char *>(answer.Body.constData()), MHD_RESPMEM_MUST_COPY);
        if (!response)
            return false;
        if (!answer.ContentType.isEmpty())
            MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, answer.ContentType.constData());
        for (const auto &[name, value] : answer.Headers)
            MHD_add_response_header(response, name.constData(), value.constData());
        const bool queued = MHD_queue_response(connection, static_cast<unsigned>(answer.Status), response) == MHD_YES;
        MHD_destroy_response(response);
        if (Log.IsOpen()) {
            Log.Write(AccessLog::Line(exchange->Link ? exchange->Link->Address : QString(), NowMs(),
                                      exchange->Request.Method + ' ' + exchange->Target + ' ' + exchange->Version,
                                      answer.Status, exchange->Request.Method == "HEAD" ? 0 : answer.Body.size(),
                                      HeaderValue(connection, MHD_HTTP_HEADER_REFERER),
                                      HeaderValue(connection, MHD_HTTP_HEADER_USER_AGENT)));
        }
        return queued;
    }

    bool Refuse(MHD_Connection *connection, Exchange *exchange, int status)
    {
        return Send(connection, exchange, Site::ErrorPage(exchange->Request, status));
    }

    // The head has come whole: reads it and checks its bounds. False when
    // the request was refused (and answered).
    bool Begin(MHD_Connection *connection, Exchange *exchange, const char *method)
    {
        HttpRequest &request = exchange->Request;
        request.Method = method;
        request.AcceptLanguage = HeaderValue(connection, MHD_HTTP_HEADER_ACCEPT_LANGUAGE);
        request.ContentType = HeaderValue(connection, MHD_HTTP_HEADER_CONTENT_TYPE);
        if (exchange->Link)
            request.RemoteAddress = exchange->Link->Address;
        const qsizetype question = exchange->Target.indexOf('?');
        request.Path = PercentDecoded(question < 0 ? exchange->Target : exchange->Target.left(question), false);
        if (question >= 0)
            request.Query = QueryPairs(exchange->Target.mid(question + 1));

        HeadSize head;
        const int headerLines = MHD_get_connection_values(connection, MHD_HEADER_KIND, CountHeader, &head);
        if (headerLines > MaxHeaderLines || head.Bytes > MaxHeaderBytes) {
            Refuse(connection, exchange, 431);
            return false;
        }
        if (exchange->Target.size() > MaxTargetBytes) {
            Refuse(connection, exchange, 414);
            return false;
        }
        const QByteArray length = HeaderValue(connection, MHD_HTTP_HEADER_CONTENT_LENGTH);
        const QByteArray coding = HeaderValue(connection, MHD_HTTP_HEADER_TRANSFER_ENCODING);
        // A length and a coding both, or a name with a space: parsers in
        // front of this one may read it as another request.
        if (!request.Path.startsWith('/') || request.Path.contains('\0') || head.SpacedName
            || (!length.isEmpty() && !coding.isEmpty())) {
            Refuse(connection, exchange, 400);
            return false;
        }

        exchange->BodyLimit = Pages.BodyLimit(request);
        const bool chunked = !coding.isEmpty();
        bool lengthRead = true;
        const qint64 announced = length.isEmpty() ? 0 : length.toLongLong(&lengthRead);
        if (!lengthRead || announced < 0) {
            Refuse(connection, exchange, 400);
            return false;
        }
        if (announced > exchange->BodyLimit || (chunked && exchange->BodyLimit == 0)) {
            Refuse(connection, exchange, 413);
            return false;
        }
        if (exchange->BodyLimit > 0 && request.ContentType.toLower().startsWith("multipart/form-data"))
            exchange->Form = MHD_create_post_processor(connection, 16 * 1024, TakeFormField, exchange);
        return true;
    }

    // The whole request is in: answers it here, or hands it to a worker
    // when the answer needs the database.
    MHD_Result Dispatch(MHD_Connection *connection, Exchange *exchange)
    {
        if (exchange->Link)
            exchange->Link->Receiving = false;
        if (!Site::UsesDatabase(exchange->Request))
            return Send(connection, exchange, Pages.Answer(exchange->Request)) ? MHD_YES : MHD_NO;
        exchange->Waiting = true;
        MHD_suspend_connection(connection);
        const bool queued = Pool->Push([this, connection, exchange] {
            exchange->Answer = Pages.Answer(exchange->Request);
            MHD_resume_connection(connection);
        });
        if (!queued) {
            exchange->Answer = Site::ErrorPage(exchange->Request, 503);
            MHD_resume_connection(connection);
        }
        return MHD_YES;
    }

    MHD_Result Handle(MHD_Connection *connection, const char *method, const char *version, const char *upload,
                      size_t *uploadSize, void **context)
    {
        auto *exchange = static_cast<Exchange *>(*context);
        if (!exchange)
            return MHD_NO;
        if (exchange->Answered)
            return MHD_YES;
        if (exchange->Waiting) {
            if (!exchange->Answer)
                return MHD_YES;
            return Send(connection, exchange, *exchange->Answer) ? MHD_YES : MHD_NO;
        }
        if (!exchange->Started) {
            exchange->Started = true;
            exchange->Version = version;
            // An answer is given at the next call, once the body (if any)
            // is in: one queued now would close the connection after it.
            Begin(connection, exchange, method);
            return MHD_YES;
        }
        if (*uploadSize > 0) {
            // Past its bound a body is read on and dropped, to answer 413 at
            // its end (the library takes no answer halfway through a body);
            // the request's deadline ends a body that never ends.
            exchange->BodyBytes += static_cast<qint64>(*uploadSize);
            if (exchange->BodyBytes > exchange->BodyLimit) {
                *uploadSize = 0;
                return MHD_YES;
            }
            if (exchange->Form)
                MHD_post_process(exchange->Form, upload, *uploadSize);
            *uploadSize = 0;
            return MHD_YES;
        }
        if (exchange->BodyBytes > exchange->BodyLimit)
            return Refuse(connection, exchange, 413) ? MHD_YES : MHD_NO;
        return Dispatch(connection, exchange);
    }

    void Started(MHD_Connection *connection, void **socketContext)
    {
        auto *link = new Connection;
        const MHD_ConnectionInfo *fd = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
        link->Fd = fd ? fd->connect_fd : -1;
        const MHD_ConnectionInfo *address = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
        if (address && address->client_addr)
            link->Address = AddressText(address->client_addr);
        link->ReadyMs = NowMs();
        *socketContext = link;
        const std::lock_guard<std::mutex> guard(ConnectionsLock);
        Connections.insert(link);
        // One address past its share is closed at once (the library's own
        // count is one per event thread).
        const int fromThere = ++PerAddress[link->Address];
        if (Settings.ConnectionsPerAddress > 0 && fromThere > Settings.ConnectionsPerAddress && link->Fd >= 0) {
            link->Cut = true;
            shutdown(link->Fd, SHUT_RDWR);
        }
    }

    void Closed(void **socketContext)
    {
        auto *link = static_cast<Connection *>(*socketContext);
        if (!link)
            return;
        {
            const std::lock_guard<std::mutex> guard(ConnectionsLock);
            Connections.erase(link);
            const auto count = PerAddress.find(link->Address);
            if (count != PerAddress.end() && --count.value() <= 0)
                PerAddress.erase(count);
        }
        delete link;
        *socketContext = nullptr;
    }

    // Cuts the connections whose request has not come whole in time: a
    // client that sends a byte now and then holds nothing for long.
    void CutLate()
    {
        static const QByteArray timeout = [] {
            const QByteArray page = Site::ErrorPage(HttpRequest(), 408).Body;
            return "HTTP/1.1 408 Request Timeout\r\nConnection: close\r\nContent-Type: text/html; "
                   "charset=utf-8\r\nContent-Length: "
                + QByteArray::number(page.size()) + "\r\n\r\n" + page;
        }();
        const qint64 deadline = NowMs() - static_cast<qint64>(Settings.RequestSeconds) * 1000;
        const std::lock_guard<std::mutex> guard(ConnectionsLock);
        for (Connection *link : Connections) {
            if (link->Cut || !link->Receiving || link->ReadyMs > deadline || link->Fd < 0)
                continue;
            link->Cut = true;
            (void)!send(link->Fd, timeout.constData(), static_cast<size_t>(timeout.size()),
                        MSG_DONTWAIT | MSG_NOSIGNAL);
            shutdown(link->Fd, SHUT_RDWR);
        }
    }
};

WebServer::WebServer(ServerDatabase &database, const ServerSettings &settings)
    : d(std::make_unique<Private>(database, settings))
{
}

WebServer::~WebServer()
{
    Stop();
}

bool WebServer::ServeFiles(const QString &folder)
{
    return d->Pages.ServeFiles(folder);
}

bool WebServer::LogAccess(const QString &fileName)
{
    return d->Log.Open(fileName);
}

int WebServer::Bind(const QString &host, int port, QString *error)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo *found = nullptr;
    const int looked = getaddrinfo(host.toUtf8().constData(), QByteArray::number(port).constData(), &hints, &found);
    if (looked != 0) {
        *error = QString::fromLocal8Bit(gai_strerror(looked));
        return -1;
    }
    int fd = -1;
    int failure = 0;
    for (addrinfo *at = found; at && fd < 0; at = at->ai_next) {
        fd = socket(at->ai_family, at->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, at->ai_protocol);
        if (fd < 0) {
            failure = errno;
            continue;
        }
        // SO_REUSEADDR lets a restart take the port past TIME_WAIT; it never
        // lets two listeners share it (SO_REUSEPORT would, and is not set).
        const int on = 1;
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        // Accepted sockets inherit it: an answer leaves at once, not after
        // the delayed acknowledgement of the previous one.
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        if (bind(fd, at->ai_addr, at->ai_addrlen) != 0 || listen(fd, ListenBacklog) != 0) {
            failure = errno;
            close(fd);
            fd = -1;
        }
    }
    freeaddrinfo(found);
    if (fd < 0) {
        *error = QString::fromLocal8Bit(std::strerror(failure));
        return -1;
    }
    sockaddr_storage bound{};
    socklen_t length = sizeof bound;
    getsockname(fd, reinterpret_cast<sockaddr *>(&bound), &length);
    d->ListenFd = fd;
    return ntohs(bound.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6 *>(&bound)->sin6_port
                                             : reinterpret_cast<sockaddr_in *>(&bound)->sin_port);
}

bool WebServer::Run()
{
    if (d->ListenFd < 0)
        return false;
    // Every connection is a descriptor: take as many as the system allows.
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = std::min<rlim_t>(files.rlim_max, 1 << 20);
        setrlimit(RLIMIT_NOFILE, &files);
        getrlimit(RLIMIT_NOFILE, &files);
    }
    const unsigned connections = static_cast<unsigned>(
        std::clamp<rlim_t>(files.rlim_cur > 256 ? files.rlim_cur - 128 : 128, 64, MaxConnections));

    d->Pool = std::make_unique<WorkerPool>(Workers);
    const auto handler = [](void *cls, MHD_Connection *connection, const char *, const char *method,
                            const char *version, const char *upload, size_t *uploadSize, void **context) {
        return static_cast<Private *>(cls)->Handle(connection, method, version, upload, uploadSize, context);
    };
    const auto begin = [](void *, const char *target, MHD_Connection *connection) -> void * {
        auto *exchange = new Exchange;
        exchange->Target = target;
        const MHD_ConnectionInfo *info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
        exchange->Link = info ? static_cast<Connection *>(info->socket_context) : nullptr;
        return exchange;
    };
    const auto completed = [](void *, MHD_Connection *, void **context, MHD_RequestTerminationCode) {
        auto *exchange = static_cast<Exchange *>(*context);
        if (exchange && exchange->Link) {
            exchange->Link->ReadyMs = NowMs();
            exchange->Link->Receiving = true;
        }
        delete exchange;
        *context = nullptr;
    };
    const auto notify
        = [](void *cls, MHD_Connection *connection, void **socketContext, MHD_ConnectionNotificationCode code) {
              if (code == MHD_CONNECTION_NOTIFY_STARTED)
                  static_cast<Private *>(cls)->Started(connection, socketContext);
              else
                  static_cast<Private *>(cls)->Closed(socketContext);
          };
    using Handler = MHD_AccessHandlerCallback;
    using UriLog = void *(*)(void *, const char *, MHD_Connection *);
    using Completed = MHD_RequestCompletedCallback;
    using Notify = MHD_NotifyConnectionCallback;
    d->Daemon = MHD_start_daemon(
        MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL | MHD_ALLOW_SUSPEND_RESUME, 0, nullptr, nullptr,
        static_cast<Handler>(handler), d.get(), MHD_OPTION_LISTEN_SOCKET, d->ListenFd, MHD_OPTION_THREAD_POOL_SIZE,
        EventThreads, MHD_OPTION_CONNECTION_LIMIT, connections, MHD_OPTION_PER_IP_CONNECTION_LIMIT,
        static_cast<unsigned>(d->Settings.ConnectionsPerAddress), MHD_OPTION_CONNECTION_MEMORY_LIMIT, ConnectionMemory,
        MHD_OPTION_CONNECTION_TIMEOUT, static_cast<unsigned>(d->Settings.RequestSeconds), MHD_OPTION_STRICT_FOR_CLIENT,
        1, MHD_OPTION_URI_LOG_CALLBACK, static_cast<UriLog>(begin), nullptr, MHD_OPTION_NOTIFY_COMPLETED,
        static_cast<Completed>(completed), nullptr, MHD_OPTION_NOTIFY_CONNECTION, static_cast<Notify>(notify), d.get(),
        MHD_OPTION_END);
    if (!d->Daemon)
        return false;
    d->ListenFd = -1; // the library's now

    {
        std::unique_lock<std::mutex> guard(d->StopLock);
        while (!d->Stopping) {
            d->StopWake.wait_for(guard, std::chrono::milliseconds(250));
            guard.unlock();
            d->CutLate();
            guard.lock();
        }
    }
    // No new connections; the requests with the workers are answered, then
    // every connection closes.
    const MHD_socket listening = MHD_quiesce_daemon(d->Daemon);
    d->Pool->Finish();
    MHD_stop_daemon(d->Daemon);
    d->Daemon = nullptr;
    if (listening != MHD_INVALID_SOCKET)
        close(listening);
    return true;
}

void WebServer::Stop()
{
    {
        const std::lock_guard<std::mutex> guard(d->StopLock);
        d->Stopping = true;
    }
    d->StopWake.notify_all();
}
