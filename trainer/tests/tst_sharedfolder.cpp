// The group folder of a shared player file, set up as the README says: two
// members whose umasks differ train in turn and at once, each trainer a
// program of its own run as that member, and neither the player file nor
// the history loses an answer of either.
#include "historystore.h"
#include "inifile.h"
#include "otheruser.h"
#include "registry.h"
#include "resultsstore.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

class TestSharedFolder : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { RegisterBuiltInExercises(); }
    void membersLoseNoAnswer_data();
    void membersLoseNoAnswer();

private:
    QString Failure; // what the last trainer printed to stderr
};

void TestSharedFolder::membersLoseNoAnswer_data()
{
    QTest::addColumn<QString>("firstUmask");
    QTest::addColumn<QString>("secondUmask");
    QTest::newRow("the one of umask 002 first") << "002"
                                                << "077";
    QTest::newRow("the one of umask 077 first") << "077"
                                                << "002";
}

void TestSharedFolder::membersLoseNoAnswer()
{
    QFETCH(QString, firstUmask);
    QFETCH(QString, secondUmask);
    if (const QString why = OtherUser::CannotSwitch(); !why.isEmpty())
        QSKIP(qPrintable(why));
    OtherUser::Place place;
    QVERIFY(place.IsValid());
    const QString trainer = place.Runnable(SHARED_TRAINER);
    QVERIFY(QFile::copy(LANGUAGE_FILE, place.FilePath("mox.lng.en")));
    // The README's set-up: a group folder with the setgid bit.
    const QString folder = place.FilePath("varnel");
    QVERIFY(QDir().mkpath(folder));
    QCOMPARE(::chown(QFile::encodeName(folder).constData(), 0, OtherUser::Club), 0);
    QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 02775), 0);
    const QString settings = place.FilePath("varnel.ini");
    {
        QFile file(settings);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Folders]\r\nDataFolder=" + QFile::encodeName(folder) + "\r\n");
    }
    ::chmod(QFile::encodeName(settings).constData(), 0644);

    const auto start = [&](QProcess &process, uid_t user, const QString &player, int answers, const QString &umask) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", place.FilePath(""));
        environment.remove("XDG_RUNTIME_DIR");
        process.setProcessEnvironment(environment);
        process.start("setpriv",
                      {QStringLiteral("--reuid=%1").arg(user), QStringLiteral("--regid=%1").arg(OtherUser::Club),
                       QStringLiteral("--groups=%1").arg(OtherUser::Club), trainer, settings, player,
                       QString::number(answers), umask});
    };
    const auto finished = [](QProcess &process) {
        process.waitForFinished(120000);
        return process.state() == QProcess::NotRunning && process.exitStatus() == QProcess::NormalExit
            && process.exitCode() == 0;
    };
    const auto train = [&](uid_t user, const QString &player, int answers, const QString &umask) {
        QProcess process;
        start(process, user, player, answers, umask);
        const bool done = finished(process);
        Failure = QString::fromLocal8Bit(process.readAllStandardError());
        return done;
    };

    // The first member adds himself before any answer: the player file is
    // there, and the administrator gives it to the group as the README says.
    QVERIFY2(train(OtherUser::Anna, "Anna", 0, firstUmask), qPrintable(Failure));
    const QString players = folder + "/Varnel.plr";
    const QString history = folder + "/" + HistoryStore::FileName();
    QVERIFY(!QFile::exists(history));
    for (const QString &file : {players, players + ".lock"}) {
        QCOMPARE(::chown(QFile::encodeName(file).constData(), uid_t(-1), OtherUser::Club), 0);
        QCOMPARE(::chmod(QFile::encodeName(file).constData(), 0664), 0);
    }
    QVERIFY2(train(OtherUser::Anna, "Anna", 10, firstUmask), qPrintable(Failure));

    QVERIFY2(train(OtherUser::Bert, "Bert", 10, secondUmask), qPrintable(Failure));
    QVERIFY2(train(OtherUser::Anna, "Anna", 10, firstUmask), qPrintable(Failure));
    QProcess anna;
    QProcess bert;
    start(anna, OtherUser::Anna, "Anna", 40, firstUmask);
    start(bert, OtherUser::Bert, "Bert", 40, secondUmask);
    QVERIFY2(finished(anna), anna.readAllStandardError().constData());
    QVERIFY2(finished(bert), bert.readAllStandardError().constData());

    IniFile file(players);
    QCOMPARE(ResultsStore::LoadResults(file, "Anna", ExerciseAt(0)).AnswerCount, 60);
    QCOMPARE(ResultsStore::LoadResults(file, "Bert", ExerciseAt(0)).AnswerCount, 50);
    HistoryStore store;
    QVERIFY2(store.Open(history), qPrintable(store.Error()));
    QCOMPARE(store.Answers("Anna").size(), 60);
    QCOMPARE(store.Answers("Bert").size(), 50);
    store.Close();
    // Nothing is left beside them with one member's rights.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             QStringList({"Varnel.plr", "Varnel.plr.lock", "mox.history"}));
}

QTEST_GUILESS_MAIN(TestSharedFolder)
#include "tst_sharedfolder.moc"
