// libFuzzer target for IniDocument: any bytes as a document, then reads and
// edits, all in memory. Besides crashes it stops on broken promises: a written
// value must read back, a new section must be appended with every old byte
// kept, erasing it must give the old bytes back, and an edited document must
// parse to the same answers as the edits left it with.

#include "inidocument.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace {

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

// The edits keep the index up to date; parsing the bytes anew must agree.
void CheckReparse(const IniDocument &doc, const QString &section, const QString &key)
{
    const IniDocument fresh(doc.Bytes());
    Check(fresh.ReadSection(section) == doc.ReadSection(section));
    Check(fresh.ReadString(section, key, QStringLiteral("\x01"))
          == doc.ReadString(section, key, QStringLiteral("\x01")));
    Check(fresh.SectionExists(section) == doc.SectionExists(section));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    IniDocument doc(text);
    const QString section = NameFrom(text, '[', ']');
    const QString key = NameFrom(text, '\n', '=');
    doc.ReadSection(section);
    doc.ReadString(section, key, QString());
    doc.ReadInteger(section, key, 0);
    doc.SectionExists(section);
    doc.ValueExists(section, key);

    try {
        doc.Apply({IniChange::WriteValue(section, QStringLiteral("fz"), QStringLiteral("v1"))});
        Check(doc.ReadString(section, QStringLiteral("fz"), QString()) == QStringLiteral("v1"));
    } catch (const IniChangeRefused &) {
        // Names with line breaks are refused; that is fine.
    }
    CheckReparse(doc, section, QStringLiteral("fz"));

    const QByteArray before = doc.Bytes();
    const QString fresh = QStringLiteral("Fz\x01");
    if (!doc.SectionExists(fresh)) {
        const bool open = before.size() > (before.startsWith("\xEF\xBB\xBF") ? 3 : 0) && !before.endsWith('\n')
            && !before.endsWith('\r');
        const QByteArray kept = before + (open ? "\r\n" : "");
        doc.Apply({IniChange::WriteInteger(fresh, QStringLiteral("n"), -7)});
        Check(doc.Bytes() == kept + "[Fz\x01]\r\nn=-7\r\n");
        Check(doc.ReadInteger(fresh, QStringLiteral("N"), 0) == -7);
        doc.Apply({IniChange::Erase(fresh)});
        Check(doc.Bytes() == kept);
    }

    doc.Apply({IniChange::Delete(section, key)});
    Check(!doc.ValueExists(section, key));
    CheckReparse(doc, section, key);
    doc.Apply({IniChange::Erase(section)});
    Check(!doc.SectionExists(section));
    return 0;
}
