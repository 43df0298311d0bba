#pragma once

#include <QString>
#include <QVariantList>

#include <mutex>

class QSqlDatabase;
class QSqlError;
class QSqlQuery;

// Statements on the server's connections, each prepared once per connection
// and thread, and the transactions around them. Failures throw DatabaseError.
namespace ServerSql {

[[noreturn]] void Fail(const QString &what, const QSqlError &error);

// Runs sql with values bound in order, and returns the statement to read
// its rows from; it stays the thread's until the next run of the same text.
QSqlQuery &Run(QSqlDatabase &db, const QString &sql, const QVariantList &values = {});
// The first column of the first row as a number, 0 for none or NULL.
qint64 Number(QSqlDatabase &db, const QString &sql, const QVariantList &values = {});

// Drops this thread's statements of the connection (before it is closed).
void ForgetStatements(const QString &connection);
// Ends the reading of every statement of db, so that none holds the
// transaction open or keeps its last rows.
void FinishStatements(const QSqlDatabase &db);

// A transaction on db, begun when made and rolled back at the end of its
// scope unless Commit() ended it. A writing one on SQLite takes the write
// lock at once (BEGIN IMMEDIATE), so that two writers never meet halfway
// through and have to give up; a reading one sees one state of the database.
// A failed ROLLBACK says nothing: when the database has ended the
// transaction itself (SQLite does on a full disk) ROLLBACK fails too, and
// the error that ended it is the one passed on.
class Transaction
{
public:
    enum Kind { Writing, Reading };

    // writerTurn, when given, is held from before the BEGIN to the end.
    Transaction(QSqlDatabase &db, bool postgres, Kind kind, std::mutex *writerTurn = nullptr);
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    ~Transaction();

    void Commit();

private:
    std::unique_lock<std::mutex> Turn;
    QSqlDatabase &Db;
    bool Committed = false;
};

// The advisory lock under which servers starting at once on one PostgreSQL
// database migrate one after the other, held from when it is made (nothing
// on SQLite, which lets one writer in at a time anyway). Release() gives it
// back and throws when that fails; the end of its scope gives it back
// quietly, so that the failure that ended the migration is the one passed on.
class MigrationTurn
{
public:
    MigrationTurn(QSqlDatabase &db, bool postgres);
    MigrationTurn(const MigrationTurn &) = delete;
    MigrationTurn &operator=(const MigrationTurn &) = delete;
    ~MigrationTurn();

    void Release();

private:
    QSqlDatabase &Db;
    bool Held;
};

} // namespace ServerSql
