#include "serverdatabase.h"

#include "numberedmigrations.h"
#include "rankcounts.h"
#include "serversql.h"
#include "sqliteconnection.h"
#include "textcodec.h"

#include <QAtomicInteger>
#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include <algorithm>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <tuple>
#include <stdexcept>

using ServerSql::Fail;
using ServerSql::ForgetStatements;
using ServerSql::MigrationTurn;
using ServerSql::Number;
using ServerSql::Run;
using ServerSql::Transaction;

namespace {

// The statements that count the ranges of rank_counts anew from players.
QStringList RecountStatements()
{
    QStringList statements{QStringLiteral("DELETE FROM rank_counts")};
    for (int level = 0; level < RankCounts::Levels; ++level) {
        const QString range = QStringLiteral("((score + %1) / %2)")
                                  .arg(RankCounts::KeyOffset)
                                  .arg(qint64(1) << (RankCounts::BitsPerLevel * level));
        statements << QStringLiteral("INSERT INTO rank_counts (level, bucket, shard, players)"
                                     " SELECT %1, %2, 0, COUNT(*) FROM players GROUP BY %2")
                          .arg(level)
                          .arg(range);
    }
    return statements;
}

// The schema, one list of statements per version. {id}, {blob} and {binary}
// stand for what the two databases spell differently. A new version is
// added at the end; a released one never changes.
const QList<QStringList> Migrations = {
    {
        QStringLiteral("CREATE TABLE players (name TEXT PRIMARY KEY, name_key TEXT NOT NULL,"
                       " score BIGINT NOT NULL, sent_ms BIGINT NOT NULL)"),
        QStringLiteral("CREATE INDEX players_rank ON players (score DESC, sent_ms, name)"),
        QStringLiteral("CREATE TABLE exercise_files (id {id}, headline TEXT NOT NULL, type INTEGER NOT NULL,"
                       " questions INTEGER NOT NULL, author TEXT NOT NULL, size BIGINT NOT NULL,"
                       " bytes {blob} NOT NULL)"),
    },
    {
        // The number of players in a row of its own, so that neither a
        // submission nor a ranking page counts them all.
        QStringLiteral("CREATE TABLE ranking_totals (players BIGINT NOT NULL)"),
        QStringLiteral("INSERT INTO ranking_totals (players) SELECT COUNT(*) FROM players"),
        // The ranking's order with the search key in it: a page, a place and
        // a search read the index alone, never the table's rows.
        QStringLiteral("DROP INDEX players_rank"),
        QStringLiteral("CREATE INDEX players_ranking ON players (score DESC, sent_ms, name, name_key)"),
    },
    QStringList{
        // Places and deep pages from counted ranges of scores instead of
        // counts of players; the counts are sharded, so the one row of
        // ranking_totals, which every new player's submission waited for,
        // goes.
        QStringLiteral("CREATE TABLE rank_counts (level INTEGER NOT NULL, bucket BIGINT NOT NULL,"
                       " shard INTEGER NOT NULL, players BIGINT NOT NULL, PRIMARY KEY (level, bucket, shard))"),
    } + RecountStatements()
        + QStringList{
            QStringLiteral("DROP TABLE ranking_totals"),
            // The search reads the names that begin with a text as one
            // range of this index, in byte order on both databases.
            QStringLiteral("CREATE INDEX players_search ON players (name_key{binary}, name)"),
            // Every name and score taken, so that a replayed submission
            // changes nothing; the scores standing now count as taken.
            QStringLiteral("CREATE TABLE taken_submissions (name TEXT NOT NULL, score BIGINT NOT NULL,"
                           " PRIMARY KEY (name, score))"),
            QStringLiteral("INSERT INTO taken_submissions (name, score) SELECT name, score FROM players"),
            // Uploads: the bytes' digest finds a file stored before, the
            // sender and time count the uploads per address and day, and
            // the headline's key serves the repository's search. Files
            // stored before get their digest and key when the server starts.
            QStringLiteral("ALTER TABLE exercise_files ADD COLUMN digest TEXT"),
            QStringLiteral("ALTER TABLE exercise_files ADD COLUMN headline_key TEXT"),
            QStringLiteral("ALTER TABLE exercise_files ADD COLUMN uploader TEXT NOT NULL DEFAULT ''"),
            QStringLiteral("ALTER TABLE exercise_files ADD COLUMN uploaded_ms BIGINT NOT NULL DEFAULT 0"),
            QStringLiteral("CREATE INDEX exercise_files_digest ON exercise_files (digest)"),
            QStringLiteral("CREATE INDEX exercise_files_uploader ON exercise_files (uploader, uploaded_ms)"),
            QStringLiteral("CREATE INDEX exercise_files_search ON exercise_files (headline_key{binary}, id)"),
        },
};

// The place of the player row m, as PlaceOf computes it, in SQL: the ranges
// above m's score at every level, and the players of m's score before him.
QString PlaceOfMatch()
{
    QStringList parts;
    for (int level = 0; level < RankCounts::Levels; ++level) {
        const QString range = QStringLiteral("((m.score + %1) / %2)")
                                  .arg(RankCounts::KeyOffset)
                                  .arg(qint64(1) << (RankCounts::BitsPerLevel * level));
        parts << QStringLiteral("(SELECT COALESCE(SUM(players), 0) FROM rank_counts WHERE level = %1"
                                " AND bucket > %2 AND bucket <= (%2 | %3))")
                     .arg(level)
                     .arg(range)
                     .arg((1 << RankCounts::BitsPerLevel) - 1);
    }
    parts << QStringLiteral("(SELECT COUNT(*) FROM players AS tied WHERE tied.score = m.score"
                            " AND (tied.sent_ms < m.sent_ms OR (tied.sent_ms = m.sent_ms AND tied.name < m.name)))");
    return parts.join(QStringLiteral(" + ")) + QStringLiteral(" + 1");
}

// Ranking pages that begin before this place read the index from its start.
constexpr qint64 DirectOffset = 500;

// How long a connection waits for another's lock on the SQLite file.
constexpr int SqliteBusyTimeoutMs = 10000;

// What each connection to the SQLite file sets when it opens.
const QList<SqliteConnection::Pragma> &SqlitePragmas()
{
    static const QList<SqliteConnection::Pragma> pragmas{
        // Readers go on while one connection writes.
        {QStringLiteral("PRAGMA journal_mode=WAL")},
        {QStringLiteral("PRAGMA synchronous=NORMAL")},
        // The file is read through one mapping that all connections share
        // (the system's page cache); each connection keeps only a small cache
        // of its own.
        {QStringLiteral("PRAGMA mmap_size=1073741824")},
        {QStringLiteral("PRAGMA cache_size=-256")},
    };
    return pragmas;
}

// Writers on PostgreSQL spread their counts over this many rows per range.
constexpr int PostgresShards = 16;

QAtomicInteger<int> NextDatabaseNumber;

// The smallest text above every text that begins with prefix (in code
// point order, which is UTF-8's byte order); empty when there is none.
QString PrefixEnd(const QString &prefix)
{
    QList<uint> points = prefix.toUcs4();
    while (!points.isEmpty() && points.last() >= 0x10FFFF)
        points.removeLast();
    if (points.isEmpty())
        return QString();
    ++points.last();
    if (points.last() >= 0xD800 && points.last() <= 0xDFFF)
        points.last() = 0xE000;
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(points.constData()), points.size());
}

QString Digest(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

} // namespace

bool IsRankableName(const QString &name)
{
    if (name.isEmpty() || name.startsWith(u' ') || name.endsWith(u' ') || name.contains(QLatin1String("  "))
        || !TextCodec::FitsCp1252(name))
        return false;
    return std::all_of(name.cbegin(), name.cend(),
                       [](QChar c) { return c == u' ' || c.isLetter() || (c >= u'0' && c <= u'9'); });
}

std::optional<DatabaseLocation> ParseDatabaseLocation(const QString &text)
{
    DatabaseLocation location;
    if (!text.startsWith(QStringLiteral("postgresql://")) && !text.startsWith(QStringLiteral("postgres://"))) {
        if (text.isEmpty())
            return std::nullopt;
        location.File = text;
        return location;
    }
    const QUrl url(text, QUrl::StrictMode);
    location.Postgres = true;
    location.Host = url.host();
    location.User = url.userName();
    location.Port = url.port(5432);
    location.Name = url.path().mid(1);
    if (!url.isValid() || location.Host.isEmpty() || location.Name.isEmpty() || location.Name.contains(u'/')
        || !url.password().isEmpty() || url.hasQuery())
        return std::nullopt;
    return location;
}

struct ServerDatabase::Private
{
    DatabaseLocation Location;
    QString ConnectionPrefix;
    std::mutex Lock;
    QStringList Connections;
    // SQLite's writers of this process take turns here rather than in
    // SQLite's busy handler, which sleeps ever longer between its tries and
    // so keeps a writer waiting for hundreds of milliseconds under load.
    std::mutex SqliteWriter;

    // The calling thread's connection, opened on first use and again after
    // it was closed.
    QSqlDatabase Connection()
    {
        thread_local QHash<QString, QString> names;
        QString &name = names[ConnectionPrefix];
        if (name.isEmpty()) {
            std::lock_guard guard(Lock);
            name = ConnectionPrefix + u'-' + QString::number(Connections.size());
            Connections.append(name);
            if (Location.Postgres) {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
                db.setHostName(Location.Host);
                db.setPort(Location.Port);
                db.setUserName(Location.User);
                db.setDatabaseName(Location.Name);
            } else {
                SqliteConnection::Add(name, Location.File, SqliteBusyTimeoutMs);
            }
        }
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (!db.isOpen()) {
            if (Location.Postgres) {
                if (!db.open())
                    Fail(QStringLiteral("Cannot open the database"), db.lastError());
                // Every statement is planned once, when first run, and not
                // anew at each run: the plans do not depend on the values
                // (ranges of an index), and planning the place's thirteen
                // subqueries costs more than running them.
                Run(db, QStringLiteral("SET plan_cache_mode = force_generic_plan"));
            } else if (const std::optional<SqliteConnection::Failure> failed
                       = SqliteConnection::Open(db, SqlitePragmas())) {
                Fail(failed->Pragma < 0 ? QStringLiteral("Cannot open the database")
                                        : QStringLiteral("A statement failed"),
                     failed->Error);
            }
        }
        return db;
    }

    // Runs work on the thread's connection. When it fails on PostgreSQL
    // because the connection is gone (the database was restarted), the
    // connection is opened anew and work runs once more: it ended in a
    // rollback, so nothing of the first run stayed.
    template <typename Work> auto Reconnecting(Work &&work)
    {
        QSqlDatabase db = Connection();
        if (!Location.Postgres)
            return work(db);
        try {
            return work(db);
        } catch (const DatabaseError &) {
            QSqlQuery probe(db);
            if (db.isOpen() && probe.exec(QStringLiteral("SELECT 1")))
                throw;
        }
        ForgetStatements(db.connectionName());
        db.close();
        db = Connection();
        return work(db);
    }

    // sql with the spellings of this database.
    QString Sql(QString sql) const
    {
        sql.replace(QStringLiteral("{binary}"),
                    Location.Postgres ? QStringLiteral(" COLLATE \"C\"") : QStringLiteral(" COLLATE BINARY"));
        return sql;
    }

    // Runs work in a transaction and commits it; any failure rolls back and
    // is passed on.
    template <typename Work> auto InTransaction(QSqlDatabase &db, bool writing, Work &&work)
    {
        Transaction transaction(db, Location.Postgres, writing ? Transaction::Writing : Transaction::Reading,
                                writing && !Location.Postgres ? &SqliteWriter : nullptr);
        auto result = work();
        transaction.Commit();
        return result;
    }

    static qint64 Players(QSqlDatabase &db)
    {
        return Number(db,
                      QStringLiteral("SELECT COALESCE(SUM(players), 0) FROM rank_counts WHERE level = %1")
                          .arg(RankCounts::Levels - 1));
    }

    // The place of a player with this score, time and name: one more than
    // the players in the ranges above the score and those with the same
    // score before him (sent earlier, or at once under an earlier name);
    // and the number of players, in the same statement.
    static std::pair<qint64, qint64> PlaceAndPlayers(QSqlDatabase &db, qint64 hundredths, qint64 sentMs,
                                                     const QString &name)
    {
        QStringList ranges;
        QVariantList values;
        for (const RankCounts::Span &span : RankCounts::Above(hundredths)) {
            ranges << QStringLiteral("SELECT players FROM rank_counts WHERE level = %1 AND bucket > ? AND bucket <= ?")
                          .arg(span.Level);
            values << span.After << span.Last;
        }
        values << hundredths << sentMs << sentMs << name;
        QSqlQuery &query
            = Run(db,
                  QStringLiteral("SELECT (SELECT COALESCE(SUM(players), 0) FROM (") + ranges.join(u" UNION ALL ")
                      + QStringLiteral(") AS above) + (SELECT COUNT(*) FROM players WHERE score = ?"
                                       " AND (sent_ms < ? OR (sent_ms = ? AND name < ?))) + 1,"
                                       " (SELECT COALESCE(SUM(players), 0) FROM rank_counts WHERE level = %1)")
                            .arg(RankCounts::Levels - 1),
                  values);
        std::pair<qint64, qint64> found{0, 0};
        if (query.next())
            found = {query.value(0).toLongLong(), query.value(1).toLongLong()};
        query.finish();
        return found;
    }

    // Adds the changes to the counts, in the shard given.
    static void Count(QSqlDatabase &db, const QList<RankCounts::Change> &changes, int shard)
    {
        if (changes.isEmpty())
            return;
        QStringList rows;
        QVariantList values;
        for (const RankCounts::Change &change : changes) {
            rows << QStringLiteral("(?, ?, ?, ?)");
            values << change.Level << change.Range << shard << change.Delta;
        }
        Run(db,
            QStringLiteral("INSERT INTO rank_counts (level, bucket, shard, players) VALUES ") + rows.join(u',')
                + QStringLiteral(" ON CONFLICT (level, bucket, shard) DO UPDATE"
                                 " SET players = rank_counts.players + excluded.players"),
            values);
    }
};

ServerDatabase::ServerDatabase(const DatabaseLocation &location)
    : d(new Private)
{
    d->Location = location;
    d->ConnectionPrefix = QStringLiteral("varnel-server-%1").arg(NextDatabaseNumber.fetchAndAddOrdered(1));
}

ServerDatabase::~ServerDatabase()
{
    // The statements of the other threads' connections went with their
    // threads, which end before the database object.
    for (const QString &name : std::as_const(d->Connections)) {
        ForgetStatements(name);
        QSqlDatabase::removeDatabase(name);
    }
    delete d;
}

void ServerDatabase::Migrate()
{
    QSqlDatabase db = d->Connection();
    // Even CREATE TABLE IF NOT EXISTS fails when two servers meet.
    MigrationTurn turn(db, d->Location.Postgres);
    MigrateLocked(db);
    FillDigests(db);
    turn.Release();
}

void ServerDatabase::MigrateLocked(QSqlDatabase &db)
{
    // The version in a table of its own, on SQLite as on PostgreSQL, and the
    // statements in the spellings of the database.
    struct VersionTable : NumberedMigrations::Store
    {
        QSqlDatabase &Db;
        const Private &Database;

        VersionTable(QSqlDatabase &db, const Private &database)
            : Db(db)
            , Database(database)
        {
        }
        bool ReadVersion(qint64 *version, QString *) override
        {
            *version = static_cast<int>(Number(Db, QStringLiteral("SELECT MAX(version) FROM schema_version")));
            return true;
        }
        bool WriteVersion(qint64 version, QString *) override
        {
            Run(Db, QStringLiteral("DELETE FROM schema_version"));
            Run(Db, QStringLiteral("INSERT INTO schema_version (version) VALUES (?)"), {static_cast<int>(version)});
            return true;
        }
        bool Exec(const QString &statement, QString *) override
        {
            const bool postgres = Database.Location.Postgres;
            QString sql = statement;
            sql.replace(QStringLiteral("{id}"),
                        postgres ? QStringLiteral("BIGSERIAL PRIMARY KEY") : QStringLiteral("INTEGER PRIMARY KEY"));
            sql.replace(QStringLiteral("{blob}"), postgres ? QStringLiteral("BYTEA") : QStringLiteral("BLOB"));
            Run(Db, Database.Sql(sql));
            return true;
        }
    };

    Run(db, QStringLiteral("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)"));
    const NumberedMigrations migrations(Migrations);
    VersionTable table(db, *d);
    // Each version in a transaction of its own.
    for (qint64 version = 1; version <= migrations.Latest(); ++version) {
        d->InTransaction(db, true, [&] {
            QString why;
            if (!migrations.Migrate(table, &why, version))
                throw DatabaseError(why.toStdString());
            return 0;
        });
    }
}

// Files stored before uploads had a digest get it, and their headline's key.
void ServerDatabase::FillDigests(QSqlDatabase &db)
{
    d->InTransaction(db, true, [&] {
        QList<std::pair<qint64, QVariantList>> updates;
        QSqlQuery &rows
            = Run(db, QStringLiteral("SELECT id, headline, bytes FROM exercise_files WHERE digest IS NULL"));
        while (rows.next())
            updates.append({rows.value(0).toLongLong(),
                            {Digest(rows.value(2).toByteArray()), rows.value(1).toString().toLower()}});
        rows.finish();
        for (const auto &[id, values] : std::as_const(updates))
            Run(db, QStringLiteral("UPDATE exercise_files SET digest = ?, headline_key = ? WHERE id = ?"),
                values + QVariantList{id});
        return 0;
    });
}

SubmittedPlace ServerDatabase::Submit(const QString &name, qint64 hundredths, qint64 sentMs)
{
    return d->Reconnecting([&](QSqlDatabase &db) {
        return d->InTransaction(db, true, [&] {
            SubmittedPlace placed;
            placed.Hundredths = hundredths;
            QSqlQuery &taken = Run(db,
                                   QStringLiteral("INSERT INTO taken_submissions (name, score) VALUES (?, ?)"
                                                  " ON CONFLICT (name, score) DO NOTHING"),
                                   {name, hundredths});
            placed.Replayed = taken.numRowsAffected() != 1;
            taken.finish();
            qint64 standingMs = sentMs;
            if (placed.Replayed) {
                QSqlQuery &row = Run(db, QStringLiteral("SELECT score, sent_ms FROM players WHERE name = ?"), {name});
                if (row.next()) {
                    placed.Hundredths = row.value(0).toLongLong();
                    standingMs = row.value(1).toLongLong();
                }
            } else {
                // A player already there keeps his row and moves his count
                // from the old score's ranges to the new; a new one gets a
                // row (unless another server's has just come).
                const QString current = QStringLiteral("SELECT score FROM players WHERE name = ?")
                    + (d->Location.Postgres ? QStringLiteral(" FOR UPDATE") : QString());
                const auto oldScore = [&]() -> std::optional<qint64> {
                    QSqlQuery &row = Run(db, current, {name});
                    std::optional<qint64> score;
                    if (row.next())
                        score = row.value(0).toLongLong();
                    row.finish();
                    return score;
                };
                std::optional<qint64> old = oldScore();
                if (!old) {
                    QSqlQuery &insert
                        = Run(db,
                              QStringLiteral("INSERT INTO players (name, name_key, score, sent_ms) VALUES (?, ?, ?, ?)"
                                             " ON CONFLICT (name) DO NOTHING"),
                              {name, name.toLower(), hundredths, sentMs});
                    const bool added = insert.numRowsAffected() == 1;
                    insert.finish();
                    if (!added)
                        old = oldScore();
                }
                if (old)
                    Run(db, QStringLiteral("UPDATE players SET score = ?, sent_ms = ? WHERE name = ?"),
                        {hundredths, sentMs, name});
                const int shard
                    = d->Location.Postgres ? static_cast<int>(QRandomGenerator::global()->bounded(PostgresShards)) : 0;
                Private::Count(db, RankCounts::Changes(old ? &*old : nullptr, hundredths), shard);
            }
            std::tie(placed.Place, placed.Players) = Private::PlaceAndPlayers(db, placed.Hundredths, standingMs, name);
            return placed;
        });
    });
}

RankingPage ServerDatabase::Ranking(const QString &search, qint64 offset, int limit)
{
    return d->Reconnecting([&](QSqlDatabase &db) {
        return d->InTransaction(db, false, [&] {
            RankingPage page;
            const auto readRows = [&](QSqlQuery &rows, bool searched) {
                while (rows.next() && page.Rows.size() < limit) {
                    RankingRow row{0, rows.value(0).toString(), rows.value(1).toLongLong(), rows.value(2).toLongLong()};
                    row.Place = searched ? 0 : offset + page.Rows.size() + 1;
                    page.Rows.append(row);
                }
                rows.finish();
            };
            if (!search.isEmpty()) {
                const QString from = search.toLower();
                const QString to = PrefixEnd(from);
                const QString where = to.isEmpty()
                    ? QStringLiteral(" WHERE name_key{binary} >= ?")
                    : QStringLiteral(" WHERE name_key{binary} >= ? AND name_key{binary} < ?");
                const QVariantList range = to.isEmpty() ? QVariantList{from} : QVariantList{from, to};
                page.Matching = Number(db, d->Sql(QStringLiteral("SELECT COUNT(*) FROM players") + where), range);
                QSqlQuery &rows = Run(db,
                                      d->Sql(QStringLiteral("SELECT name, score, sent_ms FROM players") + where
                                             + QStringLiteral(" ORDER BY name_key{binary}, name LIMIT ? OFFSET ?")),
                                      range + QVariantList{limit, offset});
                readRows(rows, true);
                if (page.Rows.isEmpty())
                    return page;
                // The places of all of the page's rows in one statement, its
                // rows given as values.
                QStringList matches;
                QVariantList values;
                for (qsizetype i = 0; i < page.Rows.size(); ++i) {
                    matches << QStringLiteral("SELECT CAST(? AS BIGINT) AS score, CAST(? AS BIGINT) AS sent_ms,"
                                              " CAST(? AS TEXT) AS name, CAST(? AS INTEGER) AS row_number");
                    values << page.Rows[i].Hundredths << page.Rows[i].SentMs << page.Rows[i].Name << int(i);
                }
                QSqlQuery &places
                    = Run(db,
                          QStringLiteral("SELECT m.row_number, ") + PlaceOfMatch() + QStringLiteral(" FROM (")
                              + matches.join(u" UNION ALL ") + QStringLiteral(") AS m"),
                          values);
                while (places.next()) {
                    const qsizetype i = places.value(0).toInt();
                    if (i >= 0 && i < page.Rows.size())
                        page.Rows[i].Place = places.value(1).toLongLong();
                }
                places.finish();
                return page;
            }
            page.Matching = Private::Players(db);
            if (offset >= page.Matching || limit <= 0)
                return page;
            // Near the top, reading past offset rows of the index costs
            // less than walking down the levels.
            if (offset < DirectOffset) {
                QSqlQuery &rows = Run(db,
                                      QStringLiteral("SELECT name, score, sent_ms FROM players"
                                                     " ORDER BY score DESC, sent_ms, name LIMIT ? OFFSET ?"),
                                      {limit, offset});
                readRows(rows, false);
                return page;
            }
            // Down the levels to the range of the score at place offset + 1;
            // skip counts the players still to pass.
            qint64 skip = offset;
            qint64 range = 0;
            for (int level = RankCounts::Levels - 1; level >= 0; --level) {
                const qint64 first = range << RankCounts::BitsPerLevel;
                QSqlQuery &counts = Run(db,
                                        QStringLiteral("SELECT bucket, SUM(players) FROM rank_counts WHERE level = ?"
                                                       " AND bucket >= ? AND bucket <= ? GROUP BY bucket"
                                                       " ORDER BY bucket DESC"),
                                        {level, first, first + (1 << RankCounts::BitsPerLevel) - 1});
                bool found = false;
                while (!found && counts.next()) {
                    const qint64 players = counts.value(1).toLongLong();
                    if (skip < players) {
                        range = counts.value(0).toLongLong();
                        found = true;
                    } else {
                        skip -= std::max<qint64>(players, 0);
                    }
                }
                counts.finish();
                if (!found)
                    return page;
            }
            // The rest of that score's players, then the scores below.
            const qint64 score = RankCounts::ScoreOfRange(range);
            QSqlQuery &tied = Run(db,
                                  QStringLiteral("SELECT name, score, sent_ms FROM players WHERE score = ?"
                                                 " ORDER BY sent_ms, name LIMIT ? OFFSET ?"),
                                  {score, limit, skip});
            readRows(tied, false);
            if (page.Rows.size() < limit) {
                QSqlQuery &below = Run(db,
                                       QStringLiteral("SELECT name, score, sent_ms FROM players WHERE score < ?"
                                                      " ORDER BY score DESC, sent_ms, name LIMIT ?"),
                                       {score, limit - page.Rows.size()});
                readRows(below, false);
            }
            return page;
        });
    });
}

void ServerDatabase::Recount()
{
    QSqlDatabase db = d->Connection();
    d->InTransaction(db, true, [&] {
        for (const QString &sql : RecountStatements())
            Run(db, sql);
        return 0;
    });
}

QList<ExerciseEntry> ServerDatabase::ExerciseFiles()
{
    return ExerciseFiles(QString(), 0, std::numeric_limits<int>::max()).Files;
}

ExercisePage ServerDatabase::ExerciseFiles(const QString &search, qint64 offset, int limit)
{
    return d->Reconnecting([&](QSqlDatabase &db) {
        return d->InTransaction(db, false, [&] {
            ExercisePage page;
            QString where;
            QVariantList range;
            if (!search.isEmpty()) {
                const QString from = search.toLower();
                const QString to = PrefixEnd(from);
                where = QStringLiteral(" WHERE headline_key{binary} >= ?");
                range << from;
                if (!to.isEmpty()) {
                    where += QStringLiteral(" AND headline_key{binary} < ?");
                    range << to;
                }
            }
            page.Matching = Number(db, d->Sql(QStringLiteral("SELECT COUNT(*) FROM exercise_files") + where), range);
            QSqlQuery &rows = Run(
                db,
                d->Sql(QStringLiteral("SELECT id, headline, type, questions, author, size FROM exercise_files") + where
                       + (search.isEmpty() ? QStringLiteral(" ORDER BY id")
                                           : QStringLiteral(" ORDER BY headline_key{binary}, id"))
                       + QStringLiteral(" LIMIT ? OFFSET ?")),
                range + QVariantList{limit, offset});
            while (rows.next())
                page.Files.append({rows.value(0).toLongLong(), rows.value(1).toString(), rows.value(2).toInt(),
                                   rows.value(3).toInt(), rows.value(4).toString(), rows.value(5).toLongLong()});
            return page;
        });
    });
}

std::optional<QByteArray> ServerDatabase::ExerciseFileBytes(qint64 id)
{
    return d->Reconnecting([&](QSqlDatabase &db) -> std::optional<QByteArray> {
        QSqlQuery &row = Run(db, QStringLiteral("SELECT bytes FROM exercise_files WHERE id = ?"), {id});
        std::optional<QByteArray> bytes;
        if (row.next())
            bytes = row.value(0).toByteArray();
        row.finish();
        return bytes;
    });
}

StoredUpload ServerDatabase::AddExerciseFile(const ExerciseEntry &entry, const QByteArray &bytes,
                                             const QString &address, qint64 nowMs, const UploadLimits &limits)
{
    const QString digest = Digest(bytes);
    return d->Reconnecting([&](QSqlDatabase &db) {
        return d->InTransaction(db, true, [&] {
            // Uploads on PostgreSQL wait for each other here, so that two at
            // once cannot both pass a limit; SQLite's write lock does that.
            if (d->Location.Postgres)
                Run(db, QStringLiteral("LOCK TABLE exercise_files IN SHARE ROW EXCLUSIVE MODE"));
            StoredUpload stored;
            stored.Id = Number(db, QStringLiteral("SELECT MIN(id) FROM exercise_files WHERE digest = ?"), {digest});
            if (stored.Id != 0) {
                stored.Result = StoredUpload::Duplicate;
                return stored;
            }
            if (limits.PerAddressPerDay > 0
                && Number(db,
                          QStringLiteral("SELECT COUNT(*) FROM exercise_files WHERE uploader = ? AND uploaded_ms > ?"),
                          {address, nowMs - 24 * 3600 * 1000LL})
                    >= limits.PerAddressPerDay) {
                stored.Result = StoredUpload::AddressFull;
                return stored;
            }
            if (limits.TotalBytes > 0
                && Number(db, QStringLiteral("SELECT COALESCE(SUM(size), 0) FROM exercise_files")) + bytes.size()
                    > limits.TotalBytes) {
                stored.Result = StoredUpload::RepositoryFull;
                return stored;
            }
            const QString insert
                = QStringLiteral("INSERT INTO exercise_files (headline, type, questions, author, size, bytes, digest,"
                                 " headline_key, uploader, uploaded_ms)"
                                 " VALUES (?, ?, ?, COALESCE(?, ''), ?, ?, ?, ?, ?, ?)");
            // An empty author may come as a null text, which Qt SQL binds as NULL.
            const QVariantList values{entry.Headline, entry.Type, entry.Questions,          entry.Author, bytes.size(),
                                      bytes,          digest,     entry.Headline.toLower(), address,      nowMs};
            if (d->Location.Postgres) {
                stored.Id = Number(db, insert + QStringLiteral(" RETURNING id"), values);
            } else {
                QSqlQuery &query = Run(db, insert, values);
                stored.Id = query.lastInsertId().toLongLong();
            }
            return stored;
        });
    });
}
