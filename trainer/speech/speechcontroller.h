#pragma once

#include "exercisefile.h"
#include "speechengine.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

class Language;

// The flow of reading aloud: what is spoken when, and when a spoken
// question's clock starts. Apart from the window: the window reports its
// events (a question asked, an answer given, a verdict shown, a page,
// player or language change) and the controller speaks, stops and signals.
//
// While reading aloud is off nothing is spoken, no clock waits and no key
// acts. While it is on, a question is spoken as soon as it is asked, and the
// verdict when it shows. With eyes open the player reads the question on
// screen, and its clock starts when it is shown, as without speech. "Eyes
// closed" counts only together with reading aloud: the question's text is then
// hidden (QuestionTextShown(false); each question asked says whether its text
// shows), and its clock starts when its speech ends (ClockStarts); an answer
// given before that stops the speech and is timed from when the speech began.
// Eyes opened on a question start its clock then.
//
// Speech that is not heard within StartMilliseconds, or that the engine
// reports as failed, is reported (SpeechFailed) once, until speech is heard
// again. As long as it is not heard, eyes closed shows the question's text,
// and the clock starts when the text shows: no answer is ever timed from a
// speech that did not happen.
//
// The engine is made when reading aloud is turned on, so that a trainer that
// never reads aloud never starts one. An engine that never reports the end of
// a text does not hold the clock for ever: it starts at the latest after a
// time generous for the text's length (MaxSpeechMilliseconds) from the start
// of its speech. Times are the tick counter's (Clock::TickCount()).
class SpeechController : public QObject
{
    Q_OBJECT
public:
    // language is the window's current language object; it outlives this.
    explicit SpeechController(const Language &language, QObject *parent = nullptr);
    ~SpeechController() override;

    // --- Settings
    void SetReadAloud(bool on);
    void SetEyesClosed(bool on);
    bool ReadAloud() const { return ReadingAloud; }
    // True when eyes closed is set and reading aloud is on.
    bool EyesClosed() const { return ReadingAloud && EyesShut; }
    // Eyes closed as set, whether or not reading aloud is on.
    bool EyesClosedSet() const { return EyesShut; }

    // --- Events of the window
    // A new question is shown; question is its text before the placeholder expansion.
    void QuestionAsked(const QString &question);
    // An answer is being judged: speech stops, and a clock still waiting starts now.
    void AnswerGiven();
    // The verdict page shows: speaks "correct, n points" or "wrong: the answer was ...".
    void VerdictShown(bool correct, int points, const QString &answer);
    // Speaks the current question again (also one asked before reading aloud
    // was turned on); nothing outside a question or while off.
    void Repeat();
    // Speaks a text the player asked for (the position, the seconds, the
    // score); nothing while off. A question's clock still waiting starts when it ends.
    void Tell(const QString &text);
    // The page, the player or the language changed, or the program ends:
    // speech stops, and a clock still waiting starts now.
    void Stop();
    // The language code of the current language: the voice follows it.
    void LanguageChanged(const QString &code);

    // What a key released on the question page does while reading aloud.
    enum class KeyAction { None, Repeat, HandIn };
    // For a question of answerKind: the repeat letter of the current language
    // (section "Key", entry "r"; "R" without one) repeats a colour or yes/no
    // question. A typed answer has no letter to spare: Enter hands it in,
    // and Enter on an empty answer repeats. Repeat is done here; HandIn is the
    // caller's. Always None while reading aloud is off.
    KeyAction KeyOnQuestion(int key, AnswerKind answerKind, bool answerEmpty);

    // True while a spoken question's clock waits for the end of its speech.
    bool ClockHeld() const { return Holding; }
    // True while the question's text is to be hidden.
    bool HidesQuestion() const { return OnQuestion && EyesClosed() && !ShownUnheard; }

    // The longest time a text of that many characters may take to be spoken
    // once it is heard.
    static int MaxSpeechMilliseconds(qsizetype length);
    // The time a text may take to be heard after it went to the engine.
    static constexpr int StartMilliseconds = 5000;

signals:
    // The spoken question's clock starts, at the tick count given (now, or
    // the start of its speech for an answer given while it was spoken).
    void ClockStarts(qint64 atMilliseconds);
    // Speech was not heard (it did not start in time, or it failed); not
    // emitted again until speech has been heard since.
    void SpeechFailed();
    // The question's text is to be shown (true) or hidden (false).
    void QuestionTextShown(bool shown);
    // A text went to the engine (for the status bar and tests).
    void Spoken(const QString &text);

protected:
    const Language &CurrentLanguage;

private:
    SpeechEngine *Engine();
    void Say(const QString &text);
    void SpeechStarted();
    void SpeechEnded();
    void SpeechNotHeard();
    void ReleaseClock(qint64 atMilliseconds);

    std::unique_ptr<SpeechEngine> OwnEngine;
    QString LanguageCode = QStringLiteral("en");
    bool ReadingAloud = false;
    bool EyesShut = false;
    bool OnQuestion = false;
    bool Holding = false;
    // No speech has been heard since the last one that was not.
    bool Unheard = false;
    // The current question's text shows because its speech is not heard.
    bool ShownUnheard = false;
    // When the current question was asked, and when its speech began (-1: not yet).
    qint64 AskedAt = 0;
    qint64 BeganAt = -1;
    // The current question's text before the placeholder expansion.
    QString LastQuestion;
    qsizetype SpokenLength = 0; // of the text last given to the engine
    QTimer StartWait; // from a text given to the engine to its being heard
    QTimer Deadline; // from a text being heard to its end
};
