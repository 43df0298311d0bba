#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <stdexcept>

class QSqlDatabase;

// Where the server keeps its data: an SQLite file, or a PostgreSQL database
// named by "postgresql://user@host:port/database" (a password is taken from
// libpq's own places, PGPASSWORD or ~/.pgpass, never from the address).
struct DatabaseLocation
{
    bool Postgres = false;
    QString File; // SQLite
    QString Host, User, Name; // PostgreSQL
    int Port = 5432;
};

// Reads a --database argument; nullopt for a postgresql:// address without a
// host or database name, or with a password in it.
std::optional<DatabaseLocation> ParseDatabaseLocation(const QString &text);

// One player's row of the online ranking.
struct RankingRow
{
    qint64 Place = 0;
    QString Name;
    qint64 Hundredths = 0;
    qint64 SentMs = 0; // milliseconds since the epoch, UTC
};

// Where a submission put its player.
struct SubmittedPlace
{
    qint64 Place = 0;
    qint64 Players = 0; // in the whole ranking
};

struct RankingPage
{
    QList<RankingRow> Rows;
    qint64 Matching = 0; // players that match the search (all without one)
};

// An exercise file of the repository, without its bytes.
struct ExerciseEntry
{
    qint64 Id = 0;
    QString Headline;
    int Type = 0;
    int Questions = 0;
    QString Author;
    qint64 Size = 0;
};

// The server's data, through Qt SQL: SQLite or PostgreSQL with one schema.
// Every call may come from any thread; each thread gets a connection of its
// own. Calls throw DatabaseError when the database fails.
class ServerDatabase
{
public:
    explicit ServerDatabase(const DatabaseLocation &location);
    ~ServerDatabase();
    ServerDatabase(const ServerDatabase &) = delete;
    ServerDatabase &operator=(const ServerDatabase &) = delete;

    // Opens the database and brings its schema to the newest version, one
    // migration after the other, each in a transaction of its own. Processes
    // starting at once on one database wait for each other.
    void Migrate();

    // Stores the player's latest score, sent at sentMs, and returns the
    // player's place: best score first, among equal scores the earlier one,
    // then by name. Costs a count of the players above him, not of all.
    SubmittedPlace Submit(const QString &name, qint64 hundredths, qint64 sentMs);

    // The players from offset on, at most limit of them, best first; with a
    // search, only those whose name holds it (letter case ignored). Places are
    // those of the whole ranking.
    RankingPage Ranking(const QString &search, qint64 offset, int limit);

    QList<ExerciseEntry> ExerciseFiles();
    // The bytes of the file with this id; nullopt when there is none.
    std::optional<QByteArray> ExerciseFileBytes(qint64 id);
    // Stores a file and returns its id.
    qint64 AddExerciseFile(const ExerciseEntry &entry, const QByteArray &bytes);

private:
    void MigrateLocked(QSqlDatabase &db);

    struct Private;
    Private *d;
};

class DatabaseError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
