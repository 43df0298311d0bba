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

#include <QRandomGenerator>

#include <algorithm>
#include <map>
#include <set>
#include <thread>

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

// The ranking as it should be: every submission's latest score, a name and
// score taken before changing nothing.
struct Model
{
    std::map<QString, Player> Players;
    std::set<std::pair<QString, qint64>> Taken;

    void Submit(const QString &name, qint64 hundredths, qint64 sentMs)
    {
        if (Taken.insert({name, hundredths}).second)
            Players[name] = {name, hundredths, sentMs};
    }
    QList<Player> Order() const
    {
        QList<Player> order;
        for (const auto &entry : Players)
            order.append(entry.second);
        std::sort(order.begin(), order.end(), [](const Player &a, const Player &b) {
            if (a.Hundredths != b.Hundredths)
                return a.Hundredths > b.Hundredths;
            return a.SentMs != b.SentMs ? a.SentMs < b.SentMs : a.Name < b.Name;
        });
        return order;
    }
    qint64 PlaceOf(const QString &name) const
    {
        const QList<Player> order = Order();
        for (qsizetype i = 0; i < order.size(); ++i)
            if (order[i].Name == name)
                return i + 1;
        return 0;
    }
};

QStringList Rows(const QList<Player> &players, qint64 from, qint64 count)
{
    QStringList rows;
    for (qint64 i = from; i < std::min<qint64>(players.size(), from + count); ++i)
        rows << QStringLiteral("%1 %2 %3 %4")
                    .arg(i + 1)
                    .arg(players[i].Name)
                    .arg(players[i].Hundredths)
                    .arg(players[i].SentMs);
    return rows;
}

QStringList Rows(const RankingPage &page)
{
    QStringList rows;
    for (const RankingRow &row : page.Rows)
        rows << QStringLiteral("%1 %2 %3 %4").arg(row.Place).arg(row.Name).arg(row.Hundredths).arg(row.SentMs);
    return rows;
}

// Every page of size pageSize of the database's ranking, against the model.
void CompareAllPages(ServerDatabase &database, const Model &model, int pageSize)
{
    const QList<Player> order = model.Order();
    for (qint64 offset = 0; offset <= order.size(); offset += pageSize) {
        const RankingPage page = database.Ranking(QString(), offset, pageSize);
        QCOMPARE(page.Matching, order.size());
        QCOMPARE(Rows(page), Rows(order, offset, pageSize));
    }
}

} // namespace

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
            ServerDatabase database(location);
            database.Migrate();
            const RankingPage page = database.Ranking(QString(), 0, 50);
            QCOMPARE(Names(page),
                     QStringList({QStringLiteral("1 Eve"), QStringLiteral("2 Ann"), QStringLiteral("3 Bob"),
                                  QStringLiteral("4 Cid"), QStringLiteral("5 Dee")}));
            QCOMPARE(page.Matching, 5);
            QCOMPARE(page.Rows.at(2).Hundredths, 1000);
            QCOMPARE(page.Rows.at(2).SentMs, 200);
            const RankingPage second = database.Ranking(QString(), 2, 2);
            QCOMPARE(Names(second), QStringList({QStringLiteral("3 Bob"), QStringLiteral("4 Cid")}));
            QCOMPARE(second.Matching, 5);
            const RankingPage searched = database.Ranking(QStringLiteral("D"), 0, 50);
            QCOMPARE(Names(searched), QStringList({QStringLiteral("5 Dee")}));
            QCOMPARE(searched.Matching, 1);
            const QList<ExerciseEntry> files = database.ExerciseFiles();
            QCOMPARE(files.size(), 1);
            QCOMPARE(files.first().Headline, QStringLiteral("Knights"));
            QCOMPARE(database.ExerciseFileBytes(files.first().Id), QByteArray("abc"));
            // The file stored before has its digest and headline key now.
            const StoredUpload again = database.AddExerciseFile(files.first(), "abc", QStringLiteral("::1"), 0, {});
            QCOMPARE(again.Result, StoredUpload::Duplicate);
            QCOMPARE(again.Id, files.first().Id);
            QCOMPARE(database.ExerciseFiles(QStringLiteral("kNI"), 0, 10).Matching, 1);
        }
    }

    // Many submissions of scores that tie, move up and down, lie far apart
    // and below zero: every submission's place, every page at every depth
    // and the searches agree with the ranking's order; counting the ranges
    // anew changes nothing.
    void rankingFollowsTheOrder_data() { BothDatabases(); }
    void rankingFollowsTheOrder()
    {
        QFETCH(bool, postgres);
        if (SkipPostgres(postgres))
            QSKIP("PostgreSQL 15 is not installed (apt-get install postgresql)");
        ServerDatabase database(VersionOne(postgres));
        database.Migrate();
        Model model;
        for (const Player &player : Stored)
            model.Submit(player.Name, player.Hundredths, player.SentMs);
        QRandomGenerator random(31);
        const QList<qint64> far = {99999999999999LL, -99999999999999LL, 1LL << 40, -(1LL << 40), 15, 16, 255, 256};
        // More players than the pages near the top read directly, so that
        // the deep pages walk down the levels.
        for (int i = 0; i < 1400; ++i) {
            const QString name = QStringLiteral("n%1").arg(random.bounded(800), 3, 10, QLatin1Char('0'));
            // Ties among a few scores, the extremes, and scores of every
            // magnitude, so that every level's ranges are passed.
            const int kind = random.bounded(4);
            const qint64 hundredths = kind == 0 ? far[random.bounded(far.size())]
                : kind == 1
                ? (random.bounded(2) ? 1 : -1) * qint64(random.generate64() % (quint64(1) << random.bounded(1, 47)))
                : random.bounded(-40, 60) * 25;
            const qint64 sentMs = 1000 + i / 3; // some sent in the same millisecond
            const bool replay = model.Taken.count({name, hundredths}) > 0;
            model.Submit(name, hundredths, sentMs);
            const SubmittedPlace placed = database.Submit(name, hundredths, sentMs);
            QCOMPARE(placed.Replayed, replay);
            QCOMPARE(placed.Place, model.PlaceOf(name));
            QCOMPARE(placed.Players, qint64(model.Players.size()));
        }
        for (const int pageSize : {1, 7, 50})
            CompareAllPages(database, model, pageSize);
        QVERIFY(model.Players.size() > 600);
        QCOMPARE(database.Ranking(QString(), qint64(model.Players.size()), 50).Rows.size(), 0);
        database.Recount();
        CompareAllPages(database, model, 7);

        const QList<Player> order = model.Order();
        for (const QString &search :
             {QStringLiteral("N4"), QStringLiteral("n05"), QStringLiteral("n"), QStringLiteral("e")}) {
            QStringList expected;
            QList<Player> byName;
            for (qsizetype i = 0; i < order.size(); ++i)
                if (order[i].Name.toLower().startsWith(search.toLower()))
                    byName.append({QStringLiteral("%1 %2").arg(i + 1).arg(order[i].Name), order[i].Hundredths, 0});
            std::sort(byName.begin(), byName.end(), [](const Player &a, const Player &b) {
                return a.Name.section(u' ', 1) < b.Name.section(u' ', 1);
            });
            for (const Player &p : byName)
                expected << p.Name;
            const RankingPage page = database.Ranking(search, 3, 20);
            QCOMPARE(page.Matching, expected.size());
            QCOMPARE(Names(page), expected.mid(3, 20));
        }
    }

    // New players sent at once through two databases' connections (as two
    // server processes): none waits for ever or fails, and every place is
    // right afterwards.
    void newPlayersAtOnce_data() { BothDatabases(); }
    void newPlayersAtOnce()
    {
        QFETCH(bool, postgres);
        if (SkipPostgres(postgres))
            QSKIP("PostgreSQL 15 is not installed (apt-get install postgresql)");
        const DatabaseLocation location = VersionOne(postgres);
        ServerDatabase first(location), second(location);
        first.Migrate();
        second.Migrate();
        constexpr int Threads = 4, Each = 40;
        std::atomic<int> failures = 0;
        std::vector<std::thread> threads;
        for (int t = 0; t < Threads; ++t) {
            threads.emplace_back([&, t] {
                ServerDatabase &database = t % 2 ? second : first;
                for (int i = 0; i < Each; ++i) {
                    try {
                        const SubmittedPlace placed
                            = database.Submit(QStringLiteral("t%1x%2").arg(t).arg(i, 2, 10, QLatin1Char('0')),
                                              (i * 7 + t * 13) % 50 * 10, 2000 + i);
                        if (placed.Place < 1 || placed.Place > placed.Players || placed.Replayed)
                            ++failures;
                    } catch (const DatabaseError &e) {
                        qWarning("%s", e.what());
                        ++failures;
                    }
                }
            });
        }
        for (std::thread &thread : threads)
            thread.join();
        QCOMPARE(failures.load(), 0);
        Model model;
        for (const Player &player : Stored)
            model.Submit(player.Name, player.Hundredths, player.SentMs);
        for (int t = 0; t < Threads; ++t)
            for (int i = 0; i < Each; ++i)
                model.Submit(QStringLiteral("t%1x%2").arg(t).arg(i, 2, 10, QLatin1Char('0')),
                             (i * 7 + t * 13) % 50 * 10, 2000 + i);
        CompareAllPages(first, model, 50);
    }

    // Uploads at once through two databases' connections (as two server
    // processes) from one address: no more are stored than the daily cap
    // allows, and of the same bytes only one.
    void uploadCapsHoldAtOnce_data() { BothDatabases(); }
    void uploadCapsHoldAtOnce()
    {
        QFETCH(bool, postgres);
        if (SkipPostgres(postgres))
            QSKIP("PostgreSQL 15 is not installed (apt-get install postgresql)");
        const DatabaseLocation location = VersionOne(postgres);
        ServerDatabase first(location), second(location);
        first.Migrate();
        second.Migrate();
        std::atomic<int> stored = 0, duplicates = 0, refused = 0;
        std::vector<std::thread> threads;
        for (int t = 0; t < 8; ++t) {
            threads.emplace_back([&, t] {
                ServerDatabase &database = t % 2 ? second : first;
                ExerciseEntry entry{0, QStringLiteral("Drill"), 0, 1, QString(), 0};
                for (int i = 0; i < 4; ++i) {
                    // Thread pairs send the same bytes.
                    const QByteArray bytes = QByteArray::number(t / 2) + ':' + QByteArray::number(i);
                    const StoredUpload upload
                        = database.AddExerciseFile(entry, bytes, QStringLiteral("192.0.2.7"), 5000 + i, {6, 0});
                    (upload.Result == StoredUpload::Stored          ? stored
                         : upload.Result == StoredUpload::Duplicate ? duplicates
                                                                    : refused)++;
                }
            });
        }
        for (std::thread &thread : threads)
            thread.join();
        QCOMPARE(stored.load(), 6);
        QCOMPARE(first.ExerciseFiles().size(), 7); // with the file stored before
        QCOMPARE(stored + duplicates + refused, 32);
    }

    // A write that the database ends itself (SQLite ends the transaction on
    // a full disk) reports why, not that the rollback found none.
    void failedWriteNamesItsCause()
    {
        const DatabaseLocation location = VersionOne(false);
        ServerDatabase database(location);
        database.Migrate();
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("full"));
            db.setDatabaseName(location.File);
            QVERIFY(db.open());
            QVERIFY(
                QSqlQuery(db).exec(QStringLiteral("CREATE TRIGGER full BEFORE INSERT ON players"
                                                  " BEGIN SELECT RAISE(ROLLBACK, 'database or disk is full'); END")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("full"));
        try {
            database.Submit(QStringLiteral("Fay"), 100, 1);
            QFAIL("the write went through");
        } catch (const DatabaseError &e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains(QStringLiteral("database or disk is full")), e.what());
        }
        // The connection is usable afterwards.
        QCOMPARE(database.Ranking(QString(), 0, 50).Matching, 5);
    }

    // After PostgreSQL restarts, the first request of each connection is
    // answered, not failed.
    void reconnectsAfterRestart()
    {
        if (!PostgresRunning)
            QSKIP("PostgreSQL 15 is not installed (apt-get install postgresql)");
        ServerDatabase database(VersionOne(true));
        database.Migrate();
        QCOMPARE(database.Ranking(QString(), 0, 50).Matching, 5);
        QString output;
        QVERIFY2(Cluster.Restart(&output), qPrintable(output));
        QCOMPARE(database.Ranking(QString(), 0, 50).Matching, 5);
        QVERIFY2(Cluster.Restart(&output), qPrintable(output));
        QCOMPARE(database.Submit(QStringLiteral("Fay"), 3000, 400).Place, 1);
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
        QTest::addColumn<qint64>("players");
        QTest::addColumn<bool>("replayed");
        struct Case
        {
            const char *Tag;
            QString Name;
            qint64 Hundredths, SentMs, Place, Players;
            bool Replayed = false;
        };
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
            // The score that stands was taken before: sent again, it is a
            // replay and changes nothing.
            {"there, same score sent again", QStringLiteral("Ann"), 1000, 250, 2, 5, true},
            {"there, same score and time", QStringLiteral("Cid"), 1000, 200, 4, 5, true},
            {"there, moves down", QStringLiteral("Ann"), 999, 250, 4, 5},
        };
        for (const bool postgres : {false, true})
            for (const Case &c : cases)
                QTest::addRow("%s: %s", postgres ? "PostgreSQL" : "SQLite", c.Tag)
                    << postgres << c.Name << c.Hundredths << c.SentMs << c.Place << c.Players << c.Replayed;
    }

    void submissionPlace()
    {
        QFETCH(bool, postgres);
        QFETCH(QString, name);
        QFETCH(qint64, hundredths);
        QFETCH(qint64, sentMs);
        QFETCH(qint64, place);
        QFETCH(qint64, players);
        QFETCH(bool, replayed);
        if (SkipPostgres(postgres))
            QSKIP("PostgreSQL 15 is not installed (apt-get install postgresql)");
        ServerDatabase database(VersionOne(postgres));
        database.Migrate();
        const SubmittedPlace placed = database.Submit(name, hundredths, sentMs);
        QCOMPARE(placed.Place, place);
        QCOMPARE(placed.Players, players);
        QCOMPARE(placed.Replayed, replayed);
        QCOMPARE(placed.Hundredths, hundredths);
        if (replayed) {
            const auto stored
                = std::find_if(Stored.cbegin(), Stored.cend(), [&](const Player &p) { return p.Name == name; });
            sentMs = stored->SentMs;
        }
        // The ranking agrees: its count, the player's row, and his place
        // when searched for.
        const RankingPage page = database.Ranking(QString(), 0, 50);
        QCOMPARE(page.Matching, players);
        QCOMPARE(page.Rows.size(), players);
        const RankingRow &row = page.Rows.at(place - 1);
        QCOMPARE(row.Name, name);
        QCOMPARE(row.Hundredths, hundredths);
        QCOMPARE(row.SentMs, sentMs);
        const RankingPage searched = database.Ranking(name.toUpper(), 0, 50);
        QVERIFY(std::any_of(searched.Rows.cbegin(), searched.Rows.cend(),
                            [&](const RankingRow &found) { return found.Name == name && found.Place == place; }));
        for (const RankingRow &found : searched.Rows)
            QCOMPARE(page.Rows.at(found.Place - 1).Name, found.Name);
    }
};

QTEST_GUILESS_MAIN(TestServerDatabase)
#include "tst_serverdatabase.moc"
