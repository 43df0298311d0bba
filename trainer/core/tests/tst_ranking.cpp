#include "inifile.h"
#include "language.h"
#include "ranking.h"
#include "registry.h"
#include "resultsstore.h"
#include "testexercises.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <cstring>
#include <limits>

using namespace Ranking;

namespace {

QStringList Columns(const DetailRow &row)
{
    return {row.Exercise, row.Answers, row.Points, row.Average, row.Factor, row.Bonus, row.Score};
}

// FormatNumber as it was first written, from Qt's own rounding: the texts it
// gives are the ones players know from their rankings.
QString ReferenceFormat(double value, const QLocale &locale)
{
    QString text = QString::number(value, 'f', 2);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point >= 0) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
        else
            text.replace(point, 1, locale.decimalPoint());
    }
    if (text == QLatin1String("-0"))
        return QStringLiteral("0");
    return text;
}

} // namespace

class TestRanking : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void numberFormat_data();
    void numberFormat();
    void numberFormatAsQtRoundsIt_data();
    void numberFormatAsQtRoundsIt();
    void exerciseColumn_data();
    void exerciseColumn();
    void detailsOfAnExercise_data();
    void detailsOfAnExercise();
    void scoresOfEveryPlayerWhicheverIsSelected();
    void detailsOfOnePlayerAsInTheRanking();
    void loadedIdentifierThatIsNoKeyAsItStands();
    void loadedIdentifierOfARegisteredExercise();
    void noPlayers();
    void statusBar_data();
    void statusBar();
    void statusBarTranslated();

private:
    FakeExercise *Loaded = nullptr;
    std::unique_ptr<QTemporaryDir> Dir;
    std::unique_ptr<IniFile> File;
    const QLocale English{QLocale::English, QLocale::UnitedStates};
    const QLocale German{QLocale::German, QLocale::Germany};
};

void TestRanking::initTestCase()
{
    Loaded = RegisterTestExercises();
}

void TestRanking::init()
{
    Loaded->SetName(QString());
    Dir = std::make_unique<QTemporaryDir>();
    QVERIFY(Dir->isValid());
    File = std::make_unique<IniFile>(Dir->filePath("mox.plr"));
}

void TestRanking::cleanup()
{
    File.reset();
    Dir.reset();
}

void TestRanking::numberFormat_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("german");

    QTest::newRow("rounded to two decimals") << 3.456 << "3.46"
                                             << "3,46";
    QTest::newRow("trailing zero dropped") << 2.50 << "2.5"
                                           << "2,5";
    QTest::newRow("whole number without separator") << 4.0 << "4"
                                                    << "4";
    QTest::newRow("digit before the separator") << 0.2 << "0.2"
                                                << "0,2";
    QTest::newRow("rounded up to a whole number") << 11.999 << "12"
                                                  << "12";
    QTest::newRow("negative") << -5.6309 << "-5.63"
                              << "-5,63";
    QTest::newRow("tiny negative shows 0") << -0.004 << "0"
                                           << "0";
    QTest::newRow("zero") << 0.0 << "0"
                          << "0";
    QTest::newRow("no grouping") << 1234567.891 << "1234567.89"
                                 << "1234567,89";
}

void TestRanking::numberFormat()
{
    QFETCH(double, value);
    QFETCH(QString, english);
    QFETCH(QString, german);
    QCOMPARE(FormatNumber(value, English), english);
    QCOMPARE(FormatNumber(value, German), german);
}

void TestRanking::numberFormatAsQtRoundsIt_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("C") << QLocale::c();
    QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany);
    QTest::newRow("fr_FR") << QLocale(QLocale::French, QLocale::France);
    QTest::newRow("ar_EG, separator not ASCII") << QLocale(QLocale::Arabic, QLocale::Egypt);
}

// The texts must not change with the way they are made: halves that the
// binary value holds exactly round away from zero, those it only nearly holds
// go where the binary value lies, and beyond 2^53 or off the number line the
// text is Qt's.
void TestRanking::numberFormatAsQtRoundsIt()
{
    QFETCH(QLocale, locale);
    QList<double> values{0.0,
                         -0.0,
                         0.005,
                         0.015,
                         0.125,
                         -0.125,
                         0.375,
                         0.625,
                         0.875,
                         2.675,
                         1.005,
                         1.115,
                         -2.345,
                         0.004999999999,
                         0.00499999999999999999,
                         -0.005,
                         -0.0049,
                         9.995,
                         99.995,
                         1e-300,
                         -1e-300,
                         5e-324,
                         0.1 + 0.2,
                         1.0 / 3.0,
                         2.0 / 3.0,
                         123456789.125,
                         4503599627370495.5,
                         4503599627370496.5,
                         9007199254740991.0,
                         9007199254740992.0,
                         -9007199254740993.0,
                         1e20,
                         -1.5e300,
                         std::numeric_limits<double>::max(),
                         std::numeric_limits<double>::infinity(),
                         -std::numeric_limits<double>::infinity(),
                         std::numeric_limits<double>::quiet_NaN()};
    // Every average of the details grid that a player could reach, and
    // whatever bits a double may hold.
    for (int c = 1; c <= 64; ++c) {
        for (int p = -40; p <= 700; ++p)
            values << static_cast<double>(p) / c;
    }
    QRandomGenerator random(20261231);
    for (int i = 0; i < 30000; ++i) {
        values << std::ldexp(random.generateDouble() - 0.5, random.bounded(-12, 60));
        values << static_cast<double>(random.bounded(-100000, 100000)) / 8;
    }
    // Mostly huge or tiny: Qt writes these slowly, so fewer of them.
    for (int i = 0; i < 1000; ++i) {
        const quint64 bits = random.generate64();
        double any = 0;
        std::memcpy(&any, &bits, sizeof any);
        values << any;
    }
    for (const double value : values) {
        const QString expected = ReferenceFormat(value, locale);
        if (FormatNumber(value, locale) != expected)
            QFAIL(qPrintable(QStringLiteral("%1: %2 instead of %3")
                                 .arg(QString::number(value, 'g', 17), FormatNumber(value, locale), expected)));
    }
}

void TestRanking::exerciseColumn_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QString>("shown");

    QTest::newRow("built-in") << "Exercise#1"
                              << "#1";
    QTest::newRow("two digits") << "Exercise#11"
                                << "#11";
    QTest::newRow("loaded file with the same start") << "ExerciseOpenings"
                                                     << "Openings";
    QTest::newRow("loaded file") << "Openings"
                                 << "Openings";
    QTest::newRow("other letter case shown in full") << "exercise#3"
                                                     << "exercise#3";
    QTest::newRow("no file loaded") << ""
                                    << "";
}

void TestRanking::exerciseColumn()
{
    QFETCH(QString, identifier);
    QFETCH(QString, shown);
    QCOMPARE(ExerciseColumnText(identifier), shown);
}

void TestRanking::detailsOfAnExercise_data()
{
    QTest::addColumn<int>("exercise");
    QTest::addColumn<QString>("answers");
    QTest::addColumn<QString>("points");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QString>("rankingScore");

    QTest::newRow("3 answers 30 points in #1") << 1 << "3"
                                               << "30" << QStringList{"#1", "3", "30", "10", "1", "0.2", "12"} << "12";
    QTest::newRow("no answers") << 4 << "0"
                                << "0" << QStringList{"#4", "0", "0", "0", "1.5", "0", "0"} << "0";
    QTest::newRow("points without answers (by hand)")
        << 4 << "0"
        << "25" << QStringList{"#4", "0", "25", "0", "1.5", "0", "0"} << "0";
    QTest::newRow("loaded file, factor 0: average only")
        << 12 << "3"
        << "30" << QStringList{"Openings", "3", "30", "10", "0", "0", "0"} << "0";
    QTest::newRow("negative average") << 1 << "2"
                                      << "-10" << QStringList{"#1", "2", "-10", "-5", "1", "0.13", "-5.63"} << "-5.63";
    QTest::newRow("not integers read as 0") << 9 << "2x"
                                            << "abc" << QStringList{"#9", "0", "0", "0", "3.5", "0", "0"} << "0";
}

void TestRanking::detailsOfAnExercise()
{
    QFETCH(int, exercise);
    QFETCH(QString, answers);
    QFETCH(QString, points);
    QFETCH(QStringList, columns);
    QFETCH(QString, rankingScore);

    Loaded->SetName("Openings");
    const QString id = ExerciseAt(exercise - 1)->GetName();
    File->WriteString("Anna", id + "_c", answers);
    File->WriteString("Anna", id + "_p", points);

    const Table table = ComputeRanking(*File, {"Anna"}, 0, English);
    QCOMPARE(table.Players, QStringList{"Anna"});
    QCOMPARE(table.Scores, QStringList{rankingScore});
    QCOMPARE(table.Details.size(), ExerciseCount());
    QCOMPARE(Columns(table.Details.at(exercise - 1)), columns);
    // Every other exercise shows zeros and its factor.
    const int other = exercise == 2 ? 3 : 2;
    QCOMPARE(Columns(table.Details.at(other - 1)),
             (QStringList{QString("#%1").arg(other), "0", "0", "0", "1", "0", "0"}));
}

// The ranking finds the numbers where the results store put them.
void TestRanking::loadedIdentifierThatIsNoKeyAsItStands()
{
    Loaded->SetName("[Anna]=x");
    ResultsStore::SaveResults(*File, "Anna", ExerciseAt(11), {3, 30});
    const Table table = ComputeRanking(*File, {"Anna"}, 0, English);
    QCOMPARE(Columns(table.Details.at(11)), (QStringList{"[Anna]=x", "3", "30", "10", "0", "0", "0"}));
}

// A loaded file named like a registered exercise has a row and numbers of its own.
void TestRanking::loadedIdentifierOfARegisteredExercise()
{
    ResultsStore::SaveResults(*File, "Anna", ExerciseAt(10), {3, 30});
    Loaded->SetName("Exercise#11");
    ResultsStore::SaveResults(*File, "Anna", ExerciseAt(11), {2, 18});
    const Table table = ComputeRanking(*File, {"Anna"}, 0, English);
    QCOMPARE(Columns(table.Details.at(10)), (QStringList{"#11", "3", "30", "10", "5", "0.2", "52"}));
    QCOMPARE(Columns(table.Details.at(11)), (QStringList{"Exercise#11", "2", "18", "9", "0", "0", "0"}));
    QCOMPARE(table.Scores, QStringList{"52"});
}

void TestRanking::scoresOfEveryPlayerWhicheverIsSelected()
{
    Loaded->SetName("Openings");
    ResultsStore::SaveResults(*File, "Anna", ExerciseAt(0), {3, 30});
    ResultsStore::SaveResults(*File, "Bert", ExerciseAt(10), {1, 10});
    ResultsStore::SaveResults(*File, "Bert", ExerciseAt(11), {9, 90});
    const QStringList players{"Anna", "Bert", "Carl"};

    const Table first = ComputeRanking(*File, players, 0, German);
    const Table second = ComputeRanking(*File, players, 1, German);
    const Table none = ComputeRanking(*File, players, 3, German);
    QCOMPARE(first.Scores, (QStringList{"12", "50", "0"}));
    QCOMPARE(second.Scores, first.Scores);
    QCOMPARE(none.Scores, first.Scores);
    QCOMPARE(first.Details.at(0).Score, QStringLiteral("12"));
    QCOMPARE(second.Details.at(0).Score, QStringLiteral("0"));
    QCOMPARE(Columns(second.Details.at(11)), (QStringList{"Openings", "9", "90", "10", "0", "0", "0"}));
    QVERIFY(none.Details.isEmpty());
    QVERIFY(ComputeRanking(*File, players, -1, German).Details.isEmpty());
}

// The ranking page refills only the details when another row is selected:
// they must be the ones the whole ranking gives for that row.
void TestRanking::detailsOfOnePlayerAsInTheRanking()
{
    Loaded->SetName("Openings");
    ResultsStore::SaveResults(*File, "Anna", ExerciseAt(0), {3, 30});
    ResultsStore::SaveResults(*File, "Bert", ExerciseAt(10), {1, 10});
    ResultsStore::SaveResults(*File, "Bert", ExerciseAt(11), {9, 90});
    const QStringList players{"Anna", "Bert", "Carl"};
    for (int row = 0; row < players.size(); ++row) {
        const Table table = ComputeRanking(*File, players, row, German);
        const PlayerDetails details = ComputeDetails(*File, players[row], German);
        QCOMPARE(details.Score, table.Scores[row]);
        QCOMPARE(details.Details.size(), table.Details.size());
        for (int i = 0; i < details.Details.size(); ++i)
            QCOMPARE(Columns(details.Details[i]), Columns(table.Details[i]));
    }
}

void TestRanking::noPlayers()
{
    const Table table = ComputeRanking(*File, {}, 0, English);
    QVERIFY(table.Players.isEmpty());
    QVERIFY(table.Scores.isEmpty());
    QVERIFY(table.Details.isEmpty());
}

void TestRanking::statusBar_data()
{
    QTest::addColumn<QString>("player");
    QTest::addColumn<bool>("exerciseChosen");
    QTest::addColumn<int>("pointTotal");
    QTest::addColumn<double>("totalScore");
    QTest::addColumn<QString>("playerText");
    QTest::addColumn<QString>("pointsText");

    QTest::newRow("nobody logged in") << "" << true << 30 << 12.0 << "no player"
                                      << "";
    QTest::newRow("no exercise chosen") << "Anna" << false << 30 << 12.0 << "Anna"
                                        << "12 total";
    QTest::newRow("exercise chosen") << "Anna" << true << 30 << 12.0 << "Anna"
                                     << "30 (12 total)";
    QTest::newRow("negative, decimals") << "Anna" << true << -10 << -5.6309 << "Anna"
                                        << "-10 (-5.63 total)";
}

void TestRanking::statusBar()
{
    QFETCH(QString, player);
    QFETCH(bool, exerciseChosen);
    QFETCH(int, pointTotal);
    QFETCH(double, totalScore);
    QFETCH(QString, playerText);
    QFETCH(QString, pointsText);

    const Language language;
    const PlayerStatus status = PlayerStatusTexts(player, exerciseChosen, pointTotal, totalScore, language, English);
    QCOMPARE(status.Player, playerText);
    QCOMPARE(status.Points, pointsText);
}

void TestRanking::statusBarTranslated()
{
    const QString path = Dir->filePath("mox.lng.de");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Core]\r\ntotal=gesamt\r\nno player=kein Spieler\r\n");
    file.close();
    Language language;
    language.Open(path);
    QCOMPARE(PlayerStatusTexts("Anna", true, 7, 2.5, language, German).Points, QStringLiteral("7 (2,5 gesamt)"));
    QCOMPARE(PlayerStatusTexts("", true, 7, 2.5, language, German).Player, QStringLiteral("kein Spieler"));
}

QTEST_GUILESS_MAIN(TestRanking)
#include "tst_ranking.moc"
