#include "speechcontroller.h"

#include "language.h"
#include "spokentext.h"
#include "speechwords.h"
#include "textkeys.h"

#include "exercise.h"

#include "clock.h"

SpeechController::SpeechController(const Language &language, QObject *parent)
    : QObject(parent)
    , CurrentLanguage(language)
{
    StartWait.setSingleShot(true);
    connect(&StartWait, &QTimer::timeout, this, &SpeechController::SpeechNotHeard);
    Deadline.setSingleShot(true);
    connect(&Deadline, &QTimer::timeout, this, &SpeechController::SpeechEnded);
}

SpeechController::~SpeechController()
{
    if (OwnEngine)
        OwnEngine->Stop();
}

SpeechEngine *SpeechController::Engine()
{
    if (!OwnEngine) {
        OwnEngine = SpeechEngines::Make();
        if (!OwnEngine)
            return nullptr;
        OwnEngine->SetLanguage(LanguageCode);
        connect(OwnEngine.get(), &SpeechEngine::Started, this, &SpeechController::SpeechStarted);
        connect(OwnEngine.get(), &SpeechEngine::Finished, this, &SpeechController::SpeechEnded);
        // Told from the event loop, as a text that is not heard in time: never
        // in the middle of the window's asking a question.
        connect(OwnEngine.get(), &SpeechEngine::Failed, this, [this] {
            Deadline.stop();
            StartWait.start(0);
        });
    }
    return OwnEngine.get();
}

int SpeechController::MaxSpeechMilliseconds(qsizetype length)
{
    // Voices speak about 15 characters a second; this allows a third of that.
    return 2500 + static_cast<int>(qMin<qsizetype>(length, 10000)) * 200;
}

void SpeechController::SetReadAloud(bool on)
{
    if (ReadingAloud == on)
        return;
    // Taken before Stop(), which clears OnQuestion and with it HidesQuestion(). Turning reading
    // aloud off during a hidden question is thus seen as a change, and the text is shown again.
    const bool hidden = HidesQuestion();
    if (!on)
        Stop();
    ReadingAloud = on;
    // Started now, so that it is ready by the first question.
    if (on)
        Engine();
    if (HidesQuestion() != hidden)
        emit QuestionTextShown(!HidesQuestion());
}

void SpeechController::SetEyesClosed(bool on)
{
    const bool hidden = HidesQuestion();
    EyesShut = on;
    if (HidesQuestion() != hidden)
        emit QuestionTextShown(!HidesQuestion());
    // Eyes opened on a question: it is read on screen from now on.
    if (hidden && !HidesQuestion())
        ReleaseClock(Clock::TickCount());
}

void SpeechController::Say(const QString &text)
{
    SpeechEngine *engine = Engine();
    SpokenLength = text.size();
    emit Spoken(text);
    Deadline.stop();
    // Without an engine the text is not heard either; that is told once the
    // window has shown the question, as for an engine that does not answer.
    StartWait.start(engine ? StartMilliseconds : 0);
    if (engine)
        engine->Speak(text);
}

void SpeechController::QuestionAsked(const QString &question)
{
    OnQuestion = true;
    LastQuestion = question;
    AskedAt = Clock::TickCount();
    BeganAt = -1;
    // While speech is not heard the player reads the question, eyes closed or not.
    ShownUnheard = Unheard;
    emit QuestionTextShown(!HidesQuestion());
    if (!ReadingAloud)
        return;
    Holding = HidesQuestion();
    Say(SpokenText::Question(CurrentLanguage, question));
}

void SpeechController::Repeat()
{
    if (!ReadingAloud || !OnQuestion)
        return;
    // Holding is left as it is: a clock already running goes on, and one still waiting now waits
    // for the end of the repeated text.
    Say(SpokenText::Question(CurrentLanguage, LastQuestion));
}

void SpeechController::Tell(const QString &text)
{
    if (ReadingAloud)
        Say(text);
}

void SpeechController::AnswerGiven()
{
    OnQuestion = false;
    ShownUnheard = false;
    if (OwnEngine)
        OwnEngine->Stop();
    StartWait.stop();
    Deadline.stop();
    ReleaseClock(BeganAt >= 0 ? BeganAt : AskedAt);
}

void SpeechController::VerdictShown(bool correct, int points, const QString &answer)
{
    OnQuestion = false;
    ShownUnheard = false;
    if (!ReadingAloud)
        return;
    Say(SpokenText::Verdict(CurrentLanguage, correct, points, answer));
}

void SpeechController::Stop()
{
    OnQuestion = false;
    ShownUnheard = false;
    LastQuestion.clear();
    if (OwnEngine)
        OwnEngine->Stop();
    StartWait.stop();
    Deadline.stop();
    ReleaseClock(Clock::TickCount());
}

void SpeechController::LanguageChanged(const QString &code)
{
    // Stopping also forgets the last question, so a text of the old language is not repeated with
    // the new voice.
    Stop();
    LanguageCode = code;
    if (OwnEngine)
        OwnEngine->SetLanguage(code);
}

void SpeechController::SpeechStarted()
{
    if (!StartWait.isActive())
        return; // a text given up on as not heard
    StartWait.stop();
    Unheard = false;
    if (Holding && BeganAt < 0)
        BeganAt = Clock::TickCount();
    Deadline.start(MaxSpeechMilliseconds(SpokenLength));
}

void SpeechController::SpeechEnded()
{
    StartWait.stop();
    Deadline.stop();
    ReleaseClock(Clock::TickCount());
}

void SpeechController::SpeechNotHeard()
{
    StartWait.stop();
    Deadline.stop();
    if (OwnEngine)
        OwnEngine->Stop();
    if (!Unheard) {
        Unheard = true;
        emit SpeechFailed();
    }
    // The question shows for the player to read, and its clock starts now
    // that it does: after the report, which the window may show in a dialog.
    if (HidesQuestion()) {
        ShownUnheard = true;
        emit QuestionTextShown(true);
    }
    ReleaseClock(Clock::TickCount());
}

void SpeechController::ReleaseClock(qint64 atMilliseconds)
{
    if (!Holding)
        return;
    Holding = false;
    emit ClockStarts(atMilliseconds);
}

SpeechController::KeyAction SpeechController::KeyOnQuestion(int key, AnswerKind answerKind, bool answerEmpty)
{
    if (!ReadingAloud || !OnQuestion)
        return KeyAction::None;
    if (answerKind == AnswerTyped) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return KeyAction::None;
        if (!answerEmpty)
            return KeyAction::HandIn;
        Repeat();
        return KeyAction::Repeat;
    }
    // Qt's key codes for the letters A to Z equal their upper-case character codes, so an entry
    // "r" becomes "R" and matches Qt::Key_R.
    const QString letter = CurrentLanguage.Lookup(SpeechWords::RepeatKey, TextKeys::Key).left(1).toUpper();
    if (letter.isEmpty() || key != letter.at(0).unicode())
        return KeyAction::None;
    Repeat();
    return KeyAction::Repeat;
}
