/*
 * Puts exercise files on disk in a temporary directory and compares what the readers and Write()
 * make of them, by parsed values or byte for byte. Before each test init() removes the file, so a
 * test starts with none and makes its own with WriteBytes() or Write(), then looks at it through
 * an IniFile. Tables in the _data slots feed the tests of the same name. The last test holds
 * Write() against the same changes applied in memory by EditedBytes(), which ties its one-pass way
 * of writing to the document edit.
 */
#include "filebytes.h"
#include "exercisefile.h"

#include "inidocument.h"
#include "inifile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace ExerciseFile;

// The meta-type system stores and checks the cells of addColumn() and QFETCH, so the structs in
// the tables are declared to it. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(MainSection)
Q_DECLARE_METATYPE(Question)

namespace {

// The file of one yes/no question laid out as a new save writes it.
const QByteArray OneQuestionFile = "[Main]\r\n"
                                   "Language=en\r\n"
                                   "Headline=Is this mate (2 Rooks) ?\r\n"
                                   "Type=1\r\n"
                                   "Text=Say whether Black is mate.\r\n"
                                   "Author=\r\n"
                                   "AuthorURL=\r\n"
                                   "Count=1\r\n"
                                   "[Q1]\r\n"
                                   "Q=%White%: %K%e1, %R%a7, %R%b8 %Black%: %K%h8\r\n"
                                   "A=y\r\n"
                                   "B=wKe1,wTa7,wTb8,sKh8\r\n";

MainSection Main(const QString &language, const QString &headline, int type, const QString &text, const QString &author,
                 const QString &url, int count)
{
    // The values go to the members by position, so this order must follow the declaration of
    // MainSection. Swapped strings such as Author and AuthorURL would still compile.
    return {language, headline, type, text, author, url, count};
}

} // namespace

// Qt Test runs the private slots as tests, in the order declared here. It does not count init()
// and the _data slots as tests: the first runs before every test and table row, the others fill
// the tables.
class TestExerciseFile : public QObject
{
    Q_OBJECT

private:
    // Made once for the whole run and removed with its contents at the end, so files would pass
    // from one test to the next without init().
    QTemporaryDir Dir;
    // The exercise file under test, and also the Author that the trainer's defaults give when the
    // key is missing.
    QString Path;

private slots:
    void init();
    void mainSectionByReader_data();
    void mainSectionByReader();
    void questionDefaultsByReader();
    void readersGoByCountAlone();
    void newSaveLaysOutTheFileInOrder();
    void saveKeepsWhatItDoesNotSet();
    void roundTrip_data();
    void roundTrip();
    void handWrittenBlanksReadTrimmed();
    void textsOutsideTheCodePage();
    void unstorableTextLeavesTheFileAlone();
    void identifier();
    void writeGivesTheBytesOfTheDocumentEdit_data();
    void writeGivesTheBytesOfTheDocumentEdit();
};

void TestExerciseFile::init()
{
    // A failed check in init() keeps the test itself from running, so nothing is written to a
    // directory that could not be made.
    QVERIFY(Dir.isValid());
    Path = Dir.filePath(QStringLiteral("test.vnx"));
    // The result is not looked at, since before the first test there is nothing to remove. A lock
    // file beside the exercise stays.
    QFile::remove(Path);
}

void TestExerciseFile::mainSectionByReader_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<MainSection>("editor");
    QTest::addColumn<MainSection>("trainer");
    // Stands for the real path, which the test puts in before it compares.
    const QString path = QStringLiteral("<path>");
    // The null byte array means that no file is written at all, unlike an empty one.
    QTest::newRow("no file") << QByteArray() << Main("en", "", 0, "", "", "", 0) << Main("", "", -1, "", path, "", -1);
    // Author is present but empty here, so the trainer gets the empty text and not the path.
    // Language and AuthorURL have values or keys in the file but stay empty for the trainer, which
    // does not read them.
    QTest::newRow("every key") << OneQuestionFile
                               << Main("en", "Is this mate (2 Rooks) ?", 1, "Say whether Black is mate.", "", "", 1)
                               << Main("", "Is this mate (2 Rooks) ?", 1, "Say whether Black is mate.", "", "", 1);
    QTest::newRow("keys match in any letter case")
        << QByteArray("[MAIN]\nlanguage=de\nTYPE=2\nauthor=Anna\nauthorurl=u\ncount=7\n")
        << Main("de", "", 2, "", "Anna", "u", 7) << Main("", "", 2, "", "Anna", "", 7);
    // "1x" must not read as 1, nor an empty Count as a number: both give the reader's default, 0
    // or -1.
    QTest::newRow("numbers that are no integers read as defaults")
        << QByteArray("[Main]\nType=1x\nCount=\n") << Main("en", "", 0, "", "", "", 0)
        << Main("", "", -1, "", path, "", -1);
    // 4294967297 is 2^32 + 1 and would become 1 if it were cut to 32 bits. Type=0 shows that a
    // stored zero is kept apart from the trainer's default of -1.
    QTest::newRow("Count beyond 32 bits reads as the default")
        << QByteArray("[Main]\nType=0\nCount=4294967297\n") << Main("en", "", 0, "", "", "", 0)
        << Main("", "", 0, "", path, "", -1);
}

void TestExerciseFile::mainSectionByReader()
{
    QFETCH(QByteArray, text);
    QFETCH(MainSection, editor);
    QFETCH(MainSection, trainer);
    // Tests for null, not for empty, because only a null text stands for a missing file.
    if (!text.isNull())
        WriteBytes(Path, text);
    const IniFile file(Path);
    QCOMPARE(ReadMain(file, Reader::Editor), editor);
    if (trainer.Author == u"<path>")
        trainer.Author = Path;
    QCOMPARE(ReadMain(file, Reader::Trainer), trainer);
}

void TestExerciseFile::questionDefaultsByReader()
{
    // Q1 lacks its answer and board, q2 has its names in small letters and its keys in another
    // order, and the third question has no section though Count includes it.
    WriteBytes(Path, "[Main]\nCount=3\n[Q1]\nQ=only a question\n[q2]\na=w\nb=wKe1\nq=x\n");
    const IniFile file(Path);
    // Only a missing question or answer becomes the error text; a missing board is empty for the
    // trainer too.
    QCOMPARE(ReadQuestion(file, 1, Reader::Trainer), (Question{"only a question", ErrorInFile, ""}));
    QCOMPARE(ReadQuestion(file, 1, Reader::Editor), (Question{"only a question", "", ""}));
    QCOMPARE(ReadQuestion(file, 2, Reader::Trainer), (Question{"x", "w", "wKe1"}));
    QCOMPARE(ReadQuestion(file, 3, Reader::Trainer), (Question{ErrorInFile, ErrorInFile, ""}));
    QCOMPARE(ReadQuestion(file, 3, Reader::Editor), (Question{"", "", ""}));
    QCOMPARE(QuestionSection(12), QStringLiteral("Q12"));
}

void TestExerciseFile::readersGoByCountAlone()
{
    // Count says 3 while five sections follow, so q4 and q5 must not turn up in the list.
    QByteArray text = "[Main]\nCount=3\n";
    for (int i = 1; i <= 5; ++i)
        text += "[Q" + QByteArray::number(i) + "]\nQ=q" + QByteArray::number(i) + "\n";
    WriteBytes(Path, text);
    const IniFile file(Path);
    const QList<Question> three = ReadQuestions(file, ReadMain(file, Reader::Editor), Reader::Editor);
    QCOMPARE(three.size(), 3);
    QCOMPARE(three[0].Q + three[1].Q + three[2].Q, QStringLiteral("q1q2q3"));

    // ReadQuestions() goes by the Count in the struct it is given, not by the one in the file, so
    // changing the struct is enough to try other counts.
    MainSection main = ReadMain(file, Reader::Editor);
    main.Count = 0;
    QVERIFY(ReadQuestions(file, main, Reader::Editor).isEmpty());
    main.Count = -4;
    QVERIFY(ReadQuestions(file, main, Reader::Editor).isEmpty());
    // A Count far beyond the file must not make the editor list two billion questions.
    main.Count = std::numeric_limits<int>::max();
    // The list stops at 65,536 entries. Index 4 holds question 5, which the file's own Count of 3
    // would hide, and the last entry has no section and so gives the editor's empty defaults.
    const QList<Question> capped = ReadQuestions(file, main, Reader::Editor);
    QCOMPARE(capped.size(), MaxQuestions);
    QCOMPARE(capped[4].Q, QStringLiteral("q5"));
    QCOMPARE(capped.last(), (Question{"", "", ""}));
}

void TestExerciseFile::newSaveLaysOutTheFileInOrder()
{
    IniFile file(Path);
    // The 99 must not reach the file: Write() stores the number of questions, here 1. With no file
    // to start from, the whole text comes from the one-pass way.
    Write(file, Main("en", "Is this mate (2 Rooks) ?", 1, "Say whether Black is mate.", "", "", 99),
          {{"%White%: %K%e1, %R%a7, %R%b8 %Black%: %K%h8", "y", "wKe1,wTa7,wTb8,sKh8"}});
    QCOMPARE(ReadBytes(Path), OneQuestionFile);
}

// Saving five questions over a file of eight: the sections 6 to 8 stay, hidden
// by Count, and so do entries the editor does not know; all in one replace.
void TestExerciseFile::saveKeepsWhatItDoesNotSet()
{
    // The comment on top already breaks the layout that the one-pass way accepts, so this save
    // goes through the document edit. Count stands before Headline to show that keys are set where
    // they are.
    QByteArray text = "; made by hand\r\n[Main]\r\nCount=8\r\nExtra=keep me\r\nHeadline=old\r\n";
    for (int i = 1; i <= 8; ++i)
        text += "[Q" + QByteArray::number(i) + "]\r\nQ=old" + QByteArray::number(i) + "\r\nNote=n\r\n";
    WriteBytes(Path, text);
    QList<Question> questions;
    for (int i = 1; i <= 5; ++i)
        questions.append({QStringLiteral("new%1").arg(i), "y", "wKe1"});
    IniFile file(Path);
    Write(file, Main("en", "new", 1, "t", "", "", 0), questions);

    const QByteArray bytes = ReadBytes(Path);
    // Count and Headline changed in place, with the foreign comment and key still between and
    // above them. Keys that the file lacked, such as Language, may only come after this part.
    QVERIFY(bytes.startsWith("; made by hand\r\n[Main]\r\nCount=5\r\nExtra=keep me\r\nHeadline=new\r\n"));
    const IniDocument doc(bytes);
    QCOMPARE(doc.ReadString("Q5", "Q", ""), QStringLiteral("new5"));
    QCOMPARE(doc.ReadString("Q5", "Note", ""), QStringLiteral("n"));
    QCOMPARE(doc.ReadString("Q6", "Q", ""), QStringLiteral("old6"));
    QCOMPARE(doc.ReadString("Q8", "Q", ""), QStringLiteral("old8"));
    // Only the exercise and its lock file may remain. A helper file of the save left behind under
    // a name that starts with "test.vnx" would show up here.
    QCOMPARE(QDir(Dir.path()).entryList({"test.vnx*"}, QDir::Files | QDir::Hidden, QDir::Name),
             (QStringList{"test.vnx", "test.vnx.lock"}));
}

void TestExerciseFile::roundTrip_data()
{
    QTest::addColumn<MainSection>("main");
    QTest::addColumn<QList<Question>>("questions");
    // What is read back has its own columns, since Count comes from the list and blanks at the
    // ends are lost.
    QTest::addColumn<MainSection>("readMain");
    QTest::addColumn<QList<Question>>("readQuestions");

    const QList<Question> typed = {{"%White%: %K%e1, %R%a1 %Black%: %K%e8, %R%h8 ?", "%R%a8+", "wKe1,wTa1,sKe8,sTh8"},
                                   {"no board", "exd7+", ""},
                                   {"same text", "e4", "wBe4"},
                                   {"same text", "e4", "wBe4"}};
    // Count goes in as 0 and comes back as 4. The URL holds a "=" of its own, so a value must run
    // from the first "=" to the end of the line, and equal questions must not be merged.
    QTest::newRow("typed, order and repeats kept")
        << Main("de", "H", 2, "T", "Anna", "https://example.org/a?b=c", 0) << typed
        << Main("de", "H", 2, "T", "Anna", "https://example.org/a?b=c", 4) << typed;
    QTest::newRow("no type selected is saved as -1")
        << Main("en", "H", -1, "T", "", "", 0) << QList<Question>{{"q", "", ""}} << Main("en", "H", -1, "T", "", "", 1)
        << QList<Question>{{"q", "", ""}};
    // Such texts are written with their blanks, without quotes, and the blanks drop off on
    // reading. The ones inside "T T" stay, and a text of one blank comes back empty.
    QTest::newRow("blanks at either end are gone")
        << Main(" en", "\tH ", 0, " T T ", " Anna ", " ", 0) << QList<Question>{{"  q  ", " w", "wKe1 "}}
        << Main("en", "H", 0, "T T", "Anna", "", 1) << QList<Question>{{"q", "w", "wKe1"}};
    // 'T' is written as "'T'" and a text of two quotes as four, and the reader takes one pair off
    // again. A single quote mark is too short to be a pair, so it is written as it is.
    QTest::newRow("quoted texts keep their quotes")
        << Main("en", "\"Mate\"", 1, "'T'", "", "\"", 0) << QList<Question>{{" \"q\" ", "'y'", "\"\""}}
        << Main("en", "\"Mate\"", 1, "'T'", "", "\"", 1) << QList<Question>{{"\"q\"", "'y'", "\"\""}};
    // Brackets, semicolons and equals signs are harmless in a value because it follows its key on
    // the same line. The accented letters give single bytes that are no valid UTF-8, so the file
    // can stay in the code page.
    QTest::newRow("code page characters and INI syntax in texts")
        << Main("fr", "Échec ; [mat] = ?", 1, "White\u00B4s € move # x", "Zoë", "", 0)
        << QList<Question>{{"[Q2]", "=", "; no comment"}}
        << Main("fr", "Échec ; [mat] = ?", 1, "White\u00B4s € move # x", "Zoë", "", 1)
        << QList<Question>{{"[Q2]", "=", "; no comment"}};
}

void TestExerciseFile::roundTrip()
{
    QFETCH(MainSection, main);
    QFETCH(QList<Question>, questions);
    QFETCH(MainSection, readMain);
    QFETCH(QList<Question>, readQuestions);
    {
        // The writer is gone before the file is opened again, so the values below come from the
        // disk and not from an object that still knows them.
        IniFile file(Path);
        Write(file, main, questions);
    }
    const IniFile file(Path);
    const MainSection back = ReadMain(file, Reader::Editor);
    QCOMPARE(back, readMain);
    QCOMPARE(ReadQuestions(file, back, Reader::Editor), readQuestions);
}

void TestExerciseFile::handWrittenBlanksReadTrimmed()
{
    // Mixes LF and CR LF, with blanks around section names, keys and values. None of these may end
    // up in what is read.
    WriteBytes(Path,
               "  [ Main ]  \n Headline =   Is this mate ?  \n\tType\t=\t1\t\n Count = 2 \n"
               "[Q1]\n Q =  a1 -> e1 \r\n A = y \n B = sSa1,STe1 \n[Q2]\nQ=\"  quoted  \"\n");
    const IniFile file(Path);
    const MainSection main = ReadMain(file, Reader::Editor);
    QCOMPARE(main.Headline, QStringLiteral("Is this mate ?"));
    QCOMPARE(main.Type, 1);
    QCOMPARE(main.Count, 2);
    const QList<Question> questions = ReadQuestions(file, main, Reader::Editor);
    QCOMPARE(questions[0], (Question{"a1 -> e1", "y", "sSa1,STe1"}));
    // Quotes protect the blanks inside them on reading. Saving this text again would lose them,
    // because Stored() adds quotes only to a text that is itself quoted.
    QCOMPARE(questions[1].Q, QStringLiteral("  quoted  "));
}

// Text the code page lacks makes the file UTF-8 with a byte-order mark, so
// that nothing turns into '?'; once all of it fits again the file goes back
// to single bytes. Entries kept from an earlier save count too.
void TestExerciseFile::textsOutsideTheCodePage()
{
    const QString greek = QString::fromUtf8("Ποιο τετράγωνο;");
    const QString emoji = QString::fromUtf8("♞ 🐴");
    IniFile file(Path);
    // The Greek headline does not fit the code page, so the whole file becomes UTF-8, including
    // texts like "Zoë" that would fit.
    Write(file, Main("el", greek, 2, "Text é", "Жук", "", 0), {{emoji, "e4", "wSe4"}, {"second", "Zoë", ""}});
    QVERIFY(ReadBytes(Path).startsWith("\xEF\xBB\xBF[Main]\r\n"));
    MainSection main = ReadMain(file, Reader::Editor);
    QCOMPARE(main.Headline, greek);
    QCOMPARE(main.Text, QStringLiteral("Text é"));
    QCOMPARE(main.Author, QString::fromUtf8("Жук"));
    QCOMPARE(ReadQuestions(file, main, Reader::Editor),
             (QList<Question>{{emoji, "e4", "wSe4"}, {"second", "Zoë", ""}}));

    // The old Q2 still holds nothing outside the code page, but Q1 of this save does.
    Write(file, Main("en", "Plain", 2, "Text é", "", "", 0), {{emoji, "e4", ""}});
    QVERIFY(ReadBytes(Path).startsWith("\xEF\xBB\xBF"));

    Write(file, Main("en", "Plain", 2, "Text é", "", "", 0), {{"Zoë", "e4", ""}});
    const QByteArray bytes = ReadBytes(Path);
    // Q1 is replaced and the left-over Q2 holds only "Zoë", so nothing needs UTF-8 any more and
    // the mark goes.
    QVERIFY(bytes.startsWith("[Main]\r\n"));
    QVERIFY(bytes.contains("Text=Text \xE9\r\n"));
    QCOMPARE(ReadMain(file, Reader::Editor).Text, QStringLiteral("Text é"));
    // The left-over section was stored as UTF-8 and has to be converted with the rest. Copied as
    // raw bytes, its "ë" would read as two characters.
    QCOMPARE(IniDocument(bytes).ReadString("Q2", "A", ""), QStringLiteral("Zoë"));
}

void TestExerciseFile::unstorableTextLeavesTheFileAlone()
{
    WriteBytes(Path, OneQuestionFile);
    IniFile file(Path);
    // The one-pass way gives up on a line break in either encoding, then the document edit throws
    // before the file is replaced.
    QVERIFY_THROWS_EXCEPTION(IniFileError,
                             Write(file, Main("en", "H", 1, "two\r\nlines", "", "", 0), {{"q", "y", ""}}));
    // A break at the very end counts too: Stored() treats only spaces, tabs and the like as
    // blanks, so it is not trimmed away.
    QVERIFY_THROWS_EXCEPTION(IniFileError, Write(file, Main("en", "H", 1, "T", "", "", 0), {{"q", "y\n", ""}}));
    QCOMPARE(ReadBytes(Path), OneQuestionFile);
}

void TestExerciseFile::identifier()
{
    WriteBytes(Path, "[Main]\nHeadline=h\n");
    IniFile file(Path);
    QCOMPARE(Identifier(file), Path);
    // The file changes beneath the same IniFile, which must give the new Author and not the one it
    // read before.
    WriteBytes(Path, "[Main]\nAuthor=\n");
    QCOMPARE(Identifier(file), QString());
    WriteBytes(Path, "[Main]\nAuthor=  Anna Bell  \n");
    QCOMPARE(Identifier(file), QStringLiteral("Anna Bell"));
    // The identifier and the trainer's Author must agree, as results are stored under it.
    QCOMPARE(ReadMain(file, Reader::Trainer).Author, QStringLiteral("Anna Bell"));
}

namespace {

// Numbers the texts from 1, as in "old #1", and the rows below search for these endings. A count
// of 0 gives an empty list.
QList<Question> Questions(int count, const QString &text)
{
    QList<Question> questions;
    for (int i = 1; i <= count; ++i)
        questions.append({text + QStringLiteral(" #%1").arg(i), i % 2 ? "y" : "n", "wKe1,sKh8"});
    return questions;
}

// The bytes Write() gave before it wrote in one pass: its changes applied to
// the file as a document edit.
QByteArray EditedBytes(const QByteArray &start, const MainSection &main, const QList<Question> &questions)
{
    IniDocument document(start);
    // Applies the changes without trying the one-pass way, so the result can serve as the measure
    // for it.
    document.Apply(WriteChanges(main, questions));
    return document.Bytes();
}

// A file as Write() lays it out, of count questions holding text.
QByteArray Saved(int count, const QString &text)
{
    // The rows below replace pieces of this text literally, such as "Type=1" followed by "Text=d".
    // Changing a value here can leave a row with nothing to replace, and it would then test the
    // plain layout.
    return EditedBytes(QByteArray(), Main("en", text, 1, "d", "a", "u", 0), Questions(count, text));
}

} // namespace

// Whether the file is laid out as Write() lays one out (written in one pass)
// or not (edited as a document), the save gives the same bytes.
void TestExerciseFile::writeGivesTheBytesOfTheDocumentEdit_data()
{
    // Kept apart from the bytes, since a missing file and an empty one both start from an empty
    // text.
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    const QString cyrillic = QString::fromUtf8("Жук");
    const QString latin = QString::fromUtf8("Zoë €");
    QTest::newRow("no file") << false << QByteArray() << 3 << "plain";
    QTest::newRow("empty file") << true << QByteArray() << 3 << "plain";
    // The layout ends right after the mark, which counts as a file without lines. Plain text fits
    // the code page, so the mark is not kept.
    QTest::newRow("only a byte-order mark") << true << QByteArray("\xEF\xBB\xBF") << 2 << "plain";
    QTest::newRow("own layout, as many questions") << true << Saved(3, "old") << 3 << "new";
    QTest::newRow("own layout, unchanged") << true << Saved(3, "old") << 3 << "old";
    // The new questions replace Q1 and Q2, and everything from [Q3] on is carried over as it
    // stands.
    QTest::newRow("own layout, fewer: left-over sections stay") << true << Saved(5, "old") << 2 << "new";
    QTest::newRow("own layout, none") << true << Saved(2, "old") << 0 << "new";
    QTest::newRow("own layout, more") << true << Saved(2, "old") << 5 << "new";
    // Q3 and Q4 hold "Zoë €" in single bytes and must be converted along with the new text.
    QTest::newRow("code page, left-overs, to UTF-8") << true << Saved(4, latin) << 2 << cyrillic;
    // The new text would fit the code page, but the Cyrillic left in Q3 and Q4 keeps the file in
    // UTF-8.
    QTest::newRow("UTF-8 with mark, left-overs stay UTF-8") << true << Saved(4, cyrillic) << 2 << latin;
    QTest::newRow("UTF-8 with mark back to the code page") << true << Saved(2, cyrillic) << 2 << latin;
    QTest::newRow("UTF-8 with mark back to ASCII") << true << Saved(2, cyrillic) << 3 << "plain";
    // In Windows-1252 this text is the bytes C3 A9, which read as UTF-8 would be "é". The save
    // must therefore choose UTF-8 with a mark although the text fits.
    QTest::newRow("code page bytes that read as UTF-8") << true << Saved(2, "old") << 2 << QString::fromUtf8("Ã©");
    // mid(3) cuts off the mark. All texts would then fit the code page, yet a file in UTF-8
    // without a mark keeps that form.
    QTest::newRow("UTF-8 without a mark stays so")
        << true << Saved(3, cyrillic).mid(3).replace(cyrillic.toUtf8(), latin.toUtf8()) << 2 << "plain";
    // The byte FF cannot occur in UTF-8, so decoding and encoding it would change the left-over
    // section. The one-pass way has to notice this and leave the file to the document edit.
    QTest::newRow("mark with bytes that are no UTF-8 in a left-over")
        << true << Saved(3, cyrillic).replace("Q=\xD0\x96\xD1\x83\xD0\xBA #3", "Q=\xFF") << 1 << "new";
    QTest::newRow("comment") << true << Saved(2, "old").replace("[Q1]", "; by hand\r\n[Q1]") << 2 << "new";
    // The blank line lies in the part beyond the new questions; the layout is checked to the end
    // of the file, so it still counts.
    QTest::newRow("blank line") << true << Saved(2, "old").replace("[Q2]", "\r\n[Q2]") << 1 << "new";
    QTest::newRow("key in other letter case") << true << Saved(2, "old").replace("\r\nA=", "\r\na=") << 2 << "new";
    QTest::newRow("blanks around a key") << true << Saved(2, "old").replace("\r\nB=", "\r\n B = ") << 2 << "new";
    QTest::newRow("section in other letter case") << true << Saved(2, "old").replace("[Main]", "[main]") << 3 << "new";
    QTest::newRow("foreign key") << true << Saved(2, "old").replace("Count=", "Notes=x\r\nCount=") << 2 << "new";
    QTest::newRow("foreign section") << true << Saved(2, "old") + "[Extra]\r\nk=v\r\n" << 3 << "new";
    QTest::newRow("repeated section") << true << Saved(2, "old") + "[Q1]\r\nQ=twice\r\n" << 1 << "new";
    // The order of the two replacements matters: the other way round, both sections would end up
    // as [Q9].
    QTest::newRow("sections out of order")
        << true << Saved(2, "old").replace("[Q1]", "[Q9]").replace("[Q2]", "[Q1]") << 2 << "new";
    QTest::newRow("keys out of order") << true << Saved(1, "old").replace("Type=1\r\nText=d", "Text=d\r\nType=1") << 1
                                       << "new";
    QTest::newRow("LF line ends") << true << Saved(2, "old").replace("\r\n", "\n") << 3 << "new";
    // The line still ends in CR LF, but the extra CR inside it may count as a line end, so the
    // layout does not accept it.
    QTest::newRow("a CR alone") << true << Saved(2, "old").replace("Q=old #1", "Q=old\r#1") << 2 << "new";
    QTest::newRow("open last line") << true << Saved(2, "old").chopped(2) << 1 << "new";
    // Q3 has to be added after a line that has no end yet, so the edit must not run the two
    // together.
    QTest::newRow("open last line, more questions") << true << Saved(2, "old").chopped(2) << 3 << "new";
    // Only the headline is this text alone and gets the extra pair of quotes. The others have
    // something added after it and so are not enclosed in quotes.
    QTest::newRow("quoted and blank-edged texts") << true << Saved(2, "old") << 2 << " \"quoted\" ";
    QTest::newRow("empty texts") << true << Saved(2, "old") << 2 << "";
}

void TestExerciseFile::writeGivesTheBytesOfTheDocumentEdit()
{
    QFETCH(bool, exists);
    QFETCH(QByteArray, start);
    QFETCH(int, count);
    QFETCH(QString, text);
    if (exists)
        WriteBytes(Path, start);
    const MainSection main = Main("de", text, 2, text + " d", "", " url ", 0);
    const QList<Question> questions = Questions(count, text);
    IniFile file(Path, IniFile::Locking::NoLockFile);
    Write(file, main, questions);
    // For a row outside the layout Write() makes this same edit itself, so a difference there
    // means that the one-pass way took a file it should have declined.
    QCOMPARE(ReadBytes(Path), EditedBytes(start, main, questions));
}

// Runs the tests with a core application only, so no display is needed. The moc file is included
// below because the class with Q_OBJECT is defined in a source file.
QTEST_GUILESS_MAIN(TestExerciseFile)
#include "tst_exercisefile.moc"
