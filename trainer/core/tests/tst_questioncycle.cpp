#include "exercise.h"
#include "language.h"
#include "programfiles.h"
#include "answerkey.h"
#include "questionclock.h"
#include "questiondisplay.h"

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
    void keysGiveTheAnswersOfTheirKind_data();
    void keysGiveTheAnswersOfTheirKind();
    void playerFileChoice();
};

void TestQuestionCycle::elapsedSecondsAndPoints_data()
{
    QTest::addColumn<qint64>("shownAt");
    QTest::addColumn<qint64>("answeredAt");
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<int>("points");
    QTest::newRow("instants cut to whole tenths first") << qint64(10099) << qint64(15000) << qint64(5) << 10;
    QTest::newRow("at once") << qint64(0) << qint64(99) << qint64(0) << 10;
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
    QTEST(QuestionFontPixels(length), "question");
    QTEST(HeadlineFontPixels(length), "headline");
    QTEST(DescriptionFontPixels(length), "description");
}

void TestQuestionCycle::keysGiveTheAnswersOfTheirKind_data()
{
    QTest::addColumn<QByteArray>("keys"); // section "Key" of the language file; empty: no file
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("answer");
    const int colour = AnswerColour;
    const int yesNo = AnswerYesNo;
    QTest::newRow("no file: W") << QByteArray() << colour << int(Qt::Key_W) << "W";
    QTest::newRow("no file: B") << QByteArray() << colour << int(Qt::Key_B) << "B";
    QTest::newRow("no file: Y to a colour question") << QByteArray() << colour << int(Qt::Key_Y) << "";
    QTest::newRow("no file: Y") << QByteArray() << yesNo << int(Qt::Key_Y) << "Y";
    QTest::newRow("no file: N") << QByteArray() << yesNo << int(Qt::Key_N) << "N";
    QTest::newRow("no file: W to a yes/no question") << QByteArray() << yesNo << int(Qt::Key_W) << "";
    QTest::newRow("typed answers take no key") << QByteArray() << int(AnswerTyped) << int(Qt::Key_W) << "";
    QTest::newRow("another key") << QByteArray() << colour << int(Qt::Key_Space) << "";
    const QByteArray french = "w=b\r\nb=n\r\ny=o\r\nn=n\r\n";
    QTest::newRow("letters of the file: B answers White") << french << colour << int(Qt::Key_B) << "W";
    QTest::newRow("letters of the file: N answers Black") << french << colour << int(Qt::Key_N) << "B";
    QTest::newRow("letters of the file: W answers nothing") << french << colour << int(Qt::Key_W) << "";
    QTest::newRow("letters of the file: O answers Yes") << french << yesNo << int(Qt::Key_O) << "Y";
    QTest::newRow("letters of the file: Y answers nothing") << french << yesNo << int(Qt::Key_Y) << "";
    QTest::newRow("the first letter of a word") << QByteArray("w=Weiss\r\n") << colour << int(Qt::Key_W) << "W";
    QTest::newRow("a shared letter: the first answer")
        << QByteArray("y=j\r\nn=j\r\n") << yesNo << int(Qt::Key_J) << "Y";
    QTest::newRow("an empty entry: no key") << QByteArray("w=\r\n") << colour << int(Qt::Key_W) << "";
    QTest::newRow("an empty entry: the other still") << QByteArray("w=\r\n") << colour << int(Qt::Key_B) << "B";
    QTest::newRow("??? keeps the default") << QByteArray("n=???\r\n") << yesNo << int(Qt::Key_N) << "N";
}

void TestQuestionCycle::keysGiveTheAnswersOfTheirKind()
{
    QFETCH(QByteArray, keys);
    QFETCH(int, kind);
    QFETCH(int, key);
    QFETCH(QString, answer);
    QTemporaryDir folder;
    Language language;
    if (!keys.isEmpty()) {
        QFile file(folder.filePath(QStringLiteral("keys.lng")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Key]\r\n" + keys);
        file.close();
        language.Open(file.fileName());
    }
    QCOMPARE(AnswerForKey(language, AnswerKind(kind), key), answer);
}

void TestQuestionCycle::playerFileChoice()
{
    QTemporaryDir programDir;
    QTemporaryDir documents;
    const QString program = QDir(programDir.path()).filePath(QStringLiteral("mox.exe"));
    QCOMPARE(ProgramFiles::ReplaceExtension(QStringLiteral("/opt/v/mox"), QStringLiteral(".plr")),
             QStringLiteral("/opt/v/mox.plr"));
    QCOMPARE(ProgramFiles::ChoosePlayerFile(program, QString()), QDir(programDir.path()).filePath("mox.plr"));
    QCOMPARE(ProgramFiles::ChoosePlayerFile(program, documents.path()), QDir(documents.path()).filePath("Varnel.plr"));
    QFile beside(QDir(programDir.path()).filePath(QStringLiteral("mox.plr")));
    QVERIFY(beside.open(QIODevice::WriteOnly));
    beside.close();
    QCOMPARE(ProgramFiles::ChoosePlayerFile(program, documents.path()), beside.fileName());
}

QTEST_APPLESS_MAIN(TestQuestionCycle)
#include "tst_questioncycle.moc"
