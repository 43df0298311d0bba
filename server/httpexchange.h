#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// One request as the HTTP layer read it, and the answer to it: plain values,
// so that the pages are made without knowing how they are served.

// A field of a multipart/form-data body.
struct FormField
{
    QByteArray Name;
    QByteArray FileName; // empty when the field is no file
    QByteArray Value;
};

struct HttpRequest
{
    QByteArray Method; // "GET", "HEAD", "POST"
    QByteArray Path; // decoded, without the query
    QList<QPair<QByteArray, QByteArray>> Query; // decoded, in the order sent
    QByteArray AcceptLanguage;
    QString RemoteAddress;
    QByteArray ContentType;
    QList<FormField> Form; // a multipart/form-data body, read

    // How often key is in the query, and its first value (empty if none).
    int Count(const char *key) const;
    QByteArray Value(const char *key) const;
    const FormField *Field(const char *name) const;
};

struct HttpResponse
{
    int Status = 200;
    QByteArray ContentType;
    QByteArray Body;
    QList<QPair<QByteArray, QByteArray>> Headers; // besides Content-Type
};

// Decodes %XX (and + as a space, when plus is true); a % that starts no pair
// of hex digits is kept as it is.
QByteArray PercentDecoded(const QByteArray &text, bool plus);
// The pairs of a query "a=1&b=2" (a key without = has an empty value).
QList<QPair<QByteArray, QByteArray>> QueryPairs(const QByteArray &query);
