#pragma once

#include "inidocument.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstddef>

// Changes in a document's bytes, as IniDocument applies them; part of the INI
// layer, not for other code.

// A change with its names and value already in the file's bytes.
struct EncodedChange
{
    IniChange::Kind What = IniChange::Write;
    QByteArray Section;
    QByteArray Key;
    QByteArray Value;
    QByteArray SectionLower;
    QByteArray KeyLower;
};

// Names in the document's bytes, as written and lowered. Lists of changes
// name the same few sections and keys over and over; each is encoded once.
class NameCache
{
public:
    explicit NameCache(const IniDocument &document)
        : Document(document)
    {
    }

    void Encode(const QString &name, QByteArray &encoded, QByteArray &lowered);

private:
    struct Entry
    {
        QString Name;
        QByteArray Encoded;
        QByteArray Lowered;
    };
    const IniDocument &Document;
    std::array<Entry, 8> Recent;
    size_t Next = 0;
};

// The change with its names and value in the document's bytes; throws
// IniChangeRefused for a write that would not read back.
EncodedChange EncodeChange(const IniChange &change, const IniDocument &document, NameCache &names);
