// HistoryStore::Figures adds up in the database what Progress::FiguresOf and
// WeakSquares make of the answers read one by one: the same parts, latest
// answers and squares, at the edges of sessions, quarter hours and the range
// of stored times, and on rows no trainer wrote.
#include "historystore.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

namespace {

constexpr qint64 Base = 1'800'000'000'000LL; // 2027-01-15, a whole quarter hour

// Answers as "ms after Base : seconds : right", such as "0:3:1 1800000:5:0".
QList<AnswerRecord> Answers(const QString &text)
{
    QList<AnswerRecord> answers;
    int n = 0;
    for (const QString &item : text.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList parts = item.split(u':');
        AnswerRecord a;
        a.Player = QStringLiteral("Anna");
        a.Exercise = QStringLiteral("Exercise#2");
        a.When = QDateTime::fromMSecsSinceEpoch(Base + parts[0].toLongLong(), Qt::UTC);
        a.Seconds = parts[1].toInt();
        a.Correct = parts[2] == QLatin1String("1");
        a.Points = a.Correct ? 10 - a.Seconds : -5;
        a.Board = n % 3 == 0 ? QStringLiteral("STa1,STb2") : QStringLiteral("STc%1,STd4").arg(1 + n % 8);
        a.Squares = QuestionKey::SquaresOf(a.Board);
        answers << a;
        ++n;
    }
    return answers;
}

QString Describe(const Progress::Part &p, bool withStart)
{
    return QStringLiteral("%1%2 n%3 p%4 s%5 r%6")
        .arg(p.NewSession ? QStringLiteral("new ") : QString(),
             withStart ? QString::number(p.Start.toMSecsSinceEpoch()) : QString())
        .arg(p.Answers)
        .arg(p.Points)
        .arg(p.Seconds)
        .arg(p.Right);
}

QStringList Describe(const Progress::Figures &f)
{
    QStringList lines;
    for (const Progress::Part &p : f.Parts)
        lines << Describe(p, true);
    lines << QStringLiteral("recent ") + Describe(f.Recent, false);
    return lines;
}

QStringList Describe(const WeakSquares::Board &board)
{
    QStringList lines{QStringLiteral("all n%1 s%2").arg(board.Answers).arg(board.Seconds)};
    for (int i = 0; i < 64; ++i) {
        const WeakSquares::SquareStat &s = board.Squares[size_t(i)];
        if (s.Answers)
            lines << QStringLiteral("%1 n%2 w%3 s%4")
                         .arg(WeakSquares::SquareName(i))
                         .arg(s.Answers)
                         .arg(s.Wrong)
                         .arg(s.Seconds);
    }
    return lines;
}

// What the store adds up, against what the answers it reads give.
void CompareWithAnswers(HistoryStore &store)
{
    const QString anna = QStringLiteral("Anna"), exercise = QStringLiteral("Exercise#2");
    const HistoryStore::ExerciseFigures figures = store.Figures(anna, exercise, true);
    QVERIFY2(store.Error().isEmpty(), qPrintable(store.Error()));
    const QList<AnswerRecord> answers = store.Answers(anna, exercise);
    QCOMPARE(Describe(figures.Sums), Describe(Progress::FiguresOf(answers)));
    WeakSquares::Board fromGroups;
    for (const WeakSquares::Group &group : figures.SquareGroups)
        fromGroups.Add(group);
    QCOMPARE(Describe(fromGroups), Describe(WeakSquares::Collect(answers)));
    QVERIFY(store.Figures(anna, exercise, false).SquareGroups.isEmpty());
}

} // namespace

class TestHistoryFigures : public QObject
{
    Q_OBJECT
private slots:
    void sameAsTheAnswers_data();
    void sameAsTheAnswers();
    void rowsNoTrainerWrote();

private:
    QTemporaryDir Folder;
    int Files = 0;
    QString NewPath() { return Folder.filePath(QStringLiteral("%1.history").arg(++Files)); }
};

void TestHistoryFigures::sameAsTheAnswers_data()
{
    QTest::addColumn<QString>("answers");
    QTest::newRow("none") << "";
    QTest::newRow("one answer") << "0:3:1";
    QTest::newRow("a gap of exactly 30 minutes stays one session") << "0:2:1 1800000:4:0";
    QTest::newRow("a gap short of 1801 s stays one session") << "0:2:1 1800999:4:0";
    QTest::newRow("a gap of 1801 s starts a session") << "0:2:1 1801000:4:0";
    QTest::newRow("a quarter hour ends within a session") << "899999:2:1 900000:3:1 900001:1:0";
    QTest::newRow("answers at one moment, and given out of order") << "5000:1:1 5000:2:0 5000:3:1 1000:4:1";
    QTest::newRow("before 1970") << "-1800000000001:2:1 -1800000000000:3:0 -1799999999999:1:1";
    QString many;
    for (int i = 0; i < 45; ++i)
        many += QStringLiteral("%1:%2:%3 ").arg(qint64(i) * 700'000).arg(i % 7).arg(i % 4 ? 1 : 0);
    QTest::newRow("more than the latest answers, over several quarters and sessions") << many;
}

void TestHistoryFigures::sameAsTheAnswers()
{
    QFETCH(QString, answers);
    HistoryStore store;
    QVERIFY(store.Open(NewPath()));
    QVERIFY(store.RecordAll(Answers(answers)));
    AnswerRecord other = Answers(QStringLiteral("60000:9:0")).front();
    other.Exercise = QStringLiteral("Exercise#3"); // not counted
    QVERIFY(store.Record(other));
    CompareWithAnswers(store);
}

// A file holds whatever was written into it: times at the ends of the 64-bit
// range, numbers beyond int, text where numbers belong. The figures still come,
// every answer counted once.
void TestHistoryFigures::rowsNoTrainerWrote()
{
    const QString path = NewPath();
    {
        HistoryStore store;
        QVERIFY(store.Open(path));
        QVERIFY(store.RecordAll(Answers(QStringLiteral("0:2:1 1000:3:0"))));
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery query(db);
        const qint64 min = std::numeric_limits<qint64>::min(), max = std::numeric_limits<qint64>::max();
        for (const QString &values :
             {QStringLiteral("%1, 4611686018427387904, 1, 9223372036854775807").arg(min),
              QStringLiteral("%1, -1, 0, -9223372036854775807").arg(min + 1), QStringLiteral("%1, 7, 1, 3").arg(max),
              QStringLiteral("'soon', 'slow', 'yes', 'many'"), QStringLiteral("2.5e300, 1e300, 1, -1e300")}) {
            QVERIFY2(query.exec(QStringLiteral("INSERT INTO answers (player, exercise, answered_at, seconds, correct,"
                                               " points, squares, material, board, question) VALUES ('Anna',"
                                               " 'Exercise#2', %1, 'a1 i9 h8', '', 'STa1', '')")
                                    .arg(values)),
                     qPrintable(query.lastError().text()));
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("raw"));
    HistoryStore store;
    QVERIFY(store.Open(path));
    const HistoryStore::ExerciseFigures figures
        = store.Figures(QStringLiteral("Anna"), QStringLiteral("Exercise#2"), true);
    QVERIFY2(store.Error().isEmpty(), qPrintable(store.Error()));
    const QList<AnswerRecord> answers = store.Answers(QStringLiteral("Anna"), QStringLiteral("Exercise#2"));
    QCOMPARE(answers.size(), 7);
    // Text sorts after numbers in the database, but reads as 0 here: the parts
    // may differ from those of the answers read, the answers counted do not.
    qint64 counted = 0;
    for (const Progress::Part &part : figures.Sums.Parts)
        counted += part.Answers;
    QCOMPARE(counted, 7);
    QVERIFY(figures.Sums.Parts.front().NewSession);
    QCOMPARE(figures.Sums.Recent.Answers, 7);
    counted = 0;
    for (const WeakSquares::Group &group : figures.SquareGroups)
        counted += group.Answers;
    QCOMPARE(counted, 7);
    // And the page's figures of them.
    Progress::Summarise(figures.Sums);
    Progress::ByDay(figures.Sums.Parts);
    WeakSquares::Board board;
    for (const WeakSquares::Group &group : figures.SquareGroups)
        board.Add(group);
    WeakSquares::Weakest(board);
}

QTEST_GUILESS_MAIN(TestHistoryFigures)
#include "tst_historyfigures.moc"
