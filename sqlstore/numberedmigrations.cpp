#include "numberedmigrations.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QVariant>

#include <algorithm>

NumberedMigrations::UserVersion::UserVersion(const QSqlDatabase &db)
    : Query(db)
{
}

bool NumberedMigrations::UserVersion::ReadVersion(qint64 *version, QString *why)
{
    if (!Query.exec(QStringLiteral("PRAGMA user_version")) || !Query.next()) {
        *why = Query.lastError().text();
        return false;
    }
    *version = Query.value(0).toLongLong();
    Query.finish();
    return true;
}

bool NumberedMigrations::UserVersion::WriteVersion(qint64 version, QString *why)
{
    return Exec(QStringLiteral("PRAGMA user_version=%1").arg(version), why);
}

bool NumberedMigrations::UserVersion::Exec(const QString &statement, QString *why)
{
    if (Query.exec(statement))
        return true;
    *why = Query.lastError().text();
    return false;
}

NumberedMigrations::NumberedMigrations(const QList<QStringList> &steps)
    : Steps(steps)
{
}

bool NumberedMigrations::Migrate(Store &store, QString *why, qint64 target) const
{
    target = target < 0 ? Latest() : std::min(target, Latest());
    qint64 have = 0;
    if (!store.ReadVersion(&have, why))
        return false;
    for (qint64 version = have + 1; version <= target; ++version) {
        for (const QString &statement : Steps[version - 1]) {
            if (!store.Exec(statement, why))
                return false;
        }
    }
    return have >= target || store.WriteVersion(target, why);
}
