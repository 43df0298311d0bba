#include "serversql.h"

#include "serverdatabase.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <memory>

namespace {

// The key of the PostgreSQL advisory lock held while migrating.
constexpr qint64 MigrationLock = 0x5661726e656cLL;

// The prepared statements of this thread, by connection and text: each
// statement is prepared once per connection, not once per call (on
// PostgreSQL a preparation is a trip to the database of its own).
thread_local QHash<QString, QHash<QString, std::shared_ptr<QSqlQuery>>> PreparedStatements;

void RollBack(QSqlDatabase &db)
{
    QSqlQuery query(db);
    query.exec(QStringLiteral("ROLLBACK"));
}

} // namespace

namespace ServerSql {

void Fail(const QString &what, const QSqlError &error)
{
    throw DatabaseError((what + QStringLiteral(": ") + error.text()).toStdString());
}

void ForgetStatements(const QString &connection)
{
    PreparedStatements.remove(connection);
}

void FinishStatements(const QSqlDatabase &db)
{
    for (const std::shared_ptr<QSqlQuery> &query : std::as_const(PreparedStatements[db.connectionName()]))
        query->finish();
}

QSqlQuery &Run(QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    // Statements without values run as they are: PostgreSQL prepares only
    // queries and changes of rows, not BEGIN, LOCK or CREATE.
    const bool prepare = !values.isEmpty();
    std::shared_ptr<QSqlQuery> &query
        = PreparedStatements[db.connectionName()][prepare ? sql : QStringLiteral("\n") + sql];
    if (!query) {
        auto made = std::make_shared<QSqlQuery>(db);
        made->setForwardOnly(true);
        if (prepare && !made->prepare(sql))
            Fail(QStringLiteral("Cannot prepare a query"), made->lastError());
        query = made;
    }
    if (!prepare) {
        if (!query->exec(sql))
            Fail(QStringLiteral("A statement failed"), query->lastError());
        return *query;
    }
    for (qsizetype i = 0; i < values.size(); ++i)
        query->bindValue(static_cast<int>(i), values[i]);
    if (!query->exec())
        Fail(QStringLiteral("A query failed"), query->lastError());
    return *query;
}

qint64 Number(QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    QSqlQuery &query = Run(db, sql, values);
    const qint64 number = query.next() ? query.value(0).toLongLong() : 0;
    query.finish();
    return number;
}

Transaction::Transaction(QSqlDatabase &db, bool postgres, Kind kind, std::mutex *writerTurn)
    : Db(db)
{
    if (writerTurn)
        Turn = std::unique_lock<std::mutex>(*writerTurn);
    if (kind == Writing)
        Run(db, postgres ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
    else
        Run(db, postgres ? QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ") : QStringLiteral("BEGIN"));
}

Transaction::~Transaction()
{
    if (Committed)
        return;
    FinishStatements(Db);
    RollBack(Db);
}

void Transaction::Commit()
{
    FinishStatements(Db);
    Run(Db, QStringLiteral("COMMIT"));
    Committed = true;
}

MigrationTurn::MigrationTurn(QSqlDatabase &db, bool postgres)
    : Db(db)
    , Held(postgres)
{
    if (Held)
        Run(db, QStringLiteral("SELECT pg_advisory_lock(%1)").arg(MigrationLock));
}

MigrationTurn::~MigrationTurn()
{
    if (!Held)
        return;
    QSqlQuery query(Db);
    query.exec(QStringLiteral("SELECT pg_advisory_unlock(%1)").arg(MigrationLock));
}

void MigrationTurn::Release()
{
    if (!Held)
        return;
    Held = false;
    Run(Db, QStringLiteral("SELECT pg_advisory_unlock(%1)").arg(MigrationLock));
}

} // namespace ServerSql
