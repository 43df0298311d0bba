#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// A text-to-speech engine: speaks one text at a time, without waiting for it.
class SpeechEngine : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Speaks text, cutting off whatever is being spoken.
    virtual void Speak(const QString &text) = 0;
    // Stops speaking at once; no Finished follows for the text cut off.
    virtual void Stop() = 0;
    // Chooses the voice for a language code ("de"); without a voice for it,
    // an English one (ChooseLocale).
    virtual void SetLanguage(const QString &code) = 0;
    // The languages the engine has voices for, as locale names ("de_DE");
    // empty while it is starting.
    virtual QStringList Locales() const = 0;
    // True while the engine is still being started: a text given now is
    // spoken once it is ready, which may take seconds.
    virtual bool Starting() const { return false; }

signals:
    // The text last given to Speak is now being heard.
    void Started();
    // The text last given to Speak has been spoken to its end.
    void Finished();
    // The text last given to Speak could not be spoken (no sound, the service
    // failed); no Finished follows.
    void Failed();
    // None of them is emitted for a text that Stop or a later Speak cut off.
};

namespace SpeechEngines {

using Factory = std::function<std::unique_ptr<SpeechEngine>()>;

// True when this program can speak here: it was built with Qt's speech module
// and a speech plugin is installed. Cheap: starts no engine.
bool Installed();

// A new engine of the installed kind (Qt's text-to-speech with its default
// plugin), or the one the factory set by SetFactory makes; nullptr when none
// is installed.
std::unique_ptr<SpeechEngine> Make();

// Replaces the engines that Make gives and makes Installed true (false for an
// empty factory that returns nullptr). Tests set a recording engine; an empty
// function brings the installed engine back.
void SetFactory(Factory factory);

// The locale, of the names in locales, whose voice speaks the language of
// code ("de", "de_AT"): one of the language's own country first (de_DE), else
// any of the language; without one, English in the same way; empty when
// neither is there.
QString ChooseLocale(const QStringList &locales, const QString &code);

} // namespace SpeechEngines
