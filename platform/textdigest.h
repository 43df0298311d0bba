#pragma once

#include <QString>

// The MD5 digest of a text, as 32 lowercase hexadecimal digits. Password
// hashes, the recovery phrase and results checksums are made with it.
//
// A text whose every character lies in Windows-1252 is digested as its
// single-byte bytes, the way every hash stored so far was made. Any other text
// is digested as a zero byte followed by its UTF-8 bytes. The zero byte keeps
// such a text apart from the Windows-1252 text with the same bytes ("Жук" and
// "Ð–ÑƒÐº"); the two forms can meet only where a Windows-1252 text starts with
// the character U+0000, which callers exclude (a fixed prefix in front, or a
// refusal of that character).
QString TextDigest(const QString &text);

// The digest as it was made before texts outside Windows-1252 had their own:
// each character the code page lacks counts as '?'. Equal to TextDigest() for
// a text within the code page. Only for recognising hashes stored that way.
QString LossyCp1252Digest(const QString &text);
