#include "qtspeechengine.h"

#include <QLocale>
#include <QTextToSpeech>
#include <QThread>

// The part of QtSpeechEngine that lives in the engine's thread.
class QtSpeechWorker : public QObject
{
    Q_OBJECT
public:
    explicit QtSpeechWorker(const QString &engine)
        : EngineName(engine)
    {
    }

    void Start()
    {
        // Made here rather than in the constructor, which runs in the caller's thread: a QObject
        // belongs to the thread that creates it.
        Speech = EngineName.isEmpty() ? new QTextToSpeech(this) : new QTextToSpeech(EngineName, this);
        connect(Speech, &QTextToSpeech::stateChanged, this, &QtSpeechWorker::StateChanged);
        QStringList names;
        for (const QLocale &locale : Speech->availableLocales())
            names << locale.name();
        emit Connected(names);
    }

    void Speak(quint64 text, const QString &words)
    {
        if (Active)
            Speech->stop();
        Current = text;
        Active = true;
        SeenSpeaking = false;
        if (Speech->state() == QTextToSpeech::Error) {
            // Nothing will be spoken.
            Active = false;
            emit Failed(text);
            return;
        }
        Speech->say(words);
    }

    void Stop()
    {
        // Cleared before stop(), since the Ready state that follows would otherwise count as the
        // end of the text.
        Active = false;
        Speech->stop();
    }

    // Lets the engine go in its own thread, and ends the thread.
    void Finish()
    {
        Active = false;
        delete Speech;
        Speech = nullptr;
        QThread::currentThread()->quit();
    }

    void SetLanguage(const QString &code)
    {
        QStringList names;
        const QList<QLocale> locales = Speech->availableLocales();
        for (const QLocale &locale : locales)
            names << locale.name();
        // Empty when there is no voice for the language nor for English; the engine then keeps the
        // locale it has.
        const QString chosen = SpeechEngines::ChooseLocale(names, code);
        if (!chosen.isEmpty())
            Speech->setLocale(QLocale(chosen));
    }

signals:
    void Connected(const QStringList &locales);
    void Started(quint64 text);
    void Finished(quint64 text);
    void Failed(quint64 text);

private:
    void StateChanged(QTextToSpeech::State state)
    {
        if (!Active)
            return;
        // The plugin reports the end of a text cut off by a new one later: the
        // new one ends only after it was seen speaking.
        if (state == QTextToSpeech::Speaking) {
            if (!SeenSpeaking)
                emit Started(Current);
            SeenSpeaking = true;
            return;
        }
        if (state == QTextToSpeech::Error) {
            Active = false;
            emit Failed(Current);
        } else if (state == QTextToSpeech::Ready && SeenSpeaking) {
            Active = false;
            emit Finished(Current);
        }
    }

    QString EngineName;
    QTextToSpeech *Speech = nullptr;
    quint64 Current = 0;
    bool Active = false;
    bool SeenSpeaking = false;
};

QtSpeechEngine::QtSpeechEngine(const QString &engine, QObject *parent)
    : SpeechEngine(parent)
    , Thread(new QThread)
    , Worker(new QtSpeechWorker(engine))
{
    Thread->setObjectName(QStringLiteral("speech"));
    Worker->moveToThread(Thread);
    connect(Worker, &QtSpeechWorker::Connected, this, [this](const QStringList &locales) {
        KnownLocales = locales;
        Connected = true;
    });
    connect(Worker, &QtSpeechWorker::Started, this, [this](quint64 text) {
        if (Active && text == Latest)
            emit Started();
    });
    connect(Worker, &QtSpeechWorker::Finished, this, &QtSpeechEngine::WorkerFinished);
    connect(Worker, &QtSpeechWorker::Failed, this, [this](quint64 text) {
        if (!Active || text != Latest)
            return;
        Active = false;
        emit Failed();
    });
    Thread->start();
    QMetaObject::invokeMethod(Worker, &QtSpeechWorker::Start, Qt::QueuedConnection);
}

QtSpeechEngine::~QtSpeechEngine()
{
    // From here on no result of the worker reaches this half-destroyed object.
    disconnect(Worker, nullptr, this, nullptr);
    QMetaObject::invokeMethod(Worker, &QtSpeechWorker::Finish, Qt::QueuedConnection);
    if (Thread->wait(3000)) {
        // The thread has ended, so the worker can be deleted from this one; Finish has already
        // deleted its QTextToSpeech.
        delete Worker;
        delete Thread;
    }
    // Otherwise the connection is still being made: thread and worker end
    // with the program.
}

QStringList QtSpeechEngine::Engines()
{
    return QTextToSpeech::availableEngines();
}

void QtSpeechEngine::Speak(const QString &text)
{
    Active = true;
    const quint64 number = ++Latest;
    QMetaObject::invokeMethod(
        Worker, [worker = Worker, number, text] { worker->Speak(number, text); }, Qt::QueuedConnection);
}

void QtSpeechEngine::Stop()
{
    Active = false;
    QMetaObject::invokeMethod(Worker, &QtSpeechWorker::Stop, Qt::QueuedConnection);
}

void QtSpeechEngine::SetLanguage(const QString &code)
{
    QMetaObject::invokeMethod(
        Worker, [worker = Worker, code] { worker->SetLanguage(code); }, Qt::QueuedConnection);
}

void QtSpeechEngine::WorkerFinished(quint64 text)
{
    // If texts 4 and 5 are given in quick succession, an end of 4 finds Latest at 5 and is
    // ignored. After Stop, Active is false, so even the end of 5 is ignored.
    if (!Active || text != Latest)
        return;
    Active = false;
    emit Finished();
}

#include "qtspeechengine.moc"
