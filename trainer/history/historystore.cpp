#include "historystore.h"

#include "diskfile.h"

#include <QAtomicInteger>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QVariant>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

QAtomicInteger<quint64> ConnectionCount;

const char *const Schema[] = {
    "CREATE TABLE IF NOT EXISTS answers ("
    " id INTEGER PRIMARY KEY,"
    " player TEXT NOT NULL COLLATE NOCASE,"
    " exercise TEXT NOT NULL,"
    " answered_at INTEGER NOT NULL," // milliseconds since 1970 UTC
    " seconds INTEGER NOT NULL,"
    " correct INTEGER NOT NULL,"
    " points INTEGER NOT NULL,"
    " squares TEXT NOT NULL,"
    " material TEXT NOT NULL,"
    " board TEXT NOT NULL,"
    " question TEXT NOT NULL)",
    "CREATE INDEX IF NOT EXISTS answers_by_player ON answers (player, exercise, answered_at)",
};

const char *const Columns
    = "player, exercise, answered_at, seconds, correct, points, squares, material, board, question";

// A null text would be bound as SQL NULL.
QString NotNull(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

// SQLITE_BUSY, plain or extended (Qt reports extended result codes).
bool IsBusy(const QSqlError &error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok && (code & 0xff) == 5;
}

// Runs statement on query; on a busy file runs it again until it succeeds,
// fails otherwise, or timeoutMs have passed. For the statements whose busy
// error SQLite hands back at once instead of through the busy handler.
bool ExecRetryingBusy(QSqlQuery &query, const QString &statement, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    for (unsigned long pause = 1;; pause = std::min(pause * 2, 50UL)) {
        if (query.exec(statement))
            return true;
        if (!IsBusy(query.lastError()) || deadline.hasExpired())
            return false;
        QThread::msleep(pause);
    }
}

#ifdef Q_OS_UNIX
// Earlier versions kept the history in WAL mode, where a member who could
// only read it left the side files "-wal" and "-shm" with her own rights,
// which then kept every writer out. They hold nothing while the log is empty
// and no connection uses them (each holds SQLite's lock on byte 128 of the
// "-shm" while it is open): then they are removed, as SQLite would have done
// had the last one out been able to.
void RemoveStrandedSideFiles(const QString &file)
{
    const QByteArray wal = QFile::encodeName(file + QStringLiteral("-wal"));
    const QByteArray shm = QFile::encodeName(file + QStringLiteral("-shm"));
    struct stat shared;
    if (::lstat(shm.constData(), &shared) != 0 || !S_ISREG(shared.st_mode) || ::access(shm.constData(), W_OK) == 0)
        return;
    struct stat log;
    const bool logThere = ::lstat(wal.constData(), &log) == 0;
    if (logThere && (!S_ISREG(log.st_mode) || log.st_size != 0))
        return;
    const int fd = ::open(shm.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY);
    if (fd < 0)
        return;
    struct flock probe = {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = 128;
    probe.l_len = 1;
    const bool unused = ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type == F_UNLCK;
    ::close(fd);
    if (!unused)
        return;
    if (logThere)
        ::unlink(wal.constData());
    ::unlink(shm.constData());
}
#else
void RemoveStrandedSideFiles(const QString &)
{
}
#endif

AnswerRecord FromRow(const QSqlQuery &query)
{
    AnswerRecord a;
    a.Player = query.value(0).toString();
    a.Exercise = query.value(1).toString();
    a.When = QDateTime::fromMSecsSinceEpoch(query.value(2).toLongLong(), Qt::UTC);
    a.Seconds = query.value(3).toInt();
    a.Correct = query.value(4).toInt() != 0;
    a.Points = query.value(5).toInt();
    a.Squares = query.value(6).toString();
    a.Material = query.value(7).toString();
    a.Board = query.value(8).toString();
    a.Question = query.value(9).toString();
    return a;
}

} // namespace

HistoryStore::HistoryStore()
    : Connection(QStringLiteral("history-%1").arg(ConnectionCount.fetchAndAddRelaxed(1)))
{
}

HistoryStore::~HistoryStore()
{
    Close();
}

bool HistoryStore::Fail(const QString &why)
{
    LastError = why;
    return false;
}

bool HistoryStore::IsOpen() const
{
    return QSqlDatabase::contains(Connection) && QSqlDatabase::database(Connection, false).isOpen();
}

void HistoryStore::Close()
{
    if (!QSqlDatabase::contains(Connection))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(Connection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(Connection);
}

bool HistoryStore::Open(const QString &path, const QString &rightsOf)
{
    Close();
    FilePath = path;
    LastError.clear();
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        return Fail(QStringLiteral("The SQLite driver of Qt SQL is not installed."));
    // A link that another user may have put in a shared folder would send the
    // answers (and a new table) into a file of this user's elsewhere.
    QString file;
    if (const QString refused = DiskFile::ResolveLinks(path, file); !refused.isEmpty())
        return Fail(refused);
    if (const QString failed = DiskFile::MakeShared(file, rightsOf); !failed.isEmpty())
        return Fail(failed);
    // A user who may not write the file must not let SQLite near it: it would
    // leave side files of its own, with its own owner, beside it.
    const QFileInfo made(file);
    if (made.exists() && !made.isWritable())
        return Fail(QStringLiteral("The file cannot be written by this user."));
    RemoveStrandedSideFiles(file);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Connection);
    db.setDatabaseName(file);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));
    if (!db.open())
        return Fail(db.lastError().text());
    QSqlQuery query(db);
    // A rollback journal, which the writer of each answer makes with the
    // file's rights and deletes at its commit: no side file outlives a
    // writer, so none is left with one user's rights for the others. A file
    // made in WAL mode turns into this once no other trainer has it open;
    // until then it is used as it is.
    if (!ExecRetryingBusy(query, QStringLiteral("PRAGMA journal_mode=DELETE"), 0) && !IsBusy(query.lastError()))
        return Fail(query.lastError().text().isEmpty() ? QStringLiteral("not a history file")
                                                       : query.lastError().text());
    // FULL, so that a power cut in the middle of a commit leaves the file sound.
    if (!query.exec(QStringLiteral("PRAGMA synchronous=FULL")))
        return Fail(query.lastError().text());
    // The schema in a write transaction taken at its start, where the busy
    // timeout applies, so that a trainer making it at the same time only
    // delays this one. Taking it also shows a file that only reads (its folder
    // or itself write-protected) here rather than at the first answer.
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return Fail(query.lastError().text());
    for (const char *statement : Schema) {
        if (!query.exec(QString::fromLatin1(statement))) {
            const QString why = query.lastError().text();
            query.exec(QStringLiteral("ROLLBACK"));
            return Fail(why);
        }
    }
    if (!query.exec(QStringLiteral("COMMIT"))) {
        const QString why = query.lastError().text();
        query.exec(QStringLiteral("ROLLBACK"));
        return Fail(why);
    }
    return true;
}

bool HistoryStore::Record(const AnswerRecord &answer)
{
    if (!IsOpen())
        return Fail(LastError.isEmpty() ? QStringLiteral("The history is not open.") : LastError);
    return Insert(answer);
}

bool HistoryStore::RecordAll(const QList<AnswerRecord> &answers)
{
    if (!IsOpen())
        return Fail(LastError.isEmpty() ? QStringLiteral("The history is not open.") : LastError);
    // Immediate, so that the write lock is waited for at the start, through
    // the busy timeout.
    QSqlQuery query(QSqlDatabase::database(Connection, false));
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return Fail(query.lastError().text());
    for (const AnswerRecord &answer : answers) {
        if (!Insert(answer)) {
            query.exec(QStringLiteral("ROLLBACK"));
            return false;
        }
    }
    if (!query.exec(QStringLiteral("COMMIT"))) {
        Fail(query.lastError().text());
        query.exec(QStringLiteral("ROLLBACK"));
        return false;
    }
    return true;
}

bool HistoryStore::Insert(const AnswerRecord &answer)
{
    QSqlQuery query(QSqlDatabase::database(Connection, false));
    query.prepare(
        QStringLiteral("INSERT INTO answers (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)").arg(QLatin1String(Columns)));
    query.addBindValue(NotNull(answer.Player));
    query.addBindValue(NotNull(answer.Exercise));
    query.addBindValue(answer.When.toMSecsSinceEpoch());
    query.addBindValue(answer.Seconds);
    query.addBindValue(answer.Correct ? 1 : 0);
    query.addBindValue(answer.Points);
    query.addBindValue(NotNull(answer.Squares));
    query.addBindValue(NotNull(answer.Material));
    query.addBindValue(NotNull(answer.Board));
    query.addBindValue(NotNull(answer.Question));
    if (!query.exec())
        return Fail(query.lastError().text());
    LastError.clear();
    return true;
}

bool HistoryStore::RemovePlayer(const QString &player)
{
    if (!IsOpen())
        return Fail(LastError.isEmpty() ? QStringLiteral("The history is not open.") : LastError);
    QSqlQuery query(QSqlDatabase::database(Connection, false));
    query.prepare(QStringLiteral("DELETE FROM answers WHERE player = ?"));
    query.addBindValue(player);
    if (!query.exec())
        return Fail(query.lastError().text());
    LastError.clear();
    return true;
}

QStringList HistoryStore::Exercises(const QString &player)
{
    QStringList exercises;
    if (!IsOpen())
        return exercises;
    QSqlQuery query(QSqlDatabase::database(Connection, false));
    query.prepare(QStringLiteral("SELECT DISTINCT exercise FROM answers WHERE player = ? ORDER BY exercise"));
    query.addBindValue(player);
    if (!query.exec()) {
        Fail(query.lastError().text());
        return exercises;
    }
    while (query.next())
        exercises << query.value(0).toString();
    return exercises;
}

QList<AnswerRecord> HistoryStore::Answers(const QString &player, const QString &exercise)
{
    return Select(player, &exercise);
}

QList<AnswerRecord> HistoryStore::Answers(const QString &player)
{
    return Select(player, nullptr);
}

QList<AnswerRecord> HistoryStore::Select(const QString &player, const QString *exercise)
{
    QList<AnswerRecord> answers;
    if (!IsOpen())
        return answers;
    QSqlQuery query(QSqlDatabase::database(Connection, false));
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT %1 FROM answers WHERE player = ?%2 ORDER BY answered_at, id")
                      .arg(QLatin1String(Columns), exercise ? QStringLiteral(" AND exercise = ?") : QString()));
    query.addBindValue(player);
    if (exercise)
        query.addBindValue(*exercise);
    if (!query.exec()) {
        Fail(query.lastError().text());
        return answers;
    }
    while (query.next())
        answers << FromRow(query);
    LastError.clear();
    return answers;
}

// --- CSV

namespace {

QByteArray Cell(const QString &text, bool isText)
{
    QString value = text;
    if (isText && !value.isEmpty() && QStringLiteral("=+-@").contains(value.front()))
        value.prepend(u'\'');
    if (value.contains(u',') || value.contains(u'"') || value.contains(u'\n') || value.contains(u'\r')
        || value.startsWith(u' ') || value.endsWith(u' ')) {
        value.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        value = u'"' + value + u'"';
    }
    return value.toUtf8();
}

} // namespace

QStringList HistoryCsvColumns()
{
    return {QStringLiteral("player"),  QStringLiteral("exercise"), QStringLiteral("date_time"),
            QStringLiteral("seconds"), QStringLiteral("correct"),  QStringLiteral("points"),
            QStringLiteral("squares"), QStringLiteral("material"), QStringLiteral("board"),
            QStringLiteral("question")};
}

QByteArray HistoryCsv(const QList<AnswerRecord> &answers)
{
    QByteArray csv = HistoryCsvColumns().join(u',').toUtf8() + "\r\n";
    LocalTimes local;
    for (const AnswerRecord &a : answers) {
        csv += Cell(a.Player, true) + ',' + Cell(a.Exercise, true) + ',' + Cell(local.IsoText(a.When), false) + ','
            + QByteArray::number(a.Seconds) + ',' + (a.Correct ? "1" : "0") + ',' + QByteArray::number(a.Points) + ','
            + Cell(a.Squares, true) + ',' + Cell(a.Material, true) + ',' + Cell(a.Board, true) + ','
            + Cell(a.Question, true) + "\r\n";
    }
    return csv;
}
