// The numbered migrations on SQLite files of a temporary folder, with the
// version in PRAGMA user_version.

#include "numberedmigrations.h"
#include "sqliteconnection.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Three steps, each making a table that a second run would fail to make.
const QList<QStringList> Steps = {
    {QStringLiteral("CREATE TABLE one (a INTEGER)")},
    {QStringLiteral("CREATE TABLE two (b INTEGER)"), QStringLiteral("INSERT INTO two VALUES (2)")},
    {QStringLiteral("CREATE TABLE three (c INTEGER)")},
};

qint64 UserVersion(const QSqlDatabase &db)
{
    QSqlQuery query(db);
    return query.exec(QStringLiteral("PRAGMA user_version")) && query.next() ? query.value(0).toLongLong() : -1;
}

QStringList Tables(const QSqlDatabase &db)
{
    QStringList tables = db.tables();
    tables.sort();
    return tables;
}

} // namespace

class TestNumberedMigrations : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir Folder;
    int Files = 0;

private slots:
    void migrate_data();
    void migrate();
};

void TestNumberedMigrations::migrate_data()
{
    QTest::addColumn<int>("startVersion");
    QTest::addColumn<QStringList>("badThirdStep"); // in place of the third step, when given
    QTest::addColumn<bool>("migrated");
    QTest::addColumn<int>("endVersion");
    QTest::addColumn<QStringList>("tables");
    const QStringList all{QStringLiteral("one"), QStringLiteral("three"), QStringLiteral("two")};
    QTest::newRow("a new file runs every step") << 0 << QStringList() << true << 3 << all;
    QTest::newRow("a file at version 1 runs only the rest") << 1 << QStringList() << true << 3 << all;
    QTest::newRow("a file at version 2 runs only the last") << 2 << QStringList() << true << 3 << all;
    QTest::newRow("a file at the latest version is left as it is") << 3 << QStringList() << true << 3 << all;
    QTest::newRow("a file of a later version is left as it is") << 7 << QStringList() << true << 7 << all;
    QTest::newRow("a failing step keeps the version and undoes nothing before it")
        << 1 << QStringList{QStringLiteral("CREATE TABLE four (d)"), QStringLiteral("NO SUCH STATEMENT")} << false << 1
        << QStringList{QStringLiteral("one")};
}

// Each row on a file of its own, made at startVersion, migrated in a transaction that is committed
// on success and rolled back on failure, as the stores do.
void TestNumberedMigrations::migrate()
{
    QFETCH(int, startVersion);
    QFETCH(QStringList, badThirdStep);
    QFETCH(bool, migrated);
    QFETCH(int, endVersion);
    QFETCH(QStringList, tables);
    QVERIFY(Folder.isValid());
    const QString connection = QStringLiteral("migrations-%1").arg(++Files);
    {
        QSqlDatabase db = SqliteConnection::Add(connection, Folder.filePath(connection), 1000);
        QVERIFY(!SqliteConnection::Open(db, {{QStringLiteral("PRAGMA synchronous=FULL")}}));
        QSqlQuery query(db);
        for (int version = 1; version <= std::min<int>(startVersion, 2); ++version) {
            for (const QString &statement : Steps[version - 1])
                QVERIFY(query.exec(statement));
        }
        if (startVersion >= 3)
            QVERIFY(query.exec(Steps[2].first()));
        QVERIFY(query.exec(QStringLiteral("PRAGMA user_version=%1").arg(startVersion)));

        QList<QStringList> steps = Steps;
        if (!badThirdStep.isEmpty())
            steps[2] = badThirdStep;
        const NumberedMigrations migrations(steps);
        NumberedMigrations::UserVersion store(db);
        QVERIFY(query.exec(QStringLiteral("BEGIN IMMEDIATE")));
        QString why;
        QCOMPARE(migrations.Migrate(store, &why), migrated);
        QVERIFY(query.exec(migrated ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK")));
        QCOMPARE(why.isEmpty(), migrated);
        QCOMPARE(UserVersion(db), endVersion);
        QCOMPARE(Tables(db), tables);
        if (tables.contains(QStringLiteral("two"))) {
            QVERIFY(query.exec(QStringLiteral("SELECT COUNT(*) FROM two")) && query.next());
            QCOMPARE(query.value(0).toInt(), 1);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
}

QTEST_GUILESS_MAIN(TestNumberedMigrations)
#include "tst_numberedmigrations.moc"
