// The progress page on its own, drawn offscreen: the sentence with no
// history, the charts by session and by day, the board of weak squares only
// for the square exercises, the CSV export, the texts of every shipped
// language, and names of controls that no language text of the trainer's
// window claims.
#include "historystore.h"
#include "historytexts.h"
#include "inifile.h"
#include "language.h"
#include "namedchild.h"
#include "otheruser.h"
#include "progresspage.h"
#include "textkeys.h"
#include "diagram.h"

#include <QApplication>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QPointer>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

// Three evenings of answers in exercise 1, two sessions on the last one; e4 is
// always answered wrong. Two answers in exercise 7.
void Fill(HistoryStore &store)
{
    const QDateTime first(QDate(2026, 11, 20), QTime(19, 0));
    const QList<int> minutes{0, 1, 2, 1440, 1441, 2880, 2881, 2960, 2961};
    for (int i = 0; i < minutes.size(); ++i) {
        AnswerRecord a;
        a.Player = QStringLiteral("Anna");
        a.Exercise = QStringLiteral("Exercise#1");
        a.When = first.addSecs(minutes[i] * 60);
        a.Board = i % 3 == 0 ? QStringLiteral("STe4") : QStringLiteral("STa%1").arg(1 + i);
        a.Squares = QuestionKey::SquaresOf(a.Board);
        a.Correct = i % 3 != 0;
        a.Seconds = 2 + i % 4;
        a.Points = a.Correct ? 10 : -5;
        QVERIFY(store.Record(a));
    }
    for (int i = 0; i < 2; ++i) {
        AnswerRecord a;
        a.Player = QStringLiteral("Anna");
        a.Exercise = QStringLiteral("Exercise#7");
        a.When = first.addSecs(i * 60);
        a.Board = QStringLiteral("wKc6,wTg7,sKe8");
        a.Correct = true;
        a.Points = 5;
        QVERIFY(store.Record(a));
    }
}

QString LanguageFile(const QString &code)
{
    return QStringLiteral(VARNEL_LANGUAGES "/mox.lng.") + code;
}

int PointCount(QChartView *view, int series)
{
    return static_cast<QLineSeries *>(view->chart()->series().at(series))->count();
}

// The three charts by their names: points, seconds, right answers.
QList<QChartView *> Charts(const ProgressPage &page)
{
    return {NamedChild<QChartView>(&page, "PointsChart"), NamedChild<QChartView>(&page, "SecondsChart"),
            NamedChild<QChartView>(&page, "RightAnswersChart")};
}

} // namespace

class TestProgressPage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void noHistoryIsOneSentence();
    void chartsHaveOnePointPerSessionOrDay_data();
    void chartsHaveOnePointPerSessionOrDay();
    void weakSquaresOnlyForSquareExercises();
    void refilledChartsKeepNothingOfTheOldOnes();
    void fewAnswersShowTheirPointsAndEachLabelOnce_data();
    void fewAnswersShowTheirPointsAndEachLabelOnce();
    void exportShowsTheQuestionAsAsked();
    void numbersAsTheLanguageWritesThem_data();
    void numbersAsTheLanguageWritesThem();
    void exportWritesEveryAnswer();
    void everyLanguageHasEveryText_data();
    void everyLanguageHasEveryText();
    void noControlTakesACoreText_data();
    void noControlTakesACoreText();
    void exportFollowsNoLinkOfAnotherUser();

private:
    QTemporaryDir Folder;
    HistoryStore Store;
    Language English;
};

void TestProgressPage::initTestCase()
{
    QVERIFY(Store.Open(Folder.filePath(QStringLiteral("mox.history"))));
    Fill(Store);
    English.Open(LanguageFile(QStringLiteral("en")));
}

void TestProgressPage::noHistoryIsOneSentence()
{
    ProgressPage page(&Store, English, QStringLiteral("Ben"), {}, QStringLiteral("Exercise#1"));
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto *empty = NamedChild<QLabel>(&page, "EmptyText");
    QVERIFY(empty->isVisible());
    QVERIFY(empty->text().startsWith(QStringLiteral("No answers of Ben are recorded yet.")));
    QVERIFY(!Charts(page)[0]->isVisible());
    QVERIFY(!NamedChild<QPushButton>(&page, "ExportButton")->isEnabled());
    // And with no history file at all.
    ProgressPage none(nullptr, English, QStringLiteral("Ben"), {}, QString());
    QVERIFY(!none.grab().isNull());
}

void TestProgressPage::chartsHaveOnePointPerSessionOrDay_data()
{
    QTest::addColumn<int>("grouping");
    QTest::addColumn<int>("points");
    QTest::newRow("by session") << 0 << 4;
    QTest::newRow("by day") << 1 << 3;
}

void TestProgressPage::chartsHaveOnePointPerSessionOrDay()
{
    QFETCH(int, grouping);
    QFETCH(int, points);
    ProgressPage page(&Store, English, QStringLiteral("Anna"),
                      {{QStringLiteral("Exercise#1"), QStringLiteral("EXERCISE#1")},
                       {QStringLiteral("Exercise#7"), QStringLiteral("EXERCISE#7")}},
                      QStringLiteral("Exercise#1"));
    NamedChild<QComboBox>(&page, "Grouping")->setCurrentIndex(grouping);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QVERIFY(!NamedChild<QLabel>(&page, "EmptyText")->isVisible());
    QCOMPARE(page.findChildren<QChartView *>().size(), 3);
    for (QChartView *chart : Charts(page)) {
        QVERIFY(chart->isVisible());
        QCOMPARE(chart->chart()->series().size(), 2);
        QCOMPARE(PointCount(chart, 0), points);
        QCOMPARE(PointCount(chart, 1), 2); // the trend, a straight line
    }
    QCOMPARE(Charts(page)[0]->chart()->title(), QStringLiteral("Points per answer"));
    QVERIFY(NamedChild<QLabel>(&page, "SummaryText")->text().startsWith(QStringLiteral("9 answers, 67 % right.")));
    const QImage image = page.grab().toImage();
    QVERIFY(!image.isNull());
}

void TestProgressPage::refilledChartsKeepNothingOfTheOldOnes()
{
    // Each change of exercise or grouping fills the charts anew; what the
    // old filling made goes with it, or every change would leave it behind.
    ProgressPage page(&Store, English, QStringLiteral("Anna"),
                      {{QStringLiteral("Exercise#1"), QStringLiteral("EXERCISE#1")}}, QStringLiteral("Exercise#1"));
    QList<QPointer<QObject>> old;
    for (QChartView *chart : Charts(page)) {
        for (QObject *item : chart->chart()->axes())
            old << item;
        for (QObject *item : chart->chart()->series())
            old << item;
    }
    QCOMPARE(old.size(), 12);
    NamedChild<QComboBox>(&page, "Grouping")->setCurrentIndex(1);
    for (const QPointer<QObject> &item : old)
        QVERIFY2(item.isNull(), item ? item->metaObject()->className() : "");
    for (QChartView *chart : Charts(page))
        QCOMPARE(chart->chart()->axes().size(), 2);
}

void TestProgressPage::weakSquaresOnlyForSquareExercises()
{
    ProgressPage page(
        &Store, English, QStringLiteral("Anna"),
        {{QStringLiteral("Exercise#1"), QStringLiteral("1")}, {QStringLiteral("Exercise#7"), QStringLiteral("7")}},
        QStringLiteral("Exercise#1"));
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto *boardPicture = NamedChild<QLabel>(&page, "BoardPicture");
    QVERIFY(boardPicture->isVisible());
    QVERIFY(NamedChild<QLabel>(&page, "WeakestText")->text().startsWith(QStringLiteral("Weakest squares: e4")));
    // e4, always wrong, is red; a2, right and quick, green.
    const QImage board = boardPicture->pixmap().toImage();
    auto colour = [&](int file, int rank) {
        return board.pixelColor(Diagram::SquareCorner(QPoint(0, 0), file, rank) + QPoint(15, 15));
    };
    QVERIFY2(colour(4, 4).red() > colour(4, 4).green() + 50, qPrintable(colour(4, 4).name()));
    QVERIFY2(colour(0, 2).green() > colour(0, 2).red() + 50, qPrintable(colour(0, 2).name()));
    page.ShowExercise(QStringLiteral("Exercise#7"));
    QVERIFY(!boardPicture->isVisible());
    QVERIFY(Charts(page)[0]->isVisible());
}

void TestProgressPage::exportWritesEveryAnswer()
{
    ProgressPage page(&Store, English, QStringLiteral("Anna"), {{QStringLiteral("Exercise#1"), QStringLiteral("1")}},
                      QStringLiteral("Exercise#1"));
    QString suggestion;
    QString message;
    QString path = Folder.filePath(QStringLiteral("anna.csv"));
    page.ChooseExportFile = [&](const QString &suggested) {
        suggestion = suggested;
        return path;
    };
    page.Inform = [&](const QString &text) { message = text; };
    QTest::mouseClick(NamedChild<QPushButton>(&page, "ExportButton"), Qt::LeftButton);
    QVERIFY(suggestion.endsWith(QStringLiteral("/mox-history-Anna.csv")));
    QVERIFY(message.contains(QStringLiteral("saved to")));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    QCOMPARE(lines.first().trimmed(), "\xEF\xBB\xBF" + HistoryCsvColumns().join(u',').toUtf8());
    QCOMPARE(lines.size(), 1 + 11 + 1); // header, every answer of every exercise, the last line end
    // A file that cannot be written says so.
    QVERIFY(!page.ExportTo(Folder.filePath(QStringLiteral("no-such-folder/anna.csv"))));
    QVERIFY(message.startsWith(QStringLiteral("The history could not be saved")));
}

void TestProgressPage::fewAnswersShowTheirPointsAndEachLabelOnce_data()
{
    const QString day = QLocale(QLocale::English).toString(QDate(2026, 11, 20), QLocale::ShortFormat);
    const QString next = QLocale(QLocale::English).toString(QDate(2026, 11, 21), QLocale::ShortFormat);
    const QString last = QLocale(QLocale::English).toString(QDate(2026, 11, 22), QLocale::ShortFormat);
    QTest::addColumn<QString>("player");
    QTest::addColumn<bool>("byDay");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("one session") << "Carl" << false << QStringList{"1"};
    QTest::newRow("one day") << "Carl" << true << QStringList{day};
    QTest::newRow("four sessions") << "Anna" << false << QStringList{"1", "2", "3", "4"};
    QTest::newRow("three days") << "Anna" << true << QStringList{day, next, last};
}

// A chart of one bucket or a few draws each as a marker, and its axis names
// each session by its number, each day by its date, once.
void TestProgressPage::fewAnswersShowTheirPointsAndEachLabelOnce()
{
    QFETCH(QString, player);
    QFETCH(bool, byDay);
    QFETCH(QStringList, labels);
    // Carl: one evening's session, every answer right and about as quick.
    if (Store.Exercises(QStringLiteral("Carl")).isEmpty()) {
        for (const auto &[board, seconds] :
             {std::pair{"STf3", 4}, {"STf1", 3}, {"STg7", 3}, {"STa1", 2}, {"STb2", 2}}) {
            AnswerRecord a;
            a.Player = QStringLiteral("Carl");
            a.Exercise = QStringLiteral("Exercise#1");
            a.When = QDateTime(QDate(2026, 11, 20), QTime(19, 0)).addSecs(seconds * 60);
            a.Board = QLatin1String(board);
            a.Squares = QuestionKey::SquaresOf(a.Board);
            a.Correct = true;
            a.Seconds = seconds;
            a.Points = 10;
            QVERIFY(Store.Record(a));
        }
    }
    ProgressPage page(&Store, English, player, {{QStringLiteral("Exercise#1"), QStringLiteral("1")}},
                      QStringLiteral("Exercise#1"));
    page.ShowByDay(byDay);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    for (QChartView *chart : Charts(page)) {
        auto *values = static_cast<QLineSeries *>(chart->chart()->series().at(0));
        QCOMPARE(values->count(), labels.size());
        QVERIFY(values->pointsVisible());
        const QList<QAbstractAxis *> axes = chart->chart()->axes(Qt::Horizontal);
        QCOMPARE(axes.size(), 1);
        auto *x = qobject_cast<QCategoryAxis *>(axes.front());
        QVERIFY(x);
        QCOMPARE(x->categoriesLabels(), labels);
        for (qsizetype i = 0; i < labels.size(); ++i)
            QCOMPARE(x->endValue(labels[i]), double(i + 1)); // under its point
        QVERIFY(x->min() < 1 && x->max() > labels.size()); // no point on the chart's edge
    }
    if (player == QLatin1String("Carl"))
        QCOMPARE(NamedChild<QLabel>(&page, "WeakestText")->text(), QStringLiteral("No weak squares so far."));
}

// The export writes the question in the words the player read, not its
// markup, and each answer's position as a FEN.
void TestProgressPage::exportShowsTheQuestionAsAsked()
{
    AnswerRecord a;
    a.Player = QStringLiteral("Dora");
    a.Exercise = QStringLiteral("Exercise#11");
    a.When = QDateTime(QDate(2026, 11, 20), QTime(19, 0));
    a.Board = QStringLiteral("wKa1,sKh8,wBb2");
    a.Question = QStringLiteral("%White%: %K%a1, %P%b2");
    a.Given = QStringLiteral("b4");
    QVERIFY(Store.Record(a));
    ProgressPage page(&Store, English, QStringLiteral("Dora"), {{QStringLiteral("Exercise#11"), QStringLiteral("11")}},
                      QStringLiteral("Exercise#11"));
    page.Inform = [](const QString &) {};
    const QString path = Folder.filePath(QStringLiteral("dora.csv"));
    QVERIFY(page.ExportTo(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    QCOMPARE(lines.size(), 3);
    const QByteArray row = lines[1].trimmed();
    QVERIFY2(row.endsWith(",b4,0,0,,7k/8/8/8/8/8/1P6/K7,\"" + English.Expand(a.Question).toUtf8() + '"'),
             row.constData());
    QVERIFY2(!row.contains('%'), row.constData());
}

void TestProgressPage::numbersAsTheLanguageWritesThem_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("points"); // Anna's best session, 10 points an answer
    QTest::newRow("en") << "en"
                        << "10.0";
    QTest::newRow("de") << "de"
                        << "10,0";
    QTest::newRow("fr") << "fr"
                        << "10,0";
    QTest::newRow("es") << "es"
                        << "10,0";
}

// The page writes numbers for people: with the decimal comma in German,
// French and Spanish, in its sentence and on its charts' axes.
void TestProgressPage::numbersAsTheLanguageWritesThem()
{
    QFETCH(QString, code);
    QFETCH(QString, points);
    Language texts;
    texts.Open(LanguageFile(code));
    ProgressPage page(&Store, texts, QStringLiteral("Anna"), {{QStringLiteral("Exercise#1"), QStringLiteral("1")}},
                      QStringLiteral("Exercise#1"));
    const QString summary = NamedChild<QLabel>(&page, "SummaryText")->text();
    QVERIFY2(summary.contains(points), qPrintable(summary));
    QCOMPARE(Charts(page)[0]->chart()->locale().decimalPoint(), points.mid(2, 1));
    QVERIFY(Charts(page)[0]->chart()->localizeNumbers());
}

// An export into a folder shared with others, where another user put a link
// under the chosen name to a file of this user's: the file is left as it is.
void TestProgressPage::exportFollowsNoLinkOfAnotherUser()
{
    if (::geteuid() != 0)
        QSKIP("Files of other users need root");
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString own = scratch.filePath(QStringLiteral("notes.txt"));
    QFile notes(own);
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("mine\n");
    notes.close();
    const QString shared = scratch.filePath(QStringLiteral("shared"));
    QVERIFY(QDir().mkpath(shared));
    // Everyone may write the folder, and no sticky bit protects what is in it.
    QCOMPARE(::chmod(QFile::encodeName(shared).constData(), 0777), 0);
    const QString path = shared + QStringLiteral("/anna.csv");
    QVERIFY(QFile::link(own, path));
    QCOMPARE(::lchown(QFile::encodeName(path).constData(), OtherUser::Mallory, OtherUser::Club), 0);
    ProgressPage page(&Store, English, QStringLiteral("Anna"), {{QStringLiteral("Exercise#1"), QStringLiteral("1")}},
                      QStringLiteral("Exercise#1"));
    QString message;
    page.Inform = [&](const QString &text) { message = text; };
    QVERIFY(!page.ExportTo(path));
    QVERIFY2(message.startsWith(QStringLiteral("The history could not be saved")), qPrintable(message));
    QVERIFY(notes.open(QIODevice::ReadOnly));
    QCOMPARE(notes.readAll(), QByteArray("mine\n"));
    QVERIFY(QFileInfo(path).isSymLink());
}

void TestProgressPage::everyLanguageHasEveryText_data()
{
    QTest::addColumn<QString>("code");
    for (const char *code : {"en", "de", "fr", "es"})
        QTest::newRow(code) << QString::fromLatin1(code);
}

void TestProgressPage::everyLanguageHasEveryText()
{
    QFETCH(QString, code);
    const IniFile file(LanguageFile(code));
    for (const QString &key : HistoryTexts::Keys()) {
        const QString value = file.ReadString(HistoryTexts::Section, key, QString());
        QVERIFY2(!value.isEmpty(), qPrintable(key));
        // The placeholders of the English text, each once.
        for (int n = 1; n <= 9; ++n) {
            const QString mark = QStringLiteral("%%1").arg(n);
            QCOMPARE(value.count(mark), key.count(mark));
        }
    }
}

void TestProgressPage::noControlTakesACoreText_data()
{
    everyLanguageHasEveryText_data();
}

// The page is a child of the trainer's window, which on a change of language
// gives every child named like a key of section Core that key's text; a
// control of the page named so would lose its own.
void TestProgressPage::noControlTakesACoreText()
{
    QFETCH(QString, code);
    const IniFile file(LanguageFile(code));
    const QStringList keys = file.ReadSection(TextKeys::Core);
    QVERIFY(!keys.isEmpty());
    ProgressPage page(&Store, English, QStringLiteral("Anna"), {{QStringLiteral("Exercise#1"), QStringLiteral("1")}},
                      QStringLiteral("Exercise#1"));
    for (const QObject *child : page.findChildren<QObject *>()) {
        if (!child->objectName().isEmpty())
            QVERIFY2(!keys.contains(child->objectName(), Qt::CaseInsensitive), qPrintable(child->objectName()));
    }
}

QTEST_MAIN(TestProgressPage)
#include "tst_progresspage.moc"
