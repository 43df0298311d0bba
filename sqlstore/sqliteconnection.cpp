#include "sqliteconnection.h"

#include <QSqlQuery>

namespace SqliteConnection {

QSqlDatabase Add(const QString &connection, const QString &file, int busyTimeoutMs)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(file);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs));
    return db;
}

std::optional<Failure> Open(QSqlDatabase &db, const QList<Pragma> &pragmas)
{
    if (!db.open())
        return Failure{-1, db.lastError()};
    QSqlQuery query(db);
    for (qsizetype i = 0; i < pragmas.size(); ++i) {
        if (!query.exec(pragmas[i].Statement) && !(pragmas[i].BusyLeavesAsIs && IsBusy(query.lastError())))
            return Failure{static_cast<int>(i), query.lastError()};
    }
    return std::nullopt;
}

bool IsBusy(const QSqlError &error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok && (code & 0xff) == 5;
}

} // namespace SqliteConnection
