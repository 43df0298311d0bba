#include "programfiles.h"
#include "questioncycle.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

using namespace QuestionCycle;

class TestQuestionCycle : public QObject
{
    Q_OBJECT
private slots:
    void elapsedSecondsAndPoints_data();
    void elapsedSecondsAndPoints();
    void fontSizesByLength_data();
    void fontSizesByLength();
    void countersStopAtTheLimits();
    void playerFileChoice();
};

void TestQuestionCycle::elapsedSecondsAndPoints_data()
{
    QTest::addColumn<qint64>("shownAt");
    QTest::addColumn<qint64>("answeredAt");
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<int>("points");
    // 10099 ms becomes 100 tenths and 15000 ms becomes 150, so 50 tenths or 5 seconds have passed.
    // Subtracting the milliseconds first would give 4901 ms and only 4 seconds.
    QTest::newRow("instants cut to whole tenths first") << qint64(10099) << qint64(15000) << qint64(5) << 10;
    QTest::newRow("at once") << qint64(0) << qint64(99) << qint64(0) << 10;
    // 50999 ms is 509 tenths, less 10 for the start leaves 499, cut to 49 seconds. One tenth more
    // reaches 50 in the next row and halves the points.
    QTest::newRow("49.9 seconds") << qint64(1000) << qint64(50999) << qint64(49) << 10;
    QTest::newRow("exactly 50 seconds") << qint64(1000) << qint64(51000) << qint64(50) << 5;
    QTest::newRow("99 seconds") << qint64(0) << qint64(99999) << qint64(99) << 5;
    QTest::newRow("100 seconds") << qint64(0) << qint64(100000) << qint64(100) << 3;
    QTest::newRow("299 seconds") << qint64(0) << qint64(299000) << qint64(299) << 2;
    QTest::newRow("300 seconds") << qint64(0) << qint64(300000) << qint64(300) << 1;
    QTest::newRow("hours later") << qint64(0) << qint64(36000000) << qint64(36000) << 1;
    // The start is kept in 32 bits: a tick counter past 2^31 tenths still gives
    // the right small difference.
    const qint64 big = qint64(std::numeric_limits<qint32>::max()) * 100;
    QTest::newRow("near the 32-bit limit") << big << big + 7000 << qint64(7) << 10;
}

void TestQuestionCycle::elapsedSecondsAndPoints()
{
    QFETCH(qint64, shownAt);
    QFETCH(qint64, answeredAt);
    QFETCH(qint64, seconds);
    QFETCH(int, points);
    // The two arguments differ in unit: the start is passed in tenths, as it is kept, the moment
    // of the answer in milliseconds.
    const qint64 elapsed = ElapsedSeconds(TenthsOf(shownAt), answeredAt);
    QCOMPARE(elapsed, seconds);
    QCOMPARE(PointsForSeconds(elapsed), points);
}

void TestQuestionCycle::fontSizesByLength_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("question");
    QTest::addColumn<int>("headline");
    QTest::addColumn<int>("description");
    // Each length goes through all three functions, and the rows stand in pairs on both sides of a
    // step: the question shrinks after 6 and after 15 characters, the headline after 45, the
    // description after 200.
    QTest::newRow("short") << 2 << 60 << 29 << 13;
    QTest::newRow("6") << 6 << 60 << 29 << 13;
    QTest::newRow("7") << 7 << 29 << 29 << 13;
    QTest::newRow("15") << 15 << 29 << 29 << 13;
    QTest::newRow("16") << 16 << 22 << 29 << 13;
    QTest::newRow("45") << 45 << 22 << 29 << 13;
    QTest::newRow("46") << 46 << 22 << 20 << 13;
    QTest::newRow("200") << 200 << 22 << 20 << 13;
    QTest::newRow("201") << 201 << 22 << 20 << 10;
}

void TestQuestionCycle::fontSizesByLength()
{
    QFETCH(int, length);
    // QTEST compares with the named column of the current row, so the expected values need no
    // QFETCH.
    QTEST(QuestionFontPixels(length), "question");
    QTEST(HeadlineFontPixels(length), "headline");
    QTEST(DescriptionFontPixels(length), "description");
}

void TestQuestionCycle::countersStopAtTheLimits()
{
    const qint32 max = std::numeric_limits<qint32>::max();
    const qint32 min = std::numeric_limits<qint32>::min();
    QCOMPARE(SaturatingAdd(max, 1), max);
    QCOMPARE(SaturatingAdd(max - 3, 10), max);
    QCOMPARE(SaturatingAdd(min, -5), min);
    QCOMPARE(SaturatingAdd(0, -5), -5);
}

void TestQuestionCycle::playerFileChoice()
{
    QTemporaryDir programDir;
    QTemporaryDir documents;
    const QString program = QDir(programDir.path()).filePath(QStringLiteral("mox.exe"));
    QCOMPARE(ProgramFiles::ReplaceExtension(QStringLiteral("/opt/v/mox"), QStringLiteral(".plr")),
             QStringLiteral("/opt/v/mox.plr"));
    // The order of the three choices matters, since no player file exists beside the program yet.
    // Without a documents folder the path beside the program is returned all the same; with one,
    // the file there is chosen under its other name.
    QCOMPARE(ProgramFiles::ChoosePlayerFile(program, QString()), QDir(programDir.path()).filePath("mox.plr"));
    QCOMPARE(ProgramFiles::ChoosePlayerFile(program, documents.path()), QDir(documents.path()).filePath("Varnel.plr"));
    QFile beside(QDir(programDir.path()).filePath(QStringLiteral("mox.plr")));
    QVERIFY(beside.open(QIODevice::WriteOnly));
    beside.close();
    // Now the file beside the program exists and wins over the documents folder, even though it is
    // empty.
    QCOMPARE(ProgramFiles::ChoosePlayerFile(program, documents.path()), beside.fileName());
}

// No application object is created, so the functions tested here have to work without one.
QTEST_APPLESS_MAIN(TestQuestionCycle)
#include "tst_questioncycle.moc"
