#include "dataexercise.h"
#include "inifile.h"
#include "language.h"
#include "placeholders.h"
#include "questionbanks.h"
#include "typedmove.h"

#include <QDir>
#include <QTest>

#include <optional>

using ChessRules::Move;
using ChessRules::Position;
using ChessRules::Side;

namespace {

// The typed exercise of a bank entry or of an exercise file: only the kind
// and the spelling rule matter here.
class TypedAnswers : public TExercise
{
public:
    AnswerKind GetAnswerKind() const override { return AnswerTyped; }
    QString GetHeadline() const override { return QString(); }
    QString GetDescription() const override { return QString(); }
    QString GetName() const override { return QStringLiteral("Typed"); }
    QString GetMenuCaption() const override { return QString(); }
    double GetFactor() const override { return 1.0; }
    void NewQuestion(TMOXQuestion &) override { }
    bool CheckAnswer(const TMOXQuestion &question, const QString &answer) const override
    {
        return CheckTypedAnswer(question, answer);
    }
};

// A named question: where it comes from, for the failure message.
struct NamedQuestion
{
    QString Origin;
    TMOXQuestion Question;
};

QList<NamedQuestion> TypedQuestions()
{
    QList<NamedQuestion> questions;
    for (const TExData &data : BuiltInExerciseData()) {
        if (data.AnswerKind != AnswerTyped)
            continue;
        for (int i = 0; i < data.QuestionCount; ++i) {
            const TExBankEntry &entry = data.Questions[i];
            questions.append(
                {data.Name + QLatin1Char('/') + QString::number(i),
                 {QLatin1String(entry.Board), QLatin1String(entry.Question), QLatin1String(entry.Answer)}});
        }
    }
    const QDir examples(QStringLiteral(VARNEL_EXAMPLES));
    for (const QString &name : examples.entryList({QStringLiteral("*.vnx")})) {
        const IniFile file(examples.filePath(name));
        if (file.ReadInteger(QStringLiteral("Main"), QStringLiteral("Type"), -1) != AnswerTyped)
            continue;
        const int count = file.ReadInteger(QStringLiteral("Main"), QStringLiteral("Count"), 0);
        for (int i = 1; i <= count; ++i) {
            const QString section = QStringLiteral("Q%1").arg(i);
            questions.append({name + QLatin1Char('/') + section,
                              {file.ReadString(section, QStringLiteral("B"), QString()),
                               file.ReadString(section, QStringLiteral("Q"), QString()),
                               file.ReadString(section, QStringLiteral("A"), QString())}});
        }
    }
    return questions;
}

// A move's spellings as a player may type them in the language of letters:
// as written, with blanks around, without its check sign, without "x", and
// without the "=" of a promotion.
QStringList Spellings(const Position &position, const Move &move, const TypedMove::PieceLetters &letters)
{
    QString san = QString::fromStdString(position.San(move));
    auto letterOf = [&](QChar english) {
        switch (english.unicode()) {
        case 'K':
            return letters.King;
        case 'Q':
            return letters.Queen;
        case 'R':
            return letters.Rook;
        case 'B':
            return letters.Bishop;
        case 'N':
            return letters.Knight;
        default:
            return QString(english);
        }
    };
    QString written;
    for (qsizetype i = 0; i < san.size(); ++i)
        written += (i == 0 || san.at(i - 1) == u'=') ? letterOf(san.at(i)) : QString(san.at(i));
    QString unchecked = written;
    if (unchecked.endsWith(u'+') || unchecked.endsWith(u'#'))
        unchecked.chop(1);
    QStringList spellings{written, QLatin1Char(' ') + written, written + QStringLiteral(" \t"), unchecked,
                          QLatin1Char(' ') + unchecked};
    if (written.contains(u'x'))
        spellings << QString(written).remove(u'x') << QString(unchecked).remove(u'x');
    if (written.contains(u'='))
        spellings << QString(written).remove(u'=') << QString(unchecked).remove(u'=');
    return spellings;
}

} // namespace

class TestTypedMove : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { SetChessWordSource({}); }
    void readsLeniently_data();
    void readsLeniently();
    void comparesWithTheQuestion_data();
    void comparesWithTheQuestion();
    void judgesTheMoveOnlyWhenAsked_data();
    void judgesTheMoveOnlyWhenAsked();
    void everyOtherMoveIsWrongInEverySpelling_data();
    void everyOtherMoveIsWrongInEverySpelling();
};

void TestTypedMove::readsLeniently_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("move"); // coordinates, or empty for none

    const QString bishop = QStringLiteral("wKe1,wLf2,sKh8,sTd8");
    QTest::newRow("as written") << bishop << "Bd4+"
                                << "f2d4";
    QTest::newRow("blanks around") << bishop << " Bd4+ "
                                   << "f2d4";
    QTest::newRow("no check sign") << bishop << "Bd4"
                                   << "f2d4";
    QTest::newRow("a wrong sign is still the move") << bishop << "Bd4#"
                                                    << "f2d4";
    QTest::newRow("blank inside") << bishop << "B d4+"
                                  << "";
    QTest::newRow("lower-case piece") << bishop << "bd4+"
                                      << "";
    QTest::newRow("two signs") << bishop << "Bd4++"
                               << "";
    QTest::newRow("no such move") << bishop << "Bd5"
                                  << "";
    QTest::newRow("empty") << bishop << "  "
                           << "";

    const QString promotion = QStringLiteral("wKa1,wBg7,sKe8,sTh8");
    QTest::newRow("promotion with =") << promotion << "gxh8=Q+"
                                      << "g7h8q";
    QTest::newRow("promotion without =") << promotion << "gxh8Q"
                                         << "g7h8q";
    QTest::newRow("promotion without x") << promotion << "gh8=N"
                                         << "g7h8n";
    QTest::newRow("promotion without a piece") << promotion << "gxh8"
                                               << "";
    QTest::newRow("push without a piece") << promotion << "g8"
                                          << "";
    QTest::newRow("pawn push") << promotion << "g8=R"
                               << "g7g8r";
    QTest::newRow("a capture needs its file") << QStringLiteral("wKa1,wBe4,wBd3,sKh8,sTd5") << "d5"
                                              << "";
    QTest::newRow("pawn capture without x") << QStringLiteral("wKa1,wBe4,wBd3,sKh8,sTd5") << "ed5"
                                            << "e4d5";

    const QString rooks = QStringLiteral("wKh1,wTa1,wTf1,sKh8");
    QTest::newRow("two rooks reach c1") << rooks << "Rc1"
                                        << "";
    QTest::newRow("by the file") << rooks << "Rac1"
                                 << "a1c1";
    QTest::newRow("by the square") << rooks << "Rf1c1"
                                   << "f1c1";
    QTest::newRow("by a wrong file") << rooks << "Rbc1"
                                     << "";
    QTest::newRow("more than needed") << QStringLiteral("wKh1,wTa1,sKh8") << "Raxb1"
                                      << "a1b1";

    const QString castle = QStringLiteral("wKe1,wTh1,wTa1,sKe8");
    QTest::newRow("O-O") << castle << "O-O"
                         << "e1g1";
    QTest::newRow("0-0") << castle << "0-0+"
                         << "e1g1";
    QTest::newRow("0-0-0") << castle << " 0-0-0"
                           << "e1c1";
    QTest::newRow("castling through an attacked square") << QStringLiteral("wKe1,wTh1,sKe8,sTf8") << "O-O"
                                                         << "";
    QTest::newRow("castling without the rook") << QStringLiteral("wKe1,wTa1,sKe8") << "O-O"
                                               << "";

    QTest::newRow("no position: a king missing") << QStringLiteral("wLb2,sKh8") << "Bd4"
                                                 << "";
}

void TestTypedMove::readsLeniently()
{
    QFETCH(QString, board);
    QFETCH(QString, typed);
    QFETCH(QString, move);
    const std::optional<Position> position = TypedMove::PositionOfBoard(board, Side::White);
    std::optional<Move> read;
    if (position)
        read = TypedMove::Read(*position, typed, TypedMove::PieceLetters());
    QCOMPARE(read ? QString::fromStdString(Position::ToUci(*read)) : QString(), move);
}

void TestTypedMove::comparesWithTheQuestion_data()
{
    QTest::addColumn<QString>("language"); // a shipped language file, or empty for none
    QTest::addColumn<QString>("board");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("comparison");

    const int none = int(TypedMove::Comparison::NoMove);
    const int same = int(TypedMove::Comparison::SameMove);
    const int other = int(TypedMove::Comparison::OtherMove);
    const QString rook = QStringLiteral("wKe1,wTa1,sKe8,sTh8");
    QTest::newRow("placeholder answer") << "" << rook << "%R%a8+"
                                        << " Ra8" << same;
    QTest::newRow("another move") << "" << rook << "%R%a8+"
                                  << "Ra7" << other;
    QTest::newRow("German letters") << "de" << rook << "%R%a8+"
                                    << "Ta8" << same;
    QTest::newRow("English letters in German are no move") << "de" << rook << "%R%a8+"
                                                           << "Ra8" << none;
    QTest::newRow("French king") << "fr" << rook << "%R%a8+"
                                 << "Rd2" << other;
    QTest::newRow("a plain English answer in German") << "de" << QStringLiteral("wKe1,wSa6,sKc6,sTd3") << "Nb4+"
                                                      << "Sb4" << same;
    QTest::newRow("an answer that is a square") << "" << QStringLiteral("wKa1,wLh3,sKd3,sSa5") << "c8"
                                                << "Bc8" << none;
    QTest::newRow("an answer that is a word") << "" << rook << "Black"
                                              << "Ra8" << none;
    QTest::newRow("no position") << ""
                                 << ""
                                 << "%R%a8+"
                                 << "Ra8" << none;
    QTest::newRow("Black's move") << "" << QStringLiteral("wKe1,sKe8,sTh8") << "%R%h1+"
                                  << "Rh1" << same;
}

void TestTypedMove::comparesWithTheQuestion()
{
    QFETCH(QString, language);
    QFETCH(QString, board);
    QFETCH(QString, answer);
    QFETCH(QString, typed);
    QFETCH(int, comparison);
    Language texts;
    if (!language.isEmpty()) {
        texts.Open(QDir(QStringLiteral(SHIPPED_LANGUAGES)).filePath(QStringLiteral("mox.lng.") + language));
        texts.InstallAsChessWordSource();
    }
    QCOMPARE(int(TypedMove::Compare({board, QString(), answer}, typed)), comparison);
}

void TestTypedMove::judgesTheMoveOnlyWhenAsked_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("judgingMoves");
    QTest::addColumn<bool>("correct");
    QTest::addColumn<bool>("rightMoveOtherwiseWritten");

    QTest::newRow("spelt right") << "Bd4+" << false << true << false;
    QTest::newRow("leading blank, by spelling") << " Bd4+" << false << false << true;
    QTest::newRow("leading blank, as a move") << " Bd4+" << true << true << false;
    QTest::newRow("no check sign, by spelling") << "Bd4" << false << false << true;
    QTest::newRow("another move, by spelling") << "Be3" << false << false << false;
    QTest::newRow("another move, as a move") << "Be3" << true << false << false;
    QTest::newRow("no move, as a move, compared by spelling") << "%b%D4+" << true << true << false;
}

void TestTypedMove::judgesTheMoveOnlyWhenAsked()
{
    QFETCH(QString, typed);
    QFETCH(bool, judgingMoves);
    QFETCH(bool, correct);
    QFETCH(bool, rightMoveOtherwiseWritten);
    const TypedAnswers exercise;
    const TMOXQuestion question{QStringLiteral("wKe1,wLf2,sKh8,sTd8"), QString(), QStringLiteral("%B%d4+")};
    const TypedMove::Judgement judgement = TypedMove::Judge(exercise, question, typed, judgingMoves);
    QCOMPARE(judgement.Correct, correct);
    QCOMPARE(judgement.RightMoveOtherwiseWritten, rightMoveOtherwiseWritten);
}

void TestTypedMove::everyOtherMoveIsWrongInEverySpelling_data()
{
    QTest::addColumn<QString>("language");
    for (const char *code : {"en", "de", "fr", "es"})
        QTest::newRow(code) << QString::fromLatin1(code);
}

void TestTypedMove::everyOtherMoveIsWrongInEverySpelling()
{
    QFETCH(QString, language);
    Language texts;
    texts.Open(QDir(QStringLiteral(SHIPPED_LANGUAGES)).filePath(QStringLiteral("mox.lng.") + language));
    texts.InstallAsChessWordSource();
    const TypedMove::PieceLetters letters = TypedMove::CurrentLetters();
    const TypedAnswers exercise;
    const QList<NamedQuestion> questions = TypedQuestions();
    QVERIFY(questions.size() > 127);
    int moveAnswers = 0;
    for (const NamedQuestion &named : questions) {
        const TMOXQuestion &question = named.Question;
        const std::optional<Position> position = TypedMove::PositionOfBoard(question.Board, Side::White);
        QVERIFY2(position, qPrintable(named.Origin));
        const std::optional<Move> answer = TypedMove::Read(*position, ExpandPlaceholders(question.Answer, {}), {});
        if (answer)
            ++moveAnswers;
        for (const Move &move : position->LegalMoves()) {
            const bool right = answer && move == *answer;
            for (const QString &typed : Spellings(*position, move, letters)) {
                const bool correct = TypedMove::Judge(exercise, question, typed, true).Correct;
                QVERIFY2(correct == right, qPrintable(named.Origin + QStringLiteral(": \"") + typed + u'"'));
            }
        }
    }
    // The bank's best moves and the knight forks.
    QVERIFY(moveAnswers > 127);
}

QTEST_GUILESS_MAIN(TestTypedMove)
#include "tst_typedmove.moc"
