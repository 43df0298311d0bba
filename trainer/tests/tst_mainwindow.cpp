#include "accounts.h"
#include "clock.h"
#include "inifile.h"
#include "installsettings.h"
#include "mainwindow.h"
#include "playerfile.h"
#include "registry.h"
#include "textkeys.h"
#include "trainerprobe.h"
#include "windowfixture.h"
#include "widgets.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDialog>
#include <QTableWidget>
#include <QTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void startsOnTheLoginPage();
    void correctAnswerShowsPointsTimeAndDiagram();
    void wrongAnswerCostsFivePoints();
    void timerCountsTheSecondsOfTheQuestion();
    void keysAnswerOnlyWithNothingHeld_data();
    void keysAnswerOnlyWithNothingHeld();
    void anyKeyContinuesFromAVerdict();
    void heldKeyActsOnce_data();
    void heldKeyActsOnce();
    void keysNeverReachAHiddenControl();
    void doubleClickDoesNotSkipTheVerdict_data();
    void doubleClickDoesNotSkipTheVerdict();
    void enterThatClosesTheErrorBoxDoesNotContinue();
    void typedAnswersComeOnlyFromTheOkButton();
    void chessBoardOptionHidesBothBoards();
    void addLoginAnswerAndRank();
    void rankingDetailsFollowTheKeyboard_data();
    void rankingDetailsFollowTheKeyboard();
    void rankingDetailsFollowADrag();
    void loginRefusals();
    void removeAndChangePassword();
    void oldPasswordHashIsRenewedAtLogin();
    void longNameStaysClearOfItsCaption();
    void verdictStopwatchShowsTheSeconds_data();
    void verdictStopwatchShowsTheSeconds();
    void unwritablePlayerFileIsReportedAndTheProgramGoesOn_data();
    void unwritablePlayerFileIsReportedAndTheProgramGoesOn();

private:
    QTemporaryDir Folder;
    QString PlayerFilePath() const { return Folder.filePath(QStringLiteral("Varnel.plr")); }
    // Fills the next modal dialog's line edits (by object name) and closes it
    // with its OK button, or rejects it when fields is empty.
    void AnswerNextDialog(const QList<QPair<QString, QString>> &fields, const char *button = "OKBtn");
    // Clicks the button of the next message dialog and remembers its text.
    void AnswerNextMessage(const char *button);
    QString LastMessage;
    QSet<QPair<QString, QString>> LookedUp;
    void AddPlayer(const QString &name, const QString &password);
    // Adds Anna, Ben and Cleo and logs Anna in, which shows the ranking. Anna
    // has not answered Exercise #1, Ben twice, Cleo three times: the answer
    // counts of the three rows are returned.
    QStringList LogInBesideTwoOthers()
    {
        QStringList answers{QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("3")};
        const QStringList names{QStringLiteral("Anna"), QStringLiteral("Ben"), QStringLiteral("Cleo")};
        for (int i = 0; i < names.size(); ++i) {
            AddPlayer(names[i], QString());
            if (i > 0)
                Probe().Session().PlayerFile().WriteString(names[i], QStringLiteral("Exercise#1_c"), answers[i]);
        }
        Probe().CB_Player()->setCurrentIndex(0);
        Probe().B_Continue2Click();
        return answers;
    }
    TForm1 *Window = nullptr;
    TrainerProbe Probe() const { return TrainerProbe(*Window); }
    qint64 Now = 0;
    int TypedPosition = -1;

    // Positions count from 0 in the order of registration, so 0 is the exercise titled EXERCISE#1.
    // The handler is called directly because the menu is disabled while nobody is logged in, and
    // many tests need a question without a login.
    void Choose(int position) { Probe().ExerciseItemClick(position); }
    // Sends one key event where the platform would: to the window's focused control.
    void SendKey(QEvent::Type type, Qt::Key key, ulong timestamp, bool autoRepeat = false)
    {
        // Built by hand because QTest::keyClick lets a caller set neither the timestamp nor the
        // repeat flag.
        QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
        event.setTimestamp(timestamp);
        // With no focused control the event goes to the window itself, as sendEvent needs a
        // receiver.
        QApplication::sendEvent(Window->focusWidget() ? Window->focusWidget() : Window, &event);
    }
    // Answers the current colour question right or wrong by its buttons.
    void AnswerColour(bool right)
    {
        // Comparing the two flags picks the button. Answer White and right true gives White;
        // answer Black and right false also gives White, since both flags are false, and that is
        // the wrong button as asked. It makes sense for the colour exercise alone.
        const bool white = Probe().Session().Question().Answer == QLatin1String("White");
        QTest::mouseClick(white == right ? Probe().Btn_White() : Probe().Btn_Black(), Qt::LeftButton);
    }
};

// Runs action on the first modal dialog that has a child named marker, as
// soon as one is shown.
void TestMainWindow::AnswerNextDialog(const QList<QPair<QString, QString>> &fields, const char *button)
{
    // The lambda runs after this function has returned, so it holds a copy of fields. Of button it
    // copies just the pointer, which is why callers pass string literals.
    WhenModalWith(this, QStringLiteral("OKBtn"), [fields, button](QWidget *dialog) {
        // Each name must be the object name of a line edit in that dialog, because the result of
        // findChild is used without a null check.
        for (const auto &[name, text] : fields)
            dialog->findChild<QLineEdit *>(name)->setText(text);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
    });
}

void TestMainWindow::AnswerNextMessage(const char *button)
{
    // Waits for another marker than AnswerNextDialog does, so a test can queue one of each before
    // a single call that opens both dialogs in turn.
    WhenModalWith(this, QStringLiteral("msg"), [this, button](QWidget *dialog) {
        // Read before the click, because the click closes the dialog that owns the label.
        LastMessage = dialog->findChild<QLabel *>(QStringLiteral("msg"))->text();
        QTest::mouseClick(dialog->findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
    });
}

void TestMainWindow::AddPlayer(const QString &name, const QString &password)
{
    // Both password fields get the same text, as the dialog asks for it twice. An empty one makes
    // an account that logs in without a password dialog. Afterwards the new player is the selected
    // one in the list.
    AnswerNextDialog({{"user", name}, {"newPass1", password}, {"newPass2", password}});
    Probe().B_addPlayerClick();
}

void TestMainWindow::initTestCase()
{
    // The built-in exercises come first, so that positions 0 and 1 stay the colour and the yes/no
    // exercise for all tests.
    RegisterBuiltInExercises();
    // The count before registering is the index the next exercise will get: with n exercises at 0
    // to n-1, the typed one lands at n.
    TypedPosition = ExerciseCount();
    RegisterExercise(std::make_unique<TypedExercise>());
    // Must happen before the first window is made, so that the player file lies in the temporary
    // folder from the start.
    QVERIFY(UseDataFolder(Folder.path()));
    // The lambda reads Now at each call, so a test moves the clock simply by adding to it.
    Clock::SetTickSource([this] { return Now; });
    Language::SetLookupRecorder(&LookedUp);
}

// Every text of section "Core" that the flows above looked up is in the list
// that the shipped language files are checked against.
void TestMainWindow::cleanupTestCase()
{
    // Recording stops first: a lookup during the loop below would change the set being walked, and
    // Language must not keep a pointer to a member of an object about to go.
    Language::SetLookupRecorder(nullptr);
    const QStringList known = TextKeys::CoreTexts();
    int core = 0;
    for (const auto &[section, key] : std::as_const(LookedUp)) {
        if (section != TextKeys::Core)
            continue;
        ++core;
        QVERIFY2(known.contains(key), qPrintable(QStringLiteral("Core text not in TextKeys: ") + key));
    }
    // Without this lower bound the loop would also pass with nothing recorded.
    QVERIFY(core > 10);
}

void TestMainWindow::init()
{
    // Done before the window is built, so that it finds no players left by the test before. When
    // there is no file, remove merely returns false, which is fine here.
    QFile::remove(PlayerFilePath());
    // Every test starts from the same time, however far the one before moved it.
    Now = 1000000;
    Window = new TForm1;
    Window->show();
    QVERIFY(QTest::qWaitForWindowExposed(Window));
}

void TestMainWindow::cleanup()
{
    // Deleted here and not at the end of each test, because a failing QVERIFY or QCOMPARE returns
    // from the test at once; cleanup still runs then.
    delete Window;
    Window = nullptr;
}

void TestMainWindow::startsOnTheLoginPage()
{
    QCOMPARE(Probe().VisiblePage(), QStringLiteral("Player"));
    QVERIFY(Probe().Session().Player().isEmpty());
    QCOMPARE(Window->centralWidget()->size(), QSize(539, 376));
    QCOMPARE(Window->windowTitle(), QStringLiteral("Varnel"));
    QVERIFY(!Probe().ExercisesMenu()->menuAction()->isEnabled());
    // The menu has one action per registered exercise, the typed one included.
    QCOMPARE(Probe().ExercisesMenu()->actions().size(), ExerciseCount());
    // The ampersand marks the menu shortcut, here the digit 1, and is part of the action's text.
    QCOMPARE(Probe().ExercisesMenu()->actions().first()->text(),
             QStringLiteral("Exercise #&1 \"What is the colour ?\""));
    // The second argument prints the name that was not found, since the loop has one failure line
    // for all of them.
    for (const char *page : {"Ex", "Corr", "Err", "Player", "Stats", "im"})
        QVERIFY2(Probe().Component(QLatin1String(page)), page);
}

void TestMainWindow::correctAnswerShowsPointsTimeAndDiagram()
{
    Choose(0);
    QCOMPARE(Probe().VisiblePage(), QStringLiteral("Ex"));
    QCOMPARE(Probe().ename()->text(), QStringLiteral("EXERCISE#1"));
    QCOMPARE(Probe().qtitle()->text(), QStringLiteral("What is the colour ?"));
    QVERIFY(Probe().Btn_White()->isVisible() && Probe().Btn_Black()->isVisible());
    QVERIFY(!Probe().Btn_Yes()->isVisible() && !Probe().T_Answer()->isVisible());
    QCOMPARE(Probe().q()->y(), 276);
    QCOMPARE(Probe().q()->font().pixelSize(), 60);
    QCOMPARE(Probe().time()->text(), QStringLiteral("0"));

    // 51000 ms show as 51 seconds and leave 5 points for the right answer; the same answer given
    // at once earns 10, as addLoginAnswerAndRank checks.
    Now += 51000;
    AnswerColour(true);
    QCOMPARE(Probe().VisiblePage(), QStringLiteral("Corr"));
    QCOMPARE(Probe().L_time()->text(), QStringLiteral("51"));
    QCOMPARE(Probe().L_points()->text(), QStringLiteral("5"));
    QCOMPARE(Probe().Session().PointTotal(), 5);
    QCOMPARE(Probe().Session().AnswerCount(), 1);
    const QImage diagram = Probe().cb2()->pixmap().toImage();
    QCOMPARE(diagram.size(), QSize(270, 270));
    QCOMPARE(diagram.pixelColor(0, 0), QColor(2, 64, 87));
}

void TestMainWindow::wrongAnswerCostsFivePoints()
{
    Choose(0);
    // Read before answering, so that the expected text does not depend on what the session holds
    // once the verdict shows.
    const QString answer = Probe().Session().Question().Answer;
    AnswerColour(false);
    QCOMPARE(Probe().VisiblePage(), QStringLiteral("Err"));
    QCOMPARE(Probe().L_cAnswer()->text(), answer);
    // The total starts at 0 and may go below it. The wrong answer is counted as an answer too.
    QCOMPARE(Probe().Session().PointTotal(), -5);
    QCOMPARE(Probe().Session().AnswerCount(), 1);
    QVERIFY(!Probe().cb1()->pixmap().isNull());
}

void TestMainWindow::timerCountsTheSecondsOfTheQuestion()
{
    Choose(1);
    Now += 12345;
    // Moving Now triggers nothing, so the timer's handler is called by hand. 12345 ms show as 12:
    // whole seconds, without the fraction.
    Probe().Timer1Timer();
    QCOMPARE(Probe().time()->text(), QStringLiteral("12"));
    // Continuing asks a new question and restarts its time. Now has not moved since, so the
    // display must be back at 0.
    Probe().B_Continue1Click();
    QCOMPARE(Probe().time()->text(), QStringLiteral("0"));
}

void TestMainWindow::keysAnswerOnlyWithNothingHeld_data()
{
    // Position 0 is the colour exercise, 1 the yes/no exercise. Values streamed into a row must
    // have exactly the column's type, hence the int casts of keys and modifiers, which the test
    // turns back.
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("answers");
    QTest::newRow("W answers a colour question") << 0 << int(Qt::Key_W) << 0 << true;
    QTest::newRow("B answers a colour question") << 0 << int(Qt::Key_B) << 0 << true;
    QTest::newRow("Shift+W does nothing") << 0 << int(Qt::Key_W) << int(Qt::ShiftModifier) << false;
    QTest::newRow("Y does not answer a colour question") << 0 << int(Qt::Key_Y) << 0 << false;
    QTest::newRow("Y answers yes/no") << 1 << int(Qt::Key_Y) << 0 << true;
    QTest::newRow("N answers yes/no") << 1 << int(Qt::Key_N) << 0 << true;
    QTest::newRow("Ctrl+N does nothing") << 1 << int(Qt::Key_N) << int(Qt::ControlModifier) << false;
    QTest::newRow("W does not answer yes/no") << 1 << int(Qt::Key_W) << 0 << false;
}

void TestMainWindow::keysAnswerOnlyWithNothingHeld()
{
    QFETCH(int, position);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, answers);
    Choose(position);
    QTest::keyClick(Window, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // Whether W or B is right depends on the question, so the test looks at the number of answers
    // and at leaving the question page, not at points or at which verdict came.
    QCOMPARE(Probe().Session().AnswerCount(), answers ? 1 : 0);
    QCOMPARE(Probe().VisiblePage() != QLatin1String("Ex"), answers);
}

void TestMainWindow::anyKeyContinuesFromAVerdict()
{
    Choose(0);
    // B goes down on the question page and comes up after W has answered:
    // that stroke did not begin on the verdict, so it does not continue.
    QTest::keyPress(Window, Qt::Key_B);
    QTest::keyClick(Window, Qt::Key_W);
    QVERIFY(Probe().VisiblePage() != QLatin1String("Ex"));
    QTest::keyRelease(Window, Qt::Key_B);
    QVERIFY(Probe().VisiblePage() != QLatin1String("Ex"));
    // Space with Ctrl still held (QTest would also release Ctrl, a stroke of its own).
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent ctrlSpace(type, Qt::Key_Space, Qt::ControlModifier);
        QApplication::sendEvent(Window, &ctrlSpace);
    }
    QVERIFY(Probe().VisiblePage() != QLatin1String("Ex"));
    // A whole stroke with nothing held, begun on the verdict: this one continues. The answer count
    // stays 1, as continuing is not an answer.
    QTest::keyClick(Window, Qt::Key_Space);
    QCOMPARE(Probe().VisiblePage(), QStringLiteral("Ex"));
    QCOMPARE(Probe().Session().AnswerCount(), 1);

    // On the login page no key answers or continues.
    Probe().ShowPage(QStringLiteral("Player"));
    QTest::keyClick(Window, Qt::Key_W);
    QCOMPARE(Probe().VisiblePage(), QStringLiteral("Player"));
}

void TestMainWindow::heldKeyActsOnce_data()
{
    // False: the key goes down on the question page and may only answer. True: it goes down on a
    // verdict and may only continue.
    QTest::addColumn<bool>("onVerdict");
    // One letter per release/press pair of the held key: f when the pair is
    // flagged as a repeat, u when it is not (X11 often leaves the flag off).
    QTest::addColumn<QString>("pairs");
    for (bool onVerdict : {false, true}) {
        const char *act = onVerdict ? "continues" : "answers";
        QTest::addRow("%s once, pairs flagged", act) << onVerdict << QStringLiteral("ffffffffffff");
        QTest::addRow("%s once, pairs unflagged", act) << onVerdict << QStringLiteral("uuuuuuuuuuuu");
        QTest::addRow("%s once, flags mixed", act) << onVerdict << QStringLiteral("fuufuffuuuff");
    }
}

void TestMainWindow::heldKeyActsOnce()
{
    QFETCH(bool, onVerdict);
    QFETCH(QString, pairs);
    Choose(0);
    if (onVerdict)
        AnswerColour(true);
    // W held for a while: the press, pairs that each carry one timestamp, the release.
    ulong time = 7000;
    SendKey(QEvent::KeyPress, Qt::Key_W, time);
    time += 500;
    // Both events of a pair share one timestamp. Twelve pairs run from 7500 to 7863 in steps of
    // 33; the real release follows at 7896 with no press at that time, which sets it apart even
    // when no flag does.
    for (QChar pair : std::as_const(pairs)) {
        const bool flagged = pair == u'f';
        SendKey(QEvent::KeyRelease, Qt::Key_W, time, flagged);
        SendKey(QEvent::KeyPress, Qt::Key_W, time, flagged);
        time += 33;
    }
    SendKey(QEvent::KeyRelease, Qt::Key_W, time);
    // One answer in both cases. Started on the question, the repeats must not continue from the
    // verdict; started on the verdict, the one answer is the click made before, and the repeats
    // must not answer the new question.
    QCOMPARE(Probe().Session().AnswerCount(), 1);
    QCOMPARE(Probe().VisiblePage() == QLatin1String("Ex"), onVerdict);
}

void TestMainWindow::keysNeverReachAHiddenControl()
{
    // Two players, with the first selected, give a stray key something to change: End in the list
    // would move from Anna to Ben.
    AddPlayer(QStringLiteral("Anna"), QString());
    AddPlayer(QStringLiteral("Ben"), QString());
    Probe().CB_Player()->setCurrentIndex(0);
    // Logged in and out once, so that the ranking's grids exist.
    Probe().B_Continue2Click();
    Window->findChild<QAction *>(QStringLiteral("M_switchPlayer"))->trigger();
    QCOMPARE(Probe().CB_Player()->currentText(), QStringLiteral("Anna"));
    // Focus is handed around as in real use only while the window is active.
    Window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Window));
    // Focus may be nowhere, on the window itself or on a visible control; a focused control on a
    // hidden page is what must not happen.
    auto focusIsOnThePage = [this] {
        QWidget *focused = Window->focusWidget();
        return !focused || focused == Window || focused->isVisible();
    };
    QVERIFY(focusIsOnThePage());

    // The player list has the focus when a menu is closed with Escape: the
    // menu bar keeps the focus and hands it back to the list later, by then
    // on a hidden page.
    QTest::mouseClick(Probe().CB_Player(), Qt::LeftButton);
    QTest::keyClick(Probe().CB_Player()->view(), Qt::Key_Escape);
    QTRY_VERIFY(!Probe().CB_Player()->view()->isVisible());
    QMenuBar *bar = Window->menuBar();
    auto *game = Window->findChild<QMenu *>(QStringLiteral("M_Player"));
    // A menu title is not a widget of its own, so the click goes to the bar at the centre of that
    // title's area.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(game->menuAction()).center());
    QTRY_VERIFY(game->isVisible());
    QTest::keyClick(game, Qt::Key_Escape);
    QTest::mouseClick(Probe().B_Start(), Qt::LeftButton);
    QCOMPARE(Probe().VisiblePage(), QStringLiteral("Stats"));
    // Retried for a while, because the menu bar hands the focus back some time after the page has
    // changed.
    QTRY_VERIFY(focusIsOnThePage());

    QMenu *exercises = Probe().ExercisesMenu();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(exercises->menuAction()).center());
    QTRY_VERIFY(exercises->isVisible());
    QTest::mouseClick(exercises, Qt::LeftButton, {}, exercises->actionGeometry(exercises->actions().first()).center());
    QCOMPARE(Probe().VisiblePage(), QStringLiteral("Ex"));
    QTRY_VERIFY(focusIsOnThePage());

    // B answers and Space continues; the hidden list neither moves nor opens.
    QTest::keyClick(Window->windowHandle(), Qt::Key_B);
    QCOMPARE(Probe().Session().AnswerCount(), 1);
    QVERIFY(Probe().VisiblePage() != QLatin1String("Ex"));
    QVERIFY(focusIsOnThePage());
    QTest::keyClick(Window->windowHandle(), Qt::Key_Space);
    QCOMPARE(Probe().VisiblePage(), QStringLiteral("Ex"));
    QVERIFY(!Probe().CB_Player()->view()->isVisible());
    QCOMPARE(Probe().CB_Player()->currentText(), QStringLiteral("Anna"));

    // Keys that reach the hidden list all the same do nothing there.
    for (Qt::Key key : {Qt::Key_End, Qt::Key_Space})
        QTest::keyClick(Probe().CB_Player(), key);
    QVERIFY(!Probe().CB_Player()->view()->isVisible());
    QCOMPARE(Probe().CB_Player()->currentText(), QStringLiteral("Anna"));
    QVERIFY(focusIsOnThePage());
}

void TestMainWindow::doubleClickDoesNotSkipTheVerdict_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("button");
    QTest::newRow("Black") << 0 << QStringLiteral("Btn_Black");
    QTest::newRow("No") << 1 << QStringLiteral("Btn_No");
}

void TestMainWindow::doubleClickDoesNotSkipTheVerdict()
{
    QFETCH(int, position);
    QFETCH(QString, button);
    Choose(position);
    auto *answer = Window->findChild<QWidget *>(button);
    QVERIFY(answer->isVisible());
    // Through the window, so that each click lands on the control under the pointer.
    const QPoint place = answer->mapTo(Window, answer->rect().center());
    // The first click answers and swaps the page under the pointer; the second lands on whatever
    // the verdict page has at that place and must not continue.
    QTest::mouseDClick(Window->windowHandle(), Qt::LeftButton, {}, place);
    QCOMPARE(Probe().Session().AnswerCount(), 1);
    QVERIFY(Probe().VisiblePage() != QLatin1String("Ex"));
    // Continue sits there: a click that begins on the verdict continues.
    QTest::mouseClick(Window->windowHandle(), Qt::LeftButton, {}, place);
    QCOMPARE(Probe().VisiblePage(), QStringLiteral("Ex"));
    QCOMPARE(Probe().Session().AnswerCount(), 1);
}

void TestMainWindow::enterThatClosesTheErrorBoxDoesNotContinue()
{
    AddPlayer(QStringLiteral("Anna"), QString());
    Probe().B_Continue2Click();
    Probe().ExerciseItemClick(0);
    const QString kept = Folder.filePath(QStringLiteral("kept.plr"));
    // The player file is moved aside and a directory takes its name, so the save that follows the
    // answer has no file it can write.
    QVERIFY(QFile::rename(PlayerFilePath(), kept));
    QVERIFY(QDir().mkdir(PlayerFilePath()));
    bool closedByEnter = false;
    // qt_msgbox_label is the object name Qt gives to the text label of a QMessageBox.
    WhenModalWith(this, QStringLiteral("qt_msgbox_label"), [&closedByEnter](QWidget *box) {
        // Press without release, as the box closes on the press. The result is noted before
        // close(), which ends the box in any case so that a failure cannot leave the test hanging.
        QTest::keyPress(box, Qt::Key_Return);
        closedByEnter = !box->isVisible();
        box->close();
    });
    AnswerColour(true);
    // The file is put back before the checks, since a failed check leaves the function and
    // QFile::remove in init does not delete a directory.
    QVERIFY(QDir().rmdir(PlayerFilePath()));
    QVERIFY(QFile::rename(kept, PlayerFilePath()));
    QVERIFY(closedByEnter);
    QCOMPARE(Probe().VisiblePage(), QStringLiteral("Corr"));
    // The box took the press; its release comes to the window, on the verdict.
    SendKey(QEvent::KeyRelease, Qt::Key_Return, 0);
    QCOMPARE(Probe().VisiblePage(), QStringLiteral("Corr"));
}

void TestMainWindow::typedAnswersComeOnlyFromTheOkButton()
{
    Choose(TypedPosition);
    QVERIFY(Probe().T_Answer()->isVisible() && Probe().Btn_Answer()->isVisible());
    QVERIFY(!Probe().Btn_White()->isVisible());
    // The question sits higher than the 276 of the colour exercise while the text box is shown.
    QCOMPARE(Probe().q()->y(), 220);
    QCOMPARE(Probe().q()->text(), QStringLiteral("White: Ke1, Ra1\nBlack: Ke8 ?"));
    QCOMPARE(Probe().q()->font().pixelSize(), 22);

    QTest::keyClicks(Probe().T_Answer(), QStringLiteral("Rwa8+"));
    // Return in the text box must leave the question open; the click on the button below is what
    // hands in the answer.
    QTest::keyClick(Probe().T_Answer(), Qt::Key_Return);
    QCOMPARE(Probe().VisiblePage(), QStringLiteral("Ex"));
    // setText replaces the whole entry typed before. The answer is accepted in lower case.
    Probe().T_Answer()->setText(QStringLiteral("ra8+"));
    QTest::mouseClick(Probe().Btn_Answer(), Qt::LeftButton);
    QCOMPARE(Probe().VisiblePage(), QStringLiteral("Corr"));

    // Back to a colour exercise: the text box goes, the question moves down.
    Choose(0);
    QVERIFY(!Probe().T_Answer()->isVisible());
    QCOMPARE(Probe().q()->y(), 276);
}

void TestMainWindow::chessBoardOptionHidesBothBoards()
{
    QAction *option = Probe().ShowChessBoardAction();
    QVERIFY(option->isChecked());
    option->trigger();
    // isHidden tells the panel's own state. isVisible would be false as well for a panel on a page
    // that is not showing, and would prove nothing.
    QVERIFY(Probe().Panel4()->isHidden() && Probe().Panel2()->isHidden());
    Choose(0);
    AnswerColour(true);
    // The diagram is drawn even while its panel is hidden, so switching the option back on shows a
    // finished board.
    QVERIFY(!Probe().cb2()->pixmap().isNull());
    option->trigger();
    QVERIFY(!Probe().Panel4()->isHidden() && !Probe().Panel2()->isHidden());
}

void TestMainWindow::addLoginAnswerAndRank()
{
    AddPlayer(QStringLiteral("Anna"), QString());
    AddPlayer(QStringLiteral("Ben"), QStringLiteral("secret"));
    QCOMPARE(Probe().CB_Player()->count(), 2);
    QCOMPARE(Probe().CB_Player()->currentText(), QStringLiteral("Ben"));
    QCOMPARE(Probe().L_cPlayer()->text(), QStringLiteral("no player"));

    AnswerNextDialog({{"Password", "secret"}});
    Probe().B_Continue2Click();
    QCOMPARE(Probe().Session().Player(), QStringLiteral("Ben"));
    QCOMPARE(Probe().VisiblePage(), QStringLiteral("Stats"));
    QVERIFY(Probe().ExercisesMenu()->menuAction()->isEnabled());
    QCOMPARE(Probe().stats_player()->model()->rowCount(), 2);
    QCOMPARE(Probe().L_cPlayer()->text(), QStringLiteral("Ben"));
    QCOMPARE(Probe().L_cPoints()->text(), QStringLiteral("0 total"));

    // Choose from the menu, answer right at once: the file holds it before the verdict shows.
    Probe().ExercisesMenu()->actions().at(0)->trigger();
    QCOMPARE(Probe().VisiblePage(), QStringLiteral("Ex"));
    AnswerColour(true);
    IniFile file(PlayerFilePath());
    QCOMPARE(file.ReadInteger(QStringLiteral("Ben"), QStringLiteral("Exercise#1_c"), -1), 1);
    QCOMPARE(file.ReadInteger(QStringLiteral("Ben"), QStringLiteral("Exercise#1_p"), -1), 10);
    QCOMPARE(Probe().L_cPoints()->text(), QStringLiteral("10 (10 total)"));
    QTest::keyClick(Window, Qt::Key_Space);
    AnswerColour(false);
    QCOMPARE(file.ReadInteger(QStringLiteral("Ben"), QStringLiteral("Exercise#1_c"), -1), 2);
    QCOMPARE(file.ReadInteger(QStringLiteral("Ben"), QStringLiteral("Exercise#1_p"), -1), 5);

    // Switching player saves and logs out; logging in again reads the results back.
    Window->findChild<QAction *>(QStringLiteral("M_switchPlayer"))->trigger();
    QCOMPARE(Probe().VisiblePage(), QStringLiteral("Player"));
    QVERIFY(Probe().Session().Player().isEmpty());
    QVERIFY(!Probe().ExercisesMenu()->menuAction()->isEnabled());
    AnswerNextDialog({{"Password", "secret"}});
    Probe().B_Continue2Click();
    Probe().ExerciseItemClick(0);
    QCOMPARE(Probe().Session().AnswerCount(), 2);
    QCOMPARE(Probe().Session().PointTotal(), 5);

    // The ranking lists both players; Ben's details show his answers.
    Probe().M_showStatsClick();
    QTableView *ranking = Probe().stats_player();
    QCOMPARE(ranking->model()->index(1, 0).data().toString(), QStringLiteral("Ben"));
    ranking->setCurrentIndex(ranking->model()->index(1, 0));
    QCOMPARE(Probe().stats_details()->item(0, 0)->text(), QStringLiteral("#1"));
    QCOMPARE(Probe().stats_details()->item(0, 1)->text(), QStringLiteral("2"));
    QCOMPARE(Probe().stats_details()->item(0, 2)->text(), QStringLiteral("5"));
}

void TestMainWindow::rankingDetailsFollowTheKeyboard_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("selected");
    // With three rows, all in view, a page step goes to the last or first row, while an arrow
    // moves by one.
    QTest::newRow("Down") << 0 << int(Qt::Key_Down) << 0 << 1;
    QTest::newRow("Up") << 2 << int(Qt::Key_Up) << 0 << 1;
    QTest::newRow("Ctrl+End") << 0 << int(Qt::Key_End) << int(Qt::ControlModifier) << 2;
    QTest::newRow("Ctrl+Home") << 2 << int(Qt::Key_Home) << int(Qt::ControlModifier) << 0;
    QTest::newRow("PageDown") << 0 << int(Qt::Key_PageDown) << 0 << 2;
    QTest::newRow("PageUp") << 2 << int(Qt::Key_PageUp) << 0 << 0;
}

void TestMainWindow::rankingDetailsFollowTheKeyboard()
{
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, selected);
    const QStringList answers = LogInBesideTwoOthers();
    QTableView *players = Probe().stats_player();
    QCOMPARE(players->model()->rowCount(), 3);
    QCOMPARE(Window->focusWidget(), players);
    QTest::mouseClick(players->viewport(), Qt::LeftButton, {},
                      players->visualRect(players->model()->index(start, 0)).center());
    QCOMPARE(Probe().stats_details()->item(0, 1)->text(), answers[start]);

    QTest::keyClick(players, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(players->currentIndex().row(), selected);
    QCOMPARE(Probe().stats_details()->item(0, 1)->text(), answers[selected]);
}

// A drag over the players moves the selected row with the mouse; the
// details follow each row it passes.
void TestMainWindow::rankingDetailsFollowADrag()
{
    const QStringList answers = LogInBesideTwoOthers();
    QTableView *players = Probe().stats_player();
    const auto centre = [players](int row) { return players->visualRect(players->model()->index(row, 1)).center(); };
    QTest::mousePress(players->viewport(), Qt::LeftButton, {}, centre(0));
    QCOMPARE(players->currentIndex().row(), 0);
    for (int row = 1; row < 3; ++row) {
        QTest::mouseMove(players->viewport(), centre(row));
        QCOMPARE(players->currentIndex().row(), row);
        QCOMPARE(Probe().stats_details()->item(0, 1)->text(), answers[row]);
    }
    QTest::mouseRelease(players->viewport(), Qt::LeftButton, {}, centre(2));
    QCOMPARE(players->currentIndex().row(), 2);
    QCOMPARE(players->selectionModel()->selectedRows().size(), 1);
    QCOMPARE(Probe().stats_details()->item(0, 1)->text(), answers[2]);
}

void TestMainWindow::loginRefusals()
{
    AddPlayer(QStringLiteral("Ben"), QStringLiteral("secret"));
    AnswerNextMessage("ok");
    // Names are compared without regard to case: bEN collides with Ben.
    AddPlayer(QStringLiteral("bEN"), QString());
    QCOMPARE(LastMessage, QStringLiteral("User already exists"));
    AnswerNextMessage("ok");
    // Refused with the same text although no player of that name was added.
    AddPlayer(QStringLiteral("Player"), QString());
    QCOMPARE(LastMessage, QStringLiteral("User already exists"));
    AnswerNextMessage("ok");
    AddPlayer(QStringLiteral("Mr X"), QString());
    QCOMPARE(LastMessage, QStringLiteral("Invalid character in user name"));
    QCOMPARE(Probe().CB_Player()->count(), 1);

    // Both answers are queued before the one call: the password dialog comes first, then the
    // message about it.
    AnswerNextDialog({{"Password", "wrong"}});
    AnswerNextMessage("ok");
    Probe().B_Continue2Click();
    QCOMPARE(LastMessage, QStringLiteral("Wrong Password"));
    QVERIFY(Probe().Session().Player().isEmpty());
    QCOMPARE(Probe().VisiblePage(), QStringLiteral("Player"));
}

void TestMainWindow::removeAndChangePassword()
{
    AddPlayer(QStringLiteral("Anna"), QString());
    AddPlayer(QStringLiteral("Ben"), QString());
    // Ben gets a password, then loses it again.
    AnswerNextDialog({{"newPass1", "pw"}, {"newPass2", "pw"}});
    AnswerNextMessage("ok");
    Probe().B_changePwdClick();
    QCOMPARE(LastMessage, QStringLiteral("Password changed sucessfully."));
    // Two empty new passwords ask for removal. With a wrong old password nothing changes, which
    // the next step proves by still needing "pw".
    AnswerNextDialog({{"oldPass", "nope"}, {"newPass1", ""}, {"newPass2", ""}});
    AnswerNextMessage("ok");
    Probe().B_changePwdClick();
    QCOMPARE(LastMessage, QStringLiteral("Old password wrong"));
    AnswerNextDialog({{"oldPass", "pw"}, {"newPass1", ""}, {"newPass2", ""}});
    AnswerNextMessage("ok");
    Probe().B_changePwdClick();
    QCOMPARE(LastMessage, QStringLiteral("Password removed."));

    // Removal asks first; No keeps the player, Yes removes every trace.
    AnswerNextMessage("no");
    Probe().B_removePlayerClick();
    QCOMPARE(Probe().CB_Player()->count(), 2);
    // Ben is selected explicitly, so that the removal below does not hang on what the refused one
    // left selected.
    Probe().CB_Player()->setCurrentIndex(1);
    AnswerNextMessage("yes");
    Probe().B_removePlayerClick();
    QCOMPARE(LastMessage, QStringLiteral("Really delete Player ?\nBen"));
    QCOMPARE(Probe().CB_Player()->count(), 1);
    QCOMPARE(Probe().CB_Player()->currentText(), QStringLiteral("Anna"));
    QFile file(PlayerFilePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Searches the raw bytes of the file, so a leftover in any section or key would be found.
    QVERIFY(!file.readAll().contains("Ben"));
}

// A hash stored when characters outside Windows-1252 counted as '?' opens
// with the password as typed then, and is replaced at that login, so that
// question marks no longer open the account.
void TestMainWindow::oldPasswordHashIsRenewedAtLogin()
{
    const QString beetle = QString::fromUtf8("Жук");
    PlayerFile::AddPlayer(Probe().Session().PlayerFile(), QStringLiteral("Ben"), Accounts::PasswordHash("???"));
    // The player was written straight to the file, past the window, so the list has to be refilled
    // by hand.
    Probe().FillPlayerList();
    AnswerNextDialog({{"Password", beetle}});
    Probe().B_Continue2Click();
    QCOMPARE(Probe().Session().Player(), QStringLiteral("Ben"));
    // A new IniFile on the path reads what was saved, not what the window holds in memory.
    QCOMPARE(PlayerFile::PasswordHash(IniFile(PlayerFilePath()), QStringLiteral("Ben")),
             Accounts::PasswordHash(beetle));

    Window->findChild<QAction *>(QStringLiteral("M_switchPlayer"))->trigger();
    AnswerNextDialog({{"Password", "???"}});
    AnswerNextMessage("ok");
    Probe().B_Continue2Click();
    QCOMPARE(LastMessage, QStringLiteral("Wrong Password"));
    QVERIFY(Probe().Session().Player().isEmpty());
}

void TestMainWindow::longNameStaysClearOfItsCaption()
{
    // The longest name allowed, made of a wide letter, so that it cannot fit beside the caption.
    const QString name(Accounts::MaxNameLength, u'W');
    AddPlayer(name, QString());
    Probe().B_Continue2Click();
    QCOMPARE(Probe().Session().Player(), name);

    const ClickLabel *label = Probe().L_cPlayer();
    const Panel *panel = Probe().P_cPlayer();
    // First x after the caption's text, in the panel's coordinates. The label's x is relative to
    // the panel as well, so the two edges can be compared.
    const int captionRight
        = panel->contentsRect().left() + 1 + QFontMetrics(panel->font()).horizontalAdvance(panel->Caption());
    // The label's text is right-aligned in the label, which lies in the panel.
    const int textLeft
        = label->x() + label->contentsRect().right() + 1 - QFontMetrics(label->font()).horizontalAdvance(label->text());
    QVERIFY2(textLeft > captionRight, qPrintable(QStringLiteral("%1 %2").arg(textLeft).arg(captionRight)));
    QVERIFY(label->text().startsWith(QStringLiteral("WWW")));
    // 0x2026 is the ellipsis character: the name is shortened at its end, and the tool tip carries
    // it whole.
    QVERIFY(label->text().endsWith(QChar(0x2026)));
    QCOMPARE(label->toolTip(), name);

    // Back to nobody: the whole text and no tool tip.
    Window->findChild<QAction *>(QStringLiteral("M_switchPlayer"))->trigger();
    QCOMPARE(label->text(), QStringLiteral("no player"));
    QCOMPARE(label->toolTip(), QString());
}

void TestMainWindow::verdictStopwatchShowsTheSeconds_data()
{
    QTest::addColumn<bool>("right");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("watch");
    QTest::addColumn<QString>("plate");
    QTest::newRow("right answer") << true << "Corr"
                                  << "AnimatedImage2"
                                  << "time2";
    QTest::newRow("wrong answer") << false << "Err"
                                  << "AnimatedImage3"
                                  << "time3";
}

void TestMainWindow::verdictStopwatchShowsTheSeconds()
{
    QFETCH(bool, right);
    QFETCH(QString, page);
    QFETCH(QString, watch);
    QFETCH(QString, plate);
    Choose(0);
    // 7900 ms must show as 7: the fraction is cut off, not rounded.
    Now += 7900;
    AnswerColour(right);
    QCOMPARE(Probe().VisiblePage(), page);
    const auto *picture = Window->findChild<QWidget *>(watch);
    const auto *seconds = Window->findChild<QLabel *>(plate);
    QVERIFY(picture && seconds);
    QVERIFY(seconds->isVisible());
    QCOMPARE(seconds->text(), QStringLiteral("7"));
    // On the plate at the foot of the picture, not on its face.
    QVERIFY(picture->geometry().contains(seconds->geometry()));
    // Multiplied before dividing, as 7 / 10 alone is 0 in whole numbers. For a picture 100 high
    // the label must start more than 70 below its top.
    QVERIFY(seconds->y() > picture->y() + picture->height() * 7 / 10);
}

void TestMainWindow::unwritablePlayerFileIsReportedAndTheProgramGoesOn_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("page");
    // The first value selects the branch in the test, the second is the page that must be showing
    // once the error box is closed.
    QTest::newRow("an answer") << "answer"
                               << "Corr";
    QTest::newRow("a new player") << "add player"
                                  << "Player";
    QTest::newRow("a new password") << "change password"
                                    << "Player";
}

// Whatever the player does that writes the player file: a file that cannot be
// written is shown in an error box, and the window goes on.
void TestMainWindow::unwritablePlayerFileIsReportedAndTheProgramGoesOn()
{
    QFETCH(QString, action);
    QFETCH(QString, page);
    // Anna is added while the file can still be written, so there is a file to move aside.
    AddPlayer(QStringLiteral("Anna"), QString());
    if (action == QLatin1String("answer")) {
        Probe().B_Continue2Click();
        Probe().ExerciseItemClick(0);
    }
    // The folder disappears: the next save cannot be written.
    const QString kept = Folder.filePath(QStringLiteral("kept.plr"));
    QVERIFY(QFile::rename(PlayerFilePath(), kept));
    QVERIFY(QDir().mkdir(PlayerFilePath()));
    // Emptied so that a text from an earlier row cannot pass for the message of this one.
    LastMessage.clear();
    WhenModalWith(this, QStringLiteral("qt_msgbox_label"), [this](QWidget *box) {
        LastMessage = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))->text();
        box->close();
    });
    if (action == QLatin1String("answer")) {
        AnswerColour(true);
    } else if (action == QLatin1String("add player")) {
        // Two waits are pending here: the input dialog is answered first, and the error box
        // appears when its result is saved.
        AddPlayer(QStringLiteral("Ben"), QString());
    } else {
        AnswerNextDialog({{"newPass1", "pw"}, {"newPass2", "pw"}});
        Probe().B_changePwdClick();
    }
    QVERIFY(QDir().rmdir(PlayerFilePath()));
    QVERIFY(QFile::rename(kept, PlayerFilePath()));
    // The message must name the file that could not be written.
    QVERIFY2(LastMessage.contains(PlayerFilePath()), qPrintable(LastMessage));
    QCOMPARE(Probe().VisiblePage(), page);
    // Anna alone is listed: a new player whose save failed must not stay in the list.
    QCOMPARE(Probe().CB_Player()->count(), 1);
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
