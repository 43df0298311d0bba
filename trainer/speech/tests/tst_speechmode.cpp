#include "clock.h"
#include "inifile.h"
#include "installsettings.h"
#include "mainwindow.h"
#include "recordingspeechengine.h"
#include "registry.h"
#include "screenreader.h"
#include "speechmode.h"
#include "speechsettings.h"
#include "spokentext.h"
#include "textkeys.h"
#include "playerfile.h"
#include "questionclock.h"
#include "trainerprobe.h"
#include "windowfixture.h"
#include "trainersession.h"
#include "widgets.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

// Reading aloud in the trainer's window: the Options menu items, the options
// kept per player, and the hooks of the question cycle.
class TestSpeechMode : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void itemsFollowShowChessBoard();
    void withoutEngineItemsDisabledAndCycleUnchanged();
    void optionsRememberedPerPlayerOutsideTheChecksum();
    void spokenQuestionIsTimedFromTheEndOfItsSpeech();
    void answerWhileSpokenIsTimed_data();
    void answerWhileSpokenIsTimed();
    void speechNotHeardShowsTheQuestionAndTellsOnce_data();
    void speechNotHeardShowsTheQuestionAndTellsOnce();
    void eyesClosedHidesTheQuestionAndKeysDoTheRest();
    void enterHandsInTypedAnswer();
    void leavingThePageStopsSpeech();
    void screenReaderKeepsReadingAloudOffUntilTurnedOn();

private:
    QTemporaryDir Folder;
    std::shared_ptr<RecordingSpeechEngine::Record> Record;
    TForm1 *Window = nullptr;
    // Milliseconds, read by the clock through the tick source set in initTestCase: adding 3000
    // makes the time label show 3.
    qint64 Now = 0;
    int TypedPosition = -1;
    TrainerProbe Probe() const { return TrainerProbe(*Window); }
    QString PlayerFilePath() const { return Folder.filePath(QStringLiteral("Varnel.plr")); }
    // Null when the window has no action of this name, because the cast of a missing or different
    // component gives null.
    QAction *Item(const char *name) const { return qobject_cast<QAction *>(Probe().Component(QLatin1String(name))); }
    SpeechMode *Speech() const { return Window->findChild<SpeechMode *>(); }
    // The window is deleted in cleanup, not here, so it also goes away when a test fails halfway.
    void Start()
    {
        Window = new TForm1;
        Window->show();
        QVERIFY(QTest::qWaitForWindowExposed(Window));
    }
    void Login(const QString &name)
    {
        // With somebody logged in, the player has to be switched first, before another name can be
        // chosen. This lets a test log in several times.
        if (!Probe().Session().Player().isEmpty())
            Probe().M_switchPlayerClick();
        Probe().CB_Player()->setCurrentIndex(Probe().CB_Player()->findText(name));
        Probe().B_Continue2Click();
        QCOMPARE(Probe().Session().Player(), name);
    }
    // Sends a press and a release to the widget that has the focus, looked up anew for each, as
    // the press may already have changed the page. The events carry no text, so they cannot type
    // into a field. The static stamp gives every event a later time than the one before, across
    // tests too: 1010, 1020 and so on.
    void Key(Qt::Key key)
    {
        static ulong stamp = 1000;
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, key, Qt::NoModifier, QString());
            event.setTimestamp(stamp += 10);
            QApplication::sendEvent(Window->focusWidget() ? Window->focusWidget() : Window, &event);
        }
    }
    // A Language without a file gives the English defaults, the same words the window is expected
    // to speak.
    QString Spoken(const QString &question) const { return SpokenText::Question(Language(), question); }
};

void TestSpeechMode::initTestCase()
{
    RegisterBuiltInExercises();
    // Positions count from 0, so the number of exercises before the registration is the position
    // the typed exercise gets. Registering it first would shift the built-in ones, which the tests
    // address as 0 and 1.
    TypedPosition = ExerciseCount();
    RegisterExercise(std::make_unique<TypedExercise>());
    QVERIFY(UseDataFolder(Folder.path()));
    // The lambda reads Now at each call, so a test only has to change the member.
    Clock::SetTickSource([this] { return Now; });
}

void TestSpeechMode::init()
{
    // Tests store options and results in this file, so each one begins with a fresh file that
    // lists Anna and Bob and nothing else.
    QFile::remove(PlayerFilePath());
    QFile players(PlayerFilePath());
    QVERIFY(players.open(QIODevice::WriteOnly));
    players.write("[Player]\r\nAnna=1\r\nBob=1\r\n");
    players.close();
    Now = 1000000;
    Record = std::make_shared<RecordingSpeechEngine::Record>();
    RecordingSpeechEngine::Install(Record);
}

void TestSpeechMode::cleanup()
{
    delete Window;
    Window = nullptr;
    SpeechEngines::SetFactory({});
    ScreenReader::SetProbe({});
}

void TestSpeechMode::itemsFollowShowChessBoard()
{
    Start();
    auto *options = qobject_cast<QMenu *>(Probe().Component(QStringLiteral("M_Options")));
    QVERIFY(options);
    const QList<QAction *> items = options->actions();
    QVERIFY(items.size() >= 3); // the history's item may follow
    QCOMPARE(items.at(0), Probe().ShowChessBoardAction());
    QCOMPARE(items.at(1), Item("M_Speak"));
    QCOMPARE(items.at(2), Item("M_EyesClosed"));
    QCOMPARE(Item("M_Speak")->text(), QStringLiteral("read questions &aloud"));
    QCOMPARE(Item("M_EyesClosed")->text(), QStringLiteral("&eyes closed"));
    // Nobody to keep them for before a login; eyes closed only with reading aloud.
    QVERIFY(!Item("M_Speak")->isEnabled());
    Login(QStringLiteral("Anna"));
    QVERIFY(Item("M_Speak")->isEnabled());
    QVERIFY(Item("M_Speak")->toolTip() != TextKeys::Text::SpeechNotInstalled);
    QVERIFY(!Item("M_EyesClosed")->isEnabled());
    Item("M_Speak")->trigger();
    QVERIFY(Item("M_EyesClosed")->isEnabled());
}

void TestSpeechMode::withoutEngineItemsDisabledAndCycleUnchanged()
{
    // Replaces the recording factory from init before the window is made; a null engine stands for
    // a machine without speech.
    SpeechEngines::SetFactory([] { return std::unique_ptr<SpeechEngine>(); });
    // Stored as on, from a machine that had an engine.
    IniFile(PlayerFilePath()).WriteString(QStringLiteral("Anna"), PlayerFile::ReadAloudKey, QStringLiteral("1"));
    Start();
    Login(QStringLiteral("Anna"));
    for (const char *name : {"M_Speak", "M_EyesClosed"}) {
        QVERIFY2(!Item(name)->isEnabled(), name);
        // The stored 1 must not show as a check mark when there is nothing to speak with.
        QVERIFY(!Item(name)->isChecked());
        QCOMPARE(Item(name)->toolTip(), TextKeys::Text::SpeechNotInstalled);
    }
    Probe().ExerciseItemClick(0);
    QVERIFY(Probe().q()->isVisible());
    QVERIFY(!Speech()->ClockHeld());
    Now += 3000;
    // The clock ran from the moment the question appeared: 3000 ms later the label shows 3, with
    // no speech to wait for.
    Probe().Timer1Timer();
    QCOMPARE(Probe().time()->text(), QStringLiteral("3"));
}

void TestSpeechMode::optionsRememberedPerPlayerOutsideTheChecksum()
{
    Start();
    Login(QStringLiteral("Anna"));
    Probe().ExerciseItemClick(0);
    Probe().Answer(QStringLiteral("W"));
    // Read only after an answer, because the test needs a checksum that covers results to compare
    // with later.
    const QString checksum = IniFile(PlayerFilePath()).ReadString(QStringLiteral("Anna"), QStringLiteral("CS"), {});
    QVERIFY(!checksum.isEmpty());
    Item("M_Speak")->trigger();
    Item("M_EyesClosed")->trigger();
    {
        // A separate IniFile reads the options back from disk, so the test sees what was stored
        // and not what the window remembers.
        const IniFile file(PlayerFilePath());
        QCOMPARE(SpeechSettings::Read(file, QStringLiteral("Anna")), (SpeechSettings::Options{true, true}));
        QCOMPARE(file.ReadString(QStringLiteral("Anna"), QStringLiteral("CS"), {}), checksum);
    }
    Login(QStringLiteral("Bob"));
    QVERIFY(!Item("M_Speak")->isChecked());
    QVERIFY(!Speech()->ReadAloud());
    Login(QStringLiteral("Anna"));
    QVERIFY(Item("M_Speak")->isChecked());
    QVERIFY(Item("M_EyesClosed")->isChecked());
    // Anna's answer was kept: the options did not break her results' checksum.
    QCOMPARE(Probe().Session().PlayerFile().ReadInteger(QStringLiteral("Anna"), QStringLiteral("Exercise#1_c"), -1), 1);
    // Reading aloud off keeps eyes closed set for the next time it is on.
    Item("M_Speak")->trigger();
    // The check mark and the stored option differ here: the item appears unchecked without reading
    // aloud, while the file still holds EyesClosed=1.
    QVERIFY(!Item("M_EyesClosed")->isChecked());
    QCOMPARE(SpeechSettings::Read(IniFile(PlayerFilePath()), QStringLiteral("Anna")),
             (SpeechSettings::Options{false, true}));
}

void TestSpeechMode::spokenQuestionIsTimedFromTheEndOfItsSpeech()
{
    Start();
    Login(QStringLiteral("Anna"));
    Item("M_Speak")->trigger();
    Item("M_EyesClosed")->trigger();
    Probe().ExerciseItemClick(0);
    QCOMPARE(Record->Spoken.constLast(), Spoken(Probe().Session().Question().Question));
    QVERIFY(!Probe().q()->isVisible());
    // The speech takes 7 seconds; the label waits at 0.
    Now += 7000;
    Probe().Timer1Timer();
    QCOMPARE(Probe().time()->text(), QStringLiteral("0"));
    Record->Last->EndSpeech();
    Now += 60000;
    Probe().Timer1Timer();
    QCOMPARE(Probe().time()->text(), QStringLiteral("60"));
    const bool white = Probe().Session().Question().Answer == QLatin1String("White");
    Probe().Answer(white ? QStringLiteral("W") : QStringLiteral("B"));
    QCOMPARE(Probe().L_points()->text(), QStringLiteral("5"));
    QCOMPARE(Record->Spoken.constLast(), QStringLiteral("correct, 5 points"));
    // Any key continues, and the next question is spoken.
    Key(Qt::Key_Space);
    QCOMPARE(Probe().VisiblePage(), QStringLiteral("Ex"));
    QCOMPARE(Record->Spoken.constLast(), Spoken(Probe().Session().Question().Question));
    QVERIFY(Speech()->ClockHeld());
}

void TestSpeechMode::answerWhileSpokenIsTimed_data()
{
    QTest::addColumn<bool>("eyesClosed");
    QTest::addColumn<int>("points");
    // The speech is heard 60 s after the question shows, the answer comes 60 s later.
    QTest::newRow("eyes open: from the question shown, 120 s") << false << QuestionCycle::PointsForSeconds(120);
    QTest::newRow("eyes closed: from the start of its speech, 60 s") << true << QuestionCycle::PointsForSeconds(60);
}

// An answer given while the question is still read aloud: the player with
// eyes open read it on screen, the one with eyes closed heard its start.
void TestSpeechMode::answerWhileSpokenIsTimed()
{
    QFETCH(bool, eyesClosed);
    QFETCH(int, points);
    Record->Mode = RecordingSpeechEngine::Record::Behaviour::Waits;
    Start();
    Login(QStringLiteral("Anna"));
    Item("M_Speak")->trigger();
    if (eyesClosed)
        Item("M_EyesClosed")->trigger();
    Probe().ExerciseItemClick(1); // two squares, same colour: yes or no
    Now += 60000;
    Record->Last->BeginSpeech();
    Now += 60000;
    const bool yes = Probe().Session().Question().Answer == QLatin1String("Yes");
    Key(yes ? Qt::Key_Y : Qt::Key_N);
    QCOMPARE(Probe().VisiblePage(), QStringLiteral("Corr"));
    QCOMPARE(Probe().L_points()->text(), QString::number(points));
    QCOMPARE(Record->Spoken.constLast(), QStringLiteral("correct, %1 points").arg(points));
}

void TestSpeechMode::speechNotHeardShowsTheQuestionAndTellsOnce_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("a service that cannot play sound") << int(RecordingSpeechEngine::Record::Behaviour::Fails);
    QTest::newRow("a service that never answers") << int(RecordingSpeechEngine::Record::Behaviour::Waits);
}

// Eyes closed with speech that is not heard: one message, the question's text
// shown, and its clock from when it shows, after the message.
void TestSpeechMode::speechNotHeardShowsTheQuestionAndTellsOnce()
{
    QFETCH(int, mode);
    Record->Mode = RecordingSpeechEngine::Record::Behaviour(mode);
    Start();
    Login(QStringLiteral("Anna"));
    Item("M_Speak")->trigger();
    Item("M_EyesClosed")->trigger();
    QStringList told;
    const auto close = [&](QWidget *box) {
        told << box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))->text();
        Now += 20000; // read by the player before the clock starts
        box->close();
    };
    WhenModalWith(this, QStringLiteral("qt_msgbox_label"), close);
    Probe().ExerciseItemClick(0);
    QVERIFY(!Probe().q()->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(told.size(), 1, SpeechController::StartMilliseconds + 5000);
    QCOMPARE(told.constFirst(), TextKeys::Text::SpeechNotHeard);
    QVERIFY(Probe().q()->isVisible());
    Now += 60000;
    Probe().Timer1Timer();
    QCOMPARE(Probe().time()->text(), QStringLiteral("60"));
    const bool white = Probe().Session().Question().Answer == QLatin1String("White");
    Key(white ? Qt::Key_W : Qt::Key_B);
    QCOMPARE(Probe().L_points()->text(), QString::number(QuestionCycle::PointsForSeconds(60)));
    // The next question shows at once, its clock runs from then, nothing more is told.
    WhenModalWith(this, QStringLiteral("qt_msgbox_label"), close);
    Key(Qt::Key_Space);
    QCOMPARE(Probe().VisiblePage(), QStringLiteral("Ex"));
    QVERIFY(Probe().q()->isVisible());
    QVERIFY(!Speech()->ClockHeld());
    Now += 2000;
    QCoreApplication::processEvents();
    Probe().Timer1Timer();
    QCOMPARE(Probe().time()->text(), QStringLiteral("2"));
    QCOMPARE(told.size(), 1);
}

void TestSpeechMode::eyesClosedHidesTheQuestionAndKeysDoTheRest()
{
    Start();
    Login(QStringLiteral("Anna"));
    Item("M_Speak")->trigger();
    Item("M_EyesClosed")->trigger();
    Probe().ExerciseItemClick(0);
    QVERIFY(!Probe().q()->isVisible());
    const qsizetype spoken = Record->Spoken.size();
    Key(Qt::Key_R);
    QCOMPARE(Record->Spoken.size(), spoken + 1);
    QCOMPARE(Record->Spoken.constLast(), Record->Spoken.at(spoken - 1));
    QCOMPARE(Probe().VisiblePage(), QStringLiteral("Ex"));
    const bool white = Probe().Session().Question().Answer == QLatin1String("White");
    Key(white ? Qt::Key_B : Qt::Key_W);
    QCOMPARE(Probe().VisiblePage(), QStringLiteral("Err"));
    QCOMPARE(Record->Spoken.constLast(), QStringLiteral("wrong: the answer was ") + (white ? "white" : "black"));
    Key(Qt::Key_Return);
    QCOMPARE(Probe().VisiblePage(), QStringLiteral("Ex"));
    QVERIFY(!Probe().q()->isVisible());
    // Eyes open again: the text shows at once.
    Item("M_EyesClosed")->trigger();
    QVERIFY(Probe().q()->isVisible());
}

void TestSpeechMode::enterHandsInTypedAnswer()
{
    Start();
    Login(QStringLiteral("Anna"));
    Item("M_Speak")->trigger();
    Probe().ExerciseItemClick(TypedPosition);
    // The side Black begins a sentence of its own, hence the full stop after "A-one".
    QCOMPARE(Record->Spoken.constLast(), QStringLiteral("White: king E-one, rook A-one. Black: king E-eight?"));
    // Enter with nothing typed repeats the question.
    Key(Qt::Key_Return);
    QCOMPARE(Record->Spoken.size(), 2);
    QCOMPARE(Probe().VisiblePage(), QStringLiteral("Ex"));
    // Set directly, because the events sent by Key carry no text.
    Probe().T_Answer()->setText(QStringLiteral("Ra8+"));
    Key(Qt::Key_Return);
    QCOMPARE(Probe().VisiblePage(), QStringLiteral("Corr"));
    // One answer in all: the Enter on the empty field repeated the question and was not counted as
    // an answer.
    QCOMPARE(Probe().Session().AnswerCount(), 1);
}

void TestSpeechMode::leavingThePageStopsSpeech()
{
    Start();
    Login(QStringLiteral("Anna"));
    Item("M_Speak")->trigger();
    Probe().ExerciseItemClick(0);
    QVERIFY(Record->Last->IsSpeaking());
    Probe().M_showStatsClick();
    QVERIFY(!Record->Last->IsSpeaking());
    Probe().ExerciseItemClick(0);
    QVERIFY(Record->Last->IsSpeaking());
    // Closing does not delete the window; cleanup does that later, so the engine can still be
    // asked here.
    Window->close();
    QVERIFY(!Record->Last->IsSpeaking());
}

// With a screen reader running, the two would speak at once: a player's stored
// reading aloud waits until the player turns it on in this run.
void TestSpeechMode::screenReaderKeepsReadingAloudOffUntilTurnedOn()
{
    {
        IniFile file(PlayerFilePath());
        SpeechSettings::Write(file, QStringLiteral("Anna"), {true, false});
    }
    bool screenReader = true;
    ScreenReader::SetProbe([&screenReader] { return screenReader; });
    Start();
    Login(QStringLiteral("Anna"));
    QVERIFY(!Speech()->ReadAloud());
    QVERIFY(!Item("M_Speak")->isChecked());
    Probe().ExerciseItemClick(0);
    QVERIFY(Record->Spoken.isEmpty());
    // The stored option stays for a run without a screen reader.
    QCOMPARE(SpeechSettings::Read(IniFile(PlayerFilePath()), QStringLiteral("Anna")).ReadAloud, true);

    // Turned on by the player, it reads, and stays on at the next login of this run.
    Item("M_Speak")->trigger();
    QVERIFY(Speech()->ReadAloud());
    Login(QStringLiteral("Bob"));
    Login(QStringLiteral("Anna"));
    QVERIFY(Speech()->ReadAloud());
    Probe().ExerciseItemClick(0);
    QCOMPARE(Record->Spoken.constLast(), Spoken(Probe().Session().Question().Question));
    // The tell keys speak too while reading aloud is on.
    Key(Qt::Key_F9);
    QVERIFY2(Record->Spoken.constLast().contains(QStringLiteral("Anna")), qPrintable(Record->Spoken.constLast()));

    // Without a screen reader the stored option counts at once.
    delete Window;
    Window = nullptr;
    screenReader = false;
    Start();
    Login(QStringLiteral("Anna"));
    QVERIFY(Speech()->ReadAloud());
}

// The window needs a full QApplication, unlike the controller's test.
QTEST_MAIN(TestSpeechMode)
#include "tst_speechmode.moc"
