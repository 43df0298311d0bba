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
// acts. While it is on, a question is spoken as soon as it is asked and its
// clock starts when that speech ends (ClockStarts); an answer given before
// that stops the speech and starts the clock at once. The verdict is spoken
// when it shows. "Eyes closed" counts only together with reading aloud: the
// question's text is then hidden (QuestionTextShown(false)); each question
// asked says whether its text shows.
//
// The engine is made when reading aloud is turned on, so that a trainer that
// never reads aloud never starts one. An engine that never reports the end of a text does not
// hold the clock for ever: it starts at the latest after a time generous for
// the text's length (MaxSpeechMilliseconds).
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
    bool HidesQuestion() const { return OnQuestion && EyesClosed(); }

    // The longest time a text of that many characters may take to be spoken,
    // and the time an engine may take to start on top of it.
    static int MaxSpeechMilliseconds(qsizetype length);
    static constexpr int StartingMilliseconds = 30000;

signals:
    // The spoken question's clock starts now.
    void ClockStarts();
    // The question's text is to be shown (true) or hidden (false).
    void QuestionTextShown(bool shown);
    // A text went to the engine (for the status bar and tests).
    void Spoken(const QString &text);

protected:
    const Language &CurrentLanguage;

private:
    SpeechEngine *Engine();
    void Say(const QString &text);
    void SpeechEnded();
    void ReleaseClock();

    std::unique_ptr<SpeechEngine> OwnEngine;
    QString LanguageCode = QStringLiteral("en");
    bool ReadingAloud = false;
    bool EyesShut = false;
    bool OnQuestion = false;
    bool Holding = false;
    // The current question's text before the placeholder expansion.
    QString LastQuestion;
    QTimer Deadline;
};
