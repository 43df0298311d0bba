#pragma once

#include <QString>

// The MD5 digest of a text's single-byte (Windows-1252) bytes, as 32 lowercase
// hexadecimal digits. Password hashes and results checksums are made with it.
QString TextDigest(const QString &text);
