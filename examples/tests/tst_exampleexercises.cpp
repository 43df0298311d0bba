// The example exercise files: each one loads in the trainer, describes on
// every question the position its board shows, and has every answer right by
// the rules of chess.

#include "chessrules.h"
#include "exercisefile.h"
#include "inifile.h"
#include "loadedexercise.h"
#include "placeholders.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace ChessRules;
using ExerciseFile::Question;
using ExerciseFile::Reader;

namespace {

QString Placeholder(Kind kind)
{
    switch (kind) {
    case Kind::King:
        return QStringLiteral("%K%");
    case Kind::Queen:
        return QStringLiteral("%Q%");
    case Kind::Rook:
        return QStringLiteral("%R%");
    case Kind::Bishop:
        return QStringLiteral("%B%");
    case Kind::Knight:
        return QStringLiteral("%N%");
    case Kind::Pawn:
        return QStringLiteral("%P%");
    case Kind::None:
        break;
    }
    return QString();
}

QString Square(int square)
{
    return QString::fromStdString(SquareName(square));
}

// The pieces of a position as the questions list them: "%White%: %K%e1, %R%a1
// %Black%: %K%e8", each side in the order of the board string.
QString Listing(const Position &position)
{
    QString white;
    QString black;
    for (const auto &[piece, square] : position.PiecesInOrder()) {
        QString &side = piece.Colour == Side::White ? white : black;
        if (!side.isEmpty())
            side += QStringLiteral(", ");
        side += Placeholder(piece.Type) + Square(square);
    }
    return QStringLiteral("%White%: ") + white + QStringLiteral(" %Black%: ") + black;
}

// The English move text of a stored answer ("%N%c7+" is "Nc7+").
QString English(const QString &answer)
{
    return ExpandPlaceholders(answer, [](const QString &word) { return word; });
}

Position PositionOf(const Question &question, Side toMove)
{
    const auto position = Position::FromBoardString(question.B.toStdString(), toMove);
    if (!position) {
        qWarning("board %s does not parse", qPrintable(question.B));
        return Position();
    }
    return *position;
}

struct Example
{
    QString Name;
    ExerciseFile::MainSection Main;
    QList<Question> Questions;
};

Example ReadExample(const QString &name)
{
    const IniFile file(QStringLiteral(EXAMPLES_DIR "/") + name);
    Example example{name, ExerciseFile::ReadMain(file, Reader::Editor), {}};
    example.Questions = ExerciseFile::ReadQuestions(file, example.Main, Reader::Editor);
    return example;
}

} // namespace

class TestExampleExercises : public QObject
{
    Q_OBJECT

private slots:
    void everyFile_data();
    void everyFile();
    void translationsAskTheSameQuestions();
    void queenMates();
    void squareColours();
    void knightForks();
    void bishopReach();
};

void TestExampleExercises::everyFile_data()
{
    QTest::addColumn<QString>("name");
    const QStringList names = QDir(QStringLiteral(EXAMPLES_DIR)).entryList({"*.vnx"}, QDir::Files, QDir::Name);
    QVERIFY(names.size() >= 4);
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << name;
}

// Loads in the trainer, 10 to 30 questions, each with a legal position that
// the question text lists, a language that the file name names, and the same
// bytes in the build's examples folder as in the source.
void TestExampleExercises::everyFile()
{
    QFETCH(QString, name);
    const QString path = QStringLiteral(EXAMPLES_DIR "/") + name;
    TExerciseLoad exercise;
    QVERIFY(exercise.LoadFromFile(path));
    QVERIFY(!exercise.GetName().isEmpty() && exercise.GetName() != path);

    const Example example = ReadExample(name);
    QVERIFY(name.endsWith(QLatin1Char('-') + example.Main.Language + QStringLiteral(".vnx")));
    QVERIFY(example.Main.Count >= 10 && example.Main.Count <= 30);
    for (const Question &question : example.Questions) {
        QVERIFY2(!question.B.isEmpty() && !question.A.isEmpty(), qPrintable(question.Q));
        const auto position = Position::FromBoardString(question.B.toStdString(), Side::White);
        QVERIFY2(position, qPrintable(question.B));
        QCOMPARE(QString::fromStdString(position->ToBoardString()), question.B);
        if (example.Main.Type != AnswerColour)
            QVERIFY2(question.Q.startsWith(Listing(*position)), qPrintable(question.Q));
    }

    QFile source(path);
    QFile copy(QStringLiteral(EXAMPLES_OUTPUT_DIR "/") + name);
    QVERIFY(source.open(QIODevice::ReadOnly) && copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), source.readAll());
}

void TestExampleExercises::translationsAskTheSameQuestions()
{
    const Example english = ReadExample(QStringLiteral("mate-queen-en.vnx"));
    for (const char *code : {"de", "fr", "es"}) {
        const Example other = ReadExample(QStringLiteral("mate-queen-%1.vnx").arg(QLatin1String(code)));
        QCOMPARE(other.Main.Language, QLatin1String(code));
        QCOMPARE(other.Questions, english.Questions);
        QCOMPARE(other.Main.Type, english.Main.Type);
        QCOMPARE(other.Main.Author, english.Main.Author);
        QVERIFY(other.Main.Headline != english.Main.Headline && other.Main.Text != english.Main.Text);
    }
}

// King and queen against king, Black to move: "y" exactly when Black is mate.
// Mates, stalemates, checks with a way out and quiet positions all occur.
void TestExampleExercises::queenMates()
{
    const Example example = ReadExample(QStringLiteral("mate-queen-en.vnx"));
    QCOMPARE(example.Main.Type, int(AnswerYesNo));
    int mates = 0, stalemates = 0, checks = 0;
    for (const Question &question : example.Questions) {
        const Position position = PositionOf(question, Side::Black);
        QCOMPARE(question.Q, Listing(position));
        QVERIFY2(position.SetupProblem().empty(), qPrintable(question.B));
        QCOMPARE(position.Count(Side::White, Kind::Queen), 1);
        QCOMPARE(position.PieceCount(), 3);
        QCOMPARE(question.A, position.IsCheckmate() ? QStringLiteral("y") : QStringLiteral("n"));
        mates += position.IsCheckmate();
        stalemates += position.IsStalemate();
        checks += position.InCheck() && !position.IsCheckmate();
    }
    QVERIFY(mates >= 5 && example.Questions.size() - mates >= 5);
    QVERIFY(stalemates >= 1 && checks >= 1);
}

// One piece on the board; "w" when its square is light (file + rank odd).
void TestExampleExercises::squareColours()
{
    const Example example = ReadExample(QStringLiteral("square-colour-en.vnx"));
    QCOMPARE(example.Main.Type, int(AnswerColour));
    int light = 0;
    for (const Question &question : example.Questions) {
        const Position position = PositionOf(question, Side::White);
        const auto pieces = position.PiecesInOrder();
        QCOMPARE(pieces.size(), size_t(1));
        const auto [piece, square] = pieces.front();
        const QString side = piece.Colour == Side::White ? QStringLiteral("%White%: ") : QStringLiteral("%Black%: ");
        QCOMPARE(question.Q, side + Placeholder(piece.Type) + Square(square));
        const bool isLight = (FileOf(square) + RankOf(square)) % 2 == 1;
        QCOMPARE(question.A, isLight ? QStringLiteral("w") : QStringLiteral("b"));
        light += isLight;
    }
    QVERIFY(light >= 5 && example.Questions.size() - light >= 5);
}

// White to move has exactly one knight move that checks and attacks a black
// queen or rook from a square Black does not guard; the answer is that move.
void TestExampleExercises::knightForks()
{
    const Example example = ReadExample(QStringLiteral("knight-fork-en.vnx"));
    QCOMPARE(example.Main.Type, int(AnswerTyped));
    for (const Question &question : example.Questions) {
        const Position position = PositionOf(question, Side::White);
        QCOMPARE(question.Q, Listing(position) + QStringLiteral(" ?"));
        QVERIFY2(position.SetupProblem().empty(), qPrintable(question.B));
        QStringList forks;
        for (const Move &move : position.LegalMoves()) {
            if (position.At(move.From).Type != Kind::Knight)
                continue;
            const Position after = position.After(move);
            bool attacksHeavyPiece = false;
            for (int target : after.AttacksFrom(move.To)) {
                const Piece piece = after.At(target);
                attacksHeavyPiece
                    = attacksHeavyPiece || piece.Is(Side::Black, Kind::Queen) || piece.Is(Side::Black, Kind::Rook);
            }
            if (after.InCheck(Side::Black) && attacksHeavyPiece && !after.IsAttacked(move.To, Side::Black))
                forks.append(QString::fromStdString(position.San(move)));
        }
        QCOMPARE(forks, QStringList{English(question.A)});
    }
}

// The question names a file; the white bishop's legal moves reach exactly one
// square of it, the answer.
void TestExampleExercises::bishopReach()
{
    const Example example = ReadExample(QStringLiteral("bishop-reach-en.vnx"));
    QCOMPARE(example.Main.Type, int(AnswerTyped));
    const QRegularExpression target(QStringLiteral(" - which square on the ([a-h])-file\\?$"));
    int blocked = 0;
    for (const Question &question : example.Questions) {
        const Position position = PositionOf(question, Side::White);
        const QRegularExpressionMatch match = target.match(question.Q);
        QVERIFY2(match.hasMatch(), qPrintable(question.Q));
        QCOMPARE(question.Q, Listing(position) + match.captured(0));
        QVERIFY2(position.SetupProblem().empty(), qPrintable(question.B));
        QCOMPARE(position.Count(Side::White, Kind::Bishop), 1);
        const int file = match.captured(1).at(0).unicode() - u'a';
        QStringList reached;
        int bishop = -1;
        for (const Move &move : position.LegalMoves()) {
            if (position.At(move.From).Is(Side::White, Kind::Bishop)) {
                bishop = move.From;
                if (FileOf(move.To) == file)
                    reached.append(Square(move.To));
            }
        }
        QCOMPARE(reached, QStringList{question.A});
        // Both diagonals meet that file on the board, but one way is shut.
        const int distance = std::abs(file - FileOf(bishop));
        blocked += RankOf(bishop) + distance < 8 && RankOf(bishop) - distance >= 0;
    }
    QVERIFY(blocked >= 4);
}

QTEST_GUILESS_MAIN(TestExampleExercises)
#include "tst_exampleexercises.moc"
