#include "exercisefile.h"
#include "filesizelimit.h"
#include "inifile.h"
#include "registry.h"
#include "resultsstore.h"
#include "testexercises.h"
#include "textdigest.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <limits>
#include <unistd.h>

using namespace ResultsStore;

namespace {

const QString Player = QStringLiteral("Anna");

TExercise *Exercise(int number)
{
    return ExerciseAt(number - 1);
}

QString Zeros(int count)
{
    return QStringLiteral(".0,0").repeated(count);
}

QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestResultsStore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstLoginWritesACompleteSetOfZeros();
    void formatConstantsNeverChange();
    void totalScoreOfOneExercise_data();
    void totalScoreOfOneExercise();
    void totalScoreSumsEveryExercise();
    void storedResultsAcceptedOrReset_data();
    void storedResultsAcceptedOrReset();
    void resetClearsEveryResultAndSticks();
    void smallerCountCoversOnlyTheFirstExercises();
    void savingTwiceWritesTheSameChecksum();
    void saveWritesOnlyTheChosenExercise();
    void noPlayerWritesNothing();
    void loadedFileDoesNotResetOtherFiles();
    void loadedFileNumbersChangedByHand_data();
    void loadedFileNumbersChangedByHand();
    void loadedFileNamedLikeARegisteredExercise_data();
    void loadedFileNamedLikeARegisteredExercise();
    void extremeCountersRoundTrip();
    void countersSaturate_data();
    void countersSaturate();
    void unwritableFileThrowsAndKeepsTheFile();
    void twoFileObjectsKeepBothPlayers();
    void twoTrainersInOneExerciseKeepEveryAnswer_data();
    void twoTrainersInOneExerciseKeepEveryAnswer();
    void failedSaveKeepsTheAnswersForTheNextSave();

private:
    FakeExercise *Loaded = nullptr;
    std::unique_ptr<QTemporaryDir> Dir;
    std::unique_ptr<IniFile> File;
    QString Path;
};

void TestResultsStore::initTestCase()
{
    Loaded = RegisterTestExercises();
    QCOMPARE(ExerciseCount(), 12);
    QVERIFY(IsLoadedExerciseSlot(11));
    QVERIFY(!IsLoadedExerciseSlot(10));
}

void TestResultsStore::init()
{
    Loaded->SetName(QString());
    Dir = std::make_unique<QTemporaryDir>();
    QVERIFY(Dir->isValid());
    Path = Dir->filePath(QStringLiteral("mox.plr"));
    File = std::make_unique<IniFile>(Path);
}

void TestResultsStore::cleanup()
{
    File.reset();
    Dir.reset();
}

void TestResultsStore::firstLoginWritesACompleteSetOfZeros()
{
    const LoadedResults loaded = LoadResults(*File, Player, Exercise(1));
    QVERIFY(loaded.WasReset);
    QCOMPARE(loaded.AnswerCount, 0);
    QCOMPARE(loaded.PointTotal, 0);
    QCOMPARE(loaded.TotalScore, 0.0);

    const QStringList keys = File->ReadSection(Player);
    QCOMPARE(keys.size(), 24 + 2);
    for (int i = 0; i < ExerciseCount(); ++i) {
        const QString stem = PlayerFile::ResultsKeyStem(ExerciseAt(i)->GetName());
        QCOMPARE(File->ReadString(Player, stem + "_c", "missing"), QStringLiteral("0"));
        QCOMPARE(File->ReadString(Player, stem + "_p", "missing"), QStringLiteral("0"));
    }
    // No file loaded yet: the last exercise's keys carry the stem of the
    // empty identifier.
    QVERIFY(keys.contains(QStringLiteral("~ _c")));
    QCOMPARE(File->ReadInteger(Player, "CScnt", -1), 12);
    QCOMPARE(File->ReadString(Player, "CS", QString()), Checksum(Zeros(12)));

    QVERIFY(!LoadResults(*File, Player, Exercise(1)).WasReset);
}

// Stored checksums depend on the fixed prefix and suffix: a changed constant
// would reset every player's results in every existing file.
void TestResultsStore::formatConstantsNeverChange()
{
    QCOMPARE(Checksum(Zeros(12)), QStringLiteral("3b6de1559a46657227cdbda0cf2c9899"));
    QCOMPARE(Checksum(QStringLiteral(".3,30") + Zeros(11)), QStringLiteral("d9ee1132a9c601ef0638793483667390"));
}

void TestResultsStore::totalScoreOfOneExercise_data()
{
    QTest::addColumn<int>("exercise");
    QTest::addColumn<int>("answers");
    QTest::addColumn<int>("points");
    QTest::addColumn<double>("total");

    QTest::newRow("3 answers 30 points, factor 1: 10 x 1.2") << 1 << 3 << 30 << 12.0;
    QTest::newRow("1 answer 10 points, factor 5: no bonus") << 11 << 1 << 10 << 50.0;
    QTest::newRow("2 answers -10 points, factor 1") << 1 << 2 << -10 << -5.0 * (1 + std::log(2.0) / std::log(3.0) / 5);
    QTest::newRow("9 answers 18 points, factor 2.5: bonus 0.4") << 8 << 9 << 18 << 2.0 * 2.9;
    QTest::newRow("loaded file, factor 0: bonus only") << 12 << 3 << 30 << 2.0;
    QTest::newRow("no answers: nothing") << 4 << 0 << 50 << 0.0;
    QTest::newRow("negative answers (by hand): nothing") << 4 << -3 << 50 << 0.0;
}

void TestResultsStore::totalScoreOfOneExercise()
{
    QFETCH(int, exercise);
    QFETCH(int, answers);
    QFETCH(int, points);
    QFETCH(double, total);

    Loaded->SetName(QStringLiteral("Openings"));
    const auto saved = SaveResults(*File, Player, Exercise(exercise), {answers, points});
    QVERIFY(saved);
    QVERIFY(qAbs(saved->TotalScore - total) < 1e-9);

    const LoadedResults loaded = LoadResults(*File, Player, Exercise(exercise));
    QVERIFY(!loaded.WasReset);
    QCOMPARE(loaded.AnswerCount, answers);
    QCOMPARE(loaded.PointTotal, points);
    QVERIFY(qAbs(loaded.TotalScore - total) < 1e-9);
}

void TestResultsStore::totalScoreSumsEveryExercise()
{
    QVERIFY(qAbs(ExerciseScore(2, -10, 1.0) - -5.6309) < 1e-4);

    SaveResults(*File, Player, Exercise(1), {3, 30});
    SaveResults(*File, Player, Exercise(11), {1, 10});
    const double total = SaveResults(*File, Player, Exercise(2), {2, -10})->TotalScore;
    QVERIFY(total);
    QVERIFY(qAbs(total - (12.0 + 50.0 + ExerciseScore(2, -10, 1.0))) < 1e-9);
    QVERIFY(qAbs(LoadResults(*File, Player, nullptr).TotalScore - total) < 1e-9);
}

void TestResultsStore::storedResultsAcceptedOrReset_data()
{
    // Each row edits a player file that holds 3 answers / 30 points in
    // Exercise#1 and 2 / -10 in Exercise#4, written by SaveResults. A value
    // "<delete>" removes the key.
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<bool>("reset");

    QTest::newRow("untouched") << QStringList() << false;
    QTest::newRow("answers raised by hand") << QStringList{"Exercise#1_c=4"} << true;
    QTest::newRow("points of an exercise without answers") << QStringList{"Exercise#7_p=100"} << true;
    QTest::newRow("key spelled in another letter case still counts") << QStringList{"EXERCISE#1_P=31"} << true;
    QTest::newRow("CS missing") << QStringList{"CS=<delete>"} << true;
    QTest::newRow("CS empty") << QStringList{"CS="} << true;
    const QString stored = Checksum(".3,30.0,0.0,0.2,-10" + Zeros(8));
    QTest::newRow("CS rewritten with the same digest") << QStringList{"CS=" + stored} << false;
    QTest::newRow("CS in capitals") << QStringList{"CS=" + stored.toUpper()} << true;
    QTest::newRow("CS not a digest") << QStringList{"CS=hello"} << true;
    QTest::newRow("result keys deleted") << QStringList{"Exercise#1_c=<delete>"} << true;
    QTest::newRow("zero written as text: reads as 0, still matches") << QStringList{"Exercise#2_c=zero"} << false;
    QTest::newRow("number with trailing text reads as 0") << QStringList{"Exercise#1_c=3abc"} << true;
    QTest::newRow("same number in hexadecimal") << QStringList{"Exercise#1_c=0x3"} << false;
    QTest::newRow("number beyond 32 bits reads as 0") << QStringList{"Exercise#4_c=4294967298"} << true;
    QTest::newRow("CScnt not a number: all exercises") << QStringList{"CScnt=many"} << false;
    QTest::newRow("CScnt larger than the registry: all exercises") << QStringList{"CScnt=40"} << false;
    const QString firstOnly = "CS=" + Checksum(".3,30");
    QTest::newRow("CScnt 0 covers the first exercise") << QStringList{"CScnt=0", firstOnly} << false;
    QTest::newRow("CScnt -7 covers the first exercise") << QStringList{"CScnt=-7", firstOnly} << false;
    QTest::newRow("CScnt 0, first exercise changed") << QStringList{"CScnt=0", firstOnly, "Exercise#1_c=5"} << true;
    QTest::newRow("CScnt 1, later exercise changed") << QStringList{"CScnt=1", firstOnly, "Exercise#9_p=70"} << false;
    QTest::newRow("unknown keys do not matter") << QStringList{"Notes=hello", "Exercise#99_c=12"} << false;
}

void TestResultsStore::storedResultsAcceptedOrReset()
{
    QFETCH(QStringList, edits);
    QFETCH(bool, reset);

    SaveResults(*File, Player, Exercise(1), {3, 30});
    SaveResults(*File, Player, Exercise(4), {2, -10});
    for (const QString &edit : edits) {
        const QString key = edit.section('=', 0, 0);
        const QString value = edit.section('=', 1);
        if (value == "<delete>")
            File->DeleteKey(Player, key);
        else
            File->WriteString(Player, key, value);
    }

    const LoadedResults loaded = LoadResults(*File, Player, Exercise(1));
    QCOMPARE(loaded.WasReset, reset);
    QCOMPARE(loaded.AnswerCount, reset ? 0 : 3);
    QCOMPARE(loaded.PointTotal, reset ? 0 : 30);
    if (reset) {
        QCOMPARE(loaded.TotalScore, 0.0);
        QCOMPARE(File->ReadString(Player, "Exercise#4_p", QString()), QStringLiteral("0"));
    }
    QVERIFY(!LoadResults(*File, Player, Exercise(1)).WasReset);
}

void TestResultsStore::resetClearsEveryResultAndSticks()
{
    Loaded->SetName(QStringLiteral("Openings"));
    SaveResults(*File, Player, Exercise(12), {5, 40});
    Loaded->SetName(QStringLiteral("Endgames"));
    SaveResults(*File, Player, Exercise(12), {2, 20});
    SaveResults(*File, Player, Exercise(3), {7, 70});
    File->WriteString(Player, "Exercise#3_c", "8");

    const LoadedResults loaded = LoadResults(*File, Player, Exercise(3));
    QVERIFY(loaded.WasReset);
    QCOMPARE(loaded.AnswerCount, 0);

    // Results of every file ever loaded go too: their own checksums would
    // bring them back otherwise.
    for (const QString &id : {QStringLiteral("Openings"), QStringLiteral("Endgames")}) {
        Loaded->SetName(id);
        const LoadedResults again = LoadResults(*File, Player, Exercise(12));
        QVERIFY(!again.WasReset);
        QCOMPARE(again.AnswerCount, 0);
        QCOMPARE(again.TotalScore, 0.0);
    }
    QVERIFY(!File->ValueExists(Player, "Openings_s"));
    QVERIFY(!File->ValueExists(Player, "Openings_c"));
}

void TestResultsStore::smallerCountCoversOnlyTheFirstExercises()
{
    // A file written while five exercises were registered.
    File->WriteString(Player, "Exercise#1_c", "3");
    File->WriteString(Player, "Exercise#1_p", "30");
    File->WriteString(Player, "CScnt", "5");
    File->WriteString(Player, "CS", Checksum(".3,30" + Zeros(4)));
    File->WriteString(Player, "Exercise#8_c", "1");
    File->WriteString(Player, "Exercise#8_p", "10");

    LoadedResults loaded = LoadResults(*File, Player, Exercise(8));
    QVERIFY(!loaded.WasReset);
    QCOMPARE(loaded.AnswerCount, 1);
    QVERIFY(qAbs(loaded.TotalScore - (12.0 + 25.0)) < 1e-9);

    SaveResults(*File, Player, Exercise(8), {2, 20});
    QCOMPARE(File->ReadInteger(Player, "CScnt", 0), 12);
    File->WriteString(Player, "Exercise#8_c", "3");
    loaded = LoadResults(*File, Player, Exercise(8));
    QVERIFY(loaded.WasReset);
}

void TestResultsStore::savingTwiceWritesTheSameChecksum()
{
    LoadResults(*File, Player, Exercise(1));
    SaveResults(*File, Player, Exercise(1), {3, 30});
    const QString first = File->ReadString(Player, "CS", QString());
    const QByteArray bytes = FileBytes(Path);
    SaveResults(*File, Player, Exercise(1), {3, 30});
    QCOMPARE(File->ReadString(Player, "CS", QString()), first);
    QCOMPARE(FileBytes(Path), bytes);
    QCOMPARE(first, QStringLiteral("d9ee1132a9c601ef0638793483667390"));
}

void TestResultsStore::saveWritesOnlyTheChosenExercise()
{
    SaveResults(*File, Player, Exercise(2), {1, 10});
    QStringList keys = File->ReadSection(Player);
    keys.sort();
    QCOMPARE(keys, (QStringList{"CS", "CScnt", "Exercise#2_c", "Exercise#2_p"}));

    // Without a chosen exercise only the checksum is rewritten.
    SaveResults(*File, Player, nullptr, {99, 99});
    QCOMPARE(File->ReadSection(Player).size(), 4);
    QVERIFY(!LoadResults(*File, Player, Exercise(2)).WasReset);
}

void TestResultsStore::noPlayerWritesNothing()
{
    QVERIFY(!SaveResults(*File, QString(), Exercise(1), {3, 30}));
    QVERIFY(!QFile::exists(Path));
}

// The exercise loaded from a file reports the file's identifier; which file is
// loaded must never decide whether a player's results survive.
void TestResultsStore::loadedFileDoesNotResetOtherFiles()
{
    LoadResults(*File, Player, Exercise(1));
    SaveResults(*File, Player, Exercise(1), {3, 30});
    Loaded->SetName(QStringLiteral("Openings"));
    QVERIFY(!LoadResults(*File, Player, Exercise(12)).WasReset);
    SaveResults(*File, Player, Exercise(12), {4, 28});
    QVERIFY(File->ValueExists(Player, "Openings_s"));

    Loaded->SetName(QStringLiteral("Endgames"));
    LoadedResults loaded = LoadResults(*File, Player, Exercise(1));
    QVERIFY(!loaded.WasReset);
    QCOMPARE(loaded.AnswerCount, 3);
    QVERIFY(qAbs(loaded.TotalScore - 12.0) < 1e-9);
    SaveResults(*File, Player, Exercise(12), {1, 5});

    Loaded->SetName(QString());
    loaded = LoadResults(*File, Player, Exercise(1));
    QVERIFY(!loaded.WasReset);
    QCOMPARE(loaded.AnswerCount, 3);
    SaveResults(*File, Player, Exercise(1), {4, 40});

    Loaded->SetName(QStringLiteral("Openings"));
    loaded = LoadResults(*File, Player, Exercise(12));
    QVERIFY(!loaded.WasReset);
    QCOMPARE(loaded.AnswerCount, 4);
    QCOMPARE(loaded.PointTotal, 28);
    QVERIFY(qAbs(loaded.TotalScore - (ExerciseScore(4, 40, 1.0) + ExerciseScore(4, 28, 0.0))) < 1e-9);

    Loaded->SetName(QStringLiteral("Endgames"));
    loaded = LoadResults(*File, Player, Exercise(12));
    QVERIFY(!loaded.WasReset);
    QCOMPARE(loaded.AnswerCount, 1);
    QCOMPARE(loaded.PointTotal, 5);
}

void TestResultsStore::loadedFileNumbersChangedByHand_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    QTest::newRow("answers raised") << "Openings_c"
                                    << "40";
    QTest::newRow("points raised") << "Openings_p"
                                   << "280";
    QTest::newRow("own checksum removed") << "Openings_s"
                                          << "<delete>";
    QTest::newRow("own checksum of other numbers") << "Openings_s" << LoadedExerciseChecksum("Openings", 5, 28);
    QTest::newRow("checksum copied from another file") << "Openings_s" << LoadedExerciseChecksum("Endgames", 4, 28);
}

void TestResultsStore::loadedFileNumbersChangedByHand()
{
    QFETCH(QString, key);
    QFETCH(QString, value);

    SaveResults(*File, Player, Exercise(1), {3, 30});
    Loaded->SetName(QStringLiteral("Openings"));
    SaveResults(*File, Player, Exercise(12), {4, 28});
    if (value == "<delete>")
        File->DeleteKey(Player, key);
    else
        File->WriteString(Player, key, value);

    // Not noticed while another file is loaded: those numbers are not in use.
    Loaded->SetName(QStringLiteral("Endgames"));
    QVERIFY(!LoadResults(*File, Player, Exercise(1)).WasReset);

    Loaded->SetName(QStringLiteral("Openings"));
    const LoadedResults loaded = LoadResults(*File, Player, Exercise(1));
    QVERIFY(loaded.WasReset);
    QCOMPARE(loaded.TotalScore, 0.0);
    QCOMPARE(File->ReadInteger(Player, "Exercise#1_c", -1), 0);
    QCOMPARE(File->ReadInteger(Player, "Openings_c", -1), 0);
}

void TestResultsStore::loadedFileNamedLikeARegisteredExercise_data()
{
    QTest::addColumn<QString>("author");
    QTest::addColumn<int>("builtIn"); // the registered exercise of that name, from 1; 0 for none
    for (int number = 1; number <= 11; ++number) {
        const QString name = QStringLiteral("Exercise#%1").arg(number);
        QTest::newRow(qPrintable(name)) << name << number;
        QTest::newRow(qPrintable(name.toLower())) << name.toLower() << number;
        QTest::newRow(qPrintable(name.toUpper())) << name.toUpper() << number;
    }
    QTest::newRow("Password") << "Password" << 0;
    QTest::newRow("cs") << "cs" << 0;
    QTest::newRow("CScnt") << "CScnt" << 0;
}

void TestResultsStore::loadedFileNamedLikeARegisteredExercise()
{
    // A file's Author may name a registered exercise: the loaded exercise
    // still keeps results of its own, and the registered one keeps its own.
    QFETCH(QString, author);
    QFETCH(int, builtIn);
    const int other = builtIn == 0 ? 1 : builtIn;
    SaveResults(*File, Player, Exercise(other), {3, 30});
    File->WriteString(Player, QStringLiteral("Password"), QStringLiteral("0123456789abcdef0123456789abcdef"));
    Loaded->SetName(author);
    LoadedResults loaded = LoadResults(*File, Player, Exercise(12));
    QVERIFY(!loaded.WasReset);
    QCOMPARE(loaded.AnswerCount, 0);
    QCOMPARE(loaded.PointTotal, 0);
    const std::optional<SavedResults> saved = SaveResults(*File, Player, Exercise(12), {4, 41});
    QVERIFY(saved);
    // Only the built-in's numbers weigh in the score (the loaded one's factor is 0).
    QCOMPARE(saved->TotalScore, ExerciseScore(3, 30, Exercise(other)->GetFactor()) + ExerciseScore(4, 41, 0.0));

    const QString plainKey = PlayerFile::ResultsKeyStem(QStringLiteral("Exercise#%1").arg(other));
    QCOMPARE(File->ReadInteger(Player, plainKey + "_c", -1), 3);
    QCOMPARE(File->ReadInteger(Player, plainKey + "_p", -1), 30);
    QCOMPARE(File->ReadString(Player, "Password", QString()), QStringLiteral("0123456789abcdef0123456789abcdef"));
    loaded = LoadResults(*File, Player, Exercise(12));
    QVERIFY(!loaded.WasReset);
    QCOMPARE(loaded.AnswerCount, 4);
    QCOMPARE(loaded.PointTotal, 41);
    Loaded->SetName(QString());
    loaded = LoadResults(*File, Player, Exercise(other));
    QVERIFY(!loaded.WasReset);
    QCOMPARE(loaded.AnswerCount, 3);
    QCOMPARE(loaded.PointTotal, 30);
}

void TestResultsStore::extremeCountersRoundTrip()
{
    const int max = std::numeric_limits<int>::max();
    const int min = std::numeric_limits<int>::min();
    SaveResults(*File, Player, Exercise(1), {max, min});
    const auto total = SaveResults(*File, Player, Exercise(11), {max, max});
    QVERIFY(total && std::isfinite(total->TotalScore));
    const LoadedResults loaded = LoadResults(*File, Player, Exercise(1));
    QVERIFY(!loaded.WasReset);
    QCOMPARE(loaded.AnswerCount, max);
    QCOMPARE(loaded.PointTotal, min);
}

void TestResultsStore::countersSaturate_data()
{
    const int max = std::numeric_limits<int>::max();
    const int min = std::numeric_limits<int>::min();
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("points_after");
    QTest::addColumn<int>("answers_after");

    QTest::newRow("ordinary") << 7 << 10 << 17 << 8;
    QTest::newRow("wrong answer") << 2 << -5 << -3 << 3;
    QTest::newRow("points stop at the top") << max - 3 << 10 << max << max - 2;
    QTest::newRow("points stop at the bottom") << min + 2 << -5 << min << min + 3;
    QTest::newRow("already at the top") << max << 1 << max << max;
}

void TestResultsStore::countersSaturate()
{
    QFETCH(int, start);
    QFETCH(int, points);
    QFETCH(int, points_after);
    QFETCH(int, answers_after);
    QCOMPARE(AddPoints(start, points), points_after);
    QCOMPARE(AddAnswer(start), answers_after);
}

void TestResultsStore::unwritableFileThrowsAndKeepsTheFile()
{
    const auto saveThrows = [](IniFile &file) {
        try {
            SaveResults(file, Player, Exercise(1), {4, 40});
        } catch (const IniFileError &error) {
            return error.FileName() == file.FileName();
        }
        return false;
    };

    // A folder that is a plain file: nothing can be created in it.
    const QString blocker = Dir->filePath("blocker");
    {
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("keep");
    }
    IniFile nowhere(blocker + "/mox.plr");
    QVERIFY(saveThrows(nowhere));
    QCOMPARE(FileBytes(blocker), QByteArray("keep"));

    // A player file in a read-only folder keeps its bytes.
    SaveResults(*File, Player, Exercise(1), {3, 30});
    const QByteArray before = FileBytes(Path);
    if (geteuid() == 0)
        QSKIP("a read-only folder does not stop the superuser");
    QFile::setPermissions(Path, QFile::ReadOwner);
    QFile::setPermissions(Dir->path(), QFile::ReadOwner | QFile::ExeOwner);
    const bool thrown = saveThrows(*File);
    QFile::setPermissions(Dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(thrown);
    QCOMPARE(FileBytes(Path), before);
    QVERIFY(!LoadResults(*File, Player, Exercise(1)).WasReset);
}

void TestResultsStore::twoFileObjectsKeepBothPlayers()
{
    IniFile other(Path);
    LoadResults(*File, "Anna", Exercise(1));
    LoadResults(other, "Bert", Exercise(1));
    for (int i = 1; i <= 20; ++i) {
        SaveResults(*File, "Anna", Exercise(1), {i, 10 * i});
        SaveResults(other, "Bert", Exercise(3), {i, -5 * i});
    }
    IniFile fresh(Path);
    LoadedResults anna = LoadResults(fresh, "Anna", Exercise(1));
    LoadedResults bert = LoadResults(fresh, "Bert", Exercise(3));
    QVERIFY(!anna.WasReset);
    QVERIFY(!bert.WasReset);
    QCOMPARE(anna.AnswerCount, 20);
    QCOMPARE(bert.PointTotal, -100);
}

void TestResultsStore::twoTrainersInOneExerciseKeepEveryAnswer_data()
{
    QTest::addColumn<int>("exercise");
    QTest::newRow("built-in exercise") << 1;
    QTest::newRow("loaded exercise") << 12;
}

// Each trainer saves what it added since its own last save onto what the
// file holds; neither undoes the other's answers.
void TestResultsStore::twoTrainersInOneExerciseKeepEveryAnswer()
{
    QFETCH(int, exercise);
    IniFile other(Path);
    const LoadedResults a = LoadResults(*File, Player, Exercise(exercise));
    const LoadedResults b = LoadResults(other, Player, Exercise(exercise));
    Tally first{a.AnswerCount, a.PointTotal};
    Tally second{b.AnswerCount, b.PointTotal};
    Tally firstStored = first;
    Tally secondStored = second;
    for (int i = 0; i < 5; ++i) {
        first = {AddAnswer(first.AnswerCount), AddPoints(first.PointTotal, 10)};
        firstStored = SaveResults(*File, Player, Exercise(exercise), first, firstStored)->Stored;
        first = firstStored;
        second = {AddAnswer(second.AnswerCount), AddPoints(second.PointTotal, -5)};
        secondStored = SaveResults(other, Player, Exercise(exercise), second, secondStored)->Stored;
        second = secondStored;
    }
    QCOMPARE(second, (Tally{10, 25}));
    IniFile fresh(Path);
    const LoadedResults loaded = LoadResults(fresh, Player, Exercise(exercise));
    QVERIFY(!loaded.WasReset);
    QCOMPARE((Tally{loaded.AnswerCount, loaded.PointTotal}), (Tally{10, 25}));
}

// A save that cannot reach the disk (here a file-size limit, as on a full
// disk) changes nothing, and the answers it carried go with the next save.
void TestResultsStore::failedSaveKeepsTheAnswersForTheNextSave()
{
    const LoadedResults loaded = LoadResults(*File, Player, Exercise(1));
    Tally stored{loaded.AnswerCount, loaded.PointTotal};
    stored = SaveResults(*File, Player, Exercise(1), {1, 10}, stored)->Stored;
    const QByteArray before = FileBytes(Path);

    bool thrown = false;
    {
        const FileSizeLimit limit(64);
        QVERIFY(limit.IsActive());
        try {
            SaveResults(*File, Player, Exercise(1), {2, 15}, stored);
        } catch (const IniFileError &) {
            thrown = true;
        }
    }
    QVERIFY(thrown);
    QCOMPARE(FileBytes(Path), before);
    QVERIFY(!LoadResults(*File, Player, Exercise(1)).WasReset);

    stored = SaveResults(*File, Player, Exercise(1), {3, 25}, stored)->Stored;
    QCOMPARE(stored, (Tally{3, 25}));
    const LoadedResults after = LoadResults(*File, Player, Exercise(1));
    QVERIFY(!after.WasReset);
    QCOMPARE(after.AnswerCount, 3);
}

QTEST_GUILESS_MAIN(TestResultsStore)
#include "tst_resultsstore.moc"
