#include "filebytes.h"
#include "editorcore.h"

#include "exercisefile.h"
#include "inifile.h"
#include "installsettings.h"
#include "otheruser.h"
#include "version.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace EditorCore;

namespace {

// Picks out the display texts so that a table row can list them as plain strings. The codes of the
// same lines are checked separately, through BoardStringOf().
QStringList Texts(const QList<BoardLine> &lines)
{
    QStringList texts;
    for (const BoardLine &line : lines)
        texts.append(line.Text);
    return texts;
}

// A complete exercise that SaveRefusal() accepts. Tests rely on its details: three questions, the
// author Anna, and Cyrillic text in the question at index 1 and nowhere else. That text forces a
// saved file into UTF-8, so a test that needs Windows-1252 has to remove this question first.
Exercise Sample()
{
    Exercise exercise;
    exercise.Language = QStringLiteral("en");
    exercise.Type = 1;
    exercise.Headline = QStringLiteral("Is this mate?");
    exercise.Description = QStringLiteral("Say whether Black is mate.");
    exercise.Author = QStringLiteral("Anna");
    exercise.AuthorURL = QStringLiteral("https://example.org/anna");
    // The fields are question, answer and board string, in that order. The second question has an
    // empty board, so the round trips also cover a question without a position.
    exercise.Questions = {
        {QStringLiteral("%White%: %K%e1, %R%a7, %R%b8 %Black%: %K%h8"), QStringLiteral("y"),
         QStringLiteral("wKe1,wTa7,wTb8,sKh8")},
        {QStringLiteral("Ферзь и король?"), QStringLiteral("n"), QString()},
        {QStringLiteral("third"), QStringLiteral("y"), QStringLiteral("sKa1")},
    };
    return exercise;
}

} // namespace

class TestEditorCore : public QObject
{
    Q_OBJECT
private slots:
    void boardLines_data();
    void boardLines();
    void addedLine();
    void fen_data();
    void fen();
    void fenFaults_data();
    void fenFaults();
    void fenOfShowsWhatTheDiagramShows();
    void openOddFiles_data();
    void openOddFiles();
    void openRefuses();
    void opensHugeFileAndLongLines();
    void saveFollowsNoLinkOfAnotherUser();
    void saveOpenSaveIsTheSameFile();
    void trainerReadsWhatTheEditorSaved();
    void savingFewerQuestionsKeepsTheOldSections();
    void saveFailureNamesTheFileAndKeepsIt_data();
    void saveFailureNamesTheFileAndKeepsIt();
    void openSaysWhichTextsWereCut_data();
    void openSaysWhichTextsWereCut();
    void fitValue_data();
    void fitValue();
    void saveRefusal_data();
    void saveRefusal();
    void lineBreaksAreSavedAsBlanks();
    void aboutText();
};

// Each row gives a board string, the texts LinesOf() should list, and the string BoardStringOf()
// should make from those lines again. The last differs from the first wherever reading drops
// something.
void TestEditorCore::boardLines_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("joined");
    QTest::newRow("empty") << QString() << QStringList() << QString();
    QTest::newRow("two") << "wKe1,sSc7" << QStringList{"white King@e1", "black Knight@c7"} << "wKe1,sSc7";
    // An unknown piece code costs only its own item: the knight after it is still read.
    QTest::newRow("unknown code dropped")
        << "wKe1,xxc3,sSc7" << QStringList{"white King@e1", "black Knight@c7"} << "wKe1,sSc7";
    // Codes are case-sensitive. WK is not wK and is dropped, whereas the star's code really is the
    // upper-case ST.
    QTest::newRow("wrong case dropped") << "WKe1,STh8" << QStringList{"Star@h8"} << "STh8";
    QTest::newRow("trailing comma") << "wKe1,sKe8," << QStringList{"white King@e1", "black King@e8"} << "wKe1,sKe8";
    // An item needs four characters, two for the piece and two for the square, so the three left
    // over here make no line.
    QTest::newRow("short rest ignored") << "wKe1,sKe" << QStringList{"white King@e1"} << "wKe1";
    // The square is not validated when a line is listed: ex stays in the text and is written back
    // unchanged.
    QTest::newRow("rank that is no digit listed, reading goes on")
        << "wKe1,sKex,sDd8" << QStringList{"white King@e1", "black King@ex", "black Queen@d8"} << "wKe1,sKex,sDd8";
    QTest::newRow("same square twice") << "wKe1,sDe1" << QStringList{"white King@e1", "black Queen@e1"} << "wKe1,sDe1";
    // An item with its comma takes 5 characters, so 206 items take 206 * 5 - 1 = 1029 without the
    // last comma. The input has 1500 characters; whatever lies past the limit is ignored without
    // an error.
    QTest::newRow("only 1029 characters")
        << QString(QStringLiteral("wBa2,").repeated(300)) << QStringList(206, QStringLiteral("white Pawn@a2"))
        << QString(QStringLiteral("wBa2,").repeated(206)).chopped(1);
}

void TestEditorCore::boardLines()
{
    QFETCH(QString, board);
    QFETCH(QStringList, texts);
    QFETCH(QString, joined);
    const QList<BoardLine> lines = LinesOf(board);
    QCOMPARE(Texts(lines), texts);
    QCOMPARE(BoardStringOf(lines), joined);
}

// The arguments are zero-based choices of piece, file and rank: 9, 2, 6 gives the black knight on
// the third file and seventh rank. The display text has the file letter in upper case, C7, but the
// code must keep it in lower case, sSc7, to match board strings read from a file.
void TestEditorCore::addedLine()
{
    QCOMPARE(AddedLine(9, 2, 6), (BoardLine{QStringLiteral("black Knight@C7"), QStringLiteral("sSc7")}));
    QCOMPARE(AddedLine(12, 7, 0), (BoardLine{QStringLiteral("Star@H1"), QStringLiteral("STh1")}));
    // Lines that were read and lines that were added can be mixed in one list, since the board
    // string is joined from their codes alone.
    QCOMPARE(BoardStringOf(LinesOf(QStringLiteral("wKe1")) << AddedLine(9, 2, 6)), QStringLiteral("wKe1,sSc7"));
}

// The board column shows the order of reading: rank 8 first, and each rank from file a to h. The
// placement column is what FenOf() makes of the lines again, which may be shorter than the input.
void TestEditorCore::fen_data()
{
    QTest::addColumn<QString>("fen");
    QTest::addColumn<QString>("board");
    QTest::addColumn<QString>("placement");
    QTest::newRow("empty board") << "8/8/8/8/8/8/8/8" << QString() << "8/8/8/8/8/8/8/8";
    // Only the first field counts; side to move, castling and the counters are accepted and
    // dropped.
    QTest::newRow("mate with rooks, full FEN") << "1R5k/R7/8/8/8/8/8/4K3 b - - 0 1"
                                               << "wTb8,sKh8,wTa7,wKe1"
                                               << "1R5k/R7/8/8/8/8/8/4K3";
    // Fixes the whole letter mapping: q, k, b, n, r, p become D, K, L, S, T, B, with s in front
    // for lower case (black) and w for upper case (white). The blanks around the FEN must not
    // matter.
    QTest::newRow("every piece letter") << "  qkbnrp2/QKBNRP2/8/8/8/8/8/8  "
                                        << "sDa8,sKb8,sLc8,sSd8,sTe8,sBf8,wDa7,wKb7,wLc7,wSd7,wTe7,wBf7"
                                        << "qkbnrp2/QKBNRP2/8/8/8/8/8/8";
    // Single empty squares are legal input, 1111K111 being 4 + 1 + 3 squares. Written back,
    // neighbouring empty squares merge into one digit, giving 4K3.
    QTest::newRow("digits add up") << "8/8/8/8/8/8/8/1111K111"
                                   << "wKe1"
                                   << "8/8/8/8/8/8/8/4K3";
}

void TestEditorCore::fen()
{
    QFETCH(QString, fen);
    QFETCH(QString, board);
    QFETCH(QString, placement);
    const FenReading reading = ReadFen(fen);
    QCOMPARE(reading.Error, QString());
    QCOMPARE(BoardStringOf(reading.Lines), board);
    QCOMPARE(FenOf(reading.Lines), placement);
}

// The second column is a fragment the error text must contain, so the rest of the wording can
// change without breaking the test.
void TestEditorCore::fenFaults_data()
{
    QTest::addColumn<QString>("fen");
    QTest::addColumn<QString>("says");
    QTest::newRow("empty") << "   "
                           << "empty";
    QTest::newRow("seven ranks") << "8/8/8/8/8/8/8"
                                 << "8 ranks";
    QTest::newRow("nine ranks") << "8/8/8/8/8/8/8/8/8"
                                << "8 ranks";
    QTest::newRow("unknown letter") << "8/8/8/8/8/8/8/4X3"
                                    << "\"X\"";
    // 9 and 0 are reported as characters that do not belong in a FEN, not as a rank of the wrong
    // length.
    QTest::newRow("nine digit") << "9/8/8/8/8/8/8/8"
                                << "\"9\"";
    QTest::newRow("zero digit") << "08/8/8/8/8/8/8/8"
                                << "\"0\"";
    QTest::newRow("non-ASCII") << "8/8/8/8/8/8/8/4Ж3"
                               << "\"Ж\"";
    // 4K2 adds up to 4 + 1 + 2 = 7 squares; the next row's 4K4 comes to 9.
    QTest::newRow("rank too short") << "8/8/8/8/8/8/8/4K2"
                                    << "7 squares";
    QTest::newRow("rank too long") << "8/8/8/8/8/8/8/4K4"
                                   << "more than 8";
    QTest::newRow("pieces past h") << "8/8/8/8/8/8/8/ppppppppp"
                                   << "more than 8";
    // Without a slash the text is a single rank. The message is about the number of ranks although
    // w is no FEN letter either, so the rank count has to be reported ahead of a bad letter.
    QTest::newRow("board string, not FEN") << "wKe1,sKe8"
                                           << "8 ranks";
}

void TestEditorCore::fenFaults()
{
    QFETCH(QString, fen);
    QFETCH(QString, says);
    const FenReading reading = ReadFen(fen);
    QVERIFY2(reading.Error.contains(says), qPrintable(reading.Error));
    // A fault leaves no partial position: in the row with 4K2 the king is a valid piece, yet no
    // line may come back with the error.
    QVERIFY(reading.Lines.isEmpty());
}

// Traced: the black queen replaces the king on e1 and gives 4q3, the star on a1 counts as an empty
// square, i9 and a0 are left out, and the king on h8 gives 7k.
void TestEditorCore::fenOfShowsWhatTheDiagramShows()
{
    // A later item hides an earlier one on its square; stars and squares off
    // the board have no FEN form.
    QCOMPARE(FenOf(LinesOf(QStringLiteral("wKe1,sDe1,STa1,wKi9,wBa0,sKh8"))), QStringLiteral("7k/8/8/8/8/8/8/4q3"));
}

// None of these files is an error to Open(); each has to yield defaults or whatever could be read.
// A missing Type reads as 0.
void TestEditorCore::openOddFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("headline");
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<bool>("locked");
    const QByteArray garbage = QByteArray::fromHex("00ff13fe5b4d61696e0a00") + QByteArray(4000, '\xAB');
    QTest::newRow("empty file") << QByteArray() << 0 << QString() << QStringList() << false;
    QTest::newRow("binary garbage") << garbage << 0 << QString() << QStringList() << false;
    QTest::newRow("no Main") << QByteArray("[Q1]\nQ=lost\n[Other]\nCount=3\n") << 0 << QString() << QStringList()
                             << false;
    // Sections are found by name, not by their place in the file. Count alone sets the length of
    // the list: Q3 does not exist and still becomes an empty question.
    QTest::newRow("sections out of order") << QByteArray("[Q2]\nQ=second\n[Main]\nCount=3\nHeadline=H\n[Q1]\nQ=first\n")
                                           << 0 << "H" << QStringList{"first", "second", ""} << true;
    // A type outside the known ones becomes -1, which differs from the 0 of a file that has no
    // Type at all.
    QTest::newRow("Type 7") << QByteArray("[Main]\nType=7\nCount=1\n[Q1]\nQ=x\n") << -1 << QString() << QStringList{"x"}
                            << true;
    // TypeLocked does not simply mean that there are questions. A Count of -3 yields none but
    // locks the type, while the non-numeric Count of the next row leaves it unlocked.
    QTest::newRow("negative Count") << QByteArray("[Main]\nType=2\nCount=-3\n") << 2 << QString() << QStringList()
                                    << true;
    QTest::newRow("non-numeric Count") << QByteArray("[Main]\nType=1\nCount=lots\n[Q1]\nQ=x\n") << 1 << QString()
                                       << QStringList() << false;
    QTest::newRow("blanks around values")
        << QByteArray("[Main]\nType = 1 \nHeadline=   Spaced out\t\nCount= 2\n[Q1]\nQ=  a  \n[Q2]\nQ=\tb\n") << 1
        << "Spaced out" << QStringList{"a", "b"} << true;
}

void TestEditorCore::openOddFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(int, type);
    QFETCH(QString, headline);
    QFETCH(QStringList, questions);
    QFETCH(bool, locked);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("odd.vnx"));
    WriteBytes(path, content);
    const OpenResult opened = Open(path);
    QCOMPARE(opened.Error, QString());
    QCOMPARE(opened.Data.Type, type);
    QCOMPARE(opened.Data.Headline, headline);
    QStringList texts;
    for (const TQO &question : opened.Data.Questions)
        texts.append(question.Q);
    QCOMPARE(texts, questions);
    QCOMPARE(opened.TypeLocked, locked);
    QCOMPARE(opened.Data.Language, QString(content.contains("Language") ? "" : "en"));
}

// Covers what Open() turns down: too many questions, a folder, a missing file and a pipe. The
// message must name the file or the reason, because it is all the caller gets.
void TestEditorCore::openRefuses()
{
    QTemporaryDir folder;
    const QString huge = folder.filePath(QStringLiteral("huge.vnx"));
    WriteBytes(huge, "[Main]\nHeadline=H\nCount=65537\n");
    OpenResult opened = Open(huge);
    // The count appears with a thousands separator, hence 65,537 and not 65537.
    QVERIFY2(opened.Error.contains(QStringLiteral("65,537")) && opened.Error.contains(QStringLiteral("huge.vnx")),
             qPrintable(opened.Error));
    // The largest count allowed, one below the refused one. The file has no question sections, so
    // all 65536 questions come out empty, which is accepted.
    WriteBytes(huge, "[Main]\nCount=65536\n");
    opened = Open(huge);
    QCOMPARE(opened.Error, QString());
    QCOMPARE(opened.Data.Questions.size(), 65536);

    opened = Open(folder.path());
    QVERIFY2(opened.Error.contains(QStringLiteral("folder")), qPrintable(opened.Error));
    opened = Open(folder.filePath(QStringLiteral("missing.vnx")));
    QVERIFY2(opened.Error.contains(QStringLiteral("missing.vnx")), qPrintable(opened.Error));

    // A pipe, or a link to one, is no exercise: refused on open, never
    // replaced by a save.
    const QString pipe = folder.filePath(QStringLiteral("pipe.vnx"));
    const QString link = folder.filePath(QStringLiteral("link.vnx"));
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    QVERIFY(QFile::link(pipe, link));
    // Opening a pipe for reading normally blocks until a writer appears, so an Open() that did not
    // check the file type first would hang here instead of failing.
    for (const QString &path : {pipe, link}) {
        opened = Open(path);
        QVERIFY2(opened.Error.contains(QDir::toNativeSeparators(path)), qPrintable(opened.Error));
        QVERIFY_THROWS_EXCEPTION(IniFileError, Save(path, Sample()));
    }
    // A save that writes a new file and renames it over the old one would leave a regular file at
    // these paths. Both the link and the pipe must still be what they were.
    QVERIFY(QFileInfo(link).isSymLink());
    struct stat info;
    QCOMPARE(::lstat(QFile::encodeName(pipe).constData(), &info), 0);
    QVERIFY(S_ISFIFO(info.st_mode));
}

// An exercise saved into a folder shared with others, where another user put
// a link under its name to a file of this user's: the save is refused and the
// file is left as it is.
void TestEditorCore::saveFollowsNoLinkOfAnotherUser()
{
    if (::geteuid() != 0)
        QSKIP("Files of other users need root");
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString own = folder.filePath(QStringLiteral("notes.txt"));
    WriteBytes(own, "mine\n");
    const QString shared = folder.filePath(QStringLiteral("shared"));
    QVERIFY(QDir().mkpath(shared));
    // Everyone may write the folder, and no sticky bit protects what is in it.
    QCOMPARE(::chmod(QFile::encodeName(shared).constData(), 0777), 0);
    const QString path = shared + QStringLiteral("/club.vnx");
    QVERIFY(QFile::link(own, path));
    QCOMPARE(::lchown(QFile::encodeName(path).constData(), OtherUser::Mallory, OtherUser::Club), 0);
    QVERIFY_THROWS_EXCEPTION(IniFileError, Save(path, Sample()));
    QCOMPARE(ReadBytes(own), QByteArray("mine\n"));
    QVERIFY(QFileInfo(path).isSymLink());
}

void TestEditorCore::opensHugeFileAndLongLines()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("big.vnx"));
    QByteArray content = "[Main]\nHeadline=" + QByteArray(100 * 1024, 'h')
        + "\nCount=2\n[Q1]\nQ=" + QByteArray(100 * 1024, 'q') + "\n[Q2]\nQ=last\n";
    // Filler to 50 MB in a section nobody reads.
    content += "[Filler]\n";
    const QByteArray line = "Key=" + QByteArray(1000, 'x') + '\n';
    while (content.size() < 50 * 1024 * 1024)
        content += line;
    WriteBytes(path, content);
    const OpenResult opened = Open(path);
    QCOMPARE(opened.Error, QString());
    QCOMPARE(opened.Data.Headline, QString(2047, u'h'));
    QCOMPARE(opened.Data.Questions.size(), 2);
    QCOMPARE(opened.Data.Questions[0].Q, QString(2047, u'q'));
    QCOMPARE(opened.Data.Questions[1].Q, QStringLiteral("last"));
}

// Saving what was opened must not change a byte, whether over the existing file or into a new one;
// otherwise merely opening and saving would alter a user's exercise.
void TestEditorCore::saveOpenSaveIsTheSameFile()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("mate.vnx"));
    const Exercise exercise = Sample();
    Save(path, exercise);
    const QByteArray first = ReadBytes(path);
    // Cyrillic does not fit Windows-1252: the file is UTF-8 with a byte-order mark.
    QVERIFY(first.startsWith("\xEF\xBB\xBF[Main]"));
    const OpenResult opened = Open(path);
    QCOMPARE(opened.Error, QString());
    // Sample() does not set Utf8, but opening a file with a byte-order mark does. That flag is the
    // only difference allowed between what was saved and what was read.
    Exercise utf8 = exercise;
    utf8.Utf8 = true;
    QCOMPARE(opened.Data, utf8);
    Save(path, opened.Data);
    QCOMPARE(ReadBytes(path), first);
    const QString copy = folder.filePath(QStringLiteral("copy.vnx"));
    Save(copy, opened.Data);
    QCOMPARE(ReadBytes(copy), first);
}

void TestEditorCore::trainerReadsWhatTheEditorSaved()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("mate.vnx"));
    Exercise exercise = Sample();
    exercise.Headline = QStringLiteral("  Is this mate?  ");
    Save(path, exercise);
    const IniFile file(path);
    const ExerciseFile::MainSection main = ExerciseFile::ReadMain(file, ExerciseFile::Reader::Trainer);
    QCOMPARE(main.Headline, QStringLiteral("Is this mate?"));
    QCOMPARE(main.Type, 1);
    QCOMPARE(main.Text, exercise.Description);
    QCOMPARE(main.Count, 3);
    QCOMPARE(ExerciseFile::Identifier(file), QStringLiteral("Anna"));
    const QList<ExerciseFile::Question> questions
        = ExerciseFile::ReadQuestions(file, main, ExerciseFile::Reader::Trainer);
    QCOMPARE(questions.size(), exercise.Questions.size());
    for (int i = 0; i < questions.size(); ++i) {
        QCOMPARE(questions[i].Q, exercise.Questions[i].Q);
        QCOMPARE(questions[i].A, exercise.Questions[i].A);
        QCOMPARE(questions[i].B, exercise.Questions[i].B);
    }
}

// Saving updates the keys it knows and leaves other sections alone. After going from 8 questions
// to 5, section Q8 is still in the file, but Count=5 keeps Open() from reaching it.
void TestEditorCore::savingFewerQuestionsKeepsTheOldSections()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("long.vnx"));
    Exercise exercise = Sample();
    exercise.Questions.clear();
    for (int i = 1; i <= 8; ++i)
        exercise.Questions.append({QStringLiteral("question %1").arg(i), QStringLiteral("y"), QString()});
    Save(path, exercise);
    exercise.Questions.resize(5);
    Save(path, exercise);
    const IniFile file(path);
    QCOMPARE(file.ReadInteger(QStringLiteral("Main"), QStringLiteral("Count"), 0), 5);
    QCOMPARE(file.ReadString(QStringLiteral("Q8"), QStringLiteral("Q"), QString()), QStringLiteral("question 8"));
    QCOMPARE(Open(path).Data.Questions.size(), 5);
    // No lock file is left beside the user's exercise file.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("long.vnx")});
}

void TestEditorCore::saveFailureNamesTheFileAndKeepsIt_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("folder does not exist") << "missing";
    QTest::newRow("read-only file") << "readonly-file";
    QTest::newRow("read-only file, group member") << "group-file";
    QTest::newRow("read-only folder") << "readonly-folder";
}

// A save that the system refuses names the file and leaves it as it was, also
// where the folder would let a rename put a new file in its place. Root may
// write anything, so as root the save runs as an ordinary user.
void TestEditorCore::saveFailureNamesTheFileAndKeepsIt()
{
    QFETCH(QString, what);
    // A missing folder stops root as well, so that case runs in this process for everybody. The
    // other cases depend on permission bits, which root bypasses.
    const bool asOther = what != "missing" && ::geteuid() == 0;
    if (asOther && !OtherUser::CannotSwitch().isEmpty())
        QSKIP(qPrintable(OtherUser::CannotSwitch()));
    // The file must belong to one user while another one saves, and only root can set that up.
    if (what == "group-file" && !asOther)
        QSKIP("A second user needs root");
    QTemporaryDir own;
    OtherUser::Place place;
    QVERIFY(own.isValid() && place.IsValid());
    const QString folder = asOther ? place.FilePath(QStringLiteral("data")) : own.filePath(QStringLiteral("data"));
    const QString path = what == "missing" ? own.filePath(QStringLiteral("gone/new.vnx")) : folder + "/kept.vnx";
    const QByteArray before = "[Main]\nHeadline=old\n";
    const QByteArray nativeFolder = QFile::encodeName(folder);
    const QByteArray nativePath = QFile::encodeName(path);
    // The file is written before the modes are set, since an ordinary user could no longer create
    // it in a folder with mode 0555.
    if (what != "missing") {
        QVERIFY(QDir().mkpath(folder));
        WriteBytes(path, before);
        if (asOther) {
            // For group-file the folder belongs to root with group Club, and the file to Anna.
            // Bert, in that group, may create and rename files in the folder (02775) but not write
            // the file (0644), so a save that only renamed would wrongly succeed.
            QCOMPARE(::chown(nativeFolder.constData(), what == "group-file" ? 0 : OtherUser::Anna, OtherUser::Club), 0);
            QCOMPARE(::chown(nativePath.constData(), OtherUser::Anna, OtherUser::Club), 0);
        }
        QCOMPARE(::chmod(nativePath.constData(), what == "readonly-file" ? 0444 : 0644), 0);
        QCOMPARE(::chmod(nativeFolder.constData(), what == "readonly-folder" ? 0555 : 02775), 0);
    }
    QString message;
    if (asOther) {
        // Saving runs in a separate program, editorsave, because the change of user must not
        // affect the test process. Exit code 1 means that Save() threw; 2 would mean wrong
        // arguments.
        const OtherUser::Outcome outcome
            = OtherUser::Run(what == "group-file" ? OtherUser::Bert : OtherUser::Anna, OtherUser::Club,
                             place.Runnable(QStringLiteral(EDITOR_SAVE)), {path});
        QVERIFY2(outcome.Finished && outcome.ExitCode == 1, outcome.Err.constData());
        // The helper prints the message with qPrintable(), which encodes in the local 8-bit
        // encoding, so it is decoded the same way.
        message = QString::fromLocal8Bit(outcome.Err);
    } else {
        try {
            Save(path, Sample());
            QFAIL("the save went through");
        } catch (const IniFileError &error) {
            message = error.Message();
        }
    }
    QVERIFY2(message.contains(QDir::toNativeSeparators(path)), qPrintable(message));
    // Write permission on the folder is given back first, so that the temporary folder can be
    // removed at the end. Listing hidden files too shows that the failed save left no temporary or
    // lock file behind.
    if (what != "missing") {
        ::chmod(nativeFolder.constData(), 0755);
        QCOMPARE(ReadBytes(path), before);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("kept.vnx")});
    }
}

void TestEditorCore::openSaysWhichTextsWereCut_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("named"); // empty: no warning
    // Ends inside section Q1, so an A= line appended to it becomes the answer of question 1.
    const QByteArray head = "[Main]\nHeadline=h\nText=t\nCount=2\n[Q1]\nQ=q\n";
    QTest::newRow("nothing cut") << head + "A=" + QByteArray(2047, 'a') + "\n"
                                 << "";
    // The quotes are not part of the value: 2049 bytes stand after the equals sign, but only 2047
    // count.
    QTest::newRow("quoted value of 2047 bytes is whole") << head + "A=\"" + QByteArray(2047, 'a') + "\"\n"
                                                         << "";
    QTest::newRow("headline") << "[Main]\nHeadline=" + QByteArray(2048, 'h') + "\nCount=0\n"
                              << "Headline";
    QTest::newRow("answer of question 1") << head + "A=" + QByteArray(3000, 'a') + "\n"
                                          << "Q1 A";
    // The limit is in bytes: 1024 Cyrillic letters of 2 bytes each make 2048, one too many. The
    // byte-order mark has to come first in the file to mark it as UTF-8.
    QTest::newRow("question 2 in UTF-8") << "\xef\xbb\xbf" + head + "[Q2]\nQ=" + QString(1024, QChar(0x416)).toUtf8()
            + "\n"
                                         << "Q2 Q";
}

void TestEditorCore::openSaysWhichTextsWereCut()
{
    // Both programs read at most 2047 bytes of a value; a longer one that
    // the editor opens is cut, and saving loses the rest.
    QFETCH(QByteArray, file);
    QFETCH(QString, named);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("long.vnx"));
    WriteBytes(path, file);
    const OpenResult opened = Open(path);
    QCOMPARE(opened.Error, QString());
    if (named.isEmpty()) {
        QCOMPARE(opened.Warning, QString());
    } else {
        // The full stop directly after the name makes sure that this text is the only one listed
        // as cut.
        QVERIFY2(opened.Warning.contains(QStringLiteral("cut: ") + named + u'.'), qPrintable(opened.Warning));
        QVERIFY(opened.Warning.contains(QDir::toNativeSeparators(path)));
    }
}

// The position is that of the cursor after typing or pasting. Excess is taken out just before it,
// so the new text is shortened and the text behind it survives.
void TestEditorCore::fitValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("utf8");
    QTest::addColumn<QString>("fitted");
    QTest::addColumn<int>("positionAfter");
    const QString x2047(2047, u'x');
    QTest::newRow("fits") << x2047 << 5 << false << x2047 << 5;
    QTest::newRow("typed at the end") << x2047 + "y" << 2048 << false << x2047 << 2047;
    // The text has 2 + 2100 + 2 = 2104 characters, 57 too many. They come off the end of the
    // pasted part, leaving 2043, and the cursor moves from 2102 to 2045.
    QTest::newRow("pasted in the middle: its end goes")
        << "ab" + QString(2100, u'p') + "cd" << 2102 << false << "ab" + QString(2043, u'p') + "cd" << 2045;
    QTest::newRow("Windows-1252 letters count one byte")
        << QString(2047, u'é') << 0 << false << QString(2047, u'é') << 0;
    // At 2 bytes a letter, 1023 letters take 2046 bytes; the last byte stays unused because half a
    // letter cannot be stored.
    QTest::newRow("in a UTF-8 file two") << QString(2047, u'é') << 2047 << true << QString(1023, u'é') << 1023;
    // The flag is false here, but text that does not fit Windows-1252 would turn the file into
    // UTF-8, so it is measured that way regardless.
    QTest::newRow("Cyrillic counts UTF-8 bytes")
        << QString(1500, QChar(0x416)) << 1500 << false << QString(1023, QChar(0x416)) << 1023;
    // An emoji takes 4 bytes in UTF-8 and two QChars. After 1000 letters 1047 bytes remain, room
    // for 261 emojis (1044 bytes), so the cursor lands at 1000 + 2 * 261 = 1522.
    QTest::newRow("no half of a pair") << QString(1000, u'x') + QString::fromUtf8("😀").repeated(300) << 1600 << false
                                       << QString(1000, u'x') + QString::fromUtf8("😀").repeated(261) << 1522;
}

void TestEditorCore::fitValue()
{
    QFETCH(QString, text);
    QFETCH(int, position);
    QFETCH(bool, utf8);
    QFETCH(QString, fitted);
    QFETCH(int, positionAfter);
    // FitValue() moves the position it is given, so this call has to come before the position is
    // compared.
    QCOMPARE(FitValue(text, position, utf8), fitted);
    QCOMPARE(position, positionAfter);
}

// The field column names what saveRefusal() changes in the sample; an empty name leaves it
// complete.
void TestEditorCore::saveRefusal_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("refused");
    QTest::newRow("complete") << "" << false;
    QTest::newRow("no author, URL or type") << "optional" << false;
    QTest::newRow("no language") << "Language" << true;
    QTest::newRow("no headline") << "Headline" << true;
    QTest::newRow("no description") << "Description" << true;
    QTest::newRow("no question") << "Questions" << true;
    QTest::newRow("2047 letters é fit Windows-1252") << "long" << false;
    // The encoding holds for the whole file. One Cyrillic word in the author field forces UTF-8,
    // and the headline, untouched itself, grows from 2047 to 4094 bytes.
    QTest::newRow("2047 letters é, Cyrillic elsewhere") << "long, Cyrillic" << true;
    QTest::newRow("2047 letters é in a UTF-8 file") << "long, UTF-8" << true;
}

void TestEditorCore::saveRefusal()
{
    QFETCH(QString, field);
    QFETCH(bool, refused);
    Exercise exercise = Sample();
    if (field == u"optional") {
        exercise.Author.clear();
        exercise.AuthorURL.clear();
        // -1 is also what Open() gives for an unknown type, so such an exercise can still be
        // saved.
        exercise.Type = -1;
    }
    if (field.startsWith(u"long")) {
        exercise.Questions.removeAt(1); // the Cyrillic one
        exercise.Headline = QString(2047, u'é');
    }
    if (field == u"long, Cyrillic")
        exercise.Author = QStringLiteral("Жук");
    if (field == u"long, UTF-8")
        exercise.Utf8 = true;
    if (field == u"Language")
        exercise.Language.clear();
    if (field == u"Headline")
        exercise.Headline.clear();
    if (field == u"Description")
        exercise.Description.clear();
    if (field == u"Questions")
        exercise.Questions.clear();
    QCOMPARE(!SaveRefusal(exercise).isEmpty(), refused);
}

// A value in the file is a single line, so a line break would end it early. The pair \r\n must
// become one blank, not two.
void TestEditorCore::lineBreaksAreSavedAsBlanks()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("lines.vnx"));
    Exercise exercise = Sample();
    exercise.Description = QStringLiteral("one\r\ntwo\nthree\rfour");
    Save(path, exercise);
    QCOMPARE(Open(path).Data.Description, QStringLiteral("one two three four"));
}

void TestEditorCore::aboutText()
{
    QTemporaryDir folder;
    const QString settings = folder.filePath(QStringLiteral("varnel.ini"));
    InstallSettings::SetFilePath(settings);
    QVERIFY(AboutText().startsWith(
        QStringLiteral("Varnel Exercise Editor\nVersion %1\n\n").arg(QLatin1String(Version::Text))));
    QVERIFY(AboutText().contains(QStringLiteral("ProjectAddress")));
    WriteBytes(settings, "[Online]\nProjectAddress=https://varnel.example.org/\n");
    QCOMPARE(AboutText(),
             QStringLiteral("Varnel Exercise Editor\nVersion %1\n\nhttps://varnel.example.org/")
                 .arg(QLatin1String(Version::Text)));
    InstallSettings::SetFilePath(QString());
}

QTEST_GUILESS_MAIN(TestEditorCore)
#include "tst_editorcore.moc"
#include "version.h"
