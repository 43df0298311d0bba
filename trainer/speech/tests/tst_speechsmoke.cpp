#include "qtspeechengine.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/types.h>

// Speaks through the installed engine: Qt's speech-dispatcher plugin, which
// starts speech-dispatcher on demand. The service runs in a home and runtime
// folder of the test's own, plays into ALSA's null device (so no sound card
// is needed) and logs every text it receives ("...:DATA:|<text>"), which the
// test reads back.
class TestSpeechSmoke : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void textReachesTheServiceAndEnds();

private:
    QTemporaryDir Folder;
    QString LogFolder() const { return Folder.filePath(QStringLiteral("log")); }
    QString RuntimeFolder() const { return Folder.filePath(QStringLiteral("run")); }
    QString Log() const
    {
        QFile log(QDir(LogFolder()).filePath(QStringLiteral("speech-dispatcher.log")));
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }
};

void TestSpeechSmoke::initTestCase()
{
#ifdef VARNEL_SANITIZER_BUILD
    // Qt's plugin reads speech-dispatcher's 13,000 espeak-ng voices as it
    // connects: seconds in a plain build, more than the test's five minutes
    // with the sanitizers' allocator. The plain build runs this test.
    QSKIP("too slow under the sanitizers: the plain build runs this test");
#endif
    if (!QtSpeechEngine::Engines().contains(QLatin1String("speechd"))
        || QStandardPaths::findExecutable(QStringLiteral("speech-dispatcher")).isEmpty())
        QSKIP("speech-dispatcher and Qt's plugin for it are not installed");
    QVERIFY(Folder.isValid());
    const QString home = Folder.filePath(QStringLiteral("home"));
    const QString config = QDir(home).filePath(QStringLiteral(".config/speech-dispatcher"));
    QVERIFY(QDir().mkpath(config));
    QVERIFY(QDir().mkpath(LogFolder()));
    QVERIFY(QDir().mkpath(RuntimeFolder()));
    QFile::setPermissions(RuntimeFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile conf(QDir(config).filePath(QStringLiteral("speechd.conf")));
    QVERIFY(conf.open(QIODevice::WriteOnly));
    conf.write("LogLevel 5\n"
               "LogDir \""
               + LogFolder().toUtf8()
               + "\"\n"
                 "AudioOutputMethod \"alsa\"\n"
                 "AudioALSADevice \"null\"\n"
                 "AddModule \"espeak-ng\" \"sd_espeak-ng\" \"espeak-ng.conf\"\n"
                 "DefaultModule espeak-ng\n");
    conf.close();
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", RuntimeFolder().toLocal8Bit());
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("SPEECHD_ADDRESS");
}

void TestSpeechSmoke::cleanupTestCase()
{
    // The service started on demand for this test ends with it.
    QFile pid(QDir(RuntimeFolder()).filePath(QStringLiteral("speech-dispatcher/pid/speech-dispatcher.pid")));
    if (pid.open(QIODevice::ReadOnly)) {
        bool number = false;
        const pid_t id = QString::fromLatin1(pid.readAll()).trimmed().toInt(&number);
        if (number && id > 1)
            ::kill(id, SIGTERM);
    }
}

void TestSpeechSmoke::textReachesTheServiceAndEnds()
{
    QtSpeechEngine engine(QStringLiteral("speechd"));
    QSignalSpy finished(&engine, &SpeechEngine::Finished);
    // The service starts in the engine's own thread; nothing here waits for it.
    QVERIFY(engine.Starting());
    engine.SetLanguage(QStringLiteral("de"));
    // A text given while the service starts waits for it.
    engine.Speak(QStringLiteral("Weiß: König E eins, Turm A sieben"));
    QTRY_VERIFY_WITH_TIMEOUT(!engine.Starting(), 120000);
    // Cut off by the next text: only the last one ends. Into the null device
    // a short text may be spoken to its end before the next one is given,
    // and then it has ended rightly: only what follows the next text counts.
    const qsizetype endedBefore = finished.count();
    QVERIFY(endedBefore <= 1);
    engine.Speak(QStringLiteral("Springer F drei Schach"));
    QTRY_VERIFY_WITH_TIMEOUT(finished.count() >= endedBefore + 1, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(Log().contains(QStringLiteral(":DATA:|Springer F drei Schach")), 10000);
    QVERIFY2(Log().contains(QStringLiteral(":DATA:|Weiß: König E eins, Turm A sieben")),
             "the first text never arrived");
    QTest::qWait(500);
    QCOMPARE(finished.count(), endedBefore + 1);
    // espeak-ng's voices, German among them.
    QVERIFY2(!SpeechEngines::ChooseLocale(engine.Locales(), QStringLiteral("de")).startsWith(QLatin1String("en")),
             qPrintable(engine.Locales().join(QLatin1Char(' '))));
    QVERIFY(Log().contains(QStringLiteral("SET SELF LANGUAGE de")));
}

QTEST_GUILESS_MAIN(TestSpeechSmoke)
#include "tst_speechsmoke.moc"
