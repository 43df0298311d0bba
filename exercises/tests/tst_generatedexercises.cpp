#include "clock.h"
#include "generatedexercises.h"
#include "registry.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <memory>

// Fixed seeds keep the sampled questions the same from run to run.
static void SeedWith(quint32 seed)
{
    // The generator is shared by the whole process, so a test seeds it just before drawing;
    // otherwise its questions would depend on which tests ran earlier.
    Clock::SeedRandom(seed);
}

// Collects the squares in the order they stand in the text: "b1 -> c3" gives b1, then c3.
// Separators are skipped, so one function serves all question forms; the tests check the
// separators by putting the text together again.
static QStringList SquaresOf(const QString &question)
{
    QStringList squares;
    const auto matches = QRegularExpression(QStringLiteral("[a-h][1-8]")).globalMatch(question);
    // The iterator is copied because next() moves it forward and the original is const.
    for (auto it = matches; it.hasNext();)
        squares << it.next().captured();
    return squares;
}

class TestGeneratedExercises : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void relations_data();
    void relations();
    void checkAnswerComparesTheFirstLetter_data();
    void checkAnswerComparesTheFirstLetter();
    void questionsAreConsistent_data();
    void questionsAreConsistent();
    void biasGivesTheStatedShareOfYes_data();
    void biasGivesTheStatedShareOfYes();
    void textsAreTheFixedOnes();
    void registryHoldsTheExercisesInOrder();
};

void TestGeneratedExercises::initTestCase()
{
    // Runs once before the first test. Without it ExerciseAt would return nullptr and the tests
    // below would use a null pointer.
    RegisterBuiltInExercises();
}

// Squares are written one after the other without a separator, so a pair takes four characters.
// With files and ranks counted from 0, a square is light when their sum is odd: a1 gives 0 and is
// dark, h1 gives 7 and is light.
void TestGeneratedExercises::relations_data()
{
    QTest::addColumn<QString>("relation");
    QTest::addColumn<QString>("squares");
    QTest::addColumn<bool>("expected");
    QTest::newRow("a1 is dark") << "light"
                                << "a1" << false;
    QTest::newRow("h1 is light") << "light"
                                 << "h1" << true;
    QTest::newRow("d4 is dark") << "light"
                                << "d4" << false;
    QTest::newRow("e4 is light") << "light"
                                 << "e4" << true;
    QTest::newRow("c1 f4 share a diagonal") << "diagonal"
                                            << "c1f4" << true;
    // From c1 to f5 is three files but four ranks, so the pair just misses the diagonal that c1
    // and f4 share with three of each.
    QTest::newRow("c1 f5 do not") << "diagonal"
                                  << "c1f5" << false;
    QTest::newRow("a8 h1 long diagonal") << "diagonal"
                                         << "a8h1" << true;
    QTest::newRow("g1 f3 knight move") << "knight"
                                       << "g1f3" << true;
    QTest::newRow("g1 g3 no knight move") << "knight"
                                          << "g1g3" << false;
    QTest::newRow("b1 c3 knight move") << "knight"
                                       << "b1c3" << true;
    QTest::newRow("a1 c2 knight move") << "knight"
                                       << "a1c2" << true;
    QTest::newRow("a1 b2 no knight move") << "knight"
                                          << "a1b2" << false;
}

void TestGeneratedExercises::relations()
{
    QFETCH(QString, relation);
    QFETCH(QString, squares);
    QFETCH(bool, expected);
    // The index is a character position, not a square number: 0 is the first square and 2 the
    // second. For "c1f4", file(2) is 5 and rank(2) is 3.
    auto file = [&](int i) { return squares.at(i).unicode() - u'a'; };
    auto rank = [&](int i) { return squares.at(i + 1).unicode() - u'1'; };
    bool actual = false;
    // Only the first square is read in this branch; the rows for "light" hold just two characters,
    // so index 2 would lie past the end.
    if (relation == QLatin1String("light"))
        actual = Squares::IsLight(file(0), rank(0));
    else if (relation == QLatin1String("diagonal"))
        actual = Squares::OnCommonDiagonal(file(0), rank(0), file(2), rank(2));
    else
        actual = Squares::IsKnightMove(file(0), rank(0), file(2), rank(2));
    QCOMPARE(actual, expected);
}

void TestGeneratedExercises::checkAnswerComparesTheFirstLetter_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("given");
    QTest::addColumn<bool>("correct");
    QTest::newRow("W for White") << "White"
                                 << "W" << true;
    QTest::newRow("w for White") << "White"
                                 << "w" << true;
    QTest::newRow("whole word is not one letter") << "White"
                                                  << "White" << false;
    QTest::newRow("B for White") << "White"
                                 << "B" << false;
    QTest::newRow("empty answer") << "White"
                                  << "" << false;
    QTest::newRow("y for Yes") << "Yes"
                               << "y" << true;
    QTest::newRow("N for Yes") << "Yes"
                               << "N" << false;
    QTest::newRow("blank before the letter") << "No"
                                             << " N" << false;
}

void TestGeneratedExercises::checkAnswerComparesTheFirstLetter()
{
    QFETCH(QString, answer);
    QFETCH(QString, given);
    QFETCH(bool, correct);
    // The exercise is made directly, without the registry. It asks for colours, yet rows with
    // "Yes" and "No" work as well, because judging follows the answer held in the question.
    TExercise1 exercise;
    const TMOXQuestion question{QStringLiteral("STa1"), QStringLiteral("a1"), answer};
    QCOMPARE(exercise.CheckAnswer(question, given), correct);
    // The second call must agree with the first, so judging leaves no trace in the exercise.
    QCOMPARE(exercise.CheckAnswer(question, given), correct);
}

void TestGeneratedExercises::questionsAreConsistent_data()
{
    QTest::addColumn<int>("position");
    for (int i = 0; i < 5; ++i)
        QTest::newRow(qPrintable(QStringLiteral("Exercise#%1").arg(i + 1))) << i;
}

// Every question names distinct squares in the stated form, its board marks
// the same squares, and its answer follows from the squares.
void TestGeneratedExercises::questionsAreConsistent()
{
    QFETCH(int, position);
    TExercise *exercise = ExerciseAt(position);
    SeedWith(static_cast<quint32>(1234 + position));
    for (int n = 0; n < 2000; ++n) {
        TMOXQuestion question;
        exercise->NewQuestion(question);
        const QStringList squares = SquaresOf(question.Question);
        auto f = [&](int i) { return squares[i].at(0).unicode() - u'a'; };
        auto r = [&](int i) { return squares[i].at(1).unicode() - u'1'; };
        bool yes = false;
        switch (position) {
        case 0:
            QCOMPARE(squares.size(), 1);
            QCOMPARE(question.Question, squares[0]);
            QCOMPARE(question.Board, QStringLiteral("ST") + squares[0]);
            QCOMPARE(question.Answer, Squares::IsLight(f(0), r(0)) ? QStringLiteral("White") : QStringLiteral("Black"));
            continue;
        case 1:
            QCOMPARE(question.Question, squares[0] + QStringLiteral(", ") + squares[1]);
            QVERIFY(squares[0] != squares[1]);
            yes = Squares::IsLight(f(0), r(0)) == Squares::IsLight(f(1), r(1));
            break;
        case 2:
            QCOMPARE(question.Question, squares[0] + QStringLiteral(", ") + squares[1]);
            QVERIFY(f(0) != f(1) && r(0) != r(1));
            yes = Squares::OnCommonDiagonal(f(0), r(0), f(1), r(1));
            break;
        case 3:
            QCOMPARE(question.Question, squares.join(QStringLiteral(", ")));
            QCOMPARE(squares.size(), 3);
            QVERIFY(QSet<int>({f(0), f(1), f(2)}).size() == 3 && QSet<int>({r(0), r(1), r(2)}).size() == 3);
            yes = Squares::OnCommonDiagonal(f(0), r(0), f(1), r(1)) && Squares::OnCommonDiagonal(f(1), r(1), f(2), r(2))
                && Squares::OnCommonDiagonal(f(0), r(0), f(2), r(2));
            break;
        case 4:
            QCOMPARE(question.Question, squares[0] + QStringLiteral(" -> ") + squares[1]);
            QVERIFY(squares[0] != squares[1]);
            QCOMPARE(question.Board, QStringLiteral("sS") + squares[0] + QStringLiteral(",ST") + squares[1]);
            yes = Squares::IsKnightMove(f(0), r(0), f(1), r(1));
            QCOMPARE(question.Answer, yes ? QStringLiteral("Yes") : QStringLiteral("No"));
            continue;
        }
        QCOMPARE(question.Board, QStringLiteral("ST") + squares.join(QStringLiteral(",ST")));
        QCOMPARE(question.Answer, yes ? QStringLiteral("Yes") : QStringLiteral("No"));
    }
}

void TestGeneratedExercises::biasGivesTheStatedShareOfYes_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<double>("expected");
    // An even draw: once the first square is taken, 63 are left, of which 31 have its colour.
    QTest::newRow("same colour: 31 of 63") << 1 << 31.0 / 63;
    // Even draws of two squares differing in file and rank would share a diagonal in 560 of 3136
    // cases, about 18%, so this share holds only while the exercise favours such pairs.
    QTest::newRow("same diagonal: about 59%") << 2 << 0.59;
    QTest::newRow("three on a diagonal: about 35%") << 3 << 0.35;
    // Here too the share is raised: of the 4032 ordered pairs of different squares only 336 are
    // knight moves, about 8%.
    QTest::newRow("knight move: about 54%") << 4 << 0.54;
}

void TestGeneratedExercises::biasGivesTheStatedShareOfYes()
{
    QFETCH(int, position);
    QFETCH(double, expected);
    SeedWith(42);
    // At this count the measured share has a standard deviation of at most about 0.0035, so the
    // tolerance of 0.02 leaves ample room for chance while still showing a lost or changed bias.
    const int total = 20000;
    int yes = 0;
    for (int n = 0; n < total; ++n) {
        TMOXQuestion question;
        ExerciseAt(position)->NewQuestion(question);
        yes += question.Answer == QLatin1String("Yes");
    }
    QVERIFY2(qAbs(double(yes) / total - expected) < 0.02, qPrintable(QString::number(double(yes) / total)));
}

void TestGeneratedExercises::textsAreTheFixedOnes()
{
    QCOMPARE(ExerciseAt(0)->GetMenuCaption(), QStringLiteral("Exercise #&1 \"What is the colour ?\""));
    QCOMPARE(ExerciseAt(4)->GetMenuCaption(), QStringLiteral("Exercise #&5 \"Knight moves to ... (1 move)?\""));
    // Descriptions are checked by a fragment from the middle and one from the end, each compared
    // character by character, blanks included.
    QVERIFY(ExerciseAt(0)->GetDescription().contains(QStringLiteral("square.Once that is done")));
    QVERIFY(ExerciseAt(3)->GetDescription().endsWith(QStringLiteral("typing \"y\" or \"n\".")));
}

void TestGeneratedExercises::registryHoldsTheExercisesInOrder()
{
    // The name, answer kind and factor for positions 0 to 4. Kind 0 belongs to the colour question
    // and kind 1 to the yes/no questions; the factor grows with the later exercises.
    const struct
    {
        const char *name;
        quint8 kind;
        double factor;
    } expected[] = {{"Exercise#1", 0, 1.0},
                    {"Exercise#2", 1, 1.0},
                    {"Exercise#3", 1, 1.0},
                    {"Exercise#4", 1, 1.5},
                    {"Exercise#5", 1, 2.0}};
    // More exercises follow these five in the registry, so only a minimum is checked.
    QVERIFY(ExerciseCount() >= 5);
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(ExerciseAt(i)->GetName(), QLatin1String(expected[i].name));
        QCOMPARE(ExerciseAt(i)->GetAnswerKind(), expected[i].kind);
        QCOMPARE(ExerciseAt(i)->GetFactor(), expected[i].factor);
    }
    // The registry is already full, so this call must leave the exercises at their places; the
    // position looked up next is found by comparing pointers.
    RegisterBuiltInExercises();
    QCOMPARE(ExercisePosition(ExerciseAt(4)), 4);
    // The positions just before the first and just after the last exercise both have to give
    // nullptr instead of reading outside the vector.
    QCOMPARE(ExerciseAt(-1), nullptr);
    QCOMPARE(ExerciseAt(ExerciseCount()), nullptr);
}

QTEST_APPLESS_MAIN(TestGeneratedExercises)
#include "tst_generatedexercises.moc"
