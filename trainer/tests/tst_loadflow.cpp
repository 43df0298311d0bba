// The exercise loaded from a file, played through the main window as a user
// plays it: the file dialog, the refusal, the results it stores, and the
// printed ranking of the Game menu.

#include "filebytes.h"
#include "clock.h"
#include "exercisefile.h"
#include "importrun.h"
#include "playerfile.h"
#include "inifile.h"
#include "installsettings.h"
#include "loadedexercise.h"
#include "mainwindow.h"
#include "registry.h"
#include "samplepuzzles.h"
#include "smallexercisefile.h"
#include "trainerprobe.h"
#include "windowfixture.h"
#include "widgets.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Zero-based, so eleven exercises come before it in the registry and in the menu. Registering
// another in front moves it; loadFromFileIsTheLastMenuItem() notices that.
const int LoadPosition = 11;

// Runs action on the first modal widget for which accepts is true, as soon as
// one is shown.
void WhenModal(QObject *context, std::function<bool(QWidget *)> accepts, std::function<void(QWidget *)> action)
{
    // Call this before the step that opens the dialog: that step returns only once the dialog is
    // closed, and the timer works inside the dialog's event loop. The timer is a child of context
    // and goes with it if no dialog comes.
    auto *poll = new QTimer(context);
    // Captured by value, since WhenModal() has returned by the time the timer fires.
    QObject::connect(poll, &QTimer::timeout, context, [poll, accepts, action] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !accepts(modal))
            return;
        // Stopped before action runs, because action may start an event loop in which the timer
        // would fire again. deleteLater() and not delete, as the lambda still running belongs to
        // the timer's connection.
        poll->stop();
        poll->deleteLater();
        action(modal);
    });
    poll->start(5);
}

// The section header lines of an INI file's text, in order.
QStringList SectionLines(const QByteArray &bytes)
{
    QStringList headers;
    // Splitting at \n leaves the \r, which trimmed() takes off. A bracket counts just at the start
    // of a line: "[Main]\r\nA=[x]\r\n[Q1]" gives [Main] and [Q1].
    for (const QByteArray &line : bytes.split('\n')) {
        if (line.trimmed().startsWith('['))
            headers << QString::fromUtf8(line.trimmed());
    }
    return headers;
}

} // namespace

class TestLoadFlow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void loadFromFileIsTheLastMenuItem();
    void fileDialogOffersExercisesAndExamples();
    void eachKindPlaysFromItsFile_data();
    void eachKindPlaysFromItsFile();
    void cancelAndRefusalKeepTheQuestionOnScreen_data();
    void cancelAndRefusalKeepTheQuestionOnScreen();
    void identifiersNeverSpoilThePlayerFile_data();
    void identifiersNeverSpoilThePlayerFile();
    void printCancelWritesNothingAndPrintMakesAPdf();
    void importedPuzzlesPlayWithTheirVerdicts();

private:
    QTemporaryDir Folder;
    TForm1 *Window = nullptr;
    // The program's clock reads this through the tick source set in initTestCase(). It stands
    // still during a test, so answer times do not depend on the speed of the machine.
    qint64 Now = 0;
    // Emptied and set through CloseNextMessageBox() alone; a test that does not call it sees the
    // text left by an earlier one.
    QString LastMessage;

    TrainerProbe Probe() const { return TrainerProbe(*Window); }
    QString PlayerFilePath() const { return Folder.filePath(QStringLiteral("Varnel.plr")); }
    QString Example(const char *name) const { return QStringLiteral(VARNEL_EXAMPLES "/") + QLatin1String(name); }

    // Deletes the old window first, so pointers and references taken from it must not be used
    // afterwards. A program path is passed just where files beside the program matter.
    void MakeWindow(const QString &programPath = QString())
    {
        delete Window;
        Window = new TForm1(programPath);
        Window->show();
        QVERIFY(QTest::qWaitForWindowExposed(Window));
    }
    // Logs in as name, adding the player (without password) when new.
    void LogIn(const QString &name)
    {
        if (Probe().CB_Player()->findText(name) < 0)
            AddPlayer(name);
        // Looked up again, as adding the player has changed the list.
        Probe().CB_Player()->setCurrentIndex(Probe().CB_Player()->findText(name));
        Probe().B_Continue2Click();
        QCOMPARE(Probe().Session().Player(), name);
    }
    void AddPlayer(const QString &name)
    {
        // The dialog is recognised by its OKBtn child. The handler has to be in place before
        // B_addPlayerClick(), which comes back when the dialog has closed.
        WhenModal(
            this, [](QWidget *w) { return w->findChild<QObject *>(QStringLiteral("OKBtn")) != nullptr; },
            [name](QWidget *dialog) {
                dialog->findChild<QLineEdit *>(QStringLiteral("user"))->setText(name);
                QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("OKBtn")), Qt::LeftButton);
            });
        Probe().B_addPlayerClick();
    }
    // Chooses "Load from File..." with path as the user's choice.
    void Load(const QString &path)
    {
        // path is copied into the chooser, which stays set in the window after this returns. An
        // empty path plays the user cancelling.
        Probe().SetExerciseFileChooser([path](const QString &) { return path; });
        Probe().ExerciseItemClick(LoadPosition);
    }
    // Answers the question on screen right, and goes on to the next one.
    void AnswerRight()
    {
        QCOMPARE(Probe().VisiblePage(), QStringLiteral("Ex"));
        // A copy, taken before answering, because going on brings a new question into the session.
        const TMOXQuestion question = Probe().Session().Question();
        const quint8 kind = Probe().Session().Exercise()->GetAnswerKind();
        // A typed answer is given whole; for the button kinds the first letter in upper case is
        // enough, so an answer w is given as W.
        Probe().Answer(kind == AnswerTyped ? question.Answer : question.Answer.left(1).toUpper());
        QCOMPARE(Probe().VisiblePage(), QStringLiteral("Corr"));
        Probe().B_Continue1Click();
    }
    // Closes every standard message box from now on, noting its text in
    // Messages: a write the player file refuses shows one.
    void CollectMessageBoxes()
    {
        // Belongs to Window, so it ends with the window and has to be set up again for a new one.
        // Unlike the timer in WhenModal() it is not stopped, so several boxes are noted in turn.
        auto *poll = new QTimer(Window);
        connect(poll, &QTimer::timeout, this, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                Messages << box->text();
                box->accept();
            }
        });
        poll->start(5);
    }
    // Not emptied by CollectMessageBoxes(); the test clears it, since its data rows share this
    // object.
    QStringList Messages;
    // Closes the next standard message box and remembers its text.
    void CloseNextMessageBox()
    {
        // Emptied first, so that the text of an earlier box cannot pass for the new one.
        LastMessage.clear();
        WhenModal(
            this, [](QWidget *w) { return qobject_cast<QMessageBox *>(w) != nullptr; },
            [this](QWidget *box) {
                LastMessage = static_cast<QMessageBox *>(box)->text();
                static_cast<QMessageBox *>(box)->accept();
            });
    }
};

void TestLoadFlow::initTestCase()
{
    QVERIFY(Folder.isValid());
    RegisterBuiltInExercises();
    // Comes before the first window, so that the player file lands in the temporary folder.
    QVERIFY(UseDataFolder(Folder.path()));
    // The lambda reads Now at each call, so init() just has to set the variable.
    Clock::SetTickSource([this] { return Now; });
}

void TestLoadFlow::init()
{
    // Removed before the window is made, so that it starts without players. When there is no file
    // yet, remove() returns false, which is ignored.
    QFile::remove(PlayerFilePath());
    Now = 1000000;
    MakeWindow();
}

void TestLoadFlow::cleanup()
{
    delete Window;
    Window = nullptr;
}

void TestLoadFlow::loadFromFileIsTheLastMenuItem()
{
    QCOMPARE(ExerciseCount(), LoadPosition + 1);
    QVERIFY(dynamic_cast<TExerciseLoad *>(ExerciseAt(LoadPosition)));
    const QList<QAction *> items = Probe().ExercisesMenu()->actions();
    QCOMPARE(items.size(), LoadPosition + 1);
    QCOMPARE(items.last()->text(), QStringLiteral("Load from File..."));
}

// The real dialog: exercise files only, starting in the data folder, with the
// examples beside the program in its side bar.
void TestLoadFlow::fileDialogOffersExercisesAndExamples()
{
    QTemporaryDir programFolder;
    QVERIFY(QDir(programFolder.path()).mkdir(QStringLiteral("examples")));
    // Replaces the window from init(), which has no program path, by one whose folder holds
    // examples. No chooser is set on it, so the menu item opens the real QFileDialog.
    MakeWindow(programFolder.filePath(QStringLiteral("mox")));
    LogIn(QStringLiteral("Anna"));
    Probe().ExerciseItemClick(0);
    // Kept to show that rejecting the dialog leaves the exercise and its question on screen.
    const TMOXQuestion shown = Probe().Session().Question();

    QString title, suffix, folder;
    QStringList filters;
    QList<QUrl> places;
    WhenModal(
        this, [](QWidget *w) { return qobject_cast<QFileDialog *>(w) != nullptr; },
        [&](QWidget *widget) {
            // Fills the test's locals by reference, which works because the dialog is closed in
            // here, before ExerciseItemClick() returns to the test.
            auto *dialog = static_cast<QFileDialog *>(widget);
            title = dialog->windowTitle();
            suffix = dialog->defaultSuffix();
            filters = dialog->nameFilters();
            folder = dialog->directory().absolutePath();
            places = dialog->sidebarUrls();
            dialog->reject();
        });
    Probe().ExerciseItemClick(LoadPosition);

    QCOMPARE(title, QStringLiteral("Load from File..."));
    QCOMPARE(filters, QStringList{QStringLiteral("Varnel Exercises (*.vnx)")});
    QCOMPARE(suffix, QStringLiteral("vnx"));
    QCOMPARE(folder, QDir(Folder.path()).absolutePath());
    QVERIFY(places.contains(QUrl::fromLocalFile(Folder.path())));
    QVERIFY(places.contains(QUrl::fromLocalFile(programFolder.filePath(QStringLiteral("examples")))));
    QCOMPARE(Probe().Session().Exercise(), ExerciseAt(0));
    QCOMPARE(Probe().Session().Question().Question, shown.Question);
}

void TestLoadFlow::eachKindPlaysFromItsFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("author");
    QTest::addColumn<QString>("shownButton");
    // Expected y of the question label: 276 where buttons give the answer, 220 where it is typed.
    QTest::addColumn<int>("questionTop");
    QTest::newRow("colour") << Example("square-colour-en.vnx") << "Varnel examples: square colour"
                            << "Btn_White" << 276;
    QTest::newRow("yes/no") << Example("mate-queen-en.vnx") << "Varnel examples: queen mate"
                            << "Btn_Yes" << 276;
    QTest::newRow("typed") << Example("knight-fork-en.vnx") << "Varnel examples: knight fork"
                           << "Btn_Answer" << 220;
}

// The file's author heads the page, the kind's controls show, and answers
// count under the author's name.
void TestLoadFlow::eachKindPlaysFromItsFile()
{
    QFETCH(QString, file);
    QFETCH(QString, author);
    QFETCH(QString, shownButton);
    QFETCH(int, questionTop);
    IniFile exerciseFile(file);

    LogIn(QStringLiteral("Anna"));
    QString startFolder;
    // Notes the folder the window proposes, then plays the user choosing the file.
    Probe().SetExerciseFileChooser([&](const QString &folder) {
        startFolder = folder;
        return file;
    });
    Probe().ExerciseItemClick(LoadPosition);
    QCOMPARE(startFolder, Folder.path());
    QCOMPARE(Probe().Session().Exercise(), ExerciseAt(LoadPosition));
    QCOMPARE(Probe().ename()->text(), author);
    QCOMPARE(Probe().qtitle()->text(), ExerciseFile::ReadMain(exerciseFile, ExerciseFile::Reader::Trainer).Headline);
    QVERIFY(qobject_cast<QWidget *>(Probe().Component(shownButton))->isVisible());
    QCOMPARE(Probe().q()->y(), questionTop);
    // The exercise now goes by its author, but its menu item must keep the general text.
    QCOMPARE(Probe().ExercisesMenu()->actions().last()->text(), QStringLiteral("Load from File..."));

    AnswerRight();
    AnswerRight();
    QCOMPARE(Probe().Session().AnswerCount(), 2);
    // The count sits in the player's section under the author's key stem plus _c, and the default
    // -1 tells a missing key from a count of 0.
    QCOMPARE(Probe().Session().PlayerFile().ReadInteger(QStringLiteral("Anna"),
                                                        PlayerFile::ResultsKeyStem(author) + "_c", -1),
             2);
}

void TestLoadFlow::cancelAndRefusalKeepTheQuestionOnScreen_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("refused");
    // This row expects LastMessage to be empty without clearing it, so it has to run before the
    // refused ones.
    QTest::newRow("cancel") << QString() << false;
    QTest::newRow("no Count") << QStringLiteral("bad.vnx") << true;
    QTest::newRow("missing file") << QStringLiteral("none.vnx") << true;
}

// Both with a built-in exercise and with a loaded file on screen: the
// exercise, its texts and its question stay, and the question can be answered.
void TestLoadFlow::cancelAndRefusalKeepTheQuestionOnScreen()
{
    QFETCH(QString, file);
    QFETCH(bool, refused);
    // An empty name has to stay empty to mean cancel; filePath() would turn it into a path in the
    // folder.
    const QString path = file.isEmpty() ? QString() : Folder.filePath(file);
    {
        // The braces close the file, so its bytes are written out before it is loaded. Its [Main]
        // section has no Count, hence the refusal.
        QFile bad(Folder.filePath(QStringLiteral("bad.vnx")));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("[Main]\r\nHeadline=h\r\nType=0\r\nText=t\r\n[Q1]\r\nQ=q\r\nA=w\r\n");
    }
    LogIn(QStringLiteral("Anna"));

    for (const QString &before : {QString(), Example("square-colour-en.vnx")}) {
        if (before.isEmpty())
            Probe().ExerciseItemClick(0);
        else
            Load(before);
        // On the second pass this is the very object that a new file is loaded into, so an equal
        // pointer proves little; name, title and question are compared as well.
        TExercise *exercise = Probe().Session().Exercise();
        const QString name = exercise->GetName();
        const QString title = Probe().ename()->text();
        const QString question = Probe().q()->text();
        const int answers = Probe().Session().AnswerCount();

        // Set up before Load(), which does not return until the box is closed.
        if (refused)
            CloseNextMessageBox();
        Load(path);
        QCOMPARE(LastMessage, refused ? QStringLiteral("Error in exercise file") : QString());
        QCOMPARE(Probe().Session().Exercise(), exercise);
        QCOMPARE(exercise->GetName(), name);
        QCOMPARE(Probe().ename()->text(), title);
        QCOMPARE(Probe().q()->text(), question);
        QCOMPARE(Probe().Session().AnswerCount(), answers);
        AnswerRight();
        QCOMPARE(Probe().Session().AnswerCount(), answers + 1);
    }
}

void TestLoadFlow::identifiersNeverSpoilThePlayerFile_data()
{
    QTest::addColumn<QString>("author");
    QTest::addColumn<QString>("key"); // the key stem the answers are stored under
    // A name that needs no care serves as the key stem unchanged.
    QTest::newRow("plain") << "Anna Smith"
                           << "Anna Smith";
    // Otherwise a tilde goes in front and a space behind, and = becomes % with its four-digit
    // code, U+003D. Left as it is, it would end the key at a and make b part of the value.
    QTest::newRow("equals sign") << "a=b"
                                 << "~a%003Db ";
    // The tilde keeps the line from beginning with a bracket, which would open a section, here the
    // one of the player Bert. The brackets themselves can stay.
    QTest::newRow("a section's name") << "[Bert]"
                                      << "~[Bert] ";
    // Likewise the tilde keeps the line from beginning with the semicolon that marks a comment.
    QTest::newRow("a comment") << ";Bert"
                               << "~;Bert ";
    // Cyrillic letters are coded too: Ж is U+0416, у is U+0443 and к is U+043A.
    QTest::newRow("Cyrillic") << "Жук"
                              << "~%0416%0443%043A ";
    // An empty author still gets a stem, so the key is more than a bare _c.
    QTest::newRow("empty") << ""
                           << "~ ";
}

// A file whose Author is any text: the answers are stored, survive loading it
// again after another exercise and another file, and nothing else in the
// player file changes, the other player's section least of all.
void TestLoadFlow::identifiersNeverSpoilThePlayerFile()
{
    QFETCH(QString, author);
    QFETCH(QString, key);
    const QString path = Folder.filePath(QStringLiteral("nasty.vnx"));
    WriteSmallExerciseFile(path, author);

    Messages.clear();
    CollectMessageBoxes();
    LogIn(QStringLiteral("Bert"));
    // Gives Bert one stored result, so that his section has something to lose; the end of the test
    // expects this count of 1.
    Probe().ExerciseItemClick(0);
    AnswerRight();
    Probe().M_switchPlayerClick();
    // Refers to the file object of the window's session, so the reads further down see what has
    // been written since.
    const IniFile &players = Probe().Session().PlayerFile();
    QList<QPair<QString, QString>> bert;
    for (const QString &name : players.ReadSection(QStringLiteral("Bert")))
        bert.append({name, players.ReadString(QStringLiteral("Bert"), name, QString())});

    LogIn(QStringLiteral("Anna"));
    // Taken after Anna's login, so that a difference at the end can come only from loading and
    // answering.
    const QStringList sections = SectionLines(ReadBytes(PlayerFilePath()));
    Load(path);
    QCOMPARE(Probe().ename()->text(), author);
    AnswerRight();
    AnswerRight();
    QCOMPARE(Messages, QStringList());
    // Leaving for another exercise and another file makes the session look up the author's results
    // again; a count of 2 shows that they were found under the same key.
    Probe().ExerciseItemClick(1);
    Load(Example("square-colour-en.vnx"));
    Load(path);
    QCOMPARE(Probe().Session().AnswerCount(), 2);
    QCOMPARE(Probe().Session().PointTotal() > 0, true);
    Probe().M_switchPlayerClick();

    LogIn(QStringLiteral("Anna"));
    Load(path);
    QCOMPARE(Probe().Session().AnswerCount(), 2);
    QCOMPARE(players.ReadString(QStringLiteral("Anna"), key + "_c", QString()), QStringLiteral("2"));
    QCOMPARE(SectionLines(ReadBytes(PlayerFilePath())), sections);
    QList<QPair<QString, QString>> bertAfter;
    for (const QString &name : players.ReadSection(QStringLiteral("Bert")))
        bertAfter.append({name, players.ReadString(QStringLiteral("Bert"), name, QString())});
    QCOMPARE(bertAfter, bert);
    QCOMPARE(players.ReadInteger(QStringLiteral("Bert"), QStringLiteral("Exercise#1_c"), -1), 1);
}

// Game > print offline ranking: cancel writes nothing; a PDF gets the ranking.
void TestLoadFlow::printCancelWritesNothingAndPrintMakesAPdf()
{
    LogIn(QStringLiteral("Anna"));
    Load(Example("square-colour-en.vnx"));
    AnswerRight();
    const QByteArray before = ReadBytes(PlayerFilePath());
    // An empty file would make the comparison after cancelling worthless.
    QVERIFY(!before.isEmpty());

    int asked = 0;
    // Just ChoosePrinter is set: returning false plays the user's cancel, so no error callback is
    // needed.
    RankingPrinter::Interaction cancel;
    cancel.ChoosePrinter = [&](QPrinter &) {
        ++asked;
        return false;
    };
    Probe().SetPrintInteraction(cancel);
    Probe().M_PrintClick();
    // Shows that the chooser was asked; otherwise an unchanged player file would prove nothing.
    QCOMPARE(asked, 1);
    QCOMPARE(ReadBytes(PlayerFilePath()), before);

    const QString pdf = Folder.filePath(QStringLiteral("ranking.pdf"));
    QString failure;
    RankingPrinter::Interaction print;
    // Sends the output to a PDF file, so no printer is needed; true lets the printing go on.
    print.ChoosePrinter = [&](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    };
    // Both kinds of error land in one string, so a single comparison covers them.
    print.ShowPrintError = [&](const QString &message) { failure = message; };
    print.ShowSaveError = [&](const QString &message) { failure = message; };
    Probe().SetPrintInteraction(print);
    Probe().M_PrintClick();
    QCOMPARE(failure, QString());
    QVERIFY(ReadBytes(pdf).startsWith("%PDF"));
}

// Puzzles imported from a Lichess file play as the best-move bank does: the
// move as a player types it is right, another move is wrong, for each of them.
void TestLoadFlow::importedPuzzlesPlayWithTheirVerdicts()
{
    QBuffer puzzles;
    puzzles.setData(SamplePuzzles());
    QVERIFY(puzzles.open(QIODevice::ReadOnly));
    ImportOptions options;
    options.Filter.MaxPieces = 7;
    const ImportReport report = ImportRun(options).Run(puzzles);
    QCOMPARE(report.Questions.size(), 4);
    const QString path = Folder.filePath(QStringLiteral("imported.vnx"));
    IniFile file(path);
    ExerciseFile::Write(file, report.Main, report.Questions);

    LogIn(QStringLiteral("Anna"));
    Load(path);
    QCOMPARE(Probe().Session().Exercise()->GetAnswerKind(), AnswerTyped);
    QSet<QString> right;
    QSet<QString> wrong;
    for (int i = 0; i < 400 && (right.size() < 4 || wrong.size() < 4); ++i) {
        QCOMPARE(Probe().VisiblePage(), QStringLiteral("Ex"));
        const QString typed = QString(Probe().Session().Question().Answer).remove(QLatin1Char('%'));
        const bool answerRight = i % 2 == 0;
        Probe().Answer(answerRight ? typed : QStringLiteral("Kb2"));
        QCOMPARE(Probe().VisiblePage(), answerRight ? QStringLiteral("Corr") : QStringLiteral("Err"));
        (answerRight ? right : wrong).insert(typed);
        Probe().B_Continue1Click();
    }
    const QSet<QString> moves{"e8=Q", "O-O#", "exd6", "Qxa8+"};
    QCOMPARE(right, moves);
    QCOMPARE(wrong, moves);
}

QTEST_MAIN(TestLoadFlow)
#include "tst_loadflow.moc"
