#include "historystore.h"

#include <QAtomicInteger>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QVariant>

#include <algorithm>

namespace {

QAtomicInteger<quint64> ConnectionCount;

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
};

// Brings the file to the last version of Migrations inside the caller's
// transaction; a file of a later version is left as it is.
bool Migrate(QSqlQuery &query, QString &why)
{
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next()) {
        why = query.lastError().text();
        return false;
    }
    const qint64 have = query.value(0).toLongLong();
    query.finish();
    for (qint64 version = have + 1; version <= Migrations.size(); ++version) {
        for (const QString &statement : Migrations[version - 1]) {
            if (!query.exec(statement)) {
                why = query.lastError().text();
                return false;
            }
        }
    }
    if (have < Migrations.size() && !query.exec(QStringLiteral("PRAGMA user_version=%1").arg(Migrations.size()))) {
        why = query.lastError().text();
        return false;
    }
    return true;
}

const char *const Columns
    = "player, exercise, answered_at, seconds, correct, points, squares, material, board, question, given";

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
        QSqlDatabase db = QSqlDatabase::database(Connection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(Connection);
}

bool HistoryStore::Open(const QString &path)
{
    Close();
    FilePath = path;
    LastError.clear();
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        return Fail(QStringLiteral("The SQLite driver of Qt SQL is not installed."));
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return Fail(QStringLiteral("%1 is not a file.").arg(path));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Connection);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));
    if (!db.open())
        return Fail(db.lastError().text());
    QSqlQuery query(db);
    // WAL: a writer appends to the log, readers and a second trainer go on;
    // NORMAL syncs at checkpoints only, which a killed program cannot undo.
    // Turning a new file into WAL upgrades a read lock to a write lock, and
    // SQLite answers a second trainer doing the same at that moment with a
    // busy error at once rather than waiting for it; that is retried here.
    if (!ExecRetryingBusy(query, QStringLiteral("PRAGMA journal_mode=WAL"), BusyTimeoutMs) || !query.next())
        return Fail(query.lastError().text().isEmpty() ? QStringLiteral("not a history file")
                                                       : query.lastError().text());
    if (query.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
        return Fail(QStringLiteral("The file cannot be written."));
    if (!query.exec(QStringLiteral("PRAGMA synchronous=NORMAL")))
        return Fail(query.lastError().text());
    // The schema in a write transaction taken at its start, where the busy
    // timeout applies, so that a trainer making it at the same time only
    // delays this one. Taking it also shows a file that only reads (its folder
    // or itself write-protected) here rather than at the first answer.
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return Fail(query.lastError().text());
    if (QString why; !Migrate(query, why)) {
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

// --- Figures

namespace {

// The parts of Progress::Parts: each answer's session is the number of gaps
// over Progress::SessionGapSeconds before it (gaps in whole seconds, cut
// toward zero, as QDateTime::secsTo counts), its quarter that of
// LocalTimes::QuarterOf.
const QString PartsStatement
    = QStringLiteral(
          "SELECT session, MIN(answered_at), COUNT(*), TOTAL(points), TOTAL(seconds), TOTAL(CAST(correct AS INTEGER) "
          "<> 0)"
          " FROM (SELECT answered_at, points, seconds, correct,"
          " SUM(gap) OVER (ORDER BY answered_at, id ROWS UNBOUNDED PRECEDING) AS session,"
          " CASE WHEN t >= 0 THEN t / %1 ELSE (t + 1) / %1 - 1 END AS quarter"
          " FROM (SELECT id, answered_at, points, seconds, correct,"
          " MAX(MIN(answered_at, 253402300799999), -62135596800000) AS t,"
          " CASE WHEN (answered_at - LAG(answered_at) OVER (ORDER BY answered_at, id)) / 1000 > %2 THEN 1 ELSE 0 END"
          " AS gap"
          " FROM answers WHERE player = :player AND exercise = :exercise))"
          " GROUP BY session, quarter ORDER BY session, quarter")
          .arg(LocalTimes::QuarterMs)
          .arg(Progress::SessionGapSeconds);

const QString RecentStatement
    = QStringLiteral(
          "SELECT COUNT(*), TOTAL(points), TOTAL(seconds), TOTAL(CAST(correct AS INTEGER) <> 0)"
          " FROM (SELECT points, seconds, correct FROM answers WHERE player = :player AND exercise = :exercise"
          " ORDER BY answered_at DESC, id DESC LIMIT %1)")
          .arg(Progress::RecentAnswers);

const QString SquaresStatement
    = QStringLiteral("SELECT squares, COUNT(*), TOTAL(CAST(correct AS INTEGER) = 0), TOTAL(seconds)"
                     " FROM answers WHERE player = :player AND exercise = :exercise GROUP BY squares");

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
    QVariant session;
    while (query.next()) {
        Progress::Part part;
        part.NewSession = figures.Sums.Parts.isEmpty() || query.value(0) != session;
        session = query.value(0);
        part.Start = QDateTime::fromMSecsSinceEpoch(query.value(1).toLongLong(), Qt::UTC);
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
