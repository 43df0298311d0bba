#include "speechcontroller.h"

#include "language.h"
#include "spokentext.h"
#include "speechwords.h"
#include "textkeys.h"

#include "exercise.h"

SpeechController::SpeechController(const Language &language, QObject *parent)
    : QObject(parent)
    , CurrentLanguage(language)
{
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
        connect(OwnEngine.get(), &SpeechEngine::Finished, this, &SpeechController::SpeechEnded);
    }
    return OwnEngine.get();
}

int SpeechController::MaxSpeechMilliseconds(qsizetype length)
{
    // Voices speak about 15 characters a second; this allows a third of that,
    // and the start of a speech service on the first text.
    return 2500 + static_cast<int>(qMin<qsizetype>(length, 10000)) * 200;
}

void SpeechController::SetReadAloud(bool on)
{
    if (ReadingAloud == on)
        return;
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
}

void SpeechController::Say(const QString &text)
{
    SpeechEngine *engine = Engine();
    emit Spoken(text);
    // An engine still starting (a speech service being started) speaks late.
    Deadline.start(MaxSpeechMilliseconds(text.size()) + (engine && engine->Starting() ? StartingMilliseconds : 0));
    if (engine)
        engine->Speak(text);
}

void SpeechController::QuestionAsked(const QString &question)
{
    OnQuestion = true;
    LastQuestion = question;
    emit QuestionTextShown(!HidesQuestion());
    if (!ReadingAloud)
        return;
    Holding = true;
    Say(SpokenText::Question(CurrentLanguage, question));
}

void SpeechController::Repeat()
{
    if (!ReadingAloud || !OnQuestion)
        return;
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
    if (OwnEngine)
        OwnEngine->Stop();
    Deadline.stop();
    ReleaseClock();
}

void SpeechController::VerdictShown(bool correct, int points, const QString &answer)
{
    OnQuestion = false;
    if (!ReadingAloud)
        return;
    Say(SpokenText::Verdict(CurrentLanguage, correct, points, answer));
}

void SpeechController::Stop()
{
    OnQuestion = false;
    LastQuestion.clear();
    if (OwnEngine)
        OwnEngine->Stop();
    Deadline.stop();
    ReleaseClock();
}

void SpeechController::LanguageChanged(const QString &code)
{
    Stop();
    LanguageCode = code;
    if (OwnEngine)
        OwnEngine->SetLanguage(code);
}

void SpeechController::SpeechEnded()
{
    Deadline.stop();
    ReleaseClock();
}

void SpeechController::ReleaseClock()
{
    if (!Holding)
        return;
    Holding = false;
    emit ClockStarts();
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
    const QString letter = CurrentLanguage.Lookup(SpeechWords::RepeatKey, TextKeys::Key).left(1).toUpper();
    if (letter.isEmpty() || key != letter.at(0).unicode())
        return KeyAction::None;
    Repeat();
    return KeyAction::Repeat;
}
