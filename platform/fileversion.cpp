#include "fileversion.h"

#include <QByteArrayMatcher>
#include <QByteArrayView>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <optional>

namespace {

constexpr int VersionParts = 4;
constexpr quint32 LargestPart = 65535;
// "65535" has five digits; a longer run is no part even with leading zeros,
// and cannot overflow.
constexpr int MostDigits = 5;

using VersionNumbers = std::array<quint32, VersionParts>;

// The version at the start of text, or nothing when text does not start with
// one that ends in a zero byte.
std::optional<VersionNumbers> ReadVersion(QByteArrayView text)
{
    VersionNumbers numbers{};
    qsizetype at = 0;
    for (size_t part = 0; part < VersionParts; ++part) {
        if (part > 0) {
            if (at >= text.size() || text[at] != '.')
                return std::nullopt;
            ++at;
        }
        int digits = 0;
        quint32 value = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            if (++digits > MostDigits)
                return std::nullopt;
            value = value * 10 + quint32(text[at] - '0');
            ++at;
        }
        if (digits == 0 || value > LargestPart)
            return std::nullopt;
        numbers[part] = value;
    }
    if (at >= text.size() || text[at] != '\0')
        return std::nullopt;
    return numbers;
}

} // namespace

QByteArray FileVersionMarker()
{
    return QByteArray(VARNEL_VERSION_MARKER_HEAD) + QByteArray(VARNEL_VERSION_MARKER_TAIL);
}

QString GetFileVersionText(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (fileName.isEmpty() || !info.exists() || info.isDir())
        return QStringLiteral("-1");

    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const qint64 size = file.size();
    if (size <= 0)
        return QString();
    // Mapped, a program file is searched in place, without reading it whole.
    const uchar *mapped = file.map(0, size);
    if (!mapped)
        return QString();
    const QByteArrayView bytes(reinterpret_cast<const char *>(mapped), size);

    const QByteArray marker = FileVersionMarker();
    const QByteArrayMatcher matcher(marker);
    for (qsizetype at = matcher.indexIn(bytes.data(), bytes.size()); at >= 0;
         at = matcher.indexIn(bytes.data(), bytes.size(), at + 1)) {
        if (const std::optional<VersionNumbers> numbers = ReadVersion(bytes.sliced(at + marker.size()))) {
            return QStringLiteral("%1.%2.%3.%4")
                .arg((*numbers)[0])
                .arg((*numbers)[1])
                .arg((*numbers)[2])
                .arg((*numbers)[3]);
        }
    }
    return QString();
}
