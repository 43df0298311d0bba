#pragma once

#include "speechengine.h"

#include <QStringList>

class QThread;
class QtSpeechWorker;

// The engine of Qt's text-to-speech module, with its default plugin (on
// Linux speech-dispatcher, which starts on demand).
//
// The plugin can take seconds to connect (speech-dispatcher starting and
// listing its voices), and the window never waits for speech: the engine
// lives in a thread of its own, and every call here only queues a request.
// Starting() is true until it is connected; texts given before wait in the
// queue.
class QtSpeechEngine : public SpeechEngine
{
    Q_OBJECT
public:
    // engine names a plugin ("speechd"); empty means the default one.
    explicit QtSpeechEngine(const QString &engine = QString(), QObject *parent = nullptr);
    // Ends the engine's thread; a connection that is still being made is left
    // to end with the program rather than hold up the window.
    ~QtSpeechEngine() override;

    void Speak(const QString &text) override;
    void Stop() override;
    void SetLanguage(const QString &code) override;
    QStringList Locales() const override { return KnownLocales; }
    bool Starting() const override { return !Connected; }

    // The plugins installed.
    static QStringList Engines();

private:
    void WorkerFinished(quint64 text);

    QThread *Thread = nullptr;
    QtSpeechWorker *Worker = nullptr;
    QStringList KnownLocales;
    bool Connected = false;
    // The number of the text last given to Speak; a text ends only while it
    // is the last one and has not been stopped.
    quint64 Latest = 0;
    bool Active = false;
};
