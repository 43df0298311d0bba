#include "historystore.h"

#include "diskfile.h"
#include "numberedmigrations.h"
#include "sqliteconnection.h"

#include <QAtomicInteger>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <QtNumeric>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Numbers the connections, since Qt keeps them in one table for the whole program and a second
// store under the same name would replace the first one's connection. Relaxed order is enough,
// because only the number must be unique.
QAtomicInteger<quint64> ConnectionCount;

// LocalTimes::QuarterOf in SQL, of the time in column.
QString QuarterOf(const QString &column)
{
    const QString t = QStringLiteral("MAX(MIN(%1, 253402300799999), -62135596800000)").arg(column);
    return QStringLiteral("(CASE WHEN %1 >= 0 THEN %1 / %2 ELSE (%1 + 1) / %2 - 1 END)")
        .arg(t)
        .arg(LocalTimes::QuarterMs);
}

// The schema, one list of statements per version, kept in the file's
// user_version. A new version is added at the end; a released one never
// changes. A later version may only add what this one can ignore (columns
// with a default, tables, indexes): a trainer opens a file of a later version
// as it is and goes on writing the columns it knows.
const QList<QStringList> Migrations = {
    {
        // IF NOT EXISTS: files made before the history counted versions hold
        // these already.
        QStringLiteral("CREATE TABLE IF NOT EXISTS answers ("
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
                       " question TEXT NOT NULL)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS answers_by_player ON answers (player, exercise, answered_at)"),
    },
    {
        // The answer the player gave, for the export; NULL in the rows of
        // earlier versions, which did not keep it.
        QStringLiteral("ALTER TABLE answers ADD COLUMN given TEXT"),
    },
    {
        // The progress page's sums, kept up to date by triggers (so also by
        // trainers of earlier versions writing into the file): a page reads
        // one row per quarter hour and per question's squares instead of one
        // per answer. A quarter hour never holds two sessions (their gap is
        // longer), so its first and last answer tell where sessions part.
        // Deleting answers takes them off the sums but leaves first_at and
        // last_at as they were; the trainer only ever deletes a whole player.
        QStringLiteral("CREATE TABLE answer_quarters (player TEXT NOT NULL COLLATE NOCASE, exercise TEXT NOT NULL,"
                       " quarter INTEGER NOT NULL, first_at INTEGER NOT NULL, last_at INTEGER NOT NULL,"
                       " answers INTEGER NOT NULL, points INTEGER NOT NULL, seconds INTEGER NOT NULL,"
                       " right_answers INTEGER NOT NULL, PRIMARY KEY (player, exercise, quarter)) WITHOUT ROWID"),
        QStringLiteral("CREATE TABLE answer_squares (player TEXT NOT NULL COLLATE NOCASE, exercise TEXT NOT NULL,"
                       " squares TEXT NOT NULL, answers INTEGER NOT NULL, wrong INTEGER NOT NULL,"
                       " seconds INTEGER NOT NULL, PRIMARY KEY (player, exercise, squares)) WITHOUT ROWID"),
        QStringLiteral("INSERT INTO answer_quarters SELECT player, exercise, %1, MIN(answered_at), MAX(answered_at),"
                       " COUNT(*), TOTAL(points), TOTAL(seconds), TOTAL(CAST(correct AS INTEGER) <> 0) FROM answers"
                       " GROUP BY player, exercise, %1")
            .arg(QuarterOf(QStringLiteral("answered_at"))),
        QStringLiteral("INSERT INTO answer_squares SELECT player, exercise, squares, COUNT(*),"
                       " TOTAL(CAST(correct AS INTEGER) = 0), TOTAL(seconds) FROM answers"
                       " GROUP BY player, exercise, squares"),
        QStringLiteral("CREATE TRIGGER answer_added AFTER INSERT ON answers BEGIN"
                       " INSERT OR IGNORE INTO answer_quarters VALUES (NEW.player, NEW.exercise, %1, NEW.answered_at,"
                       " NEW.answered_at, 0, 0, 0, 0);"
                       " UPDATE answer_quarters SET first_at = MIN(first_at, NEW.answered_at),"
                       " last_at = MAX(last_at, NEW.answered_at), answers = answers + 1, points = points + NEW.points,"
                       " seconds = seconds + NEW.seconds,"
                       " right_answers = right_answers + (CAST(NEW.correct AS INTEGER) <> 0)"
                       " WHERE player = NEW.player AND exercise = NEW.exercise AND quarter = %1;"
                       " INSERT OR IGNORE INTO answer_squares VALUES (NEW.player, NEW.exercise, NEW.squares, 0, 0, 0);"
                       " UPDATE answer_squares SET answers = answers + 1,"
                       " wrong = wrong + (CAST(NEW.correct AS INTEGER) = 0), seconds = seconds + NEW.seconds"
                       " WHERE player = NEW.player AND exercise = NEW.exercise AND squares = NEW.squares;"
                       " END")
            .arg(QuarterOf(QStringLiteral("NEW.answered_at"))),
        QStringLiteral("CREATE TRIGGER answer_removed AFTER DELETE ON answers BEGIN"
                       " UPDATE answer_quarters SET answers = answers - 1, points = points - OLD.points,"
                       " seconds = seconds - OLD.seconds,"
                       " right_answers = right_answers - (CAST(OLD.correct AS INTEGER) <> 0)"
                       " WHERE player = OLD.player AND exercise = OLD.exercise AND quarter = %1;"
                       " DELETE FROM answer_quarters WHERE player = OLD.player AND exercise = OLD.exercise"
                       " AND quarter = %1 AND answers <= 0;"
                       " UPDATE answer_squares SET answers = answers - 1,"
                       " wrong = wrong - (CAST(OLD.correct AS INTEGER) = 0), seconds = seconds - OLD.seconds"
                       " WHERE player = OLD.player AND exercise = OLD.exercise AND squares = OLD.squares;"
                       " DELETE FROM answer_squares WHERE player = OLD.player AND exercise = OLD.exercise"
                       " AND squares = OLD.squares AND answers <= 0;"
                       " END")
            .arg(QuarterOf(QStringLiteral("OLD.answered_at"))),
    },
};

// What the connection sets when it opens.
const QList<SqliteConnection::Pragma> &Pragmas()
{
    static const QList<SqliteConnection::Pragma> pragmas{
        // A rollback journal, which the writer of each answer makes with the
        // file's rights and deletes at its commit: no side file outlives a
        // writer, so none is left with one user's rights for the others. A
        // file made in WAL mode turns into this once no other trainer has it
        // open; until then it is used as it is.
        {QStringLiteral("PRAGMA journal_mode=DELETE"), true},
        // FULL, so that a power cut in the middle of a commit leaves the file
        // sound.
        {QStringLiteral("PRAGMA synchronous=FULL")},
    };
    return pragmas;
}

const char *const Columns
    = "player, exercise, answered_at, seconds, correct, points, squares, material, board, question, given";

// A null text would be bound as SQL NULL.
QString NotNull(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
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
    if (!query.value(10).isNull())
        a.Given = query.value(10).toString();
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
        // removeDatabase needs the QSqlDatabase copies of the connection gone, so the handle lives
        // in a block of its own.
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
    QSqlDatabase db = SqliteConnection::Add(Connection, file, BusyTimeoutMs);
    if (const std::optional<SqliteConnection::Failure> failed = SqliteConnection::Open(db, Pragmas())) {
        const QString why = failed->Error.text();
        return Fail(failed->Pragma == 0 && why.isEmpty() ? QStringLiteral("not a history file") : why);
    }
    QSqlQuery query(db);
    // The schema in a write transaction taken at its start, where the busy
    // timeout applies, so that a trainer making it at the same time only
    // delays this one. Taking it also shows a file that only reads (its folder
    // or itself write-protected) here rather than at the first answer.
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return Fail(query.lastError().text());
    NumberedMigrations::UserVersion version(db);
    if (QString why; !NumberedMigrations(Migrations).Migrate(version, &why)) {
        query.exec(QStringLiteral("ROLLBACK"));
        return Fail(why);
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
    query.prepare(QStringLiteral("INSERT INTO answers (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                      .arg(QLatin1String(Columns)));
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
    query.addBindValue(answer.Given ? QVariant(NotNull(*answer.Given)) : QVariant(QMetaType(QMetaType::QString)));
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
    query.prepare(QStringLiteral("SELECT DISTINCT exercise FROM answer_quarters WHERE player = ? ORDER BY exercise"));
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

// A null exercise means no filter, which an empty string does not: that would match only answers
// stored with an empty identifier.
QList<AnswerRecord> HistoryStore::Select(const QString &player, const QString *exercise)
{
    QList<AnswerRecord> answers;
    if (!IsOpen())
        return answers;
    QSqlQuery query(QSqlDatabase::database(Connection, false));
    query.setForwardOnly(true);
    // Only fixed text is put into the statement; player and exercise are bound. The id settles the
    // order of answers with the same millisecond, so the result is repeatable.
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

// --- Figures

namespace {

// The quarter hours of Progress::Parts, from the sums the triggers keep.
const QString PartsStatement
    = QStringLiteral("SELECT first_at, last_at, answers, points, seconds, right_answers FROM answer_quarters"
                     " WHERE player = :player AND exercise = :exercise ORDER BY quarter");

const QString RecentStatement
    = QStringLiteral(
          "SELECT COUNT(*), TOTAL(points), TOTAL(seconds), TOTAL(CAST(correct AS INTEGER) <> 0)"
          " FROM (SELECT points, seconds, correct FROM answers WHERE player = :player AND exercise = :exercise"
          " ORDER BY answered_at DESC, id DESC LIMIT %1)")
          .arg(Progress::RecentAnswers);

const QString SquaresStatement = QStringLiteral("SELECT squares, answers, wrong, seconds FROM answer_squares"
                                                " WHERE player = :player AND exercise = :exercise");

// A count or sum as a whole number; sums of a hostile file's numbers may lie
// beyond the 64-bit range.
qint64 Whole(const QVariant &value)
{
    const double number = value.toDouble();
    if (!(number > -9.0e18))
        return number < 0 ? qint64(-9.0e18) : 0;
    return number < 9.0e18 ? qint64(number) : qint64(9.0e18);
}

} // namespace

QStringList HistoryStore::FigureStatements(bool squares)
{
    QStringList statements{PartsStatement, RecentStatement};
    if (squares)
        statements << SquaresStatement;
    return statements;
}

HistoryStore::ExerciseFigures HistoryStore::Figures(const QString &player, const QString &exercise, bool squares)
{
    ExerciseFigures figures;
    if (!IsOpen())
        return figures;
    QSqlQuery query(QSqlDatabase::database(Connection, false));
    query.setForwardOnly(true);
    auto run = [&](const QString &statement) {
        query.prepare(statement);
        query.bindValue(QStringLiteral(":player"), player);
        query.bindValue(QStringLiteral(":exercise"), exercise);
        if (query.exec())
            return true;
        Fail(query.lastError().text());
        return false;
    };
    if (!run(PartsStatement))
        return {};
    qint64 last = 0;
    while (query.next()) {
        Progress::Part part;
        const qint64 first = query.value(0).toLongLong();
        // As Progress::Parts tells a session's start, from the gap to the
        // quarter before.
        qint64 gap = 0;
        part.NewSession = figures.Sums.Parts.isEmpty()
            || (qSubOverflow(first, last, &gap) ? first > last : gap / 1000 > Progress::SessionGapSeconds);
        last = query.value(1).toLongLong();
        part.Start = QDateTime::fromMSecsSinceEpoch(first, Qt::UTC);
        part.Answers = Whole(query.value(2));
        part.Points = query.value(3).toDouble();
        part.Seconds = query.value(4).toDouble();
        part.Right = Whole(query.value(5));
        figures.Sums.Parts << part;
    }
    if (!run(RecentStatement))
        return {};
    if (query.next()) {
        figures.Sums.Recent.Answers = Whole(query.value(0));
        figures.Sums.Recent.Points = query.value(1).toDouble();
        figures.Sums.Recent.Seconds = query.value(2).toDouble();
        figures.Sums.Recent.Right = Whole(query.value(3));
    }
    if (squares) {
        if (!run(SquaresStatement))
            return {};
        while (query.next()) {
            figures.SquareGroups << WeakSquares::Group{query.value(0).toString(), Whole(query.value(1)),
                                                       Whole(query.value(2)), query.value(3).toDouble()};
        }
    }
    LastError.clear();
    return figures;
}

// --- CSV

namespace {

// The order of steps matters: the apostrophe is added first and so ends up inside the quotes, and
// inner quotes are doubled before the outer pair is set. =A("x") becomes "'=A(""x"")".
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
            QStringLiteral("seconds"), QStringLiteral("answer"),   QStringLiteral("correct"),
            QStringLiteral("points"),  QStringLiteral("squares"),  QStringLiteral("position"),
            QStringLiteral("question")};
}

QByteArray HistoryCsv(const QList<AnswerRecord> &answers, const std::function<QString(const QString &)> &shownQuestion)
{
    QByteArray csv = "\xEF\xBB\xBF" + HistoryCsvColumns().join(u',').toUtf8() + "\r\n";
    LocalTimes local;
    for (const AnswerRecord &a : answers) {
        csv += Cell(a.Player, true) + ',' + Cell(a.Exercise, true) + ',' + Cell(local.IsoText(a.When), false) + ','
            + QByteArray::number(a.Seconds) + ',' + Cell(a.Given ? *a.Given : UnknownAnswer, true) + ','
            + (a.Correct ? "1" : "0") + ',' + QByteArray::number(a.Points) + ',' + Cell(a.Squares, true) + ','
            + Cell(QuestionKey::FenOf(a.Board), true) + ','
            + Cell(shownQuestion ? shownQuestion(a.Question) : a.Question, true) + "\r\n";
    }
    return csv;
}
