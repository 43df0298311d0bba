// drillsmith --import: the command line read, the exercise file written from
// a Lichess file as a player downloads it (.csv.zst), and that file played by
// the trainer's loaded exercise with right and wrong answers judged.

#include "importcommand.h"
#include "loadedexercise.h"
#include "samplepuzzles.h"

#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

class TestImportCommand : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void importedFileTrainsInTheTrainer();
    void nothingWrittenWithoutQuestions();
};

void TestImportCommand::parse_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error"); // a part of it; empty: understood
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("maxPieces");

    const QStringList base{"drillsmith", "--import", "p.csv.zst", "--out", "p.vnx"};
    QTest::newRow("the least") << base << "" << int(ImportFormat::Lichess) << 32;
    QTest::newRow("filter") << base + QStringList{"--max-pieces", "7", "--rating", "1000-1800", "--themes", "fork"}
                            << "" << int(ImportFormat::Lichess) << 7;
    QTest::newRow("format from the name")
        << QStringList{"drillsmith", "--import", "games.PGN", "--out", "p.vnx"} << "" << int(ImportFormat::Pgn) << 32;
    QTest::newRow("format named") << base + QStringList{"--format", "epd"} << "" << int(ImportFormat::Epd) << 32;
    QTest::newRow("no output") << QStringList{"drillsmith", "--import", "p.csv"} << "--out" << 0 << 0;
    QTest::newRow("rating backwards") << base + QStringList{"--rating", "1800-1000"} << "--rating" << 0 << 0;
    QTest::newRow("one piece") << base + QStringList{"--max-pieces", "1"} << "--max-pieces" << 0 << 0;
    QTest::newRow("value missing") << base + QStringList{"--limit"} << "needs a value" << 0 << 0;
    QTest::newRow("unknown option") << base + QStringList{"--colour", "red"} << "--colour" << 0 << 0;
}

void TestImportCommand::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    QFETCH(int, format);
    QFETCH(int, maxPieces);
    const ImportCommand::Request request = ImportCommand::Parse(arguments);
    if (!error.isEmpty()) {
        QVERIFY2(request.Error.contains(error), qPrintable(request.Error));
        return;
    }
    QVERIFY2(request.Error.isEmpty(), qPrintable(request.Error));
    QCOMPARE(int(request.Options.Format), format);
    QCOMPARE(request.Options.Filter.MaxPieces, maxPieces);
}

// The end-to-end road: the compressed file imported through the program
// itself, the faults it names, and every question of the file it wrote
// accepting its answer as the player types it and refusing another.
void TestImportCommand::importedFileTrainsInTheTrainer()
{
    QTemporaryDir folder;
    const QString csv = folder.filePath(QStringLiteral("lichess_db_puzzle.csv"));
    QFile file(csv);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(SamplePuzzles());
    file.close();
    QCOMPARE(QProcess::execute(QStringLiteral("zstd"), {QStringLiteral("-q"), QStringLiteral("--rm"), csv}), 0);

    const QString output = folder.filePath(QStringLiteral("puzzles.vnx"));
    QProcess program;
    program.start(QStringLiteral(DRILLSMITH),
                  {"--import", csv + ".zst", "--out", output, "--max-pieces", "7", "--author", "Lichess sample"});
    QVERIFY(program.waitForFinished(60000));
    const QString said = QString::fromUtf8(program.readAllStandardOutput());
    QCOMPARE(program.exitCode(), 0);
    QVERIFY2(said.contains(QStringLiteral("line 6: fewer than 8 fields")), qPrintable(said));
    QVERIFY2(said.contains(QStringLiteral("line 8: the solution e2e5 is not legal")), qPrintable(said));
    QVERIFY2(said.contains(QStringLiteral("Left out by the filter: 2.")), qPrintable(said));

    TExerciseLoad exercise;
    QVERIFY(exercise.LoadFromFile(output));
    QCOMPARE(exercise.GetAnswerKind(), AnswerTyped);
    QCOMPARE(exercise.GetName(), QStringLiteral("Lichess sample"));
    QCOMPARE(exercise.GetData().QuestionCount, 4);
    const QSet<QString> typed{"e8=Q", "O-O#", "exd6", "Qxa8+"};
    QSet<QString> right;
    for (int draw = 0; draw < 400 && right.size() < typed.size(); ++draw) {
        TMOXQuestion question;
        exercise.NewQuestion(question);
        for (const QString &answer : typed) {
            if (exercise.CheckAnswer(question, answer))
                right.insert(answer);
        }
        QVERIFY(!exercise.CheckAnswer(question, QStringLiteral("Kb2")));
    }
    QCOMPARE(right, typed);
}

void TestImportCommand::nothingWrittenWithoutQuestions()
{
    QTemporaryDir folder;
    const QString input = folder.filePath(QStringLiteral("empty.csv"));
    QFile file(input);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("PuzzleId,FEN,Moves,Rating,RatingDeviation,Popularity,NbPlays,Themes,GameUrl,OpeningTags\n");
    file.close();
    const QString output = folder.filePath(QStringLiteral("out.vnx"));
    QString said;
    QString faults;
    QTextStream out(&said);
    QTextStream err(&faults);
    QCOMPARE(ImportCommand::Run({"drillsmith", "--import", input, "--out", output}, out, err), 1);
    QVERIFY(!QFile::exists(output));
    QCOMPARE(ImportCommand::Run({"drillsmith", "--import", folder.filePath("missing.csv"), "--out", output}, out, err),
             1);
    QCOMPARE(ImportCommand::Run({"drillsmith", "--out", output}, out, err), 2);
    QVERIFY(!QFile::exists(output));
}

QTEST_GUILESS_MAIN(TestImportCommand)
#include "tst_importcommand.moc"
