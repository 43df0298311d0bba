#include "accesslog.h"

#include <QFile>

#include <ctime>

namespace {

void AppendEscaped(QByteArray *line, const QByteArray &text)
{
    static const char hex[] = "0123456789abcdef";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7f || c == '"' || c == '\\') {
            *line += "\\x";
            *line += hex[byte >> 4];
            *line += hex[byte & 15];
        } else {
            *line += c;
        }
    }
}

} // namespace

AccessLog::~AccessLog()
{
    if (Owned)
        std::fclose(Stream);
}

bool AccessLog::Open(const QString &fileName)
{
    if (fileName == QLatin1String("-")) {
        Stream = stdout;
        return true;
    }
    Stream = std::fopen(QFile::encodeName(fileName).constData(), "ae");
    Owned = Stream != nullptr;
    return Owned;
}

QByteArray AccessLog::Line(const QString &host, qint64 nowMs, const QByteArray &requestLine, int status, qint64 bytes,
                           const QByteArray &referer, const QByteArray &userAgent)
{
    const std::time_t seconds = static_cast<std::time_t>(nowMs / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char when[40];
    std::strftime(when, sizeof when, "[%d/%b/%Y:%H:%M:%S +0000]", &utc);
    QByteArray line = host.toLatin1() + " - - " + when + " \"";
    AppendEscaped(&line, requestLine);
    line += "\" " + QByteArray::number(status) + ' ' + (bytes > 0 ? QByteArray::number(bytes) : "-") + " \"";
    AppendEscaped(&line, referer.isEmpty() ? QByteArray("-") : referer);
    line += "\" \"";
    AppendEscaped(&line, userAgent.isEmpty() ? QByteArray("-") : userAgent);
    line += "\"\n";
    return line;
}

void AccessLog::Write(const QByteArray &line)
{
    if (!Stream)
        return;
    const std::lock_guard<std::mutex> guard(Lock);
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), Stream);
    std::fflush(Stream);
}
