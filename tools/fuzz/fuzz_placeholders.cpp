// libFuzzer target for the placeholder expansion. The input is a text, then
// after a NUL byte the chess words as lines "word=value"; a word not listed
// stands for itself. Besides crashes and hangs it stops on broken promises:
// the result never holds a "%", a text without one comes back unchanged, and
// the expansion ends however the values refer to each other.

#include "placeholders.h"

#include <QHash>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace {

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const qsizetype split = bytes.indexOf('\0');
    const QString text = QString::fromUtf8(split < 0 ? bytes : bytes.left(split));
    QHash<QString, QString> words;
    if (split >= 0) {
        for (const QByteArray &line : bytes.mid(split + 1).split('\n')) {
            const qsizetype equals = line.indexOf('=');
            if (equals >= 0)
                words.insert(QString::fromUtf8(line.left(equals)), QString::fromUtf8(line.mid(equals + 1)));
        }
    }
    const QString expanded
        = ExpandPlaceholders(text, [&words](const QString &word) { return words.value(word, word); });
    Check(!expanded.contains(u'%'));
    if (!text.contains(u'%'))
        Check(expanded == text);
    return 0;
}
