#include "clock.h"
#include "generatedexercises.h"

#include <QRegularExpression>
#include <QTest>

#include <memory>

// The draws of the generated exercises with square weights (practice of weak
// spots) and without them.

namespace {

int Index(QStringView name)
{
    return (name[0].unicode() - u'a') * 8 + (name[1].unicode() - u'1');
}

// Pearson's chi-square of counts against expected shares (weights).
double ChiSquare(const std::array<int, 64> &counts, const SquareWeights &weights)
{
    const double total = std::accumulate(counts.begin(), counts.end(), 0.0);
    const double weightSum = std::accumulate(weights.begin(), weights.end(), 0.0);
    double chi = 0;
    for (size_t i = 0; i < counts.size(); ++i) {
        const double expected = total * weights[i] / weightSum;
        chi += (counts[i] - expected) * (counts[i] - expected) / expected;
    }
    return chi;
}

// The 99.9 % point of chi-square with 63 degrees of freedom: a correct draw
// exceeds it once in a thousand seeds, and the seeds here are fixed.
constexpr double ChiSquare63At999 = 103.44;

std::unique_ptr<TGeneratedExercise> Make(int number)
{
    switch (number) {
    case 1:
        return std::make_unique<TExercise1>();
    case 2:
        return std::make_unique<TExercise2>();
    case 3:
        return std::make_unique<TExercise3>();
    case 4:
        return std::make_unique<TExercise4>();
    default:
        return std::make_unique<TExercise5>();
    }
}

SquareWeights WeakCorner()
{
    SquareWeights weights;
    weights.fill(4);
    weights[size_t(Index(u"a1"))] = 20; // the weakest possible square
    weights[size_t(Index(u"h8"))] = 12;
    return weights;
}

} // namespace

class TestSquareWeights : public QObject
{
    Q_OBJECT
private slots:
    void withoutWeightsTheDrawsAreTheUniformOnes_data();
    void withoutWeightsTheDrawsAreTheUniformOnes();
    void colourSquaresFollowTheWeights_data();
    void colourSquaresFollowTheWeights();
    void weightedQuestionsKeepTheirRules_data();
    void weightedQuestionsKeepTheirRules();
};

void TestSquareWeights::withoutWeightsTheDrawsAreTheUniformOnes_data()
{
    QTest::addColumn<int>("number");
    for (int n = 1; n <= 5; ++n)
        QTest::addRow("Exercise#%d", n) << n;
}

// Off means the draws of before, draw for draw: the same seed gives the same
// questions as an exercise that never had weights, also after weights were
// set and cleared.
void TestSquareWeights::withoutWeightsTheDrawsAreTheUniformOnes()
{
    QFETCH(int, number);
    auto plain = Make(number);
    auto cleared = Make(number);
    cleared->SetSquareWeights(WeakCorner());
    cleared->ClearSquareWeights();
    QVERIFY(!cleared->HasSquareWeights());
    Clock::SeedRandom(2412);
    QStringList expected;
    for (int i = 0; i < 500; ++i) {
        TMOXQuestion q;
        plain->NewQuestion(q);
        expected << q.Board;
    }
    Clock::SeedRandom(2412);
    for (int i = 0; i < 500; ++i) {
        TMOXQuestion q;
        cleared->NewQuestion(q);
        QCOMPARE(q.Board, expected[i]);
    }
    // And exercise 1 draws a square as a file and then a rank below 8.
    if (number == 1) {
        Clock::SeedRandom(99);
        QStringList byHand;
        for (int i = 0; i < 200; ++i) {
            const int f = Clock::DrawBelow(8);
            const int r = Clock::DrawBelow(8);
            byHand << QStringLiteral("ST") + Squares::Name(f, r);
        }
        Clock::SeedRandom(99);
        for (int i = 0; i < 200; ++i) {
            TMOXQuestion q;
            plain->NewQuestion(q);
            QCOMPARE(q.Board, byHand[i]);
        }
    }
}

void TestSquareWeights::colourSquaresFollowTheWeights_data()
{
    QTest::addColumn<bool>("weighted");
    QTest::newRow("off: uniform") << false;
    QTest::newRow("on: by the weights") << true;
}

void TestSquareWeights::colourSquaresFollowTheWeights()
{
    QFETCH(bool, weighted);
    TExercise1 exercise;
    SquareWeights expected;
    expected.fill(1);
    if (weighted) {
        expected = WeakCorner();
        exercise.SetSquareWeights(expected);
    }
    Clock::SeedRandom(424242);
    std::array<int, 64> counts{};
    constexpr int draws = 64000;
    for (int i = 0; i < draws; ++i) {
        TMOXQuestion q;
        exercise.NewQuestion(q);
        ++counts[size_t(Index(q.Question))];
    }
    const double chi = ChiSquare(counts, expected);
    QVERIFY2(chi < ChiSquare63At999, qPrintable(QStringLiteral("chi-square %1").arg(chi)));
    // Every square still comes up; with weights the weak square far more often.
    QVERIFY(*std::min_element(counts.begin(), counts.end()) > 0);
    const int a1 = counts[size_t(Index(u"a1"))];
    const int b5 = counts[size_t(Index(u"b5"))];
    if (weighted)
        QVERIFY2(a1 > 4 * b5, qPrintable(QStringLiteral("a1 %1, b5 %2").arg(a1).arg(b5)));
    else
        QVERIFY2(a1 < 2 * b5, qPrintable(QStringLiteral("a1 %1, b5 %2").arg(a1).arg(b5)));
}

void TestSquareWeights::weightedQuestionsKeepTheirRules_data()
{
    QTest::addColumn<int>("number");
    for (int n = 2; n <= 5; ++n)
        QTest::addRow("Exercise#%d", n) << n;
}

// With weights the questions still follow the exercise's rules, the answers
// are right, the forced share of "Yes" stays, and the weak square is asked
// about more often than an ordinary one.
void TestSquareWeights::weightedQuestionsKeepTheirRules()
{
    QFETCH(int, number);
    auto exercise = Make(number);
    exercise->SetSquareWeights(WeakCorner());
    Clock::SeedRandom(7);
    int yes = 0;
    int a1 = 0;
    int b5 = 0;
    constexpr int questions = 6000;
    for (int i = 0; i < questions; ++i) {
        TMOXQuestion q;
        exercise->NewQuestion(q);
        QStringList names;
        for (auto m = QRegularExpression(QStringLiteral("[a-h][1-8]")).globalMatch(q.Board); m.hasNext();)
            names << m.next().captured();
        QVERIFY(names.size() >= 2);
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
        auto sq = [&](int k) { return std::pair{names[k][0].unicode() - u'a', names[k][1].unicode() - u'1'}; };
        bool expectYes = false;
        if (number == 2)
            expectYes = !(Squares::IsLight(sq(0).first, sq(0).second) ^ Squares::IsLight(sq(1).first, sq(1).second));
        else if (number == 5)
            expectYes = Squares::IsKnightMove(sq(0).first, sq(0).second, sq(1).first, sq(1).second);
        else {
            expectYes = true;
            for (int x = 0; x < names.size(); ++x)
                for (int y = x + 1; y < names.size(); ++y)
                    expectYes
                        = expectYes && Squares::OnCommonDiagonal(sq(x).first, sq(x).second, sq(y).first, sq(y).second);
        }
        QCOMPARE(q.Answer, expectYes ? QStringLiteral("Yes") : QStringLiteral("No"));
        yes += expectYes ? 1 : 0;
        a1 += names.contains(QStringLiteral("a1")) ? 1 : 0;
        b5 += names.contains(QStringLiteral("b5")) ? 1 : 0;
    }
    QVERIFY2(a1 > 2 * b5, qPrintable(QStringLiteral("a1 %1, b5 %2").arg(a1).arg(b5)));
    if (number >= 3)
        QVERIFY2(yes > questions / 4, qPrintable(QStringLiteral("%1 yes").arg(yes)));
}

QTEST_GUILESS_MAIN(TestSquareWeights)
#include "tst_squareweights.moc"
