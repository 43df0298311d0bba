#pragma once

#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

class QSqlDatabase;

// A schema made by numbered steps: step k (counted from 1) brings a store of
// version k - 1 to version k. A new version is added at the end; a released
// one never changes.
class NumberedMigrations
{
public:
    // How a store runs a statement and where it keeps its version. Each
    // returns false, with why set, when it fails (or throws, as the store
    // does with its failures: the migrations pass it on).
    class Store
    {
    public:
        virtual ~Store() = default;
        virtual bool ReadVersion(qint64 *version, QString *why) = 0;
        virtual bool WriteVersion(qint64 version, QString *why) = 0;
        virtual bool Exec(const QString &statement, QString *why) = 0;
    };

    // An SQLite file that keeps its version in PRAGMA user_version (0 for a
    // new file); the statements run as they are.
    class UserVersion : public Store
    {
    public:
        explicit UserVersion(const QSqlDatabase &db);
        bool ReadVersion(qint64 *version, QString *why) override;
        bool WriteVersion(qint64 version, QString *why) override;
        bool Exec(const QString &statement, QString *why) override;

    private:
        QSqlQuery Query;
    };

    // steps[k - 1] holds the statements of version k.
    explicit NumberedMigrations(const QList<QStringList> &steps);

    qint64 Latest() const { return Steps.size(); }

    // Brings store to version target (Latest() when negative, never past
    // it): runs the statements of every step past the version it reads, in
    // order, then writes target. A store at target or past it (a later
    // program's) is left as it is. False, with why set, when a statement
    // fails: then the version is not written, and the caller rolls back the
    // transaction it runs this in.
    bool Migrate(Store &store, QString *why, qint64 target = -1) const;

private:
    QList<QStringList> Steps;
};
