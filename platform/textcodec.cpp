#include "textcodec.h"

#include <QStringDecoder>

namespace {

// Windows-1252 bytes 0x80 to 0x9F; 0 marks the five unassigned bytes.
constexpr char16_t HighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

} // namespace

namespace TextCodec {

QString DecodeCp1252(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x80 && b <= 0x9F && HighControls[b - 0x80] != 0)
            text.append(QChar(HighControls[b - 0x80]));
        else
            text.append(QChar(b));
    }
    return text;
}

QByteArray EncodeCp1252(const QString &text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char *out = bytes.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        // A character beyond the BMP takes two code units but is one character.
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            *out++ = '?';
            ++i;
            continue;
        }
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            *out++ = static_cast<char>(u);
            continue;
        }
        char encoded = '?';
        for (int code = 0; code < 32; ++code) {
            if (HighControls[code] == u || (HighControls[code] == 0 && u == 0x80 + code)) {
                encoded = static_cast<char>(0x80 + code);
                break;
            }
        }
        *out++ = encoded;
    }
    bytes.truncate(out - bytes.constData());
    return bytes;
}

bool FitsCp1252(const QString &text)
{
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
            continue;
        bool found = false;
        for (int i = 0; i < 32 && !found; ++i)
            found = HighControls[i] == u || (HighControls[i] == 0 && u == 0x80 + i);
        if (!found)
            return false;
    }
    return true;
}

bool IsUtf8Text(QByteArrayView bytes)
{
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype size = bytes.size();
    bool wide = false;
    qsizetype i = 0;
    while (i < size) {
        const unsigned char lead = data[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        wide = true;
        int length = 0;
        // The range the second byte must lie in excludes overlong forms,
        // surrogates and code points above U+10FFFF.
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        // The length test must come first: it keeps data[i + 1] inside the bytes. A lead byte 0xE2
        // with one byte after it has size - i = 2, less than 3, and is refused here.
        if (size - i < length || data[i + 1] < low || data[i + 1] > high)
            return false;
        for (int k = 2; k < length; ++k) {
            if ((data[i + k] & 0xC0) != 0x80)
                return false;
        }
        i += length;
    }
    // Pure ASCII gives false. DecodeFileText then takes the Windows-1252 path, which yields the
    // same text for such bytes.
    return wide;
}

QString DecodeUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

QString DecodeFileText(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return DecodeUtf8(QByteArrayView(bytes).sliced(3));
    if (IsUtf8Text(bytes))
        return QString::fromUtf8(bytes);
    return DecodeCp1252(bytes);
}

QString AsciiUpper(const QString &text)
{
    QString result = text;
    for (QChar &ch : result) {
        if (ch.unicode() >= u'a' && ch.unicode() <= u'z')
            ch = QChar(ch.unicode() - (u'a' - u'A'));
    }
    return result;
}

bool AsciiEqualsIgnoreCase(const QString &a, const QString &b)
{
    return a.size() == b.size() && AsciiUpper(a) == AsciiUpper(b);
}

} // namespace TextCodec
