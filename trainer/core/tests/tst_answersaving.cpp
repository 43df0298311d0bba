#include "answersaving.h"

#include <QtTest>

// How a row of answers' saves shows: one error box per row of failures, and
// the state the status bar tells.
class TestAnswerSaving : public QObject
{
    Q_OBJECT
private slots:
    void rowOfSavesEndsInItsState_data();
    void rowOfSavesEndsInItsState();
};

void TestAnswerSaving::rowOfSavesEndsInItsState_data()
{
    // Each save's failure, empty for a save that works.
    QTest::addColumn<QStringList>("saves");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("failure");
    const int working = int(AnswerSaving::State::Working);
    const int failing = int(AnswerSaving::State::Failing);
    const int again = int(AnswerSaving::State::WorkingAgain);
    QTest::newRow("saves that work") << QStringList{"", ""} << QStringList{} << working << QString();
    QTest::newRow("a failure shows a box")
        << QStringList{"", "disk full"} << QStringList{"disk full"} << failing << "disk full";
    QTest::newRow("a row of failures shows one box and tells the last")
        << QStringList{"disk full", "disk full", "no rights"} << QStringList{"disk full"} << failing << "no rights";
    QTest::newRow("working again after failing")
        << QStringList{"disk full", ""} << QStringList{"disk full"} << again << "disk full";
    QTest::newRow("working again lasts until the next save")
        << QStringList{"disk full", "", ""} << QStringList{"disk full"} << working << "disk full";
    QTest::newRow("a new row of failures shows a box again")
        << QStringList{"disk full", "", "no rights"} << QStringList{"disk full", "no rights"} << failing << "no rights";
}

void TestAnswerSaving::rowOfSavesEndsInItsState()
{
    QFETCH(QStringList, saves);
    QFETCH(QStringList, boxes);
    QFETCH(int, state);
    QFETCH(QString, failure);
    AnswerSaving saving;
    QStringList shown;
    for (const QString &save : std::as_const(saves)) {
        if (saving.Saved(save))
            shown.append(save);
    }
    QCOMPARE(shown, boxes);
    QCOMPARE(int(saving.Now()), state);
    QCOMPARE(saving.Failure(), failure);
}

QTEST_APPLESS_MAIN(TestAnswerSaving)
#include "tst_answersaving.moc"
