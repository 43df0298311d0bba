/*
 * Exercises the loading of question files by TExerciseLoad: which files are accepted, which
 * questions are drawn, how answers are judged and when a changed file is noticed. Small builders
 * put together the text of a file, a test writes it into a temporary folder, loads it and draws
 * questions with NewQuestion. Chance and time are under the tests' control: init seeds the random
 * draws and makes the tick source return Now, so the clock stands still until a test adds to Now.
 * Every load has to come before the draws that are meant to use it, because a refused load leaves
 * the earlier file in use.
 */
#include "filebytes.h"
#include "clock.h"
#include "loadedexercise.h"
#include "otheruser.h"
#include "placeholders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString ErrorInFile = QStringLiteral("Error in File");

// Type 0 asks for a colour, 1 for yes or no, 2 for a typed answer. Count is written as given and
// need not match the question sections that follow, so a test can announce 3 questions and supply
// one.
QByteArray MainSection(int type, int count, const QByteArray &headline = "Mate?")
{
    return "[Main]\r\nLanguage=en\r\nHeadline=" + headline + "\r\nType=" + QByteArray::number(type)
        + "\r\nText=Say yes or no.\r\nAuthor=Anna\r\nAuthorURL=\r\nCount=" + QByteArray::number(count) + "\r\n";
}

// The values go in as they are, without quoting or escaping, so empty or quoted answers reach the
// reader of the file exactly as a test states them. The last value is the board.
QByteArray QuestionSection(int number, const QByteArray &q, const QByteArray &a, const QByteArray &b)
{
    return "[Q" + QByteArray::number(number) + "]\r\nQ=" + q + "\r\nA=" + a + "\r\nB=" + b + "\r\n";
}

// A file of count yes/no questions "q<n>" with answer "y" and board "wKe<n>".
QByteArray YesNoFile(int count, const QByteArray &headline = "Mate?")
{
    QByteArray text = MainSection(1, count, headline);
    // Sections are numbered from 1, as the exercise draws question numbers from 1 to Count.
    for (int i = 1; i <= count; ++i)
        text += QuestionSection(i, "q" + QByteArray::number(i), "y", "wKe" + QByteArray::number(i));
    return text;
}

// The question texts of many draws.
QSet<QString> AskedQuestions(TExerciseLoad &exercise, int draws = 200)
{
    QSet<QString> asked;
    // With 3 questions drawn evenly, a given one is missed by all 200 draws with a chance of
    // (2/3)^200, far below one in a billion, so tests may expect the full set.
    for (int i = 0; i < draws; ++i) {
        // A new object for each draw keeps a text left from the draw before from being counted
        // again.
        TMOXQuestion question;
        exercise.NewQuestion(question);
        asked.insert(question.Question);
    }
    return asked;
}

} // namespace

// Qt Test runs each private slot as a test between init and cleanup, and feeds a slot from the one
// with the same name plus "_data", once per row. All tests share one object and one folder, so
// files other than Path stay there for later tests.
class TestLoadedExercise : public QObject
{
    Q_OBJECT

private:
    // Deletes the folder with its contents when the test object goes, which needs write rights on
    // every folder inside it.
    QTemporaryDir Dir;
    QString Good; // a loadable file: 3 yes/no questions, headline "Good"
    QString Path; // the file under test
    qint64 Now = 0; // the tick count the exercise sees

    // Lets the time pass after which the exercise looks at its file again.
    void LetRecheckTimePass() { Now += TExerciseLoad::RecheckMs; }

    // A failed QVERIFY leaves only this helper: the calling test is marked as failed but still
    // runs on.
    void LoadGood(TExerciseLoad &exercise)
    {
        WriteBytes(Good, YesNoFile(3, "Good"));
        QVERIFY(exercise.LoadFromFile(Good));
    }

private slots:
    void init();
    void cleanup();
    void emptyBeforeTheFirstLoad();
    void loadTakesMainAsRead();
    void identifierIsAuthorOrPath();
    void badFilesAreRefusedAndTheOldOneStays_data();
    void badFilesAreRefusedAndTheOldOneStays();
    void unreadableFileIsRefused();
    void readOnlyFileAndFolderLoad();
    void bigInput();
    void onlyQuestionsUpToCountAreAsked();
    void missingSectionsGiveErrorInFile();
    void questionNumberUsesSixteenBitsOfTheDraw();
    void answersByKind_data();
    void answersByKind();
    void emptyAnswerIsWrongForEveryButton();
    void changesToTheFileShowInTheNextQuestion();
    void anotherFileAsksItsOwnQuestionsAtOnce();
    void theFileIsNeverWritten();
};

void TestLoadedExercise::init()
{
    QVERIFY(Dir.isValid());
    Good = Dir.filePath(QStringLiteral("good.vnx"));
    Path = Dir.filePath(QStringLiteral("test.vnx"));
    // The row "missing file" writes nothing and relies on no earlier test having left a file here.
    QFile::remove(Path);
    // A fixed seed makes the draws the same in every run, so a failure can be repeated.
    Clock::SeedRandom(11);
    // The expected texts are the English ones, such as "White" and "Ra8+", so no other word source
    // may be in force.
    SetChessWordSource({});
    Now = 1000000;
    // The function reads Now at each call, so adding to Now is all a test needs to let time pass.
    Clock::SetTickSource([this] { return Now; });
}

void TestLoadedExercise::cleanup()
{
    // The tick source holds a pointer to this test object and must not stay in use after it.
    Clock::SetTickSource({});
}

void TestLoadedExercise::emptyBeforeTheFirstLoad()
{
    TExerciseLoad exercise;
    QCOMPARE(exercise.GetAnswerKind(), quint8(0));
    QVERIFY(exercise.GetName().isEmpty() && exercise.GetHeadline().isEmpty() && exercise.GetDescription().isEmpty());
    QCOMPARE(exercise.GetMenuCaption(), QStringLiteral("Load from File..."));
    QCOMPARE(exercise.GetFactor(), 0.0);
    QCOMPARE(exercise.GetData().QuestionCount, 0);
    // Filled beforehand, so that the check below proves NewQuestion clears all three texts and
    // does not merely leave them alone.
    TMOXQuestion question{"old", "old", "old"};
    exercise.NewQuestion(question);
    QVERIFY(question.Board.isEmpty() && question.Question.isEmpty() && question.Answer.isEmpty());
}

void TestLoadedExercise::loadTakesMainAsRead()
{
    // Bare LF line ends and blanks around the headline are accepted, and the blanks are cut off.
    // Count=4 is taken as read although only Q1 exists, since loading does not look for the
    // question sections.
    WriteBytes(Path, "[Main]\nHeadline= Knight forks \nType=2\nText=Type the move.\nCount=4\n[Q1]\nQ=q\n");
    TExerciseLoad exercise;
    QVERIFY(exercise.LoadFromFile(Path));
    QCOMPARE(exercise.GetAnswerKind(), quint8(AnswerTyped));
    QCOMPARE(exercise.GetHeadline(), QStringLiteral("Knight forks"));
    QCOMPARE(exercise.GetDescription(), QStringLiteral("Type the move."));
    QCOMPARE(exercise.GetData().QuestionCount, 4);
    QCOMPARE(exercise.GetFactor(), 0.0);
    QCOMPARE(exercise.GetMenuCaption(), QStringLiteral("Load from File..."));
    QVERIFY(exercise.GetData().MenuCaption.isEmpty());
    // No bank is held in the data as with a built-in exercise; the questions come from the file
    // when asked.
    QVERIFY(exercise.GetData().Questions == nullptr);
}

void TestLoadedExercise::identifierIsAuthorOrPath()
{
    TExerciseLoad exercise;
    WriteBytes(Path, "[Main]\nHeadline=h\nType=0\nText=t\nCount=1\n");
    QVERIFY(exercise.LoadFromFile(Path));
    QCOMPARE(exercise.GetName(), Path);
    // A key that is present but empty counts as given: the name becomes empty and does not fall
    // back to the path, as it does when the Author line is missing.
    WriteBytes(Path, "[Main]\nHeadline=h\nType=0\nText=t\nCount=1\nAuthor=\n");
    QVERIFY(exercise.LoadFromFile(Path));
    QCOMPARE(exercise.GetName(), QString());
    LoadGood(exercise);
    QCOMPARE(exercise.GetName(), QStringLiteral("Anna"));
}

void TestLoadedExercise::badFilesAreRefusedAndTheOldOneStays_data()
{
    QTest::addColumn<QByteArray>("text");
    QByteArray garbage(100000, '\0');
    // Seeded with a constant, so the garbage has the same bytes in each run.
    QRandomGenerator random(5);
    for (char &c : garbage)
        c = static_cast<char>(random.bounded(256));
    const QByteArray full = YesNoFile(1);
    // Works on a copy, because replace changes the array it is called on and full serves all rows.
    // The line must be given exactly, with its CR LF; if it were not found, the file would stay
    // loadable and the row would fail.
    const auto without = [&full](const QByteArray &line) { return QByteArray(full).replace(line, ""); };

    // A null array tells the test to write no file at all, while the empty but not null array of
    // the next row gives a file of zero bytes.
    QTest::newRow("missing file") << QByteArray();
    QTest::newRow("empty file") << QByteArray("");
    QTest::newRow("binary garbage") << garbage;
    QTest::newRow("no Type") << without("Type=1\r\n");
    QTest::newRow("Type 3") << QByteArray(full).replace("Type=1", "Type=3");
    QTest::newRow("Type -1") << QByteArray(full).replace("Type=1", "Type=-1");
    QTest::newRow("Type not a number") << QByteArray(full).replace("Type=1", "Type=one");
    QTest::newRow("no Headline") << without("Headline=Mate?\r\n");
    // Blanks alone count as empty, because they are trimmed first.
    QTest::newRow("empty Headline") << QByteArray(full).replace("Headline=Mate?", "Headline=  ");
    QTest::newRow("no Text") << without("Text=Say yes or no.\r\n");
    QTest::newRow("empty Text") << QByteArray(full).replace("Text=Say yes or no.", "Text=");
    QTest::newRow("no Count") << without("Count=1\r\n");
    QTest::newRow("Count 0") << QByteArray(full).replace("Count=1", "Count=0");
    QTest::newRow("negative Count") << QByteArray(full).replace("Count=1", "Count=-5");
    QTest::newRow("Count not a number") << QByteArray(full).replace("Count=1", "Count=many");
    QTest::newRow("Count beyond 32 bits") << QByteArray(full).replace("Count=1", "Count=99999999999");
    // The first [Main] is empty and the complete one comes after [Other]. Only the first block
    // counts; the two are not merged.
    QTest::newRow("Main only in a later block") << "[Main]\r\n[Other]\r\n" + full;
}

void TestLoadedExercise::badFilesAreRefusedAndTheOldOneStays()
{
    QFETCH(QByteArray, text);
    if (!text.isNull())
        WriteBytes(Path, text);
    TExerciseLoad exercise;
    LoadGood(exercise);

    QVERIFY(!exercise.LoadFromFile(Path));
    QCOMPARE(exercise.GetHeadline(), QStringLiteral("Good"));
    QCOMPARE(exercise.GetName(), QStringLiteral("Anna"));
    QCOMPARE(exercise.GetData().QuestionCount, 3);
    // The questions, too, must still come from the good file: a refused load may not leave the new
    // path behind with the old Main values.
    QCOMPARE(AskedQuestions(exercise), (QSet<QString>{"q1", "q2", "q3"}));
    // The refused file is unchanged byte for byte. For the missing file both sides are empty,
    // which compares as equal.
    QCOMPARE(ReadBytes(Path), text);
    QVERIFY(!QFile::exists(Path + ".lock"));

    // A new exercise refuses it just the same and stays empty.
    TExerciseLoad fresh;
    QVERIFY(!fresh.LoadFromFile(Path));
    QVERIFY(fresh.GetHeadline().isEmpty());
}

// What cannot be read as a file reads as empty, so the load is refused; none
// of these may block (a pipe without a writer would, if it were opened).
void TestLoadedExercise::unreadableFileIsRefused()
{
    TExerciseLoad exercise;
    LoadGood(exercise);
    QVERIFY(!exercise.LoadFromFile(Dir.path()));
    const QString pipe = Dir.filePath(QStringLiteral("pipe.vnx"));
    // mkfifo returns 0 on success. Nothing ever writes to this pipe, so opening it for reading in
    // the usual way would wait without end.
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QVERIFY(!exercise.LoadFromFile(pipe));
    QVERIFY(!exercise.LoadFromFile(QString()));
    QCOMPARE(exercise.GetHeadline(), QStringLiteral("Good"));

    // A file its owner may write but not read. Root reads it anyway, so as
    // root the loads run in a child as an ordinary user.
    if (::geteuid() != 0) {
        WriteBytes(Path, YesNoFile(2));
        // The next init can still delete this file, since on Unix that takes write rights on the
        // folder and not on the file.
        QVERIFY(QFile::setPermissions(Path, QFileDevice::WriteOwner));
        QVERIFY(!exercise.LoadFromFile(Path));
        QCOMPARE(exercise.GetHeadline(), QStringLiteral("Good"));
        return;
    }
    // The text is the reason why no other user can be taken on; empty means that it is possible.
    if (!OtherUser::CannotSwitch().isEmpty())
        QSKIP(qPrintable(OtherUser::CannotSwitch()));
    OtherUser::Place place;
    QVERIFY(place.IsValid());
    const QString good = place.FilePath(QStringLiteral("good.vnx"));
    const QString locked = place.FilePath(QStringLiteral("locked.vnx"));
    WriteBytes(good, YesNoFile(3, "Good"));
    WriteBytes(locked, YesNoFile(2, "Locked"));
    // The files were created by root. They must belong to the child's user, so that the owner bits
    // set below are the ones that decide for it.
    for (const QString &file : {good, locked})
        QCOMPARE(::chown(QFile::encodeName(file).constData(), OtherUser::Anna, OtherUser::Club), 0);
    QCOMPARE(::chmod(QFile::encodeName(good).constData(), 0600), 0);
    QCOMPARE(::chmod(QFile::encodeName(locked).constData(), 0200), 0);
    // The child loads both paths in this order. The output expected below shows the first load
    // succeeding, the second refused and the headline still that of the first.
    const OtherUser::Outcome outcome = OtherUser::Run(OtherUser::Anna, OtherUser::Club,
                                                      place.Runnable(QStringLiteral(EXERCISE_LOAD)), {good, locked});
    QVERIFY2(outcome.Finished && outcome.ExitCode == 0, outcome.Err.constData());
    QCOMPARE(outcome.Out, QByteArray("loaded\nrefused\nGood\n"));
}

// The trainer only reads exercise files, so it needs no write rights.
void TestLoadedExercise::readOnlyFileAndFolderLoad()
{
    const QString folder = Dir.filePath(QStringLiteral("locked"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/exercise.vnx");
    WriteBytes(path, YesNoFile(2));
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    // Comes after the file is written, because from here on nothing can be created in the folder.
    // The execute right is needed to reach the file inside.
    QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    TExerciseLoad exercise;
    // The result is only kept here and checked further down: a failing QVERIFY would return at
    // once and leave the folder locked, so that Dir could not remove it.
    const bool loaded = exercise.LoadFromFile(path);
    QSet<QString> asked = AskedQuestions(exercise);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY(loaded);
    QCOMPARE(asked, (QSet<QString>{"q1", "q2"}));
    QVERIFY(!QFile::exists(path + ".lock"));
}

// A line of 100 KB is cut at 2047 bytes like every value; a file of 50 MB
// loads and asks its questions; garbage behind a good Main gives questions
// "Error in File".
void TestLoadedExercise::bigInput()
{
    QByteArray garbage(200000, '\0');
    QRandomGenerator random(6);
    for (char &c : garbage)
        c = static_cast<char>(random.bounded(256));
    // Main ends with a line break, so the garbage starts on a line of its own and cannot spoil
    // Count.
    WriteBytes(Path, MainSection(1, 3) + garbage);
    TExerciseLoad exercise;
    QVERIFY(exercise.LoadFromFile(Path));
    QCOMPARE(AskedQuestions(exercise, 20), QSet<QString>{ErrorInFile});

    const QByteArray longLine(100 * 1024, 'x');
    WriteBytes(Path, MainSection(2, 1, longLine) + QuestionSection(1, longLine, "e4", longLine));
    QVERIFY(exercise.LoadFromFile(Path));
    QCOMPARE(exercise.GetHeadline(), QString(2047, u'x'));
    TMOXQuestion question;
    exercise.NewQuestion(question);
    QCOMPARE(question.Question, QString(2047, u'x'));
    // The short answer stands between two overlong lines and arrives whole: what is cut off one
    // line does not run into the next key.
    QCOMPARE(question.Answer, QStringLiteral("e4"));

    QByteArray big = YesNoFile(2);
    big.reserve(50 * 1024 * 1024 + 100);
    // Each block is 1034 bytes, so about 50,700 of them fill the file. The section number of
    // twenty nines does not fit in 64 bits; were it wrapped round to a small number, the question
    // "w" could turn up in the draws.
    const QByteArray filler = "; " + QByteArray(1000, 'f') + "\r\n[Q" + QByteArray(20, '9') + "]\r\nQ=w\r\n";
    while (big.size() < 50 * 1024 * 1024)
        big += filler;
    WriteBytes(Path, big);
    // Gives back the 50 MB before the exercise reads the file.
    big.clear();
    QVERIFY(exercise.LoadFromFile(Path));
    QCOMPARE(AskedQuestions(exercise, 50), (QSet<QString>{"q1", "q2"}));
}

// Count 3 while sections Q1 to Q5 exist: only 1 to 3 are asked, and over
// enough draws each of them.
void TestLoadedExercise::onlyQuestionsUpToCountAreAsked()
{
    // Only the Count line changes; Q4 and Q5 stay in the file as bait.
    WriteBytes(Path, YesNoFile(5).replace("Count=5", "Count=3"));
    TExerciseLoad exercise;
    QVERIFY(exercise.LoadFromFile(Path));
    QCOMPARE(AskedQuestions(exercise), (QSet<QString>{"q1", "q2", "q3"}));
}

void TestLoadedExercise::missingSectionsGiveErrorInFile()
{
    // One section of each sort: Q1 is complete, Q2 has only its board, and Q3 is missing although
    // Count is 3.
    WriteBytes(Path, MainSection(1, 3) + QuestionSection(1, "q1", "y", "wKe1") + "[Q2]\r\nB=wKe2\r\n");
    TExerciseLoad exercise;
    QVERIFY(exercise.LoadFromFile(Path));
    bool sawMissingKeys = false;
    bool sawMissingSection = false;
    for (int i = 0; i < 200; ++i) {
        TMOXQuestion question;
        exercise.NewQuestion(question);
        if (question.Question == u"q1")
            continue;
        QCOMPARE(question.Question, ErrorInFile);
        QCOMPARE(question.Answer, ErrorInFile);
        for (const char *button : {"W", "B", "Y", "N"})
            QVERIFY(!exercise.CheckAnswer(question, button));
        // A section that lacks Q and A still supplies its board, whereas a missing section gives
        // an empty one. That is how the two cases are told apart.
        sawMissingKeys = sawMissingKeys || question.Board == u"wKe2";
        sawMissingSection = sawMissingSection || question.Board.isEmpty();
    }
    QVERIFY(sawMissingKeys && sawMissingSection);
}

// The question number is the draw below Count with only its lowest 16 bits,
// plus 1: with Count 200,000 no question above 65,536 is ever asked.
void TestLoadedExercise::questionNumberUsesSixteenBitsOfTheDraw()
{
    QByteArray text = MainSection(2, 200000);
    // Each question text is its own number, so a draw shows which section was read. The sections
    // run past 65,536 so that a number above that limit would be found and noticed.
    for (int i = 1; i <= 70000; ++i)
        text += "[Q" + QByteArray::number(i) + "]\r\nQ=" + QByteArray::number(i) + "\r\n";
    WriteBytes(Path, text);
    TExerciseLoad exercise;
    QVERIFY(exercise.LoadFromFile(Path));

    // The same seed is set twice: first to work out the numbers here, then to let the exercise
    // draw them. The two agree only while NewQuestion takes exactly one DrawBelow(Count) per
    // question.
    Clock::SeedRandom(99);
    QList<int> expected;
    // A draw of 70,000, for example, keeps 70,000 - 65,536 = 4,464 in its low 16 bits and gives
    // question 4,465.
    for (int i = 0; i < 300; ++i)
        expected.append((Clock::DrawBelow(200000) & 0xFFFF) + 1);
    Clock::SeedRandom(99);
    for (int number : expected) {
        TMOXQuestion question;
        exercise.NewQuestion(question);
        QCOMPARE(question.Question, QString::number(number));
    }
    QVERIFY(std::any_of(expected.begin(), expected.end(), [](int n) { return n <= 200000 - 65536; }));

    // The largest Count there is loads and asks without trouble.
    WriteBytes(Path, YesNoFile(1).replace("Count=1", "Count=2147483647"));
    QVERIFY(exercise.LoadFromFile(Path));
    const QSet<QString> asked = AskedQuestions(exercise);
    QVERIFY(asked.contains(ErrorInFile));
    // Only Q1 exists, so a draw gives either "q1", which is rare with 65,536 possible numbers, or
    // the error text.
    QVERIFY(asked.size() <= 2);
}

// "stored" is the raw value behind A=, "answer" what NewQuestion makes of it, and the two lists
// hold inputs that CheckAnswer must take or refuse.
void TestLoadedExercise::answersByKind_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("right");
    QTest::addColumn<QStringList>("wrong");
    QTest::newRow("yes/no y") << 1 << QByteArray("y") << "Yes" << QStringList{"Y", "y"} << QStringList{"N", ""};
    // Only the small letters y, n, w and b are turned into words; a capital is left as it stands
    // and still matches its button.
    QTest::newRow("yes/no Y stays") << 1 << QByteArray("Y") << "Y" << QStringList{"Y"} << QStringList{"N"};
    QTest::newRow("yes/no n") << 1 << QByteArray("n") << "No" << QStringList{"N"} << QStringList{"Y"};
    QTest::newRow("colour w") << 0 << QByteArray("w") << "White" << QStringList{"W"} << QStringList{"B"};
    // A button answer is one letter, compared with the first letter of the stored word without
    // regard to case. The whole word "Black" is therefore wrong.
    QTest::newRow("colour b") << 0 << QByteArray("b") << "Black" << QStringList{"B", "b"} << QStringList{"W", "Black"};
    QTest::newRow("typed w stays") << 2 << QByteArray("w") << "w" << QStringList{"W", "w"} << QStringList{"White"};
    // Placeholders are expanded in the given text as well, and case is ignored, so "%r%A8+"
    // matches. Nothing else is forgiven: a missing check mark or a leading blank makes the answer
    // wrong.
    QTest::newRow("typed move with placeholder")
        << 2 << QByteArray("%R%a8+") << "%R%a8+" << QStringList{"Ra8+", "ra8+", "%r%A8+"}
        << QStringList{"Ra8", " Ra8+"};
    QTest::newRow("quoted value loses its quotes")
        << 2 << QByteArray("\"e4\"") << "e4" << QStringList{"E4"} << QStringList{"\"e4\""};
}

void TestLoadedExercise::answersByKind()
{
    QFETCH(int, type);
    QFETCH(QByteArray, stored);
    QFETCH(QString, answer);
    QFETCH(QStringList, right);
    QFETCH(QStringList, wrong);
    // With a Count of 1 the single draw can only give Q1.
    WriteBytes(Path, MainSection(type, 1) + QuestionSection(1, "q", stored, "wKe1"));
    TExerciseLoad exercise;
    QVERIFY(exercise.LoadFromFile(Path));
    TMOXQuestion question;
    exercise.NewQuestion(question);
    QCOMPARE(question.Answer, answer);
    QCOMPARE(question.Board, QStringLiteral("wKe1"));
    for (const QString &given : right)
        QVERIFY2(exercise.CheckAnswer(question, given), qPrintable(given));
    for (const QString &given : wrong)
        QVERIFY2(!exercise.CheckAnswer(question, given), qPrintable(given));
}

// "A=" holds no first letter to compare with: every button is wrong, and so
// is an empty answer, which the first-letter rule alone would take.
void TestLoadedExercise::emptyAnswerIsWrongForEveryButton()
{
    for (int type : {0, 1}) {
        WriteBytes(Path, MainSection(type, 1) + QuestionSection(1, "q", "", ""));
        TExerciseLoad exercise;
        QVERIFY(exercise.LoadFromFile(Path));
        TMOXQuestion question;
        exercise.NewQuestion(question);
        // An empty value is not the same as a missing key, which would give the error text as the
        // answer.
        QCOMPARE(question.Answer, QString());
        for (const char *given : {"W", "B", "Y", "N", ""})
            QVERIFY2(!exercise.CheckAnswer(question, given), given);
    }
}

// Questions are read when asked: a change to the question sections shows in
// the next question, while the values of Main stay as loaded. A file deleted
// or spoilt while loaded gives "Error in File" questions.
void TestLoadedExercise::changesToTheFileShowInTheNextQuestion()
{
    WriteBytes(Path, YesNoFile(1, "Before"));
    TExerciseLoad exercise;
    QVERIFY(exercise.LoadFromFile(Path));
    QCOMPARE(AskedQuestions(exercise, 5), QSet<QString>{"q1"});

    // Same size and, at a coarse clock, possibly the same time stamp.
    WriteBytes(Path, YesNoFile(1, "After!").replace("q1", "Q9"));
    // Until the file is looked at again the questions read stay; a person
    // never answers that fast.
    Now += TExerciseLoad::RecheckMs - 1;
    QCOMPARE(AskedQuestions(exercise, 5), QSet<QString>{"q1"});
    // The wait is now exactly RecheckMs, which is already enough: the limit itself counts as
    // passed.
    Now += 1;
    QCOMPARE(AskedQuestions(exercise, 5), QSet<QString>{"Q9"});
    QCOMPARE(exercise.GetHeadline(), QStringLiteral("Before"));

    WriteBytes(Path, "\x01\x02garbage\xff");
    LetRecheckTimePass();
    QCOMPARE(AskedQuestions(exercise, 5), QSet<QString>{ErrorInFile});
    QVERIFY(QFile::remove(Path));
    LetRecheckTimePass();
    TMOXQuestion question;
    exercise.NewQuestion(question);
    QCOMPARE(question.Question, ErrorInFile);
    QVERIFY(question.Board.isEmpty());
    QCOMPARE(exercise.GetHeadline(), QStringLiteral("Before"));
    QCOMPARE(exercise.GetData().QuestionCount, 1);
}

// Questions kept from one file are never asked from another, nor from the
// same file loaded again.
void TestLoadedExercise::anotherFileAsksItsOwnQuestionsAtOnce()
{
    TExerciseLoad exercise;
    LoadGood(exercise);
    QCOMPARE(AskedQuestions(exercise, 50), (QSet<QString>{"q1", "q2", "q3"}));
    // Only the question texts contain a small q, so Main and the section names stay valid.
    WriteBytes(Path, YesNoFile(3).replace("q", "other "));
    // Now has not moved since the last draws, so it is the load itself that must drop the kept
    // questions, not the passing of time.
    QVERIFY(exercise.LoadFromFile(Path));
    QCOMPARE(AskedQuestions(exercise, 50), (QSet<QString>{"other 1", "other 2", "other 3"}));
    WriteBytes(Path, YesNoFile(3).replace("q", "again "));
    QVERIFY(exercise.LoadFromFile(Path));
    QCOMPARE(AskedQuestions(exercise, 50), (QSet<QString>{"again 1", "again 2", "again 3"}));
}

void TestLoadedExercise::theFileIsNeverWritten()
{
    // Q3 lies beyond Count and the last line is a comment: both would easily get lost if the file
    // were read and saved again.
    const QByteArray text = YesNoFile(2) + "[Q3]\r\nQ=unused\r\n; comment\r\n";
    WriteBytes(Path, text);
    // Shows a rewrite even if it put back the same bytes.
    const QDateTime modified = QFileInfo(Path).lastModified();
    {
        TExerciseLoad exercise;
        QVERIFY(exercise.LoadFromFile(Path));
        for (int i = 0; i < 20; ++i) {
            TMOXQuestion question;
            exercise.NewQuestion(question);
            exercise.CheckAnswer(question, "Y");
        }
        // Loading another file and then leaving the block cover the two moments at which an
        // exercise might still save the file it gives up.
        WriteBytes(Good, YesNoFile(1));
        QVERIFY(exercise.LoadFromFile(Good));
    }
    QCOMPARE(ReadBytes(Path), text);
    QCOMPARE(QFileInfo(Path).lastModified(), modified);
    // The pattern and the Hidden flag also catch files left beside it, such as "test.vnx.lock".
    QCOMPARE(QDir(Dir.path()).entryList({"test.vnx*"}, QDir::Files | QDir::Hidden), QStringList{"test.vnx"});
}

// Needs an application object but no display. The moc file is included because the class with
// Q_OBJECT is declared in a source file, not in a header.
QTEST_GUILESS_MAIN(TestLoadedExercise)
#include "tst_loadedexercise.moc"
