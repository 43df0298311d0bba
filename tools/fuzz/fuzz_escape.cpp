// libFuzzer target for Pages::Escape, which every text from a request or the
// database goes through on the server's pages: the input read as UTF-8, as
// Windows-1252 and as UTF-16 code units (lone surrogates included). Besides
// crashes it stops on broken promises: an escaped text holds no raw '<', '>',
// '"' or '\'', every '&' in it starts one of the five entities, and undoing
// them gives the text back.

#include "pages.h"
#include "textcodec.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>

namespace {

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

void CheckEscape(const QString &text)
{
    static const std::array<std::pair<QString, QChar>, 5> Entities{{{QStringLiteral("&amp;"), u'&'},
                                                                    {QStringLiteral("&lt;"), u'<'},
                                                                    {QStringLiteral("&gt;"), u'>'},
                                                                    {QStringLiteral("&quot;"), u'"'},
                                                                    {QStringLiteral("&#39;"), u'\''}}};
    const QString escaped = Pages::Escape(text);
    QString undone;
    for (qsizetype i = 0; i < escaped.size();) {
        const QChar c = escaped.at(i);
        Check(c != u'<' && c != u'>' && c != u'"' && c != u'\'');
        if (c != u'&') {
            undone += c;
            ++i;
            continue;
        }
        bool known = false;
        for (const auto &entity : Entities) {
            if (QStringView(escaped).mid(i).startsWith(entity.first)) {
                undone += entity.second;
                i += entity.first.size();
                known = true;
                break;
            }
        }
        Check(known);
    }
    Check(undone == text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    CheckEscape(QString::fromUtf8(bytes));
    CheckEscape(TextCodec::DecodeCp1252(bytes));
    QString units;
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        units += QChar(static_cast<char16_t>(static_cast<unsigned char>(bytes[i])
                                             | static_cast<unsigned char>(bytes[i + 1]) << 8));
    CheckEscape(units);
    return 0;
}
