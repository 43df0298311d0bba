#include "historystore.h"
#include "otheruser.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

#include <signal.h>
#include <sys/stat.h>

namespace {

AnswerRecord Sample(const QString &player, int n)
{
    AnswerRecord a;
    a.Player = player;
    a.Exercise = QStringLiteral("Exercise#%1").arg(1 + n % 6);
    a.When = QDateTime::fromMSecsSinceEpoch(1'800'000'000'000LL + n * 7'000LL);
    a.Seconds = n % 9;
    a.Correct = n % 4 != 0;
    a.Points = a.Correct ? 10 - n % 9 : -5;
    a.Board = QStringLiteral("sSg1,STf3");
    a.Squares = QuestionKey::SquaresOf(a.Board);
    a.Material = QuestionKey::MaterialOf(a.Board);
    a.Question = QStringLiteral("g1 -> f3");
    if (n % 5 != 0)
        a.Given = n % 2 ? QStringLiteral("Y") : QStringLiteral("Sxf3+");
    return a;
}

// Child modes, run by the tests below as separate processes:
//   --write <path> <player> <count>: records count answers, printing each
//     number once its answer is committed.
//   --open <path>: exits 0 when the history opens.
// On a failure either prints why to stderr and exits 1.
int Child(const QStringList &args)
{
    HistoryStore store;
    if (!store.Open(args.at(2))) {
        std::fprintf(stderr, "open failed: %s\n", qPrintable(store.Error()));
        return 1;
    }
    if (args.at(1) == QLatin1String("--open"))
        return 0;
    const int count = args.at(4).toInt();
    for (int n = 0; n < count; ++n) {
        if (!store.Record(Sample(args.at(3), n))) {
            std::fprintf(stderr, "answer %d failed: %s\n", n + 1, qPrintable(store.Error()));
            return 1;
        }
        std::printf("%d\n", n + 1);
        std::fflush(stdout);
    }
    return 0;
}

int RowCount(const QString &path, const QString &where = QString())
{
    int rows = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("count"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(QStringLiteral("PRAGMA integrity_check")) && query.next()
                && query.value(0).toString() == QLatin1String("ok")
                && query.exec(QStringLiteral("SELECT count(*) FROM answers") + where) && query.next())
                rows = query.value(0).toInt();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("count"));
    return rows;
}

} // namespace

class TestHistoryStore : public QObject
{
    Q_OBJECT
private slots:
    void recordsEachAnswerOnceWithEveryField();
    void removingAPlayerDeletesOnlyHisAnswers();
    void unusableFilesAreRefused_data();
    void unusableFilesAreRefused();
    void aFileTheUserCannotWriteIsRefused();
    void killDuringAnswersLosesAtMostTheOneInFlight();
    void trainersWriteAtOnce_data();
    void trainersWriteAtOnce();
    void csvHasTheColumnsAndQuotes();
    void aFileOfEarlierVersionsIsUpgraded();
    void aFileOfALaterVersionIsUsedAsItIs();

private:
    QTemporaryDir Folder;
    QString Path(const QString &name) const { return Folder.filePath(name); }
};

void TestHistoryStore::recordsEachAnswerOnceWithEveryField()
{
    HistoryStore store;
    QVERIFY2(store.Open(Path(QStringLiteral("once.history"))), qPrintable(store.Error()));
    QList<AnswerRecord> written;
    for (int n = 0; n < 12; ++n) {
        written << Sample(QStringLiteral("Anna"), n);
        QVERIFY(store.Record(written.back()));
    }
    const QList<AnswerRecord> read = store.Answers(QStringLiteral("anna"));
    QCOMPARE(read.size(), written.size());
    for (qsizetype i = 0; i < read.size(); ++i) {
        const AnswerRecord &a = read[i];
        const AnswerRecord &b = written[i];
        QCOMPARE(a.Exercise, b.Exercise);
        QCOMPARE(a.When, b.When);
        QCOMPARE(a.Seconds, b.Seconds);
        QCOMPARE(a.Correct, b.Correct);
        QCOMPARE(a.Points, b.Points);
        QCOMPARE(a.Squares, QStringLiteral("g1 f3"));
        QCOMPARE(a.Material, QStringLiteral("sS"));
        QCOMPARE(a.Board, b.Board);
        QCOMPARE(a.Question, b.Question);
        QCOMPARE(a.Given, b.Given);
    }
    QCOMPARE(store.Answers(QStringLiteral("Anna"), QStringLiteral("Exercise#2")).size(), 2);
    QCOMPARE(store.Exercises(QStringLiteral("ANNA")).size(), 6);
    // Reopened, as the next run of the trainer does: the same answers.
    store.Close();
    QVERIFY(store.Open(Path(QStringLiteral("once.history"))));
    QCOMPARE(store.Answers(QStringLiteral("Anna")).size(), written.size());
}

void TestHistoryStore::removingAPlayerDeletesOnlyHisAnswers()
{
    HistoryStore store;
    QVERIFY(store.Open(Path(QStringLiteral("remove.history"))));
    for (int n = 0; n < 5; ++n) {
        QVERIFY(store.Record(Sample(QStringLiteral("Anna"), n)));
        QVERIFY(store.Record(Sample(QStringLiteral("Annabel"), n)));
    }
    QVERIFY(store.RemovePlayer(QStringLiteral("ANNA")));
    QVERIFY(store.Answers(QStringLiteral("Anna")).isEmpty());
    QCOMPARE(store.Answers(QStringLiteral("Annabel")).size(), 5);
    // And the sums of the progress page with them.
    QVERIFY(store.Exercises(QStringLiteral("Anna")).isEmpty());
    QVERIFY(store.Figures(QStringLiteral("Anna"), QStringLiteral("Exercise#1"), true).SquareGroups.isEmpty());
    QCOMPARE(store.Figures(QStringLiteral("Annabel"), QStringLiteral("Exercise#1"), true).Sums.Parts.front().Answers,
             1);
}

void TestHistoryStore::unusableFilesAreRefused_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: a folder in the file's place
    QTest::newRow("not a database") << QByteArray("[Player]\r\nAnna=1\r\n").repeated(200);
    QTest::newRow("a folder") << QByteArray();
}

void TestHistoryStore::unusableFilesAreRefused()
{
    QFETCH(QByteArray, content);
    const QString path = Path(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-'));
    if (content.isEmpty()) {
        QVERIFY(QDir().mkpath(path));
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    HistoryStore store;
    QVERIFY(!store.Open(path));
    QVERIFY(!store.Error().isEmpty());
    QVERIFY(!store.Record(Sample(QStringLiteral("Anna"), 0)));
    QVERIFY(store.Answers(QStringLiteral("Anna")).isEmpty());
    if (!content.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), content); // a file that is not a history is left as it is
    }
}

void TestHistoryStore::aFileTheUserCannotWriteIsRefused()
{
    if (const QString why = OtherUser::CannotSwitch(); !why.isEmpty())
        QSKIP(qPrintable(why));
    OtherUser::Place place;
    QVERIFY(place.IsValid());
    const QString path = place.FilePath(QStringLiteral("mox.history"));
    {
        HistoryStore store;
        QVERIFY(store.Open(path));
        QVERIFY(store.Record(Sample(QStringLiteral("Anna"), 0)));
    }
    ::chmod(QFile::encodeName(path).constData(), 0644);
    const QString program = place.Runnable(QCoreApplication::applicationFilePath());
    const OtherUser::Outcome outcome
        = OtherUser::Run(OtherUser::Anna, OtherUser::Club, program, {QStringLiteral("--open"), path});
    QVERIFY2(outcome.Finished, outcome.Err.constData());
    QCOMPARE(outcome.ExitCode, 1);
    QVERIFY(!outcome.Err.trimmed().isEmpty());
    QCOMPARE(RowCount(path), 1);
}

void TestHistoryStore::killDuringAnswersLosesAtMostTheOneInFlight()
{
    const QString path = Path(QStringLiteral("killed.history"));
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--write"), path, QStringLiteral("Anna"), QStringLiteral("1000000")});
    QVERIFY(child.waitForStarted());
    int committed = 0;
    QByteArray pending;
    while (committed < 200 && child.waitForReadyRead(10000)) {
        pending += child.readAllStandardOutput();
        const qsizetype end = pending.lastIndexOf('\n');
        if (end >= 0) {
            const QList<QByteArray> lines = pending.left(end).split('\n');
            committed = lines.back().trimmed().toInt();
        }
    }
    QVERIFY(committed >= 200);
    ::kill(pid_t(child.processId()), SIGKILL);
    child.waitForFinished();
    pending += child.readAllStandardOutput();
    const QList<QByteArray> lines = pending.trimmed().split('\n');
    committed = lines.back().trimmed().toInt();
    // Every answer reported committed is there; at most the one being
    // written when the kill came is there besides; the file is sound.
    const int rows = RowCount(path);
    QVERIFY2(rows == committed || rows == committed + 1,
             qPrintable(QStringLiteral("%1 rows, %2 committed").arg(rows).arg(committed)));
    HistoryStore store;
    QVERIFY(store.Open(path));
    QVERIFY(store.Record(Sample(QStringLiteral("Anna"), 0)));
}

void TestHistoryStore::trainersWriteAtOnce_data()
{
    QTest::addColumn<QStringList>("players");
    QTest::newRow("two trainers") << QStringList{QStringLiteral("Anna"), QStringLiteral("Bert")};
    QTest::newRow("three trainers") << QStringList{QStringLiteral("Anna"), QStringLiteral("Bert"),
                                                   QStringLiteral("Carl")};
}

void TestHistoryStore::trainersWriteAtOnce()
{
    // All of them start at once on a history that does not exist yet, so that
    // they also meet while making it.
    QFETCH(QStringList, players);
    const QString path = Path(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-'));
    constexpr int each = 400;
    std::vector<std::unique_ptr<QProcess>> trainers;
    for (const QString &player : players) {
        trainers.push_back(std::make_unique<QProcess>());
        trainers.back()->start(QCoreApplication::applicationFilePath(),
                               {QStringLiteral("--write"), path, player, QString::number(each)});
    }
    for (const auto &trainer : trainers) {
        QVERIFY(trainer->waitForFinished(60000));
        const QByteArray why = trainer->readAllStandardError();
        QVERIFY2(trainer->exitStatus() == QProcess::NormalExit && trainer->exitCode() == 0, why.constData());
    }
    for (const QString &player : players)
        QCOMPARE(RowCount(path, QStringLiteral(" WHERE player = '%1'").arg(player)), each);
}

void TestHistoryStore::csvHasTheColumnsAndQuotes()
{
    AnswerRecord a = Sample(QStringLiteral("Anna"), 1);
    a.Exercise = QStringLiteral("=HYPERLINK(\"x\")");
    a.Question = QStringLiteral("%K%e1, %T%h1\n\rWhite to move, \"best\"?");
    a.Points = -5;
    a.Board = QStringLiteral("wKe1,wTh1,sKe8,wBa2,STd4,sDd8");
    a.Squares = QuestionKey::SquaresOf(a.Board);
    // Shown in local time with its offset, however it was given.
    a.When = QDateTime(QDate(2026, 12, 1), QTime(17, 30, 5), Qt::UTC);
    a.Given = QStringLiteral("-Txh8");
    AnswerRecord older = Sample(QStringLiteral("Anna"), 0);
    older.When = a.When;
    QVERIFY(!older.Given);
    const QByteArray csv = HistoryCsv({a, older}, [](const QString &question) {
        return QString(question)
            .replace(QStringLiteral("%K%"), QStringLiteral("K"))
            .replace(QStringLiteral("%T%"), QStringLiteral("R"));
    });
    // A byte-order mark, so that spreadsheets read UTF-8.
    QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
    const QList<QByteArray> lines = csv.mid(3).split('\n');
    QCOMPARE(lines.first(),
             QByteArray("player,exercise,date_time,seconds,answer,correct,points,squares,position,"
                        "question\r"));
    QCOMPARE(HistoryCsvColumns().size(), 10);
    // The position as a FEN, in English letters, without the marker; the
    // question as the player saw it.
    const QByteArray expected
        = "Anna,\"'=HYPERLINK(\"\"x\"\")\",2026-12-01T18:30:05+01:00,1,'-Txh8,1,-5,"
          "e1 h1 e8 a2 d4 d8,3qk3/8/8/8/8/8/P7/4K2R,\"Ke1, Rh1\n\rWhite to move, \"\"best\"\"?\"\r\n"
          "Anna,Exercise#1,2026-12-01T18:30:05+01:00,0,(unknown),0,-5,g1 f3,8/8/8/8/8/8/8/6n1,"
          "g1 -> f3\r\n";
    QCOMPARE(csv.mid(csv.indexOf('\n') + 1), expected);
}

namespace {

qint64 UserVersion(const QString &path, const QString &statement = QString())
{
    qint64 version = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("version"));
        db.setDatabaseName(path);
        QSqlQuery query(db);
        if (db.open() && (statement.isEmpty() || query.exec(statement))
            && query.exec(QStringLiteral("PRAGMA user_version")) && query.next())
            version = query.value(0).toLongLong();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("version"));
    return version;
}

} // namespace

// A history made before the history counted versions (no version, no
// answer given) opens, keeps its answers, marked as of an unknown answer,
// and from then on keeps the answers given.
void TestHistoryStore::aFileOfEarlierVersionsIsUpgraded()
{
    const QString path = Path(QStringLiteral("earlier.history"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("earlier"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery query(db);
        for (const char *statement :
             {"CREATE TABLE answers (id INTEGER PRIMARY KEY, player TEXT NOT NULL COLLATE NOCASE,"
              " exercise TEXT NOT NULL, answered_at INTEGER NOT NULL, seconds INTEGER NOT NULL,"
              " correct INTEGER NOT NULL, points INTEGER NOT NULL, squares TEXT NOT NULL, material TEXT NOT NULL,"
              " board TEXT NOT NULL, question TEXT NOT NULL)",
              "CREATE INDEX answers_by_player ON answers (player, exercise, answered_at)",
              "INSERT INTO answers (player, exercise, answered_at, seconds, correct, points, squares, material,"
              " board, question) VALUES ('Anna', 'Exercise#1', 1800000000000, 3, 1, 10, 'e4', '', 'STe4', 'e4?')"})
            QVERIFY2(query.exec(QString::fromLatin1(statement)), statement);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("earlier"));
    QCOMPARE(UserVersion(path), 0);
    {
        HistoryStore store;
        QVERIFY2(store.Open(path), qPrintable(store.Error()));
        AnswerRecord given = Sample(QStringLiteral("Anna"), 1);
        QVERIFY(given.Given);
        QVERIFY(store.Record(given));
        const QList<AnswerRecord> read = store.Answers(QStringLiteral("Anna"));
        QCOMPARE(read.size(), 2);
        QCOMPARE(read[0].Question, QStringLiteral("e4?"));
        QVERIFY(!read[0].Given);
        QCOMPARE(read[1].Given, given.Given);
        // The progress page's sums hold the answers from before the upgrade.
        const HistoryStore::ExerciseFigures figures
            = store.Figures(QStringLiteral("ANNA"), QStringLiteral("Exercise#1"), true);
        QCOMPARE(figures.Sums.Parts.size(), 1);
        QCOMPARE(figures.Sums.Parts[0].Answers, 1);
        QCOMPARE(figures.Sums.Parts[0].Points, 10.0);
        QCOMPARE(figures.SquareGroups.size(), 1);
        QCOMPARE(figures.SquareGroups[0].Squares, QStringLiteral("e4"));
        QCOMPARE(store.Exercises(QStringLiteral("Anna")), (QStringList{"Exercise#1", "Exercise#2"}));
    }
    const qint64 upgraded = UserVersion(path);
    QVERIFY(upgraded > 0);
    // Opened again: nothing left to do, nothing done twice.
    HistoryStore again;
    QVERIFY2(again.Open(path), qPrintable(again.Error()));
    QCOMPARE(again.Answers(QStringLiteral("Anna")).size(), 2);
    QCOMPARE(UserVersion(path), upgraded);
}

// A later trainer may have added columns and tables and raised the version:
// this one reads and writes the file as it is, and leaves the version alone.
void TestHistoryStore::aFileOfALaterVersionIsUsedAsItIs()
{
    const QString path = Path(QStringLiteral("later.history"));
    {
        HistoryStore store;
        QVERIFY(store.Open(path));
        QVERIFY(store.Record(Sample(QStringLiteral("Anna"), 1)));
    }
    const qint64 current = UserVersion(path);
    QVERIFY(current > 0);
    QCOMPARE(UserVersion(path, QStringLiteral("ALTER TABLE answers ADD COLUMN mood TEXT NOT NULL DEFAULT 'calm'")),
             current);
    QCOMPARE(UserVersion(path, QStringLiteral("CREATE TABLE notes (text TEXT)")), current);
    QCOMPARE(UserVersion(path, QStringLiteral("PRAGMA user_version=1000")), 1000);
    HistoryStore store;
    QVERIFY2(store.Open(path), qPrintable(store.Error()));
    QVERIFY2(store.Record(Sample(QStringLiteral("Anna"), 2)), qPrintable(store.Error()));
    QCOMPARE(store.Answers(QStringLiteral("Anna")).size(), 2);
    QCOMPARE(store.Figures(QStringLiteral("Anna"), QStringLiteral("Exercise#3"), true).Sums.Parts.size(), 1);
    QCOMPARE(store.Figures(QStringLiteral("Anna"), QStringLiteral("Exercise#2"), true).Sums.Parts.size(), 1);
    store.Close();
    QCOMPARE(UserVersion(path), 1000);
}

int main(int argc, char *argv[])
{
    // A zone an hour ahead of UTC in winter, for the times of the CSV.
    qputenv("TZ", "Europe/Berlin");
    tzset();
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 3 && (args[1] == QLatin1String("--write") || args[1] == QLatin1String("--open")))
        return Child(args);
    TestHistoryStore test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_historystore.moc"
