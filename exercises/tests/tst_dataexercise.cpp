/*
 * Checks exercises that draw questions from a fixed bank, first on a three-entry bank built here,
 * then on the six banks of the registry. A stored entry passes through AnswerFromStored and
 * NewQuestion into a TMOXQuestion, which CheckAnswer then compares with a given answer; the tests
 * take these stages apart, so the judging tests build their question by hand. Qt Test runs a slot
 * once for each row supplied by its partner ending in _data. Random generator, chess word source
 * and registry belong to the whole process, so tests that draw seed the first and cleanup resets
 * the second.
 */
#include "clock.h"
#include "dataexercise.h"
#include "placeholders.h"
#include "questionbanks.h"
#include "registry.h"

#include <QHash>
#include <QSet>
#include <QTest>

namespace {

// A small bank of the yes/no kind. The second question holds byte 180, the
// acute accent of the Windows Western code page.
const TExBankEntry SmallBank[3] = {
    {"a1 -> e1", "y", "sSa1,STe1"},
    {"White\xB4s king: %K%e1", "n", "wKe1"},
    {"b6 -> b6", "Y", "sSb6,STb6"},
};

// Builds a record around SmallBank whose answer kind is the caller's choice, so one bank serves
// yes/no, colour and typed judging. Headline, menu caption, description and factor keep their
// defaults, because no test using this record reads them.
TExData SmallData(AnswerKind answerKind)
{
    TExData data;
    data.AnswerKind = answerKind;
    data.Name = QStringLiteral("Small");
    data.QuestionCount = 3;
    // The record holds a bare pointer and a separate count. SmallBank has static storage and so
    // outlives any exercise built from the record; a count above its three entries would let a
    // draw read past the end.
    data.Questions = SmallBank;
    return data;
}

// Board and Question stay empty: the judging tests depend on the answer alone, which is given here
// in the form it has after mapping, such as "Yes" rather than "y".
TMOXQuestion WithAnswer(const QString &answer)
{
    TMOXQuestion question;
    question.Answer = answer;
    return question;
}

} // namespace

// The tests keep nothing in members, so each can run alone or in any selection; what could carry
// over from one to the next is process-wide state only.
class TestDataExercise : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void storedAnswerMapsByKind_data();
    void storedAnswerMapsByKind();
    void newQuestionCopiesADrawnEntry();
    void newQuestionWithoutBankLeavesAnEmptyQuestion();
    void typedAnswer_data();
    void typedAnswer();
    void buttonAnswer_data();
    void buttonAnswer();
    void registryHoldsTheSixBanksAfterTheGenerated();
    void textsAreLetterForLetter();
};

// Qt Test calls this after every test function and after every data row, even a failed one.
// Without it, the German letters set for one row of typedAnswer would still apply to the next row,
// where "Ra8+" is expected to be right.
void TestDataExercise::cleanup()
{
    SetChessWordSource({});
}

// The same letter appears under several kinds because the kind decides its meaning: "y" becomes
// "Yes" for yes/no but stays "y" for colour and typed. The mapping is exact and case-sensitive,
// and a text it does not know passes through unchanged instead of becoming empty or an error.
void TestDataExercise::storedAnswerMapsByKind_data()
{
    // The kind travels as int, which Qt's meta-type system knows already; an enum column would
    // need its own declaration there. The test casts it back.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected");
    QTest::newRow("yes/no: y is Yes") << int(AnswerYesNo) << "y"
                                      << "Yes";
    QTest::newRow("yes/no: n is No") << int(AnswerYesNo) << "n"
                                     << "No";
    QTest::newRow("yes/no: capital Y is taken as stored") << int(AnswerYesNo) << "Y"
                                                          << "Y";
    QTest::newRow("yes/no: a whole word is taken as stored") << int(AnswerYesNo) << "yes"
                                                             << "yes";
    QTest::newRow("yes/no: w is no yes/no answer") << int(AnswerYesNo) << "w"
                                                   << "w";
    QTest::newRow("colour: w is White") << int(AnswerColour) << "w"
                                        << "White";
    QTest::newRow("colour: b is Black") << int(AnswerColour) << "b"
                                        << "Black";
    QTest::newRow("colour: y is no colour") << int(AnswerColour) << "y"
                                            << "y";
    QTest::newRow("typed: y stays y") << int(AnswerTyped) << "y"
                                      << "y";
    QTest::newRow("typed: a move stays") << int(AnswerTyped) << "%R%a8+"
                                         << "%R%a8+";
}

void TestDataExercise::storedAnswerMapsByKind()
{
    QFETCH(int, kind);
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    QCOMPARE(AnswerFromStored(AnswerKind(kind), stored), expected);
}

// Every drawn question is one entry of the bank, field by field, with its
// answer mapped and its single-byte text decoded; draws repeat and, over
// enough of them, reach every entry.
void TestDataExercise::newQuestionCopiesADrawnEntry()
{
    // The fixed seed makes the sequence of draws the same in every run, so the check below that
    // all entries turn up cannot fail by chance from time to time.
    Clock::SeedRandom(7);
    TExerciseD exercise(SmallData(AnswerYesNo));
    // Draws come in random order, so the expected questions are looked up by board text, which
    // differs in all three entries. The values hold the fields in the order board, question,
    // answer.
    QHash<QString, TMOXQuestion> expected;
    expected.insert(QStringLiteral("sSa1,STe1"),
                    {QStringLiteral("sSa1,STe1"), QStringLiteral("a1 -> e1"), QStringLiteral("Yes")});
    // Byte 0xB4 of the bank must arrive as U+00B4. Read as UTF-8, that lone byte would be invalid
    // and the comparison would fail. The %K% placeholder stays unexpanded in the question.
    expected.insert(QStringLiteral("wKe1"),
                    {QStringLiteral("wKe1"), QStringLiteral("White\u00B4s king: %K%e1"), QStringLiteral("No")});
    // The bank stores a capital "Y" here, which the yes/no mapping does not know, so it reaches
    // the question as "Y" and not as "Yes".
    expected.insert(QStringLiteral("sSb6,STb6"),
                    {QStringLiteral("sSb6,STb6"), QStringLiteral("b6 -> b6"), QStringLiteral("Y")});
    QSet<QString> seen;
    // With even draws, the chance that 60 of them miss one of three entries is about 3 * (2/3)^60,
    // less than one in a billion.
    for (int i = 0; i < 60; ++i) {
        TMOXQuestion question;
        exercise.NewQuestion(question);
        // This must come before the lookup: operator[] on a QHash inserts an empty value for an
        // unknown key, which would hide a wrong board behind a misleading text mismatch. The board
        // is printed on failure.
        QVERIFY2(expected.contains(question.Board), qPrintable(question.Board));
        const TMOXQuestion &want = expected[question.Board];
        QCOMPARE(question.Question, want.Question);
        QCOMPARE(question.Answer, want.Answer);
        seen.insert(question.Board);
    }
    QCOMPARE(seen.size(), 3);
}

void TestDataExercise::newQuestionWithoutBankLeavesAnEmptyQuestion()
{
    TExData data = SmallData(AnswerYesNo);
    // Only the pointer is cleared; the count stays 3. NewQuestion therefore has to heed the null
    // pointer itself and cannot rely on a zero count.
    data.Questions = nullptr;
    TExerciseD exercise(data);
    // The fields start out filled, so a NewQuestion that merely returned early would leave "old"
    // behind and fail the check.
    TMOXQuestion question{QStringLiteral("old"), QStringLiteral("old"), QStringLiteral("old")};
    exercise.NewQuestion(question);
    QVERIFY(question.Board.isEmpty() && question.Question.isEmpty() && question.Answer.isEmpty());
}

// A typed answer counts as right if it equals, in any case, either the stored text or that text
// with its placeholders replaced by the current chess letters. With R translated to T, "%R%a8+"
// accepts "Ta8+" and "%R%a8+" but no longer "Ra8+". Nothing is trimmed or forgiven: a leading
// blank or a missing "+" makes the answer wrong.
void TestDataExercise::typedAnswer_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("rookIsT");
    QTest::addColumn<QString>("given");
    QTest::addColumn<bool>("correct");
    QTest::newRow("expanded move") << "%R%a8+" << false << "Ra8+" << true;
    QTest::newRow("expanded move in small letters") << "%R%a8+" << false << "ra8+" << true;
    QTest::newRow("stored text itself in any case") << "%R%a8+" << false << "%r%A8+" << true;
    QTest::newRow("missing check mark") << "%R%a8+" << false << "Ra8" << false;
    QTest::newRow("leading blank is not trimmed") << "%R%a8+" << false << " Ra8+" << false;
    QTest::newRow("translated letter") << "%R%a8+" << true << "Ta8+" << true;
    QTest::newRow("stored text with translation on") << "%R%a8+" << true << "%R%a8+" << true;
    QTest::newRow("English letter once translated") << "%R%a8+" << true << "Ra8+" << false;
    QTest::newRow("pawn capture in capitals") << "exd7+" << false << "EXD7+" << true;
    QTest::newRow("pawn capture") << "exd7+" << true << "exd7+" << true;
    // Both the piece placeholder and the mate sign stand at the end here: "%Q%" turns into "D" and
    // the following "#" is kept, giving "e8=D#".
    QTest::newRow("promotion translated") << "e8=%Q%#" << true << "e8=D#" << true;
}

void TestDataExercise::typedAnswer()
{
    QFETCH(QString, stored);
    QFETCH(bool, rookIsT);
    QFETCH(QString, given);
    QFETCH(bool, correct);
    if (rookIsT) {
        // The source must be in place before CheckAnswer runs, since the expected letter depends
        // on it. It gives back a word it has no translation for unchanged, and it stays set until
        // cleanup removes it.
        SetChessWordSource([](const QString &word) {
            static const QHash<QString, QString> german{{"R", "T"}, {"Q", "D"}};
            return german.value(word, word);
        });
    }
    TExerciseD exercise(SmallData(AnswerTyped));
    const TMOXQuestion question = WithAnswer(stored);
    QCOMPARE(exercise.CheckAnswer(question, given), correct);
    // Judging again gives the same verdict.
    QCOMPARE(exercise.CheckAnswer(question, given), correct);
}

// For the button kinds, the given text must be exactly one letter, compared without regard to case
// with the first letter of the answer. So "Yes" typed in full is wrong although it equals the
// answer, and an unmapped answer such as "maybe" is still met by "M".
void TestDataExercise::buttonAnswer_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("given");
    QTest::addColumn<bool>("correct");
    QTest::newRow("Yes takes Y") << int(AnswerYesNo) << "Yes"
                                 << "Y" << true;
    QTest::newRow("Yes takes y") << int(AnswerYesNo) << "Yes"
                                 << "y" << true;
    QTest::newRow("Yes rejects N") << int(AnswerYesNo) << "Yes"
                                   << "N" << false;
    QTest::newRow("only one letter counts") << int(AnswerYesNo) << "Yes"
                                            << "Yes" << false;
    QTest::newRow("No takes n") << int(AnswerYesNo) << "No"
                                << "n" << true;
    QTest::newRow("empty answer is wrong") << int(AnswerYesNo) << "No"
                                           << "" << false;
    QTest::newRow("White takes W") << int(AnswerColour) << "White"
                                   << "W" << true;
    QTest::newRow("White rejects B") << int(AnswerColour) << "White"
                                     << "B" << false;
    QTest::newRow("an unmapped answer by its first letter") << int(AnswerYesNo) << "maybe"
                                                            << "M" << true;
}

void TestDataExercise::buttonAnswer()
{
    QFETCH(int, kind);
    QFETCH(QString, answer);
    QFETCH(QString, given);
    QFETCH(bool, correct);
    TExerciseD exercise(SmallData(AnswerKind(kind)));
    QCOMPARE(exercise.CheckAnswer(WithAnswer(answer), given), correct);
}

void TestDataExercise::registryHoldsTheSixBanksAfterTheGenerated()
{
    // Needed here because this test may be the first, or the only one, to use the registry; a
    // repeated call returns at once.
    RegisterBuiltInExercises();
    // One row for each bank in registry order. Row i belongs to position 5 + i while the names
    // count from 1, so row 0 is position 5 and "Exercise#6". Kind 1 is yes/no and kind 2 is typed.
    const struct
    {
        const char *name;
        quint8 kind;
        double factor;
        int count;
    } expected[] = {{"Exercise#6", 1, 2.0, 128}, {"Exercise#7", 1, 2.0, 128},  {"Exercise#8", 1, 2.5, 128},
                    {"Exercise#9", 1, 3.5, 128}, {"Exercise#10", 1, 3.5, 128}, {"Exercise#11", 2, 5.0, 127}};
    // A lower bound, because the exercise that loads from a file is registered after these eleven.
    QVERIFY(ExerciseCount() >= 11);
    for (int i = 0; i < 6; ++i) {
        // The cast gives nullptr both for an empty position and for an exercise of another class,
        // so the next check catches a shifted order before the pointer is used.
        auto *exercise = dynamic_cast<TExerciseD *>(ExerciseAt(5 + i));
        QVERIFY2(exercise, qPrintable(QString::number(5 + i)));
        QCOMPARE(exercise->GetName(), QLatin1String(expected[i].name));
        QCOMPARE(exercise->GetAnswerKind(), expected[i].kind);
        QCOMPARE(exercise->GetFactor(), expected[i].factor);
        QCOMPARE(exercise->Data.QuestionCount, expected[i].count);
    }
    // A question of the typed bank keeps its stored answer; the others map it.
    Clock::SeedRandom(3);
    TMOXQuestion question;
    // Position 10 is the last bank, the typed one. Its answer must be neither "Yes" nor "No",
    // which shows that the yes/no mapping was not applied to it.
    ExerciseAt(10)->NewQuestion(question);
    QVERIFY(question.Question.endsWith(u" ?"));
    QVERIFY(!question.Answer.isEmpty() && question.Answer != u"Yes" && question.Answer != u"No");
    // The same question object is filled again, so the answer checked next must have replaced the
    // move left by the typed bank.
    ExerciseAt(6)->NewQuestion(question);
    QVERIFY(question.Answer == u"Yes" || question.Answer == u"No");
}

// Compares the texts exactly, with their spelling, blanks and punctuation, so any rewording in the
// bank data has to be repeated here. The records are read straight from BuiltInExerciseData,
// without the registry.
void TestDataExercise::textsAreLetterForLetter()
{
    const std::array<TExData, 6> data = BuiltInExerciseData();
    // The same character as byte 0xB4 in the banks. It is joined in from a separate constant, and
    // the sums below are wrapped in QString so that both sides of QCOMPARE have one type.
    const QChar acute(0x00B4);
    QCOMPARE(data[0].Headline, QStringLiteral("Knight moves to ... (2 moves)?"));
    // In a Qt menu the ampersand is not shown but marks the next character as the shortcut key,
    // here the 6.
    QCOMPARE(data[0].MenuCaption, QStringLiteral("Exercise #&6 \"Knight moves to ... (2 moves)?\""));
    QCOMPARE(data[0].Description,
             QStringLiteral("This time we again have a knight on a given square. You have to visualize that "
                            "knight and to tell the program if he is able to go to another given square in now 2 "
                            "moves by yes or no."));
    // Records 1 to 4, the is-this-mate sets, share this one description; only their headlines and
    // captions tell them apart.
    const QString mateDescription
        = QStringLiteral("You have to \"see\" the position and to tell the program if Black is \"dead\" or not. To "
                         "say yes Black is mate click \"yes\" otherwise \"no\"");
    for (int i = 1; i <= 4; ++i)
        QCOMPARE(data[std::size_t(i)].Description, mateDescription);
    QCOMPARE(data[1].Headline, QStringLiteral("Is this mate (1 Rook) ?"));
    QCOMPARE(data[2].MenuCaption, QStringLiteral("Exercise #&8 \"Is this mate (1 white Rook, 1 black pawn) ?\""));
    QCOMPARE(data[3].Headline, QStringLiteral("Is this mate (1 white Rook and Bishop, 1 black pawn) ?"));
    QCOMPARE(data[4].MenuCaption,
             QStringLiteral("Exercise #&10 \"Is this mate (1 white Rook and Knight, 1 black pawn) ?\""));
    QCOMPARE(data[5].Headline,
             QString(QStringLiteral("White") + acute
                     + QStringLiteral("s best move is (Easy not more then 12 pieces "
                                      "on the board) ?")));
    QCOMPARE(data[5].MenuCaption,
             QString(QStringLiteral("Exercise #&11 \"White") + acute + QStringLiteral("s best move is\" ?")));
    QCOMPARE(data[5].Description,
             QString(QStringLiteral(
                         "Here it gets difficult, you have to visualize the best move for white. Many different "
                         "positions. More options then \"only\" looking for mate. You have to \"see\" the position "
                         "and to tell the program what the best move for white is. You do this by using the short "
                         "algebraic notation. (e.g. h3, Ke8, Qf7, Rc6, Ba2, Nh1 if you think white")
                     + acute
                     + QStringLiteral(
                         "s best move is to capture an opponents piece use an \"x\" e.g. axb3, Kxh5, Qxe7, Nxc4. In "
                         "addition you have to tell if it is check \"+\" or checkmate \"#\" e.g. Bxa4+, Qe1#, Nf4+, "
                         "Rxh1#. A promotion is written with \"=\" and the new piece e.g. e8=Q, gxh8=Q, a8=N+. I "
                         "think you get it)")));
}

QTEST_APPLESS_MAIN(TestDataExercise)
#include "tst_dataexercise.moc"
