#include "clock.h"
#include "exercise.h"
#include "language.h"
#include "recordingspeechengine.h"
#include "speechcontroller.h"

#include <QSignalSpy>
#include <QTest>

// The flow of reading aloud with a recording engine: what is spoken when, the
// repeat key, the clock that starts when the question's speech ends, an
// answer given mid-sentence, the hiding of the question's text.
class TestSpeechController : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void offSpeaksNothingAndMakesNoEngine();
    void questionSpokenClockStartsWhenSpeechEnds();
    void answerMidSentenceStopsSpeechAndStartsClock();
    void verdictSpokenAfterAnswer();
    void repeatKeys_data();
    void repeatKeys();
    void repeatWhileHeldKeepsClockUntilItsEnd();
    void stopReleasesTheClock();
    void repeatReadsQuestionAskedBeforeReadingAloud();
    void eyesClosedHidesQuestionOnlyWhileReadingAloud();
    void voiceFollowsLanguage();
    void silentEngineDoesNotHoldClockForEver();
    void eyesOpenQuestionIsTimedFromWhenItShows();
    void answerWhileSpokenIsTimedFromTheSpeechStart_data();
    void answerWhileSpokenIsTimedFromTheSpeechStart();
    void speechNotHeardShowsTheQuestionAndStartsTheClock_data();
    void speechNotHeardShowsTheQuestionAndStartsTheClock();
    void voiceChoice_data();
    void voiceChoice();

private:
    std::shared_ptr<RecordingSpeechEngine::Record> Record;
    Language NoFile;
    std::unique_ptr<SpeechController> Controller;
    RecordingSpeechEngine *Engine() const { return Record->Last; }
    void On() { Controller->SetReadAloud(true); }
    void OnEyesClosed()
    {
        Controller->SetEyesClosed(true);
        On();
    }
    qint64 Now = 0;
};

void TestSpeechController::init()
{
    Record = std::make_shared<RecordingSpeechEngine::Record>();
    RecordingSpeechEngine::Install(Record);
    Now = 100000;
    Clock::SetTickSource([this] { return Now; });
    Controller = std::make_unique<SpeechController>(NoFile);
}

void TestSpeechController::cleanup()
{
    Controller.reset();
    SpeechEngines::SetFactory({});
    Clock::SetTickSource({});
}

// Nothing of the window's cycle changes while reading aloud is off.
void TestSpeechController::offSpeaksNothingAndMakesNoEngine()
{
    QSignalSpy clock(Controller.get(), &SpeechController::ClockStarts);
    Controller->QuestionAsked(QStringLiteral("e4"));
    QVERIFY(!Controller->ClockHeld());
    QCOMPARE(Controller->KeyOnQuestion(Qt::Key_R, AnswerColour, true), SpeechController::KeyAction::None);
    // With reading aloud on, the same arguments give HandIn (see repeatKeys_data); off, the
    // controller leaves even Enter to the window.
    QCOMPARE(Controller->KeyOnQuestion(Qt::Key_Return, AnswerTyped, false), SpeechController::KeyAction::None);
    Controller->AnswerGiven();
    Controller->VerdictShown(true, 10, QStringLiteral("White"));
    Controller->Stop();
    // The engine is made on demand: a whole question cycle with reading aloud off must not create
    // one.
    QCOMPARE(Record->Made, 0);
    QCOMPARE(clock.count(), 0);
}

void TestSpeechController::questionSpokenClockStartsWhenSpeechEnds()
{
    OnEyesClosed();
    QSignalSpy clock(Controller.get(), &SpeechController::ClockStarts);
    Controller->QuestionAsked(QStringLiteral("%White%: %K%e1, %R%a7"));
    QCOMPARE(Record->Spoken, QStringList{QStringLiteral("White: king E-one, rook A-seven")});
    QVERIFY(Controller->ClockHeld());
    QCOMPARE(clock.count(), 0);
    Engine()->EndSpeech();
    QCOMPARE(clock.count(), 1);
    QVERIFY(!Controller->ClockHeld());
    // The answer after the clock started starts nothing more.
    Controller->AnswerGiven();
    QCOMPARE(clock.count(), 1);
}

void TestSpeechController::answerMidSentenceStopsSpeechAndStartsClock()
{
    OnEyesClosed();
    QSignalSpy clock(Controller.get(), &SpeechController::ClockStarts);
    Controller->QuestionAsked(QStringLiteral("a1 -> b3"));
    QVERIFY(Engine()->IsSpeaking());
    const int stops = Record->Stops;
    Controller->AnswerGiven();
    QVERIFY(Record->Stops > stops);
    QVERIFY(!Engine()->IsSpeaking());
    QCOMPARE(clock.count(), 1);
    QVERIFY(!Controller->ClockHeld());
}

void TestSpeechController::verdictSpokenAfterAnswer()
{
    On();
    Controller->QuestionAsked(QStringLiteral("c5"));
    Engine()->EndSpeech();
    Controller->AnswerGiven();
    Controller->VerdictShown(false, 0, QStringLiteral("Black"));
    Controller->QuestionAsked(QStringLiteral("c6"));
    // The second question is answered while it is still being spoken, the first after its end; the
    // verdict must follow in both cases.
    Controller->AnswerGiven();
    Controller->VerdictShown(true, 5, QStringLiteral("White"));
    QCOMPARE(Record->Spoken,
             (QStringList{QStringLiteral("C-five"), QStringLiteral("wrong: the answer was black"),
                          QStringLiteral("C-six"), QStringLiteral("correct, 5 points")}));
    // The verdict holds no clock.
    QVERIFY(!Controller->ClockHeld());
}

void TestSpeechController::repeatKeys_data()
{
    // The enums travel through the table as int and are cast back in repeatKeys.
    QTest::addColumn<int>("answerKind");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("answerEmpty");
    QTest::addColumn<int>("action");
    using Action = SpeechController::KeyAction;
    QTest::newRow("R repeats a colour question") << int(AnswerColour) << int(Qt::Key_R) << true << int(Action::Repeat);
    QTest::newRow("R repeats a yes/no question") << int(AnswerYesNo) << int(Qt::Key_R) << true << int(Action::Repeat);
    // None leaves the key to the caller, which can then treat W as the answer White or let R reach
    // the text field.
    QTest::newRow("W is an answer") << int(AnswerColour) << int(Qt::Key_W) << true << int(Action::None);
    QTest::newRow("R is typed into a move") << int(AnswerTyped) << int(Qt::Key_R) << true << int(Action::None);
    QTest::newRow("Enter hands in a typed answer")
        << int(AnswerTyped) << int(Qt::Key_Return) << false << int(Action::HandIn);
    QTest::newRow("keypad Enter too") << int(AnswerTyped) << int(Qt::Key_Enter) << false << int(Action::HandIn);
    QTest::newRow("Enter on nothing typed repeats")
        << int(AnswerTyped) << int(Qt::Key_Return) << true << int(Action::Repeat);
    QTest::newRow("Enter on a colour question")
        << int(AnswerColour) << int(Qt::Key_Return) << true << int(Action::None);
}

void TestSpeechController::repeatKeys()
{
    QFETCH(int, answerKind);
    QFETCH(int, key);
    QFETCH(bool, answerEmpty);
    QFETCH(int, action);
    On();
    Controller->QuestionAsked(QStringLiteral("h8"));
    // KeyOnQuestion speaks the repeat itself: the second "H-eight" expected below comes without a
    // call of Repeat. HandIn is only reported, and handing in is left to the caller.
    const auto result = Controller->KeyOnQuestion(key, AnswerKind(answerKind), answerEmpty);
    QCOMPARE(int(result), action);
    const QStringList expected = result == SpeechController::KeyAction::Repeat
        ? QStringList{QStringLiteral("H-eight"), QStringLiteral("H-eight")}
        : QStringList{QStringLiteral("H-eight")};
    QCOMPARE(Record->Spoken, expected);
    // No key repeats once the question is answered.
    Controller->AnswerGiven();
    QCOMPARE(Controller->KeyOnQuestion(key, AnswerKind(answerKind), answerEmpty), SpeechController::KeyAction::None);
}

void TestSpeechController::repeatWhileHeldKeepsClockUntilItsEnd()
{
    OnEyesClosed();
    QSignalSpy clock(Controller.get(), &SpeechController::ClockStarts);
    Controller->QuestionAsked(QStringLiteral("d4"));
    Controller->Repeat();
    QCOMPARE(Record->Spoken.size(), 2);
    QCOMPARE(clock.count(), 0);
    Engine()->EndSpeech();
    QCOMPARE(clock.count(), 1);
    // Repeating once the clock runs costs the player's own time.
    Controller->Repeat();
    Engine()->EndSpeech();
    QCOMPARE(clock.count(), 1);
}

// Leaving the page, the player or the language mid-question stops the speech;
// the clock never waits for a question no longer shown.
void TestSpeechController::stopReleasesTheClock()
{
    OnEyesClosed();
    QSignalSpy clock(Controller.get(), &SpeechController::ClockStarts);
    Controller->QuestionAsked(QStringLiteral("f2"));
    Controller->Stop();
    QVERIFY(!Engine()->IsSpeaking());
    QVERIFY(!Controller->ClockHeld());
    QCOMPARE(clock.count(), 1);
    Controller->Repeat();
    QCOMPARE(Record->Spoken.size(), 1);
}

// Reading aloud turned on while a question is shown: the repeat key reads it.
void TestSpeechController::repeatReadsQuestionAskedBeforeReadingAloud()
{
    Controller->QuestionAsked(QStringLiteral("%K%e2"));
    On();
    QCOMPARE(Controller->KeyOnQuestion(Qt::Key_R, AnswerColour, true), SpeechController::KeyAction::Repeat);
    // Exactly one text: turning reading aloud on does not speak the waiting question by itself,
    // the key does.
    QCOMPARE(Record->Spoken, QStringList{QStringLiteral("king E-two")});
}

void TestSpeechController::eyesClosedHidesQuestionOnlyWhileReadingAloud()
{
    QSignalSpy shown(Controller.get(), &SpeechController::QuestionTextShown);
    Controller->SetEyesClosed(true);
    Controller->QuestionAsked(QStringLiteral("a1"));
    // The text is hidden only when both options are on, so eyes closed alone still gives true.
    // takeLast looks at the newest signal, as a step may emit more than one.
    QCOMPARE(shown.takeLast().at(0).toBool(), true);
    // Turned on mid-question: the text goes at once.
    Controller->SetReadAloud(true);
    QCOMPARE(shown.takeLast().at(0).toBool(), false);
    Controller->QuestionAsked(QStringLiteral("a2"));
    QCOMPARE(shown.takeLast().at(0).toBool(), false);
    Controller->SetEyesClosed(false);
    QCOMPARE(shown.takeLast().at(0).toBool(), true);
    Controller->SetEyesClosed(true);
    QCOMPARE(shown.takeLast().at(0).toBool(), false);
    Controller->SetReadAloud(false);
    QCOMPARE(shown.takeLast().at(0).toBool(), true);
    // Turning reading aloud off shows the text but leaves the eyes-closed option set, ready for
    // the next time.
    QVERIFY(Controller->EyesClosedSet());
}

void TestSpeechController::voiceFollowsLanguage()
{
    Controller->LanguageChanged(QStringLiteral("fr"));
    // The code is remembered without an engine and handed over when one is made, which is why "fr"
    // appears once below. Later changes go straight to the existing engine and stop its speech.
    QCOMPARE(Record->Made, 0);
    On();
    Controller->QuestionAsked(QStringLiteral("b2"));
    QCOMPARE(Record->Languages, QStringList{QStringLiteral("fr")});
    Controller->LanguageChanged(QStringLiteral("de"));
    QCOMPARE(Record->Languages, (QStringList{QStringLiteral("fr"), QStringLiteral("de")}));
    QVERIFY(!Engine()->IsSpeaking());
}

// An engine that never says a text ended (a broken speech service) holds the
// clock only for a time generous for the text's length.
void TestSpeechController::silentEngineDoesNotHoldClockForEver()
{
    OnEyesClosed();
    QSignalSpy clock(Controller.get(), &SpeechController::ClockStarts);
    Controller->QuestionAsked(QStringLiteral("g3"));
    const int limit = SpeechController::MaxSpeechMilliseconds(Record->Spoken.constLast().size());
    QVERIFY(limit < 6000);
    QTRY_COMPARE_WITH_TIMEOUT(clock.count(), 1, limit + 5000);
    QVERIFY(!Controller->ClockHeld());
}

// The player reads the question on screen while it is read aloud: its
// clock does not wait for the speech.
void TestSpeechController::eyesOpenQuestionIsTimedFromWhenItShows()
{
    On();
    QSignalSpy clock(Controller.get(), &SpeechController::ClockStarts);
    Controller->QuestionAsked(QStringLiteral("e5"));
    QVERIFY(Engine()->IsSpeaking());
    QVERIFY(!Controller->ClockHeld());
    Now += 4000;
    Controller->AnswerGiven();
    Engine()->EndSpeech();
    QCOMPARE(clock.count(), 0);
    // Eyes opened while a question is spoken: its clock starts as it shows.
    Controller->SetEyesClosed(true);
    Controller->QuestionAsked(QStringLiteral("e6"));
    QVERIFY(Controller->ClockHeld());
    Now += 3000;
    Controller->SetEyesClosed(false);
    QCOMPARE(clock.count(), 1);
    QCOMPARE(clock.at(0).at(0).toLongLong(), Now);
}

void TestSpeechController::answerWhileSpokenIsTimedFromTheSpeechStart_data()
{
    QTest::addColumn<bool>("heard");
    QTest::addColumn<qint64>("clockStart");
    QTest::newRow("speech began 2 s after the question") << true << qint64(102000);
    QTest::newRow("before any speech: from the question") << false << qint64(100000);
}

// With eyes closed an answer given while the question is still spoken is
// timed from the start of its speech, never 0 seconds.
void TestSpeechController::answerWhileSpokenIsTimedFromTheSpeechStart()
{
    QFETCH(bool, heard);
    QFETCH(qint64, clockStart);
    Record->Mode = RecordingSpeechEngine::Record::Behaviour::Waits;
    OnEyesClosed();
    QSignalSpy clock(Controller.get(), &SpeechController::ClockStarts);
    Controller->QuestionAsked(QStringLiteral("f6"));
    Now += 2000;
    if (heard)
        Engine()->BeginSpeech();
    // Repeated: the clock still counts from the first speech.
    Now += 1000;
    Controller->Repeat();
    if (heard)
        Engine()->BeginSpeech();
    Now += 3000;
    Controller->AnswerGiven();
    QCOMPARE(clock.count(), 1);
    QCOMPARE(clock.at(0).at(0).toLongLong(), clockStart);
}

void TestSpeechController::speechNotHeardShowsTheQuestionAndStartsTheClock_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("a service that cannot play sound") << int(RecordingSpeechEngine::Record::Behaviour::Fails);
    QTest::newRow("a service that never answers") << int(RecordingSpeechEngine::Record::Behaviour::Waits);
}

// Speech that fails or does not start is told once; eyes closed shows the
// question again while speech is not heard, and its clock starts when it shows.
void TestSpeechController::speechNotHeardShowsTheQuestionAndStartsTheClock()
{
    QFETCH(int, mode);
    using Behaviour = RecordingSpeechEngine::Record::Behaviour;
    Record->Mode = Behaviour(mode);
    OnEyesClosed();
    QSignalSpy clock(Controller.get(), &SpeechController::ClockStarts);
    QSignalSpy shown(Controller.get(), &SpeechController::QuestionTextShown);
    QSignalSpy failed(Controller.get(), &SpeechController::SpeechFailed);
    Controller->QuestionAsked(QStringLiteral("a3"));
    QCOMPARE(shown.takeLast().at(0).toBool(), false);
    Now += 1000;
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, SpeechController::StartMilliseconds + 5000);
    QCOMPARE(shown.takeLast().at(0).toBool(), true);
    QVERIFY(!Controller->HidesQuestion());
    QCOMPARE(clock.count(), 1);
    QCOMPARE(clock.takeFirst().at(0).toLongLong(), Now);
    // A speech that comes late changes nothing of this question.
    if (Engine()->IsSpeaking())
        Engine()->BeginSpeech();
    Controller->AnswerGiven();
    QCOMPARE(clock.count(), 0);

    // Still not heard: the next question shows at once, its clock is the
    // window's as without speech, and nothing more is told.
    Record->Mode = Behaviour::Fails;
    Controller->QuestionAsked(QStringLiteral("a4"));
    QCOMPARE(shown.takeLast().at(0).toBool(), true);
    QVERIFY(!Controller->ClockHeld());
    QCoreApplication::processEvents();
    Controller->AnswerGiven();
    QCOMPARE(failed.count(), 1);
    QCOMPARE(clock.count(), 0);

    // Heard again: eyes closed hides the questions again, and a later failure
    // is told again.
    Record->Mode = Behaviour::Speaks;
    Controller->QuestionAsked(QStringLiteral("a5"));
    QCOMPARE(shown.takeLast().at(0).toBool(), true);
    Controller->AnswerGiven();
    Record->Mode = Behaviour::Fails;
    Controller->QuestionAsked(QStringLiteral("a6"));
    QCOMPARE(shown.takeFirst().at(0).toBool(), false);
    QTRY_COMPARE(failed.count(), 2);
    QCOMPARE(shown.takeFirst().at(0).toBool(), true);
    QCOMPARE(clock.count(), 1);
}

void TestSpeechController::voiceChoice_data()
{
    QTest::addColumn<QStringList>("locales");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("chosen");
    // The order matters: de_AT stands before de_DE and es_MX before es_ES, so simply taking the
    // first voice of a language would fail the rows for German and Spanish.
    const QStringList espeak{"en_US", "en_GB", "de_AT", "de_DE", "fr_FR", "es_MX", "es_ES"};
    QTest::newRow("German of Germany") << espeak << "de"
                                       << "de_DE";
    QTest::newRow("Spanish of Spain") << espeak << "es"
                                      << "es_ES";
    QTest::newRow("English of the US") << espeak << "en"
                                       << "en_US";
    QTest::newRow("a country of its own") << espeak << "de_AT"
                                          << "de_AT";
    QTest::newRow("only another country") << QStringList{"fr_CA", "en_GB"} << "fr"
                                          << "fr_CA";
    // English is the fallback even though another voice, de_DE, comes first in the list.
    QTest::newRow("no voice: English") << QStringList{"de_DE", "en_GB"} << "fr"
                                       << "en_GB";
    QTest::newRow("a code no language has") << QStringList{"de_DE", "en_GB"} << "xx"
                                            << "en_GB";
    QTest::newRow("neither") << QStringList{"de_DE"} << "fr"
                             << "";
    QTest::newRow("no voices") << QStringList{} << "en"
                               << "";
}

void TestSpeechController::voiceChoice()
{
    QFETCH(QStringList, locales);
    QFETCH(QString, code);
    QFETCH(QString, chosen);
    QCOMPARE(SpeechEngines::ChooseLocale(locales, code), chosen);
}

// A core application without a GUI is enough, as no widget is made; it still provides the event
// loop that the timed test waits in.
QTEST_GUILESS_MAIN(TestSpeechController)
#include "tst_speechcontroller.moc"
