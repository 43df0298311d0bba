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
};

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

qint64 ServerDatabase::Submit(const QString &name, qint64 hundredths, qint64 sentMs)
{
    QSqlDatabase db = d->Connection();
    Run(db,
        QStringLiteral("INSERT INTO players (name, name_key, score, sent_ms) VALUES (?, ?, ?, ?)"
                       " ON CONFLICT (name) DO UPDATE SET score = excluded.score, sent_ms = excluded.sent_ms"),
        {name, name.toLower(), hundredths, sentMs});
    // Two counts over ranges of the ranking's index, in place of one whose OR
    // would read the whole table.
    QSqlQuery above = Run(db, QStringLiteral("SELECT COUNT(*) FROM players WHERE score > ?"), {hundredths});
    const qint64 better = above.next() ? above.value(0).toLongLong() : 0;
    above.finish();
    QSqlQuery tied = Run(db,
                         QStringLiteral("SELECT COUNT(*) FROM players WHERE score = ?"
                                        " AND (sent_ms < ? OR (sent_ms = ? AND name < ?))"),
                         {hundredths, sentMs, sentMs, name});
    return better + (tied.next() ? tied.value(0).toLongLong() : 0) + 1;
}

RankingPage ServerDatabase::Ranking(const QString &search, qint64 offset, int limit)
{
    QSqlDatabase db = d->Connection();
    RankingPage page;
    const QString where = search.isEmpty() ? QString() : QStringLiteral(" WHERE name_key LIKE ? ESCAPE '!'");
    const QVariantList filter = search.isEmpty() ? QVariantList() : QVariantList{ContainsPattern(search)};
    // Both queries read one state of the table.
    if (d->Location.Postgres)
        Run(db, QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ"));
    else
        Run(db, QStringLiteral("BEGIN"));
    try {
        QSqlQuery count = Run(db, QStringLiteral("SELECT COUNT(*) FROM players") + where, filter);
        page.Matching = count.next() ? count.value(0).toLongLong() : 0;
        count.finish();
        // Without a search the place follows from the offset; with one, each
        // row's place in the whole ranking comes from one ordered pass.
        const QString select = search.isEmpty()
            ? QStringLiteral("SELECT 0, name, score, sent_ms FROM players")
            : QStringLiteral("SELECT place, name, score, sent_ms FROM (SELECT ROW_NUMBER() OVER"
                             " (ORDER BY score DESC, sent_ms, name) AS place, name, name_key, score, sent_ms"
                             " FROM players) AS ranked")
                + where;
        QSqlQuery rows = Run(db,
                             select
                                 + (search.isEmpty() ? QStringLiteral(" ORDER BY score DESC, sent_ms, name")
                                                     : QStringLiteral(" ORDER BY place"))
                                 + QStringLiteral(" LIMIT ? OFFSET ?"),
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
