// libFuzzer target for IniFile: any bytes as a file, then reads and writes.
// Besides crashes it stops on broken promises: a written value must read back,
// a new section must be appended with every old byte kept, and erasing it must
// give the old bytes back.

#include "inifile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

QString FilePath()
{
    // Writes flush to disk; a folder in memory keeps the runs fast.
    static QTemporaryDir dir(QDir("/dev/shm").exists()
            ? QStringLiteral("/dev/shm/fuzz_inifile-XXXXXX")
            : QDir::tempPath() + QStringLiteral("/fuzz_inifile-XXXXXX"));
    if (!dir.isValid())
        std::abort();
    return dir.filePath(QStringLiteral("fuzz.ini"));
}

QByteArray ReadBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// A name the input suggests: the bytes between the first `open` and the next `close`.
QString NameFrom(const QByteArray &bytes, char open, char close)
{
    const qsizetype begin = bytes.indexOf(open);
    if (begin < 0)
        return QStringLiteral("s");
    const qsizetype end = bytes.indexOf(close, begin + 1);
    return QString::fromLatin1(bytes.mid(begin + 1, end < 0 ? 16 : std::min<qsizetype>(end - begin - 1, 64)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = FilePath();
    const QByteArray text(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size())
            std::abort();
    }

    IniFile ini(path);
    const QString section = NameFrom(text, '[', ']');
    const QString key = NameFrom(text, '\n', '=');
    ini.ReadSection(section);
    ini.ReadString(section, key, QString());
    ini.ReadInteger(section, key, 0);
    ini.SectionExists(section);
    ini.ValueExists(section, key);

    // Writes cost far more than reads; leave them out for half of the inputs so
    // that the parser gets many more runs.
    if (size > 0 && (data[size - 1] & 1) == 0)
        return 0;
    try {
        ini.WriteString(section, QStringLiteral("fz"), QStringLiteral("v1"));
        Check(ini.ReadString(section, QStringLiteral("fz"), QString()) == QStringLiteral("v1"));
    } catch (const IniFileError &) {
        // Names with line breaks are refused; that is fine.
    }

    const QByteArray before = ReadBytes(path);
    const QString fresh = QStringLiteral("Fz\x01");
    if (!ini.SectionExists(fresh)) {
        const bool open = before.size() > (before.startsWith("\xEF\xBB\xBF") ? 3 : 0)
            && !before.endsWith('\n') && !before.endsWith('\r');
        const QByteArray kept = before + (open ? "\r\n" : "");
        ini.WriteInteger(fresh, QStringLiteral("n"), -7);
        Check(ReadBytes(path) == kept + "[Fz\x01]\r\nn=-7\r\n");
        Check(ini.ReadInteger(fresh, QStringLiteral("N"), 0) == -7);
        ini.EraseSection(fresh);
        Check(ReadBytes(path) == kept);
    }

    ini.DeleteKey(section, key);
    Check(!ini.ValueExists(section, key));
    ini.EraseSection(section);
    Check(!ini.SectionExists(section));
    return 0;
}
