#include "inifile.h"
#include "registry.h"
#include "resultsstore.h"
#include "testexercises.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

using namespace ResultsStore;

namespace {

struct WriterOutput
{
    int ReadyCount = -1;
    bool ReadyReset = false;
    int LastSaved = -1; // the count of the last save the writer completed
};

WriterOutput ParseOutput(const QByteArray &output)
{
    WriterOutput parsed;
    const QList<QByteArray> lines = output.split('\n');
    for (const QByteArray &line : lines) {
        if (line.startsWith("ready ")) {
            const QList<QByteArray> parts = line.split(' ');
            parsed.ReadyCount = parts.value(1).toInt();
            parsed.ReadyReset = parts.value(2) == "1";
            parsed.LastSaved = parsed.ReadyCount;
        } else if (!line.isEmpty()) {
            parsed.LastSaved = line.toInt();
        }
    }
    return parsed;
}

void StartWriter(QProcess &process, const QString &path, const QString &player, int answers, int exercise)
{
    process.setProgram(QStringLiteral(RESULTS_WRITER));
    process.setArguments({path, player, QString::number(answers), QString::number(exercise)});
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start();
}

} // namespace

class TestResultsCrash : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void killedWhileAnsweringLosesAtMostTheAnswerInFlight_data();
    void killedWhileAnsweringLosesAtMostTheAnswerInFlight();
    void twoPlayersAnsweringAtOnceKeepBothResults();
    void onePlayerInTwoTrainersKeepsEveryAnswer_data();
    void onePlayerInTwoTrainersKeepsEveryAnswer();
};

void TestResultsCrash::initTestCase()
{
    RegisterTestExercises();
    QVERIFY(QFile::exists(QStringLiteral(RESULTS_WRITER)));
}

void TestResultsCrash::killedWhileAnsweringLosesAtMostTheAnswerInFlight_data()
{
    QTest::addColumn<QList<int>>("exercises");
    QTest::newRow("one trainer") << QList<int>{1};
    QTest::newRow("one player in two trainers, two exercises") << QList<int>{1, 3};
}

void TestResultsCrash::killedWhileAnsweringLosesAtMostTheAnswerInFlight()
{
    QFETCH(QList<int>, exercises);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("mox.plr"));
    const quint32 seed = QRandomGenerator::global()->generate();
    qInfo("random seed %u", seed);
    QRandomGenerator random(seed);

    const int trainers = int(exercises.size());
    QList<int> stored(trainers, 0);
    int landedUnreported = 0;
    for (int round = 0; round < 30; ++round) {
        QList<std::shared_ptr<QProcess>> writers;
        QList<QByteArray> outputs(trainers);
        for (int t = 0; t < trainers; ++t) {
            writers.push_back(std::make_shared<QProcess>());
            StartWriter(*writers[t], path, QStringLiteral("Anna"), 0, exercises[t]);
            QVERIFY2(writers[t]->waitForStarted(), qPrintable(writers[t]->errorString()));
            // A loaded machine (sanitizers, parallel tests) can take seconds to
            // start a writer: wait for its first line however long it takes,
            // and say why when it never comes.
            while (!outputs[t].contains('\n') && writers[t]->waitForReadyRead(120000))
                outputs[t] += writers[t]->readAllStandardOutput();
            QVERIFY2(outputs[t].contains('\n'),
                     qPrintable(QStringLiteral("round %1, trainer %2 never got ready (exit %3): %4")
                                    .arg(round)
                                    .arg(t)
                                    .arg(writers[t]->exitCode())
                                    .arg(QString::fromLocal8Bit(writers[t]->readAllStandardError()))));
        }

        // Let them answer for a while, then kill each wherever it is.
        QList<int> lifetimeMs;
        for (int t = 0; t < trainers; ++t)
            lifetimeMs << random.bounded(1, 60);
        QElapsedTimer timer;
        timer.start();
        for (int alive = trainers; alive > 0;) {
            alive = 0;
            for (int t = 0; t < trainers; ++t) {
                if (writers[t]->state() == QProcess::NotRunning)
                    continue;
                if (timer.elapsed() >= lifetimeMs[t]) {
                    writers[t]->kill();
                    QVERIFY(writers[t]->waitForFinished(10000));
                } else {
                    ++alive;
                    writers[t]->waitForReadyRead(1);
                }
                outputs[t] += writers[t]->readAllStandardOutput();
            }
        }

        IniFile file(path);
        for (int t = 0; t < trainers; ++t) {
            const WriterOutput parsed = ParseOutput(outputs[t]);
            QVERIFY2(parsed.ReadyCount >= 0, outputs[t].constData());
            // The previous kill left results that log in without a reset.
            QVERIFY2(!parsed.ReadyReset || round == 0, qPrintable(QStringLiteral("round %1").arg(round)));
            QCOMPARE(parsed.ReadyCount, stored[t]);

            const LoadedResults loaded = LoadResults(file, QStringLiteral("Anna"), ExerciseAt(exercises[t] - 1));
            QVERIFY2(!loaded.WasReset, qPrintable(QStringLiteral("round %1").arg(round)));
            QVERIFY2(loaded.AnswerCount == parsed.LastSaved || loaded.AnswerCount == parsed.LastSaved + 1,
                     qPrintable(QStringLiteral("round %1, trainer %2: file %3, last save %4")
                                    .arg(round)
                                    .arg(t)
                                    .arg(loaded.AnswerCount)
                                    .arg(parsed.LastSaved)));
            QCOMPARE(loaded.PointTotal, 10 * loaded.AnswerCount);
            if (loaded.AnswerCount != parsed.LastSaved)
                ++landedUnreported;
            stored[t] = loaded.AnswerCount;
        }
        QCOMPARE(file.ReadSection(QStringLiteral("Anna")).size(), 2 * ExerciseCount() + 2);
        // A kill between the temporary copy and the rename leaves the copy
        // until the next write clears it.
        file.WriteString(QStringLiteral("Other"), QStringLiteral("touch"), QString::number(round));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList({QStringLiteral("mox.plr"), QStringLiteral("mox.plr.lock")}));
    }
    for (int count : stored)
        QVERIFY(count > 0);
    qInfo("%d kills; %d fell between a save and its report", 30 * trainers, landedUnreported);
}

void TestResultsCrash::twoPlayersAnsweringAtOnceKeepBothResults()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("mox.plr"));
    const int answers = 150;

    QProcess anna;
    QProcess bert;
    StartWriter(anna, path, QStringLiteral("Anna"), answers, 1);
    StartWriter(bert, path, QStringLiteral("Bert"), answers, 3);
    for (QProcess *writer : {&anna, &bert}) {
        QVERIFY(writer->waitForFinished(120000));
        QCOMPARE(writer->exitStatus(), QProcess::NormalExit);
        QVERIFY2(writer->exitCode() == 0, writer->readAllStandardError().constData());
        QCOMPARE(ParseOutput(writer->readAllStandardOutput()).LastSaved, answers);
    }

    IniFile file(path);
    const LoadedResults annaResults = LoadResults(file, QStringLiteral("Anna"), ExerciseAt(0));
    const LoadedResults bertResults = LoadResults(file, QStringLiteral("Bert"), ExerciseAt(2));
    QVERIFY(!annaResults.WasReset);
    QVERIFY(!bertResults.WasReset);
    QCOMPARE(annaResults.AnswerCount, answers);
    QCOMPARE(bertResults.AnswerCount, answers);
    QCOMPARE(bertResults.PointTotal, 10 * answers);
}

// One player answering in two trainers at once, while a third trainer logs
// the same player in again and again: no answer of either is lost, and no
// login finds a false checksum.
void TestResultsCrash::onePlayerInTwoTrainersKeepsEveryAnswer_data()
{
    QTest::addColumn<int>("firstExercise");
    QTest::addColumn<int>("secondExercise");
    QTest::newRow("same exercise") << 1 << 1;
    QTest::newRow("different exercises") << 1 << 3;
}

void TestResultsCrash::onePlayerInTwoTrainersKeepsEveryAnswer()
{
    QFETCH(int, firstExercise);
    QFETCH(int, secondExercise);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("mox.plr"));
    {
        // The player exists with valid results before the trainers start.
        IniFile file(path);
        QVERIFY(LoadResults(file, QStringLiteral("Anna"), ExerciseAt(0)).WasReset);
    }
    const int answers = 1000;
    QProcess first;
    QProcess second;
    QProcess logins;
    StartWriter(first, path, QStringLiteral("Anna"), answers, firstExercise);
    StartWriter(second, path, QStringLiteral("Anna"), answers, secondExercise);
    logins.setProgram(QStringLiteral(RESULTS_WRITER));
    logins.setArguments(
        {path, QStringLiteral("Anna"), QStringLiteral("300"), QStringLiteral("2"), QStringLiteral("login")});
    logins.start();
    for (QProcess *process : {&first, &second, &logins}) {
        QVERIFY(process->waitForFinished(300000));
        QCOMPARE(process->exitStatus(), QProcess::NormalExit);
        QVERIFY2(process->exitCode() == 0, process->readAllStandardError().constData());
    }
    QCOMPARE(logins.readAllStandardOutput().trimmed(), QByteArray("resets 0"));
    const WriterOutput firstOut = ParseOutput(first.readAllStandardOutput());
    const WriterOutput secondOut = ParseOutput(second.readAllStandardOutput());
    QVERIFY(!firstOut.ReadyReset && !secondOut.ReadyReset);

    IniFile file(path);
    const LoadedResults a = LoadResults(file, QStringLiteral("Anna"), ExerciseAt(firstExercise - 1));
    const LoadedResults b = LoadResults(file, QStringLiteral("Anna"), ExerciseAt(secondExercise - 1));
    QVERIFY(!a.WasReset && !b.WasReset);
    if (firstExercise == secondExercise) {
        QCOMPARE(a.AnswerCount, 2 * answers);
        QCOMPARE(a.PointTotal, 20 * answers);
        QCOMPARE(qMax(firstOut.LastSaved, secondOut.LastSaved), 2 * answers);
    } else {
        QCOMPARE(a.AnswerCount, answers);
        QCOMPARE(b.AnswerCount, answers);
        QCOMPARE(b.PointTotal, 10 * answers);
    }
}

QTEST_GUILESS_MAIN(TestResultsCrash)
#include "tst_resultscrash.moc"
