#include "serverdatabase.h"

#include <QAtomicInteger>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include <mutex>
#include <stdexcept>

namespace {

// The schema, one list of statements per version. {id} and {blob} stand for
// the column types the two databases spell differently. A new version is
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
};

// The place of the player row "ranked": one more than the players before him
// in the ranking's order, counted over two ranges of players_ranking (better
// scores; the same score sent earlier, or at once under an earlier name).
const QString PlaceOfRanked
    = QStringLiteral("(SELECT COUNT(*) FROM players AS above WHERE above.score > ranked.score)"
                     " + (SELECT COUNT(*) FROM players AS above WHERE above.score = ranked.score"
                     " AND (above.sent_ms, above.name) < (ranked.sent_ms, ranked.name)) + 1");

QAtomicInteger<int> NextDatabaseNumber;

// The key of the PostgreSQL advisory lock held while migrating.
constexpr qint64 MigrationLock = 0x5661726e656cLL;

[[noreturn]] void Fail(const QString &what, const QSqlError &error)
{
    throw DatabaseError((what + QStringLiteral(": ") + error.text()).toStdString());
}

QSqlQuery Run(QSqlDatabase &db, const QString &sql, const QVariantList &values = {})
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // Statements without values run as they are: PostgreSQL prepares only
    // queries and changes of rows, not BEGIN, LOCK or CREATE.
    if (values.isEmpty()) {
        if (!query.exec(sql))
            Fail(QStringLiteral("A statement failed"), query.lastError());
        return query;
    }
    if (!query.prepare(sql))
        Fail(QStringLiteral("Cannot prepare a query"), query.lastError());
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec())
        Fail(QStringLiteral("A query failed"), query.lastError());
    return query;
}

// A LIKE pattern that matches names holding text, with ! as escape mark.
QString ContainsPattern(const QString &text)
{
    QString pattern;
    for (const QChar c : text.toLower()) {
        if (c == u'%' || c == u'_' || c == u'!')
            pattern += u'!';
        pattern += c;
    }
    return u'%' + pattern + u'%';
}

} // namespace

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

    // The calling thread's connection, opened on first use.
    QSqlDatabase Connection()
    {
        thread_local QHash<QString, QString> names;
        QString &name = names[ConnectionPrefix];
        if (name.isEmpty()) {
            std::lock_guard guard(Lock);
            name = ConnectionPrefix + u'-' + QString::number(Connections.size());
            Connections.append(name);
            QSqlDatabase db = QSqlDatabase::addDatabase(
                Location.Postgres ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"), name);
            if (Location.Postgres) {
                db.setHostName(Location.Host);
                db.setPort(Location.Port);
                db.setUserName(Location.User);
                db.setDatabaseName(Location.Name);
            } else {
                db.setDatabaseName(Location.File);
                db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
            }
        }
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (!db.isOpen()) {
            if (!db.open())
                Fail(QStringLiteral("Cannot open the database"), db.lastError());
            if (!Location.Postgres) {
                // Readers go on while one connection writes.
                Run(db, QStringLiteral("PRAGMA journal_mode=WAL"));
                Run(db, QStringLiteral("PRAGMA synchronous=NORMAL"));
            }
        }
        return db;
    }

    void Begin(QSqlDatabase &db)
    {
        // SQLite takes the write lock at once, so that two writers never
        // meet halfway through and have to give up.
        Run(db, Location.Postgres ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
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
    for (const QString &name : std::as_const(d->Connections))
        QSqlDatabase::removeDatabase(name);
    delete d;
}

void ServerDatabase::Migrate()
{
    QSqlDatabase db = d->Connection();
    // Servers starting at once on one PostgreSQL database migrate one after
    // the other: even CREATE TABLE IF NOT EXISTS fails when two meet. SQLite
    // lets one writer in at a time anyway.
    if (d->Location.Postgres)
        Run(db, QStringLiteral("SELECT pg_advisory_lock(%1)").arg(MigrationLock));
    try {
        MigrateLocked(db);
    } catch (...) {
        if (d->Location.Postgres)
            Run(db, QStringLiteral("SELECT pg_advisory_unlock(%1)").arg(MigrationLock));
        throw;
    }
    if (d->Location.Postgres)
        Run(db, QStringLiteral("SELECT pg_advisory_unlock(%1)").arg(MigrationLock));
}

void ServerDatabase::MigrateLocked(QSqlDatabase &db)
{
    Run(db, QStringLiteral("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)"));
    for (int version = 1; version <= Migrations.size(); ++version) {
        d->Begin(db);
        try {
            QSqlQuery current = Run(db, QStringLiteral("SELECT MAX(version) FROM schema_version"));
            const int have = current.next() ? current.value(0).toInt() : 0;
            current.finish();
            if (have < version) {
                for (QString sql : Migrations[version - 1]) {
                    sql.replace(QStringLiteral("{id}"),
                                d->Location.Postgres ? QStringLiteral("BIGSERIAL PRIMARY KEY")
                                                     : QStringLiteral("INTEGER PRIMARY KEY"));
                    sql.replace(QStringLiteral("{blob}"),
                                d->Location.Postgres ? QStringLiteral("BYTEA") : QStringLiteral("BLOB"));
                    Run(db, sql);
                }
                Run(db, QStringLiteral("DELETE FROM schema_version"));
                Run(db, QStringLiteral("INSERT INTO schema_version (version) VALUES (?)"), {version});
            }
            Run(db, QStringLiteral("COMMIT"));
        } catch (...) {
            Run(db, QStringLiteral("ROLLBACK"));
            throw;
        }
    }
}

SubmittedPlace ServerDatabase::Submit(const QString &name, qint64 hundredths, qint64 sentMs)
{
    QSqlDatabase db = d->Connection();
    SubmittedPlace placed;
    d->Begin(db);
    try {
        // A new player counts one more; one already there keeps his row.
        QSqlQuery insert = Run(db,
                               QStringLiteral("INSERT INTO players (name, name_key, score, sent_ms) VALUES (?, ?, ?, ?)"
                                              " ON CONFLICT (name) DO NOTHING"),
                               {name, name.toLower(), hundredths, sentMs});
        const bool added = insert.numRowsAffected() == 1;
        insert.finish();
        if (added)
            Run(db, QStringLiteral("UPDATE ranking_totals SET players = players + 1"));
        else
            Run(db, QStringLiteral("UPDATE players SET score = ?, sent_ms = ? WHERE name = ?"),
                {hundredths, sentMs, name});
        // The place and the number of players in one statement: on
        // PostgreSQL every statement is a few trips to the database.
        QSqlQuery place = Run(db,
                              QStringLiteral("SELECT ") + PlaceOfRanked
                                  + QStringLiteral(", (SELECT players FROM ranking_totals)"
                                                   " FROM players AS ranked WHERE name = ?"),
                              {name});
        if (place.next()) {
            placed.Place = place.value(0).toLongLong();
            placed.Players = place.value(1).toLongLong();
        }
        place.finish();
        Run(db, QStringLiteral("COMMIT"));
    } catch (...) {
        Run(db, QStringLiteral("ROLLBACK"));
        throw;
    }
    return placed;
}

RankingPage ServerDatabase::Ranking(const QString &search, qint64 offset, int limit)
{
    QSqlDatabase db = d->Connection();
    RankingPage page;
    // The count and the rows read one state of the table.
    if (d->Location.Postgres)
        Run(db, QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ"));
    else
        Run(db, QStringLiteral("BEGIN"));
    try {
        // Both read players_ranking from its start: the page's rows are a
        // range of it (skipping offset entries), and with a search each row's
        // place comes from the same two ranges as a submission's.
        const QString order = QStringLiteral(" ORDER BY score DESC, sent_ms, name LIMIT ? OFFSET ?");
        const QString where = search.isEmpty() ? QString() : QStringLiteral(" WHERE name_key LIKE ? ESCAPE '!'");
        const QVariantList filter = search.isEmpty() ? QVariantList() : QVariantList{ContainsPattern(search)};
        QSqlQuery count = Run(db,
                              search.isEmpty() ? QStringLiteral("SELECT players FROM ranking_totals")
                                               : QStringLiteral("SELECT COUNT(*) FROM players") + where,
                              filter);
        page.Matching = count.next() ? count.value(0).toLongLong() : 0;
        count.finish();
        QSqlQuery rows = Run(db,
                             (search.isEmpty() ? QStringLiteral("SELECT 0") : QStringLiteral("SELECT ") + PlaceOfRanked)
                                 + QStringLiteral(", name, score, sent_ms FROM players AS ranked") + where + order,
                             filter + QVariantList{limit, offset});
        while (rows.next()) {
            const qint64 place = search.isEmpty() ? offset + page.Rows.size() + 1 : rows.value(0).toLongLong();
            page.Rows.append({place, rows.value(1).toString(), rows.value(2).toLongLong(), rows.value(3).toLongLong()});
        }
        rows.finish();
        Run(db, QStringLiteral("COMMIT"));
    } catch (...) {
        Run(db, QStringLiteral("ROLLBACK"));
        throw;
    }
    return page;
}

QList<ExerciseEntry> ServerDatabase::ExerciseFiles()
{
    QSqlDatabase db = d->Connection();
    QSqlQuery rows = Run(db,
                         QStringLiteral("SELECT id, headline, type, questions, author, size FROM exercise_files"
                                        " ORDER BY id"));
    QList<ExerciseEntry> entries;
    while (rows.next())
        entries.append({rows.value(0).toLongLong(), rows.value(1).toString(), rows.value(2).toInt(),
                        rows.value(3).toInt(), rows.value(4).toString(), rows.value(5).toLongLong()});
    return entries;
}

std::optional<QByteArray> ServerDatabase::ExerciseFileBytes(qint64 id)
{
    QSqlDatabase db = d->Connection();
    QSqlQuery row = Run(db, QStringLiteral("SELECT bytes FROM exercise_files WHERE id = ?"), {id});
    if (!row.next())
        return std::nullopt;
    return row.value(0).toByteArray();
}

qint64 ServerDatabase::AddExerciseFile(const ExerciseEntry &entry, const QByteArray &bytes)
{
    QSqlDatabase db = d->Connection();
    const QString insert = QStringLiteral("INSERT INTO exercise_files (headline, type, questions, author, size, bytes)"
                                          " VALUES (?, ?, ?, COALESCE(?, ''), ?, ?)");
    // An empty author may come as a null text, which Qt SQL binds as NULL.
    const QVariantList values{entry.Headline, entry.Type, entry.Questions, entry.Author, bytes.size(), bytes};
    if (d->Location.Postgres) {
        QSqlQuery id = Run(db, insert + QStringLiteral(" RETURNING id"), values);
        return id.next() ? id.value(0).toLongLong() : 0;
    }
    QSqlQuery query = Run(db, insert, values);
    return query.lastInsertId().toLongLong();
}
