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

// Whether the ranking takes a player of this name: the names a trainer can
// send, letters of Windows-1252 (ASCII ones, as Add Player makes them, and
// those of player files written in that code page, such as "Zoë" or "ÄŸ10")
// and digits, with single blanks between words. Names that merely look like
// another ("Alice " with a blank, a zero-width space, a Cyrillic "А", a
// right-to-left mark, a fullwidth digit) never stand as separate players.
bool IsRankableName(const QString &name);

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
    // A submission of a name and score that was taken before changes
    // nothing: then Replayed is set and Hundredths is the score that stands.
    bool Replayed = false;
    qint64 Hundredths = 0;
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

// One page of the repository's list.
struct ExercisePage
{
    QList<ExerciseEntry> Files;
    qint64 Matching = 0; // files that match the search (all without one)
};

// What the repository takes from uploads.
struct UploadLimits
{
    int PerAddressPerDay = 0; // files stored for one address in 24 hours; 0: no limit
    qint64 TotalBytes = 0; // the bytes of all stored files together; 0: no limit
};

// What became of an upload.
struct StoredUpload
{
    enum Outcome { Stored, Duplicate, AddressFull, RepositoryFull } Result = Stored;
    qint64 Id = 0; // the new file's id, or for Duplicate the file with the same bytes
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
    // then by name.
    //
    // A submission carries no time or nonce of its own, so the same name and
    // score is the same address, byte for byte: a name and score the player
    // has had taken before is a replay and changes nothing (Replayed). A
    // trainer whose score goes down sends a score it has not sent before,
    // which is taken; one that comes back to exactly a score it sent before
    // is held to be a replay until its score moves on.
    //
    // The cost does not grow with the number of players or the place: the
    // players per score are kept in counted ranges of scores (rank_counts),
    // and only players with exactly the same score are counted one by one.
    SubmittedPlace Submit(const QString &name, qint64 hundredths, qint64 sentMs);

    // The players from offset on, at most limit of them, best first. With a
    // search, only those whose name begins with it (letter case ignored), in
    // the order of their names. Places are those of the whole ranking. The
    // cost grows with neither the offset nor the number of players (only,
    // with a search, with the number of names that begin with it).
    RankingPage Ranking(const QString &search, qint64 offset, int limit);

    // All files, in the order they were stored.
    QList<ExerciseEntry> ExerciseFiles();
    // The files from offset on, at most limit; with a search, those whose
    // headline begins with it (letter case ignored).
    ExercisePage ExerciseFiles(const QString &search, qint64 offset, int limit);
    // The bytes of the file with this id; nullopt when there is none.
    std::optional<QByteArray> ExerciseFileBytes(qint64 id);
    // Stores a file sent from address at nowMs, unless the repository holds
    // the same bytes already or limits refuse it; the check and the insert
    // are one transaction, so that servers at once cannot pass a limit.
    StoredUpload AddExerciseFile(const ExerciseEntry &entry, const QByteArray &bytes, const QString &address,
                                 qint64 nowMs, const UploadLimits &limits);

    // Counts the ranking's ranges of scores anew from the players' rows
    // (for a database whose players were written by other means).
    void Recount();

private:
    void MigrateLocked(QSqlDatabase &db);
    void FillDigests(QSqlDatabase &db);

    struct Private;
    Private *d;
};

class DatabaseError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
