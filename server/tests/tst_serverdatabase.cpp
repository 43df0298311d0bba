// The server's database itself, on SQLite and on a PostgreSQL cluster the
// test starts: a database written by the first schema version keeps its
// players and files when the server migrates it, and a submission's place
// follows the ranking's order (score, then time sent, then name), ties
// included.

#include "postgrescluster.h"
#include "serverdatabase.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

// One row of the players table. Scores are held in hundredths, so 2000 is 20.00, and the sent time
// breaks ties between equal scores.
struct Player
{
    QString Name;
    qint64 Hundredths, SentMs;
};

// The players of the first version's database, best first.
const QList<Player> Stored = {
    {QStringLiteral("Eve"), 2000, 300}, {QStringLiteral("Ann"), 1000, 100}, {QStringLiteral("Bob"), 1000, 200},
    {QStringLiteral("Cid"), 1000, 200}, {QStringLiteral("Dee"), 500, 50},
};

// Puts place and name into one string, such as "2 Ann", so that a single list comparison checks
// the order and the numbering together.
QStringList Names(const RankingPage &page)
{
    QStringList names;
    for (const RankingRow &row : page.Rows)
        names << QStringLiteral("%1 %2").arg(row.Place).arg(row.Name);
    return names;
}

} // namespace

// The tests share one cluster, started once, but each data row builds its own database through
// VersionOne, so no row sees what another has written.
class TestServerDatabase : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir Folder;
    QTemporaryDir ClusterFolder;
    // Declared after ClusterFolder and so destroyed before it: the cluster object is gone by the
    // time its data folder is deleted.
    PostgresCluster Cluster;
    // Stays false when PostgreSQL is not installed, which makes the PostgreSQL rows skip
    // themselves while the SQLite rows still run.
    bool PostgresRunning = false;
    // Numbers the databases v1, v2 and so on across both kinds. A repeated name would make CREATE
    // DATABASE fail, or reopen an SQLite file that already has its tables.
    int Databases = 0;

    // A new database as the first schema version left it, with the players
    // above and one exercise file.
    DatabaseLocation VersionOne(bool postgres)
    {
        DatabaseLocation location;
        const QString name = QStringLiteral("v%1").arg(++Databases);
        if (postgres) {
            // The cluster's address names a database that already exists. It serves for the
            // connection that creates the new one; host, port and user are then kept and the name
            // alone is replaced.
            location = *ParseDatabaseLocation(Cluster.Address());
            QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("admin"));
            admin.setHostName(location.Host);
            admin.setPort(location.Port);
            admin.setUserName(location.User);
            admin.setDatabaseName(location.Name);
            // A database name cannot be bound as a parameter, so it is joined into the statement.
            // It needs no quoting, being a "v" and digits.
            if (!admin.open() || !QSqlQuery(admin).exec(QStringLiteral("CREATE DATABASE ") + name))
                qFatal("Cannot make a database: %s", qPrintable(admin.lastError().text()));
            admin.close();
            location.Name = name;
        } else {
            location.File = Folder.filePath(name + QStringLiteral(".sqlite"));
        }
        {
            // The block around this connection makes db and query go out of scope before
            // removeDatabase, which would otherwise warn that the connection is still in use. The
            // SQLite driver takes the file path as its database name and ignores host, port and
            // user.
            QSqlDatabase db = QSqlDatabase::addDatabase(postgres ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"),
                                                        QStringLiteral("fixture"));
            db.setHostName(location.Host);
            db.setPort(location.Port);
            db.setUserName(location.User);
            db.setDatabaseName(postgres ? location.Name : location.File);
            if (!db.open())
                qFatal("Cannot open the fixture: %s", qPrintable(db.lastError().text()));
            QSqlQuery query(db);
            // Apart from the id and bytes columns, the statements are the same for both databases.
            // BIGSERIAL and SQLite's INTEGER PRIMARY KEY each number the rows themselves, so the
            // insert leaves the id out.
            const QStringList statements = {
                QStringLiteral("CREATE TABLE schema_version (version INTEGER NOT NULL)"),
                QStringLiteral("INSERT INTO schema_version (version) VALUES (1)"),
                QStringLiteral("CREATE TABLE players (name TEXT PRIMARY KEY, name_key TEXT NOT NULL,"
                               " score BIGINT NOT NULL, sent_ms BIGINT NOT NULL)"),
                QStringLiteral("CREATE INDEX players_rank ON players (score DESC, sent_ms, name)"),
                QStringLiteral("CREATE TABLE exercise_files (id %1, headline TEXT NOT NULL, type INTEGER NOT NULL,"
                               " questions INTEGER NOT NULL, author TEXT NOT NULL, size BIGINT NOT NULL,"
                               " bytes %2 NOT NULL)")
                    .arg(postgres ? QStringLiteral("BIGSERIAL PRIMARY KEY") : QStringLiteral("INTEGER PRIMARY KEY"),
                         postgres ? QStringLiteral("BYTEA") : QStringLiteral("BLOB")),
                QStringLiteral("INSERT INTO exercise_files (headline, type, questions, author, size, bytes)"
                               " VALUES ('Knights', 2, 1, 'Ann', 3, 'abc')"),
            };
            // Run one at a time and in this order, since the index and the inserts need their
            // tables to be there.
            for (const QString &statement : statements)
                if (!query.exec(statement))
                    qFatal("Cannot write the fixture: %s", qPrintable(query.lastError().text()));
            for (const Player &player : Stored) {
                // Names no columns, so the bound values must follow the order in CREATE TABLE:
                // name, name_key, score, sent_ms.
                query.prepare(QStringLiteral("INSERT INTO players VALUES (?, ?, ?, ?)"));
                query.addBindValue(player.Name);
                // The key is the name in lower case: "Dee" is stored with "dee".
                query.addBindValue(player.Name.toLower());
                query.addBindValue(player.Hundredths);
                query.addBindValue(player.SentMs);
                if (!query.exec())
                    qFatal("Cannot write the fixture: %s", qPrintable(query.lastError().text()));
            }
        }
        // Frees the connection names for the next call, which uses the same ones. On SQLite no
        // "admin" connection was made, and removing an unknown name does nothing.
        QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
        QSqlDatabase::removeDatabase(QStringLiteral("admin"));
        return location;
    }

    void BothDatabases()
    {
        QTest::addColumn<bool>("postgres");
        QTest::newRow("SQLite") << false;
        QTest::newRow("PostgreSQL") << true;
    }

    // Skips a PostgreSQL row when the cluster is not there.
    bool SkipPostgres(bool postgres) const { return postgres && !PostgresRunning; }

private slots:
    void initTestCase()
    {
        QVERIFY(Folder.isValid());
        QVERIFY(ClusterFolder.isValid());
        // Returns instead of skipping: QSKIP here would skip the whole class, the SQLite rows too.
        if (!PostgresCluster::Installed())
            return;
        QString output;
        // QVERIFY2 leaves the function when it fails, so the flag below is set after a successful
        // start and not otherwise.
        QVERIFY2(Cluster.Start(ClusterFolder.path(), &output), qPrintable(output));
        PostgresRunning = true;
    }

    void migrationKeepsTheData_data() { BothDatabases(); }
    void migrationKeepsTheData()
    {
        QFETCH(bool, postgres);
        if (SkipPostgres(postgres))
            QSKIP("PostgreSQL 15 is not installed (apt-get install postgresql)");
        const DatabaseLocation location = VersionOne(postgres);
        // A second start finds the newest version and changes nothing.
        for (int start = 0; start < 2; ++start) {
            // Made inside the loop, so it is destroyed at the end of the first pass and the second
            // opens the stored database afresh, as a restarted server would.
            ServerDatabase database(location);
            database.Migrate();
            const RankingPage page = database.Ranking(QString(), 0, 50);
            // Bob and Cid have the same score and time, yet they get places 3 and 4, in the order
            // of their names, and do not share one.
            QCOMPARE(Names(page),
                     QStringList({QStringLiteral("1 Eve"), QStringLiteral("2 Ann"), QStringLiteral("3 Bob"),
                                  QStringLiteral("4 Cid"), QStringLiteral("5 Dee")}));
            QCOMPARE(page.Matching, 5);
            QCOMPARE(page.Rows.at(2).Hundredths, 1000);
            QCOMPARE(page.Rows.at(2).SentMs, 200);
            // Skips two rows and takes two. The places still count from the top of the ranking,
            // and Matching remains 5 although the page holds two rows.
            const RankingPage second = database.Ranking(QString(), 2, 2);
            QCOMPARE(Names(second), QStringList({QStringLiteral("3 Bob"), QStringLiteral("4 Cid")}));
            QCOMPARE(second.Matching, 5);
            // A capital D finds "Cid" and "Dee": case is ignored and the letter may stand anywhere
            // in the name. Both keep their places from the whole ranking, 4 and 5, instead of
            // starting at 1.
            const RankingPage searched = database.Ranking(QStringLiteral("D"), 0, 50);
            QCOMPARE(Names(searched), QStringList({QStringLiteral("4 Cid"), QStringLiteral("5 Dee")}));
            QCOMPARE(searched.Matching, 2);
            const QList<ExerciseEntry> files = database.ExerciseFiles();
            QCOMPARE(files.size(), 1);
            QCOMPARE(files.first().Headline, QStringLiteral("Knights"));
            QCOMPARE(database.ExerciseFileBytes(files.first().Id), QByteArray("abc"));
        }
    }

    // One submission on the migrated database of the players above:
    // Eve 20.00 (sent at 300), Ann 10.00 (100), Bob 10.00 (200),
    // Cid 10.00 (200), Dee 5.00 (50).
    void submissionPlace_data()
    {
        QTest::addColumn<bool>("postgres");
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("hundredths");
        QTest::addColumn<qint64>("sentMs");
        QTest::addColumn<qint64>("place");
        // The number of players after the submission: 6 when the name is new, 5 when it was
        // already stored and its row is replaced.
        QTest::addColumn<qint64>("players");
        struct Case
        {
            const char *Tag;
            QString Name;
            qint64 Hundredths, SentMs, Place, Players;
        };
        // Each place follows from the stored list. "Car" ties with Bob and Cid in score and time
        // and falls between them by name, after Eve, Ann and Bob: place 4. Ann sending 10.00 again
        // at 250 drops behind Bob and Cid, who sent at 200, and also lands on 4.
        const QList<Case> cases = {
            {"new, best", QStringLiteral("Fay"), 3000, 400, 1, 6},
            {"new, tied score sent last", QStringLiteral("Fay"), 1000, 400, 5, 6},
            {"new, tied score sent first", QStringLiteral("Fay"), 1000, 50, 2, 6},
            {"new, tied score sent between", QStringLiteral("Fay"), 1000, 150, 3, 6},
            {"new, tied score and time, name first", QStringLiteral("Bo"), 1000, 200, 3, 6},
            {"new, tied score and time, name between", QStringLiteral("Car"), 1000, 200, 4, 6},
            {"new, tied score and time, name last", QStringLiteral("Dan"), 1000, 200, 5, 6},
            {"new, last", QStringLiteral("Fay"), 0, 400, 6, 6},
            {"new, below zero", QStringLiteral("Fay"), -500, 10, 6, 6},
            {"there, moves up", QStringLiteral("Dee"), 1500, 400, 2, 5},
            {"there, latest not best stands", QStringLiteral("Eve"), 100, 400, 5, 5},
            {"there, same score sent again", QStringLiteral("Ann"), 1000, 250, 4, 5},
            {"there, same score and time", QStringLiteral("Cid"), 1000, 200, 4, 5},
        };
        // Crosses the 13 cases with both databases, which gives 26 rows. The database's name in
        // the tag tells the two rows of a case apart.
        for (const bool postgres : {false, true})
            for (const Case &c : cases)
                QTest::addRow("%s: %s", postgres ? "PostgreSQL" : "SQLite", c.Tag)
                    << postgres << c.Name << c.Hundredths << c.SentMs << c.Place << c.Players;
    }

    void submissionPlace()
    {
        QFETCH(bool, postgres);
        QFETCH(QString, name);
        QFETCH(qint64, hundredths);
        QFETCH(qint64, sentMs);
        QFETCH(qint64, place);
        QFETCH(qint64, players);
        if (SkipPostgres(postgres))
            QSKIP("PostgreSQL 15 is not installed (apt-get install postgresql)");
        // A fresh database for every row, so the expected places can be worked out from the five
        // stored players alone.
        ServerDatabase database(VersionOne(postgres));
        database.Migrate();
        const SubmittedPlace placed = database.Submit(name, hundredths, sentMs);
        QCOMPARE(placed.Place, place);
        QCOMPARE(placed.Players, players);
        // The ranking agrees: its count, the player's row, and his place
        // when searched for.
        const RankingPage page = database.Ranking(QString(), 0, 50);
        QCOMPARE(page.Matching, players);
        // At most six players fit on a page of 50, so the page holds the whole ranking and can be
        // indexed by place below.
        QCOMPARE(page.Rows.size(), players);
        // Places start at 1 and list positions at 0: place 2 is the row at index 1.
        const RankingRow &row = page.Rows.at(place - 1);
        QCOMPARE(row.Name, name);
        QCOMPARE(row.Hundredths, hundredths);
        QCOMPARE(row.SentMs, sentMs);
        const RankingPage searched = database.Ranking(name.toUpper(), 0, 50);
        // Looks through all the rows found, since a search can match more than the player: "BO"
        // finds both Bo and Bob.
        QVERIFY(std::any_of(searched.Rows.cbegin(), searched.Rows.cend(),
                            [&](const RankingRow &found) { return found.Name == name && found.Place == place; }));
        // Every row the search found must have the place it has in the full ranking, not just the
        // submitted player's.
        for (const RankingRow &found : searched.Rows)
            QCOMPARE(page.Rows.at(found.Place - 1).Name, found.Name);
    }
};

QTEST_GUILESS_MAIN(TestServerDatabase)
#include "tst_serverdatabase.moc"
