#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

#include <optional>

// A connection to an SQLite file, set up as its store wants it: each store
// gives its own busy timeout and pragmas.
namespace SqliteConnection {

// A statement run each time the connection opens, such as
// "PRAGMA synchronous=FULL".
struct Pragma
{
    QString Statement;
    // A file that another connection holds busy leaves the setting as it is
    // instead of failing the opening (a journal mode changes only when no
    // other connection has the file open).
    bool BusyLeavesAsIs = false;
};

// Why an opening failed: the error, and the index of the pragma that gave it
// (-1: the file could not be opened at all).
struct Failure
{
    int Pragma = -1;
    QSqlError Error;
};

// Adds the connection named connection (Qt's QSQLITE driver) on file, whose
// locks another connection holds are waited for up to busyTimeoutMs; it is
// not opened yet.
QSqlDatabase Add(const QString &connection, const QString &file, int busyTimeoutMs);

// Opens db and runs pragmas in their order; nullopt when all went well.
// After a failure db may be open: the caller closes it or goes on.
std::optional<Failure> Open(QSqlDatabase &db, const QList<Pragma> &pragmas);

// Whether error is SQLITE_BUSY, plain or extended (Qt reports extended
// result codes).
bool IsBusy(const QSqlError &error);

} // namespace SqliteConnection
