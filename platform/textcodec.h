#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The programs' files hold single-byte text in the Windows Western code page
// (Windows-1252). These helpers turn such bytes into text for display and back.
namespace TextCodec {

// Decodes Windows-1252 bytes. The five bytes the code page leaves unassigned
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control characters of the same number.
QString DecodeCp1252(const QByteArray &bytes);
// Encodes text as Windows-1252; a character the code page lacks becomes '?'.
QByteArray EncodeCp1252(const QString &text);
// True when EncodeCp1252() keeps every character of text (none becomes '?').
bool FitsCp1252(const QString &text);
// True when bytes hold a byte above 0x7F and are well-formed UTF-8 throughout
// (no overlong form, no surrogate, nothing above U+10FFFF, no cut sequence).
// Windows-1252 text with such bytes practically never is.
bool IsUtf8Text(QByteArrayView bytes);
// Decodes UTF-8 bytes, keeping a U+FEFF at their start as a character (which
// QString::fromUtf8 drops): for names and values, where it is text.
QString DecodeUtf8(QByteArrayView bytes);
// Decodes bytes that start with a UTF-8 byte-order mark as UTF-8 (mark
// dropped), bytes for which IsUtf8Text() holds as UTF-8, any other bytes as
// Windows-1252.
QString DecodeFileText(const QByteArray &bytes);

// The text with the ASCII letters a to z turned into capitals; nothing else changes.
QString AsciiUpper(const QString &text);
// True when a and b are equal once ASCII letters are folded to one case.
bool AsciiEqualsIgnoreCase(const QString &a, const QString &b);

} // namespace TextCodec
