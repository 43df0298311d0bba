// The answer history as the trainer keeps it: each answer recorded once with
// what was asked, a removed player's answers gone, a history file that cannot
// be used reported once while training goes on, the practice of weak spots
// switched per player without touching the results, and the progress page.
#include "clock.h"
#include "exercisefile.h"
#include "filesizelimit.h"
#include "generatedexercises.h"
#include "historystore.h"
#include "inifile.h"
#include "language.h"
#include "loadedexercise.h"
#include "installsettings.h"
#include "mainwindow.h"
#include "namedchild.h"
#include "playerfile.h"
#include "progresspage.h"
#include "registry.h"
#include "resultsstore.h"
#include "smallexercisefile.h"
#include "trainerhistory.h"
#include "trainerprobe.h"
#include "windowfixture.h"
#include "trainersession.h"
#include "widgets.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

} // namespace

class TestHistoryFlow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void eachAnswerIsRecordedOnceWithWhatWasAsked();
    void removingAPlayerRemovesHisHistory();
    void anUnusableHistoryIsReportedOnceAndTrainingGoesOn();
    void aFullDiskLosesOnlyTheAnswersWhileItLasts();
    void practiceOfWeakSpotsIsPerPlayerAndLeavesTheResults();
    void progressItemOpensThePageOfTheCurrentExercise();
    void aLoadedFileNeverJoinsABuiltInExercisesHistory_data();
    void aLoadedFileNeverJoinsABuiltInExercisesHistory();
    void exercisesAreListedByTheirMenuCaptions_data();
    void exercisesAreListedByTheirMenuCaptions();

private:
    QTemporaryDir Folder;
    TForm1 *Window = nullptr;
    // Simulated time in milliseconds. The tick source set in initTestCase reads it, and Answer
    // moves it on.
    qint64 Now = 0;
    // What the history of the current window has reported; cleanup expects it empty except after
    // the one test that provokes a warning.
    QStringList Warnings;
    TrainerProbe Probe() const { return TrainerProbe(*Window); }
    // Found as a child of the window, so the pointer is good only as long as that window.
    TrainerHistory *History() const { return Window->findChild<TrainerHistory *>(); }
    QString HistoryPath() const { return Folder.filePath(HistoryStore::FileName()); }
    // One file holds all players. Before any is written, value(0) gives an empty QFileInfo instead
    // of reading past the end of the list.
    QString PlayerFilePath() const
    {
        return QDir(Folder.path()).entryInfoList({QStringLiteral("*.plr")}).value(0).filePath();
    }

    void MakeWindow()
    {
        delete Window;
        Window = new TForm1();
        Window->show();
        QVERIFY(QTest::qWaitForWindowExposed(Window));
        History()->Warn = [this](const QString &message) { Warnings << message; };
    }
    void LogIn(const QString &name)
    {
        if (Probe().CB_Player()->findText(name) < 0) {
            WhenModalWith(this, QStringLiteral("OKBtn"), [name](QWidget *dialog) {
                dialog->findChild<QLineEdit *>(QStringLiteral("user"))->setText(name);
                QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("OKBtn")), Qt::LeftButton);
            });
            Probe().B_addPlayerClick();
        }
        Probe().CB_Player()->setCurrentIndex(Probe().CB_Player()->findText(name));
        Probe().B_Continue2Click();
        QCOMPARE(Probe().Session().Player(), name);
    }
    // Answers the question on screen after `seconds`, right or wrong, then
    // asks the next one; returns the answer given.
    QString Answer(int seconds, bool right)
    {
        [&] { QCOMPARE(Probe().VisiblePage(), QStringLiteral("Ex")); }();
        Now += seconds * 1000;
        const QString answer = Probe().Session().Question().Answer.left(1).toUpper();
        const QString wrong = Probe().Session().Exercise()->GetAnswerKind() == AnswerColour
            ? (answer == QLatin1String("W") ? QStringLiteral("B") : QStringLiteral("W"))
            : (answer == QLatin1String("Y") ? QStringLiteral("N") : QStringLiteral("Y"));
        Probe().Answer(right ? answer : wrong);
        [&] { QCOMPARE(Probe().VisiblePage(), right ? QStringLiteral("Corr") : QStringLiteral("Err")); }();
        Probe().B_Continue1Click();
        return right ? answer : wrong;
    }
    // The answers on disk once the event loop has run (the trainer writes
    // them right after showing the verdict).
    QList<AnswerRecord> Recorded(const QString &player)
    {
        QCoreApplication::processEvents();
        HistoryStore store;
        if (!store.Open(HistoryPath()))
            return {};
        return store.Answers(player);
    }
};

void TestHistoryFlow::initTestCase()
{
    QVERIFY(Folder.isValid());
    RegisterBuiltInExercises();
    QVERIFY(UseDataFolder(Folder.path()));
    // Captures the test object, whose Now outlives every window made by the tests.
    Clock::SetTickSource([this] { return Now; });
}

void TestHistoryFlow::init()
{
    // Players and histories of the run before would change the results of the next one; varnel.ini
    // alone stays, since the data folder is set up only once, in initTestCase.
    for (const QFileInfo &info : QDir(Folder.path()).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (info.fileName() != QLatin1String("varnel.ini"))
            info.isDir() ? QDir(info.filePath()).removeRecursively() : QFile::remove(info.filePath());
    }
    // Only differences count: after Answer(2, true) the clock stands at 1002000, and 2 seconds are
    // recorded.
    Now = 1000000;
    Warnings.clear();
    MakeWindow();
}

void TestHistoryFlow::cleanup()
{
    // If this check fails, cleanup ends here and the window is deleted by MakeWindow in the next
    // init.
    QVERIFY2(QTest::currentTestFunction() == QLatin1String("anUnusableHistoryIsReportedOnceAndTrainingGoesOn")
                 || Warnings.isEmpty(),
             qPrintable(Warnings.join(u'\n')));
    delete Window;
    Window = nullptr;
}

void TestHistoryFlow::eachAnswerIsRecordedOnceWithWhatWasAsked()
{
    LogIn(QStringLiteral("Anna"));
    Probe().ExerciseItemClick(4); // knight move: two squares, a knight
    QStringList boards, given;
    const QList<std::pair<int, bool>> answers{{2, true}, {7, false}, {0, true}, {12, true}};
    for (auto [seconds, right] : answers) {
        boards << Probe().Session().Question().Board;
        given << Answer(seconds, right);
    }
    const QList<AnswerRecord> recorded = Recorded(QStringLiteral("Anna"));
    QCOMPARE(recorded.size(), answers.size());
    int points = 0;
    for (qsizetype i = 0; i < recorded.size(); ++i) {
        const AnswerRecord &a = recorded[i];
        QCOMPARE(a.Exercise, QStringLiteral("Exercise#5"));
        QCOMPARE(a.Seconds, answers[i].first);
        QCOMPARE(a.Correct, answers[i].second);
        QCOMPARE(a.Board, boards[i]);
        QCOMPARE(a.Squares, QuestionKey::SquaresOf(boards[i]));
        QCOMPARE(a.Material, QStringLiteral("sS"));
        QCOMPARE(a.Given, given[i]);
        QVERIFY(qAbs(a.When.secsTo(QDateTime::currentDateTime())) < 60);
        points += a.Points;
    }
    // The points recorded are the points the answers earned.
    QCOMPARE(points, Probe().Session().PointTotal());
    QCOMPARE(recorded[1].Points, -5);
}

void TestHistoryFlow::removingAPlayerRemovesHisHistory()
{
    for (const char *name : {"Anna", "Ben"}) {
        LogIn(QLatin1String(name));
        Probe().ExerciseItemClick(0);
        Answer(1, true);
        Probe().M_switchPlayerClick();
    }
    Probe().CB_Player()->setCurrentIndex(Probe().CB_Player()->findText(QStringLiteral("Ben")));
    // Says yes to the question that B_removePlayerClick asks; it has to be waiting before that
    // call.
    WhenModalWith(this, QStringLiteral("msg"), [](QWidget *dialog) {
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("yes")), Qt::LeftButton);
    });
    Probe().B_removePlayerClick();
    QCOMPARE(Probe().CB_Player()->findText(QStringLiteral("Ben")), -1);
    QVERIFY(Recorded(QStringLiteral("Ben")).isEmpty());
    // Both players gave one answer, so this shows that only Ben's was taken out.
    QCOMPARE(Recorded(QStringLiteral("Anna")).size(), 1);
}

void TestHistoryFlow::anUnusableHistoryIsReportedOnceAndTrainingGoesOn()
{
    QFile broken(HistoryPath());
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write(QByteArray("not a history, but a letter to Anna\n").repeated(100));
    broken.close();
    LogIn(QStringLiteral("Anna"));
    Probe().ExerciseItemClick(0);
    for (int i = 0; i < 3; ++i) {
        Answer(1, true);
        QCoreApplication::processEvents(); // the history is written after the verdict
    }
    QCOMPARE(Warnings.size(), 1);
    QVERIFY2(Warnings[0].contains(QDir::toNativeSeparators(HistoryPath())), qPrintable(Warnings[0]));
    QCOMPARE(Probe().Session().AnswerCount(), 3);
    QCOMPARE(Probe().Session().PointTotal(), 30);
    // The file is left as it was, and the progress page says there is nothing.
    QVERIFY(broken.open(QIODevice::ReadOnly));
    QVERIFY(broken.readAll().startsWith("not a history"));
    History()->ShowProgress();
    QVERIFY(History()->Page());
    QVERIFY(NamedChild<QLabel>(History()->Page(), "EmptyText")->isVisible());
    QCOMPARE(Warnings.size(), 1);
}

// A disk that is full for a while and then freed: the player file catches up
// on every answer, the history records every answer from then on, and the
// player hears of the trouble once in a box and in the status bar while it
// lasts, and of its end.
void TestHistoryFlow::aFullDiskLosesOnlyTheAnswersWhileItLasts()
{
    QStringList boxes;
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [&boxes] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            boxes << box->text();
            box->close();
        }
    });
    closer.start(5);
    auto *saving = NamedChild<QLabel>(Window, "L_saving");
    LogIn(QStringLiteral("Anna"));
    Probe().ExerciseItemClick(0);
    for (int i = 0; i < 3; ++i)
        Answer(1, true);
    QCoreApplication::processEvents(); // the history is written after the verdict
    QCOMPARE(saving->text(), QString());
    {
        // No file of this process grows past a few bytes: every save fails.
        FileSizeLimit full(64);
        QVERIFY(full.IsActive());
        for (int i = 0; i < 5; ++i) {
            Answer(1, true);
            QCoreApplication::processEvents();
            QCOMPARE(saving->text(), QStringLiteral("Answers are not being saved"));
            QVERIFY2(saving->toolTip().contains(QDir::toNativeSeparators(PlayerFilePath())),
                     qPrintable(saving->toolTip()));
        }
    }
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(Warnings.size(), 1);
    Answer(1, true);
    QCoreApplication::processEvents();
    QCOMPARE(saving->text(), QStringLiteral("Saving works again"));
    for (int i = 0; i < 3; ++i)
        Answer(1, true);
    QCOMPARE(saving->text(), QString());
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(Recorded(QStringLiteral("Anna")).size(), 3 + 4);
    IniFile file(PlayerFilePath());
    QCOMPARE(ResultsStore::LoadResults(file, QStringLiteral("Anna"), ExerciseAt(0)).AnswerCount, 12);
    Warnings.clear();
}

void TestHistoryFlow::practiceOfWeakSpotsIsPerPlayerAndLeavesTheResults()
{
    QAction *practice = History()->PracticeItem();
    // Ben logs in first so that the player file has both names when Anna's switch is changed.
    LogIn(QStringLiteral("Ben"));
    Probe().M_switchPlayerClick();
    LogIn(QStringLiteral("Anna"));
    Probe().ExerciseItemClick(0);
    Answer(1, true);
    // The registry's own object, which the window draws its questions from. It is shared by all
    // players, so weights left from one would show in another's session.
    auto *colour = dynamic_cast<TGeneratedExercise *>(ExerciseAt(0));
    QVERIFY(!colour->HasSquareWeights());

    // Emitted by hand because the menu is not opened here; the state of the item is looked at
    // after this signal, as a user would see it.
    emit Window->findChild<QMenu *>(QStringLiteral("M_Options"))->aboutToShow();
    QVERIFY(practice->isEnabled());
    QVERIFY(!practice->isChecked());
    practice->trigger();
    QVERIFY(practice->isChecked());
    Answer(1, true); // the next question is drawn with weights
    QVERIFY(colour->HasSquareWeights());
    {
        // Read afresh from disk, in a block of its own so that the object is gone before the
        // trainer goes on.
        const IniFile file(PlayerFilePath());
        QVERIFY(PlayerFile::PracticeWeakSpots(file, QStringLiteral("Anna")));
        QVERIFY(!PlayerFile::PracticeWeakSpots(file, QStringLiteral("Ben")));
    }
    // The results still pass their checksum: the next login keeps them.
    Probe().M_switchPlayerClick();
    LogIn(QStringLiteral("Ben"));
    emit Window->findChild<QMenu *>(QStringLiteral("M_Options"))->aboutToShow();
    QVERIFY(!practice->isChecked());
    Probe().ExerciseItemClick(0);
    // The same exercise object had weights in Anna's session a moment ago, so they must have been
    // taken off for Ben.
    QVERIFY(!colour->HasSquareWeights());
    Probe().M_switchPlayerClick();
    LogIn(QStringLiteral("Anna"));
    Probe().ExerciseItemClick(0);
    // Anna's two right answers at 10 points each are still there after the switch was written to
    // her entry and she logged in again.
    QCOMPARE(Probe().Session().AnswerCount(), 2);
    QCOMPARE(Probe().Session().PointTotal(), 20);
    QVERIFY(colour->HasSquareWeights());

    // Off again: the draws are the uniform ones from the next question on.
    emit Window->findChild<QMenu *>(QStringLiteral("M_Options"))->aboutToShow();
    practice->trigger();
    QVERIFY(!practice->isChecked());
    // The question on screen was still drawn with weights, so one more answer is needed before the
    // change can show.
    Answer(1, true);
    QVERIFY(!colour->HasSquareWeights());
}

void TestHistoryFlow::progressItemOpensThePageOfTheCurrentExercise()
{
    LogIn(QStringLiteral("Anna"));
    // Nothing answered yet: one sentence.
    History()->ProgressItem()->trigger();
    QVERIFY(History()->Page());
    QVERIFY(NamedChild<QLabel>(History()->Page(), "EmptyText")->isVisible());
    QVERIFY(NamedChild<QLabel>(History()->Page(), "EmptyText")->text().contains(QStringLiteral("Anna")));
    Probe().ExerciseItemClick(1);
    for (int i = 0; i < 4; ++i)
        Answer(i, i != 2);
    Probe().ExerciseItemClick(0);
    Answer(3, true);
    Probe().ExerciseItemClick(1);
    History()->ProgressItem()->trigger();
    ProgressPage *page = History()->Page();
    QVERIFY(page);
    QVERIFY(QTest::qWaitForWindowExposed(page));
    auto *exercises = NamedChild<QComboBox>(page, "ExerciseList");
    QCOMPARE(exercises->count(), 2);
    QCOMPARE(exercises->currentData().toString(), QStringLiteral("Exercise#2"));
    QVERIFY(!NamedChild<QLabel>(page, "EmptyText")->isVisible());
    QVERIFY(NamedChild<QLabel>(page, "SummaryText")->text().startsWith(QStringLiteral("4 answers, 75 % right.")));
    QVERIFY(NamedChild<QLabel>(page, "BoardPicture")->isVisible());
    page->close();
}

// The bodies of the last test and its data function follow below; the class already declares them
// as slots, so they run like the others.
QTEST_MAIN(TestHistoryFlow)
#include "tst_historyflow.moc"

void TestHistoryFlow::aLoadedFileNeverJoinsABuiltInExercisesHistory_data()
{
    QTest::addColumn<QString>("author");
    QTest::addColumn<bool>("keptAsWritten");
    QTest::newRow("a name of its own") << QStringLiteral("Mates in one") << true;
    QTest::newRow("a built-in's name") << QStringLiteral("Exercise#3") << false;
    QTest::newRow("in other letter case") << QStringLiteral("EXERCISE#11") << false;
    QTest::newRow("a key of the player file") << QStringLiteral("CS") << false;
}

void TestHistoryFlow::aLoadedFileNeverJoinsABuiltInExercisesHistory()
{
    QFETCH(QString, author);
    QFETCH(bool, keptAsWritten);
    const QString path = Folder.filePath(QStringLiteral("own.vnx"));
    WriteSmallExerciseFile(path, author);
    auto *loaded = dynamic_cast<TExerciseLoad *>(ExerciseAt(ExerciseCount() - 1));
    QVERIFY(loaded);
    QVERIFY(loaded->LoadFromFile(path));
    QCOMPARE(loaded->GetName(), author);
    const QString id = TrainerSession::ExerciseIdentifier(*loaded);
    QCOMPARE(id == author, keptAsWritten);
    for (int i = 0; i < ExerciseCount() - 1; ++i)
        QVERIFY(QString::compare(id, ExerciseAt(i)->GetName(), Qt::CaseInsensitive) != 0);
    QCOMPARE(TrainerSession::ExerciseIdentifier(*ExerciseAt(2)), QStringLiteral("Exercise#3"));
}

void TestHistoryFlow::exercisesAreListedByTheirMenuCaptions_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("en") << "en"
                        << QStringList{QString::fromUtf8("Exercise #1 \"") + ExerciseAt(0)->GetHeadline() + u'"',
                                       QStringLiteral("Mates in one")};
    QTest::newRow("de") << "de"
                        << QStringList{QString::fromUtf8("\u00dcbung #1 \"Welche Farbe hat das Feld?\""),
                                       QStringLiteral("Mates in one")};
}

// The progress page's list names each exercise as the Exercises menu does, in
// the trainer's language, never by its identifier; a file loaded before
// keeps the name its answers are kept under.
void TestHistoryFlow::exercisesAreListedByTheirMenuCaptions()
{
    QFETCH(QString, code);
    QFETCH(QStringList, shown);
    Language texts;
    texts.Open(QStringLiteral(VARNEL_LANGUAGES "/mox.lng.") + code);
    const QList<ProgressPage::Choice> choices
        = TrainerHistory::Choices({QStringLiteral("Exercise#1"), QStringLiteral("Mates in one")}, &texts);
    QCOMPARE(choices.size(), 2);
    QCOMPARE(choices[0].Id, QStringLiteral("Exercise#1"));
    QCOMPARE(choices[0].Shown, shown[0]);
    QCOMPARE(choices[1].Shown, shown[1]);
    // As the menu item reads.
    if (code == QLatin1String("en")) {
        LogIn(QStringLiteral("Anna"));
        Probe().ExerciseItemClick(0);
        Answer(1, true);
        History()->ProgressItem()->trigger();
        QVERIFY(History()->Page());
        const QString item = Window->findChild<QMenu *>(QStringLiteral("M_Exercises"))->actions().at(0)->text();
        QCOMPARE(NamedChild<QComboBox>(History()->Page(), "ExerciseList")->itemText(0), QString(item).remove(u'&'));
        History()->Page()->close();
    }
}
