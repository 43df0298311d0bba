#include "textdigest.h"

#include "textcodec.h"

#include <QCryptographicHash>

namespace {

QString Md5Hex(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

} // namespace

QString TextDigest(const QString &text)
{
    const QByteArray singleByte = TextCodec::EncodeCp1252(text);
    // The encoding puts '?' for what the code page lacks, so only a text within
    // the code page comes back unchanged.
    if (TextCodec::DecodeCp1252(singleByte) == text)
        return Md5Hex(singleByte);
    return Md5Hex(QByteArray(1, '\0') + text.toUtf8());
}

QString LossyCp1252Digest(const QString &text)
{
    return Md5Hex(TextCodec::EncodeCp1252(text));
}
