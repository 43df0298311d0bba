#include "inifile.h"
#include "registry.h"
#include "resultsstore.h"
#include "testexercises.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

using namespace ResultsStore;

namespace {

struct WriterOutput
{
    // Stays -1 when no ready line was seen; the kill test rejects such output.
    int ReadyCount = -1;
    bool ReadyReset = false;
    int LastSaved = -1; // the count of the last save the writer completed
};

// Reads one "ready <count> <reset>" line followed by one count per line, the last of which wins:
// "ready 5 0", "6", "7" gives ReadyCount 5, ReadyReset false and LastSaved 7. The empty piece
// after the final newline is skipped, since toInt would turn it into 0.
WriterOutput ParseOutput(const QByteArray &output)
{
    WriterOutput parsed;
    const QList<QByteArray> lines = output.split('\n');
    for (const QByteArray &line : lines) {
        if (line.startsWith("ready ")) {
            const QList<QByteArray> parts = line.split(' ');
            parsed.ReadyCount = parts.value(1).toInt();
            parsed.ReadyReset = parts.value(2) == "1";
            // A writer killed before its first save still needs a baseline to compare the file
            // with.
            parsed.LastSaved = parsed.ReadyCount;
        } else if (!line.isEmpty()) {
            parsed.LastSaved = line.toInt();
        }
    }
    return parsed;
}

// Returns without waiting for the process to start. The exercise number counts from 1, while
// ExerciseAt counts from 0, hence the "- 1" in the lookups below.
void StartWriter(QProcess &process, const QString &path, const QString &player, int answers, int exercise)
{
    process.setProgram(QStringLiteral(RESULTS_WRITER));
    process.setArguments({path, player, QString::number(answers), QString::number(exercise)});
    // Keeps error text out of the output that ParseOutput reads as numbers; the tests print it
    // when a writer fails.
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start();
}

} // namespace

class TestResultsCrash : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void killedWhileAnsweringLosesAtMostTheAnswerInFlight();
    void twoPlayersAnsweringAtOnceKeepBothResults();
};

void TestResultsCrash::initTestCase()
{
    RegisterTestExercises();
    QVERIFY(QFile::exists(QStringLiteral(RESULTS_WRITER)));
}

void TestResultsCrash::killedWhileAnsweringLosesAtMostTheAnswerInFlight()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("mox.plr"));
    const quint32 seed = QRandomGenerator::global()->generate();
    qInfo("random seed %u", seed);
    QRandomGenerator random(seed);

    int stored = 0;
    int landedUnreported = 0;
    for (int round = 0; round < 30; ++round) {
        QProcess writer;
        StartWriter(writer, path, QStringLiteral("Anna"), 0, 1);
        QVERIFY2(writer.waitForStarted(), qPrintable(writer.errorString()));
        QByteArray output;
        while (!output.contains('\n') && writer.waitForReadyRead(10000))
            output += writer.readAllStandardOutput();

        // Let it answer for a while, then kill it wherever it is.
        const int lifetimeMs = random.bounded(1, 60);
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < lifetimeMs) {
            writer.waitForReadyRead(1);
            output += writer.readAllStandardOutput();
        }
        writer.kill();
        QVERIFY(writer.waitForFinished(10000));
        output += writer.readAllStandardOutput();

        const WriterOutput parsed = ParseOutput(output);
        QVERIFY2(parsed.ReadyCount >= 0, output.constData());
        // The previous kill left results that log in without a reset.
        QCOMPARE(parsed.ReadyCount, stored);
        QCOMPARE(parsed.ReadyReset, round == 0);

        IniFile file(path);
        const LoadedResults loaded = LoadResults(file, QStringLiteral("Anna"), ExerciseAt(0));
        QVERIFY2(!loaded.WasReset, qPrintable(QStringLiteral("round %1").arg(round)));
        QVERIFY2(loaded.AnswerCount == parsed.LastSaved || loaded.AnswerCount == parsed.LastSaved + 1,
                 qPrintable(QStringLiteral("round %1: file %2, last save %3")
                                .arg(round)
                                .arg(loaded.AnswerCount)
                                .arg(parsed.LastSaved)));
        QCOMPARE(loaded.PointTotal, 10 * loaded.AnswerCount);
        QCOMPARE(file.ReadSection(QStringLiteral("Anna")).size(), 2 * ExerciseCount() + 2);
        if (loaded.AnswerCount != parsed.LastSaved)
            ++landedUnreported;
        stored = loaded.AnswerCount;
    }
    QVERIFY(stored > 0);
    qInfo("%d answers stored over 30 kills; %d kills fell between a save and its report", stored,
          landedUnreported);
}

// Both writers change the same file but different sections, so a save built on an outdated copy
// would drop the other player's answers.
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

// The tests need no GUI, only a core application. The moc include below is required because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestResultsCrash)
#include "tst_resultscrash.moc"
