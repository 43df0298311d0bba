#include "weaksquares.h"

#include <QTest>

namespace {

// Answers as "board:seconds:right", such as "STa1:3:1 sSg1,STf3:9:0".
QList<AnswerRecord> Answers(const QString &text)
{
    // Items are split at spaces and fields at colons, so a comma stays inside the board:
    // "sSg1,STf3:9:0" is one wrong answer of 9 seconds that names g1 and f3.
    QList<AnswerRecord> answers;
    for (const QString &item : text.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList parts = item.split(u':');
        AnswerRecord a;
        a.Board = parts[0];
        a.Squares = QuestionKey::SquaresOf(a.Board);
        a.Seconds = parts[1].toInt();
        a.Correct = parts[2] == QLatin1String("1");
        answers << a;
    }
    return answers;
}

// Uses the same file-first numbering as WeakSquares: "f3" gives 5 * 8 + 2 = 42. The name must be a
// lower-case file and a rank from 1 to 8, as nothing is checked here.
int Index(const char *name)
{
    return (name[0] - 'a') * 8 + (name[1] - '1');
}

} // namespace

class TestWeakSquares : public QObject
{
    Q_OBJECT
private slots:
    void questionKeys_data();
    void questionKeys();
    void shading_data();
    void shading();
    void weakestAreNamedInOrder();
    void namedOnlyWhenWrongOrSlow_data();
    void namedOnlyWhenWrongOrSlow();
    void weightsNeverExcludeASquare();
};

void TestWeakSquares::questionKeys_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<QString>("squares");
    QTest::addColumn<QString>("material");
    QTest::newRow("one square") << "STc5"
                                << "c5"
                                << "";
    // The ST entry adds its square but no material.
    QTest::newRow("knight and target") << "sSg1,STf3"
                                       << "g1 f3"
                                       << "sS";
    // Squares keep the order of the question; only the material is sorted.
    QTest::newRow("position, sorted material") << "wKc6,wTg7,sKe8"
                                               << "c6 g7 e8"
                                               << "sK wK wT";
    QTest::newRow("capital file letter") << "STA1"
                                         << "a1"
                                         << "";
    QTest::newRow("off the board is left out") << "STi9,STb2"
                                               << "b2"
                                               << "";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
}

void TestWeakSquares::questionKeys()
{
    QFETCH(QString, board);
    QFETCH(QString, squares);
    QFETCH(QString, material);
    QCOMPARE(QuestionKey::SquaresOf(board), squares);
    QCOMPARE(QuestionKey::MaterialOf(board), material);
}

void TestWeakSquares::shading_data()
{
    QTest::addColumn<QString>("answers");
    QTest::addColumn<QString>("square");
    QTest::addColumn<double>("weakness");
    // The board's mean is over answers: 4 answers of 4 s give 4 s.
    QTest::newRow("never asked") << "STa1:4:1"
                                 << "h8" << 0.0;
    QTest::newRow("always right, at the mean") << "STa1:4:1 STa1:4:1"
                                               << "a1" << 0.0;
    QTest::newRow("always wrong") << "STa1:4:0 STb1:4:1"
                                  << "a1" << 0.7;
    // One wrong in two gives 0.7 * 0.5 = 0.35, and all answers take the mean time, so slowness
    // adds nothing.
    QTest::newRow("half wrong") << "STa1:4:0 STa1:4:1 STb1:4:1 STb1:4:1"
                                << "a1" << 0.35;
    // a1 takes 8 s against a mean of 5 s: 60 % slower.
    QTest::newRow("slow, right") << "STa1:8:1 STb1:2:1"
                                 << "a1" << 0.3 * 0.6;
    // The mean is 32 / 3, about 10.7 seconds, and a1 exceeds it by about 1.8 times that mean; the
    // cap leaves 0.3 * 1.
    QTest::newRow("twice the mean caps slowness") << "STa1:30:1 STb1:1:1 STb1:1:1"
                                                  << "a1" << 0.3;
    QTest::newRow("wrong and very slow is the weakest") << "STa1:30:0 STb1:1:1 STb1:1:1"
                                                        << "a1" << 1.0;
    // a1 is 80 % quicker than the mean of 5 seconds. That negative share is raised to 0, so the
    // full 0.7 for errors remains.
    QTest::newRow("faster than the mean is no strength bonus") << "STa1:1:0 STb1:9:1"
                                                               << "a1" << 0.7;
    QTest::newRow("both squares of a pair count") << "sSg1,STf3:4:0 STa1:4:1"
                                                  << "f3" << 0.7;
}

void TestWeakSquares::shading()
{
    QFETCH(QString, answers);
    QFETCH(QString, square);
    QFETCH(double, weakness);
    const auto values = WeakSquares::Weakness(WeakSquares::Collect(Answers(answers)));
    // The temporary byte array lives until the end of this statement, so the pointer stays valid
    // while Index reads it.
    const double got = values[size_t(Index(square.toLatin1().constData()))];
    QVERIFY2(qAbs(got - weakness) < 1e-9, qPrintable(QString::number(got)));
}

void TestWeakSquares::weakestAreNamedInOrder()
{
    // e4 always wrong; d4 wrong once in two; c4 slow; b4 slow with fewer
    // answers than c4; a4, h4 and g4 sure and quick.
    const QString text = QStringLiteral("STe4:2:0 STd4:2:0 STd4:2:1 STc4:6:1 STc4:6:1 STb4:6:1 "
                                        "STa4:1:1 STh4:1:1 STg4:1:1 STa4:1:1 STh4:1:1 STg4:1:1");
    // The mean is 30 seconds over 12 answers, 2.5, so c4 and b4 both reach the slowness cap and
    // tie at 0.3. b4 has the lower index, so c4 comes first only through its larger number of
    // answers.
    const WeakSquares::Board board = WeakSquares::Collect(Answers(text));
    QStringList names;
    for (int index : WeakSquares::Weakest(board))
        names << WeakSquares::SquareName(index);
    QCOMPARE(names, (QStringList{"e4", "d4", "c4", "b4"}));
    QCOMPARE(WeakSquares::Weakest(board, 2).size(), 2);
    QVERIFY(WeakSquares::Weakest(WeakSquares::Board()).isEmpty());
}

void TestWeakSquares::namedOnlyWhenWrongOrSlow_data()
{
    QTest::addColumn<QString>("answers");
    QTest::addColumn<QStringList>("named");
    // The board's mean is 2.5 s: f3 at 4 s is slower, but by less than two seconds.
    QTest::newRow("one session, all right and quick")
        << "STf3:4:1 STf1:3:1 STg7:3:1 STa1:2:1 STb2:2:1 STc3:1:1" << QStringList{};
    QTest::newRow("right, a little slower than the mean") << "STa1:3:1 STb1:2:1 STc1:2:1" << QStringList{};
    // Mean 10/3 s: a1's 6 s is over half again as long and over two seconds more.
    QTest::newRow("slow") << "STa1:6:1 STb1:2:1 STc1:2:1" << QStringList{"a1"};
    QTest::newRow("wrong once, quick") << "STa1:1:0 STa1:1:1 STb1:3:1" << QStringList{"a1"};
    QTest::newRow("both squares of a wrong pair") << "sSg1,STf3:2:0 STa1:2:1" << QStringList{"f3", "g1"};
}

// Weakest names only squares answered wrong or slowly; a square merely a
// little slower than the rest is shaded a little but not named.
void TestWeakSquares::namedOnlyWhenWrongOrSlow()
{
    QFETCH(QString, answers);
    QFETCH(QStringList, named);
    QStringList names;
    for (int index : WeakSquares::Weakest(WeakSquares::Collect(Answers(answers))))
        names << WeakSquares::SquareName(index);
    QCOMPARE(names, named);
}

void TestWeakSquares::weightsNeverExcludeASquare()
{
    const WeakSquares::Board board = WeakSquares::Collect(Answers(QStringLiteral("STa1:30:0 STb1:1:1")));
    const auto weights = WeakSquares::DrawWeights(board);
    // a1 isn't quite at full weakness: 30 seconds against a mean of 15.5 gives about 0.98, and 16
    // * 0.98 rounds to 16. The exact comparison therefore relies on rounding in DrawWeights.
    QCOMPARE(weights[size_t(Index("a1"))], WeakSquares::BaseWeight + WeakSquares::ExtraWeight);
    QCOMPARE(weights[size_t(Index("b1"))], WeakSquares::BaseWeight);
    QCOMPARE(weights[size_t(Index("h8"))], WeakSquares::BaseWeight);
    for (int w : WeakSquares::DrawWeights(WeakSquares::Board()))
        QCOMPARE(w, WeakSquares::BaseWeight);
}

QTEST_GUILESS_MAIN(TestWeakSquares)
#include "tst_weaksquares.moc"
