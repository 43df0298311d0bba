// Checks every entry of the six built-in question banks with the chess-rules
// module: a wrong "mate" or a best move that is not a legal move of its
// position is a fault a player finds at once.

#include "chessrules.h"
#include "placeholders.h"
#include "questionbanks.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <array>

using namespace ChessRules;

namespace {

// Position of each bank in BuiltInExerciseData().
enum Bank { KnightBank = 0, MateRook, MateRookPawn, MateRookBishopPawn, MateRookKnightPawn, BestMoveBank };

QString Text(const char *bytes)
{
    return QString::fromLatin1(bytes);
}

std::string Std(const QString &text)
{
    return text.toStdString();
}

// The board string that the question text describes, read from the text
// alone: "%White%: %K%c6, %R%g7" LF CR "%Black%: %K%e8" gives "wKc6,wTg7,sKe8".
// Returns an empty text when the question is not in that form.
QString BoardFromQuestion(QString question, bool asksBestMove)
{
    if (asksBestMove) {
        if (!question.endsWith(u" ?"))
            return {};
        question.chop(2);
    }
    const QStringList lines = question.split(QStringLiteral("\n\r"));
    if (lines.size() != 2)
        return {};
    static const QRegularExpression item(QStringLiteral("^%([KQRBNP])%([a-h][1-8])$"));
    const QString letters = QStringLiteral("KQRBNP");
    const QString codes = QStringLiteral("KDTLSB");
    const QString heads[2] = {QStringLiteral("%White%: "), QStringLiteral("%Black%: ")};
    const QString colours[2] = {QStringLiteral("w"), QStringLiteral("s")};
    QStringList board;
    for (int side = 0; side < 2; ++side) {
        if (!lines[side].startsWith(heads[side]))
            return {};
        for (const QString &piece : lines[side].mid(heads[side].size()).split(QStringLiteral(", "))) {
            const QRegularExpressionMatch match = item.match(piece);
            if (!match.hasMatch())
                return {};
            board << colours[side] + codes[letters.indexOf(match.captured(1))] + match.captured(2);
        }
    }
    return board.join(u',');
}

// Squares a knight reaches in exactly two moves, found by walking the moves.
bool KnightReachesInTwo(int from, int to)
{
    static constexpr std::array<std::pair<int, int>, 8> jumps{
        {{1, 2}, {2, 1}, {2, -1}, {1, -2}, {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}}};
    for (const auto &[f1, r1] : jumps) {
        const int file = FileOf(from) + f1;
        const int rank = RankOf(from) + r1;
        if (file < 0 || file > 7 || rank < 0 || rank > 7)
            continue;
        for (const auto &[f2, r2] : jumps) {
            if (file + f2 == FileOf(to) && rank + r2 == RankOf(to))
                return true;
        }
    }
    return false;
}

// Why the position cannot occur in a game, or an empty text.
QString LegalityProblem(const Position &position)
{
    QString problem = QString::fromStdString(position.SetupProblem());
    if (!problem.isEmpty())
        return problem;
    if (!position.CanTakeBackLastMove())
        return QStringLiteral("no last move leads here");
    return {};
}

QString MaterialOf(const Position &position)
{
    QStringList pieces;
    for (const auto &[piece, square] : position.PiecesInOrder()) {
        Q_UNUSED(square);
        pieces << QString::fromStdString(BoardCode(piece));
    }
    return pieces.join(u' ');
}

const TExData &Data(int bank)
{
    static const std::array<TExData, 6> data = BuiltInExerciseData();
    return data[static_cast<std::size_t>(bank)];
}

} // namespace

class TestQuestionBanks : public QObject
{
    Q_OBJECT
private slots:
    void banksHoldTheirCounts_data();
    void banksHoldTheirCounts();
    void entriesFitTheStoredForm_data();
    void entriesFitTheStoredForm();
    void knightAnswersFollowTheMoves();
    void mateAnswersFollowTheRules_data();
    void mateAnswersFollowTheRules();
    void bestMovesAreLegalAndWrittenRight();
};

void TestQuestionBanks::banksHoldTheirCounts_data()
{
    QTest::addColumn<int>("bank");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("count");
    QTest::newRow("knight in two moves") << int(KnightBank) << "Exercise#6" << 128;
    QTest::newRow("mate with a rook") << int(MateRook) << "Exercise#7" << 128;
    QTest::newRow("mate with a rook, black pawn") << int(MateRookPawn) << "Exercise#8" << 128;
    QTest::newRow("mate with rook and bishop") << int(MateRookBishopPawn) << "Exercise#9" << 128;
    QTest::newRow("mate with rook and knight") << int(MateRookKnightPawn) << "Exercise#10" << 128;
    QTest::newRow("best move") << int(BestMoveBank) << "Exercise#11" << 127;
}

void TestQuestionBanks::banksHoldTheirCounts()
{
    QFETCH(int, bank);
    QFETCH(QString, name);
    QFETCH(int, count);
    QCOMPARE(Data(bank).Name, name);
    QCOMPARE(Data(bank).QuestionCount, count);
    QVERIFY(Data(bank).Questions != nullptr);
}

void TestQuestionBanks::entriesFitTheStoredForm_data()
{
    banksHoldTheirCounts_data();
}

// Each text is single-byte and at most 128 characters, every question comes
// once, and the question text lists exactly the pieces of the board string
// in the order of the board string, which is the canonical one.
void TestQuestionBanks::entriesFitTheStoredForm()
{
    QFETCH(int, bank);
    const TExData &data = Data(bank);
    QSet<QString> questions;
    for (int i = 0; i < data.QuestionCount; ++i) {
        const TExBankEntry &entry = data.Questions[i];
        const QString where = QStringLiteral("entry %1: %2").arg(i).arg(Text(entry.Question));
        for (const char *text : {entry.Question, entry.Answer, entry.Board}) {
            const QByteArray bytes(text);
            QVERIFY2(!bytes.isEmpty() && bytes.size() <= 128, qPrintable(where));
            for (char c : bytes)
                QVERIFY2(static_cast<unsigned char>(c) < 0x80, qPrintable(where));
        }
        QVERIFY2(!questions.contains(Text(entry.Question)), qPrintable(where + " comes twice"));
        questions.insert(Text(entry.Question));

        if (bank == KnightBank) {
            static const QRegularExpression form(QStringLiteral("^([a-h][1-8]) -> ([a-h][1-8])$"));
            const QRegularExpressionMatch match = form.match(Text(entry.Question));
            QVERIFY2(match.hasMatch(), qPrintable(where));
            QCOMPARE(Text(entry.Board), QStringLiteral("sS%1,ST%2").arg(match.captured(1), match.captured(2)));
            continue;
        }
        const bool asksBestMove = bank == BestMoveBank;
        QCOMPARE(BoardFromQuestion(Text(entry.Question), asksBestMove), Text(entry.Board));
        const std::optional<Position> position
            = Position::FromBoardString(entry.Board, asksBestMove ? Side::White : Side::Black);
        QVERIFY2(position, qPrintable(where));
        QCOMPARE(QString::fromStdString(position->ToBoardString()), Text(entry.Board));
    }
}

// The answer by walking the knight's moves; "y" also for a square to itself.
// No pair comes twice, in either direction, and about half are "y".
void TestQuestionBanks::knightAnswersFollowTheMoves()
{
    const TExData &data = Data(KnightBank);
    QCOMPARE(data.AnswerKind, quint8(AnswerYesNo));
    QSet<QString> pairs;
    int yes = 0;
    int sameSquare = 0;
    for (int i = 0; i < data.QuestionCount; ++i) {
        const TExBankEntry &entry = data.Questions[i];
        const QString question = Text(entry.Question);
        const int from = *ParseSquare(Std(question.left(2)));
        const int to = *ParseSquare(Std(question.right(2)));
        const bool reaches = KnightReachesInTwo(from, to);
        QVERIFY2(Text(entry.Answer) == (reaches ? u"y" : u"n"), qPrintable(question));
        const QString key = QString::fromStdString(SquareName(std::min(from, to)) + SquareName(std::max(from, to)));
        QVERIFY2(!pairs.contains(key), qPrintable(question + " asked twice"));
        pairs.insert(key);
        yes += reaches ? 1 : 0;
        sameSquare += from == to ? 1 : 0;
    }
    QVERIFY2(yes >= 56 && yes <= 72, qPrintable(QString::number(yes)));
    QVERIFY(sameSquare > 0);
}

void TestQuestionBanks::mateAnswersFollowTheRules_data()
{
    QTest::addColumn<int>("bank");
    QTest::addColumn<QString>("material");
    QTest::newRow("king and rook against king") << int(MateRook) << "wK wT sK";
    QTest::newRow("king and rook against king and pawn") << int(MateRookPawn) << "wK wT sK sB";
    QTest::newRow("rook and bishop against king and pawn") << int(MateRookBishopPawn) << "wK wT wL sK sB";
    QTest::newRow("rook and knight against king and pawn") << int(MateRookKnightPawn) << "wK wT wS sK sB";
}

// Black is to move; the position is legal, holds the headline's material, and
// the answer is "y" exactly when Black is checkmated. About half are mate, and
// the rest include stalemates and checks that can be answered.
void TestQuestionBanks::mateAnswersFollowTheRules()
{
    QFETCH(int, bank);
    QFETCH(QString, material);
    const TExData &data = Data(bank);
    QCOMPARE(data.AnswerKind, quint8(AnswerYesNo));
    QSet<QString> boards;
    int mates = 0;
    int stalemates = 0;
    int checksAnswered = 0;
    for (int i = 0; i < data.QuestionCount; ++i) {
        const TExBankEntry &entry = data.Questions[i];
        const QString where = QStringLiteral("entry %1: %2").arg(i).arg(Text(entry.Board));
        const std::optional<Position> position = Position::FromBoardString(entry.Board, Side::Black);
        QVERIFY2(position, qPrintable(where));
        QCOMPARE(MaterialOf(*position), material);
        const QString problem = LegalityProblem(*position);
        QVERIFY2(problem.isEmpty(), qPrintable(where + ": " + problem));
        const qsizetype pawn = Text(entry.Board).indexOf(QStringLiteral("sB"));
        if (pawn >= 0) {
            const int rank = Text(entry.Board).at(pawn + 3).digitValue();
            QVERIFY2(rank >= 2 && rank <= 7, qPrintable(where));
        }
        const bool mate = position->IsCheckmate();
        QVERIFY2(Text(entry.Answer) == (mate ? u"y" : u"n"), qPrintable(where));
        QVERIFY2(!boards.contains(Text(entry.Board)), qPrintable(where + " comes twice"));
        boards.insert(Text(entry.Board));
        mates += mate ? 1 : 0;
        stalemates += position->IsStalemate() ? 1 : 0;
        checksAnswered += position->InCheck() && !mate ? 1 : 0;
    }
    QVERIFY2(mates >= 56 && mates <= 72, qPrintable(QString::number(mates)));
    QVERIFY(stalemates > 0);
    QVERIFY(checksAnswered > 0);
}

// Each stored answer is a legal move of its position written in short
// algebraic notation: once the placeholders are expanded with the English
// letters it equals the rules module's notation of that move, check and mate
// marks included; a mate is the position's only mating move. Piece letters
// are always placeholders so that a translated answer is accepted.
void TestQuestionBanks::bestMovesAreLegalAndWrittenRight()
{
    const TExData &data = Data(BestMoveBank);
    QCOMPARE(data.AnswerKind, quint8(AnswerTyped));
    static const QRegularExpression form(
        QStringLiteral("^(%[KQRBN]%[a-h]?[1-8]?x?[a-h][1-8]|[a-h](x[a-h])?[1-8](=%[QRBN]%)?)[+#]?$"));
    const ChessWordLookup english = [](const QString &word) { return word; };
    QSet<int> pieceCounts;
    for (int i = 0; i < data.QuestionCount; ++i) {
        const TExBankEntry &entry = data.Questions[i];
        const QString answer = Text(entry.Answer);
        const QString where = QStringLiteral("entry %1: %2 %3").arg(i).arg(Text(entry.Board), answer);
        QVERIFY2(form.match(answer).hasMatch(), qPrintable(where));

        const std::optional<Position> position = Position::FromBoardString(entry.Board, Side::White);
        QVERIFY2(position, qPrintable(where));
        QVERIFY2(position->PieceCount() <= 12, qPrintable(where));
        const QString problem = LegalityProblem(*position);
        QVERIFY2(problem.isEmpty(), qPrintable(where + ": " + problem));
        QVERIFY2(!position->InCheck(), qPrintable(where));
        pieceCounts.insert(position->PieceCount());

        const std::string expanded = Std(ExpandPlaceholders(answer, english));
        int matching = 0;
        int mating = 0;
        for (const Move &move : position->LegalMoves()) {
            matching += position->San(move) == expanded ? 1 : 0;
            mating += position->After(move).IsCheckmate() ? 1 : 0;
        }
        QVERIFY2(matching == 1, qPrintable(where + " is not one legal move"));
        if (answer.endsWith(u'#'))
            QVERIFY2(mating == 1, qPrintable(where + " is not the only mate"));
        else
            QVERIFY2(mating == 0, qPrintable(where + " misses a mate"));
    }
    QVERIFY2(pieceCounts.size() >= 5, "the bank should mix small and large positions");
}

QTEST_APPLESS_MAIN(TestQuestionBanks)
#include "tst_questionbanks.moc"
