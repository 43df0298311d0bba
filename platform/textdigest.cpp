#include "textdigest.h"

#include "textcodec.h"

#include <QCryptographicHash>

QString TextDigest(const QString &text)
{
    const QByteArray digest =
        QCryptographicHash::hash(TextCodec::EncodeCp1252(text), QCryptographicHash::Md5);
    return QString::fromLatin1(digest.toHex());
}
