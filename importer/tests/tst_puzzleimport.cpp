// Importing puzzles: each reader on small files written here, the questions
// they become (exactly as the banks write theirs, White to move), the filter,
// the limits, the faults that are counted and passed over, zstd, and cancel.
// Where Stockfish is installed, every answer imported is confirmed by it with
// the banks' verdict (clearly best by their margin).

#include "importrun.h"
#include "linesource.h"
#include "puzzlereaders.h"

#include <QBuffer>
#include <QFileInfo>
#include <QTest>

#include <zstd.h>

using ExerciseFile::Question;

namespace {

const QString Stockfish = QStringLiteral("/usr/games/stockfish");
const QByteArray Header = "PuzzleId,FEN,Moves,Rating,RatingDeviation,Popularity,NbPlays,Themes,GameUrl,OpeningTags\n";

QByteArray Puzzle(const char *id, const char *fen, const char *moves, int rating, const char *themes)
{
    return QByteArray(id) + ',' + fen + ',' + moves + ',' + QByteArray::number(rating) + ",75,90,1200," + themes
        + ",https://lichess.org/abcdefgh#40,\n";
}

ImportReport Import(const QByteArray &bytes, const ImportOptions &options, const std::atomic<bool> *cancel = nullptr)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return ImportRun(options).Run(buffer, cancel);
}

QByteArray Compressed(const QByteArray &bytes)
{
    QByteArray out(static_cast<qsizetype>(ZSTD_compressBound(static_cast<size_t>(bytes.size()))), '\0');
    const size_t size = ZSTD_compress(out.data(), static_cast<size_t>(out.size()), bytes.constData(),
                                      static_cast<size_t>(bytes.size()), 3);
    out.resize(static_cast<qsizetype>(size));
    return out;
}

// The same import with Stockfish judging each answer must keep every question.
void ConfirmByEngine(const QByteArray &bytes, ImportOptions options, const QList<Question> &expected)
{
    if (!QFileInfo(Stockfish).isExecutable()) {
        qInfo("Stockfish is not installed at %s: the answers are not confirmed by the engine", qPrintable(Stockfish));
        return;
    }
    options.EnginePath = Stockfish;
    const ImportReport confirmed = Import(bytes, options);
    QVERIFY2(confirmed.Fatal.isEmpty(), qPrintable(confirmed.Fatal));
    QCOMPARE(confirmed.NotBest, 0);
    QCOMPARE(confirmed.Questions, expected);
}

QStringList Answers(const ImportReport &report)
{
    QStringList answers;
    for (const Question &question : report.Questions)
        answers << question.A;
    return answers;
}

// A small file of five puzzles, told apart by their answers.
QByteArray FivePuzzles()
{
    return Header + Puzzle("p1", "5k2/5ppp/8/8/8/8/5PPP/R5K1 b - - 0 1", "f8g8 a1a8", 900, "mateIn1 backRankMate")
        + Puzzle("p2", "8/4P3/8/8/8/k7/8/4K3 b - - 0 1", "a3a2 e7e8q", 1500, "promotion endgame")
        + Puzzle("p3", "r5k1/5ppp/8/8/8/8/5PPP/5K2 w - - 0 1", "f1g1 a8a1", 1100, "mateIn1 backRankMate")
        + Puzzle("p4", "4k3/8/8/8/8/2q5/8/R3K3 w - - 0 1", "e1f1 c3a1", 2100, "endgame fork")
        + Puzzle("p5", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1", "e7e5 d2d4", 600, "opening");
}

} // namespace

class TestPuzzleImport : public QObject
{
    Q_OBJECT

private slots:
    void lichess_data();
    void lichess();
    void lichessFaults_data();
    void lichessFaults();
    void mateTheme();
    void filter_data();
    void filter();
    void randomSample();
    void fileLimit();
    void epd();
    void pgn_data();
    void pgn();
    void fenList();
    void zstd();
    void damagedZstd();
    void lineEnds();
    void cancel();
};

// One puzzle a line: the question is the position after the opponent's move,
// written as the banks write it, the answer the solution's SAN with piece
// placeholders. Black's puzzles come out turned round, as White's.
void TestPuzzleImport::lichess_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("q");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");

    const QString backRank
        = QStringLiteral("%White%: %K%g1, %R%a1, %P%f2, %P%g2, %P%h2 %Black%: %K%g8, %P%f7, %P%g7, %P%h7 ?");
    const QString backRankBoard = QStringLiteral("wKg1,wTa1,wBf2,wBg2,wBh2,sKg8,sBf7,sBg7,sBh7");
    QTest::newRow("White to move") << Puzzle("w1", "5k2/5ppp/8/8/8/8/5PPP/R5K1 b - - 0 1", "f8g8 a1a8", 900, "mateIn1")
                                   << backRank << "%R%a8#" << backRankBoard;
    // The same puzzle with the colours swapped asks the same question.
    QTest::newRow("Black to move, turned round")
        << Puzzle("b1", "r5k1/5ppp/8/8/8/8/5PPP/5K2 w - - 0 1", "f1g1 a8a1", 900, "mateIn1") << backRank << "%R%a8#"
        << backRankBoard;
    QTest::newRow("promotion") << Puzzle("pr", "8/4P3/8/8/k7/8/8/K7 b - - 0 1", "a4a3 e7e8q", 1500, "promotion")
                               << "%White%: %K%a1, %P%e7 %Black%: %K%a3 ?"
                               << "e8=%Q%"
                               << "wKa1,wBe7,sKa3";
    // The king leaving e1 opens the first rank: only castling mates.
    QTest::newRow("castling") << Puzzle("ca", "8/8/8/6n1/8/8/5R2/1k2K2R b K - 0 1", "b1a1 e1g1", 1300, "mateIn1")
                              << "%White%: %K%e1, %R%f2, %R%h1 %Black%: %K%a1, %N%g5 ?"
                              << "O-O#"
                              << "wKe1,wTf2,wTh1,sKa1,sSg5";
    const QString passant = QStringLiteral("%White%: %K%a5, %N%e7, %P%e5 %Black%: %K%h4, %N%a7, %P%d5 ?");
    const QString passantBoard = QStringLiteral("wKa5,wSe7,wBe5,sKh4,sSa7,sBd5");
    QTest::newRow("en passant") << Puzzle("ep", "8/n2pN3/8/K3P3/7k/8/8/8 b - - 0 1", "d7d5 e5d6", 1300, "endgame")
                                << passant << "exd6" << passantBoard;
    QTest::newRow("Black's en passant, turned round")
        << Puzzle("epb", "8/8/8/7K/k3p3/8/N2Pn3/8 w - - 0 1", "d2d4 e4d3", 1300, "endgame") << passant << "exd6"
        << passantBoard;
}

void TestPuzzleImport::lichess()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, q);
    QFETCH(QString, a);
    QFETCH(QString, b);
    const QByteArray bytes = Header + line;
    const ImportReport report = Import(bytes, ImportOptions());
    QVERIFY2(report.RejectCount == 0, qPrintable(report.Summary()));
    QCOMPARE(report.Questions.size(), 1);
    const Question &question = report.Questions.front();
    QCOMPARE(question.Q, q);
    QCOMPARE(question.A, a);
    QCOMPARE(question.B, b);
    QCOMPARE(report.Main.Type, int(AnswerTyped));
    QCOMPARE(report.Main.Count, 1);
    ConfirmByEngine(bytes, ImportOptions(), report.Questions);
}

// A line that cannot be read is counted with its number and reason, and the
// lines around it are imported all the same.
void TestPuzzleImport::lichessFaults_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("reason");

    QTest::newRow("too few fields") << QByteArray("x1,8/8/8/8/8/8/8/8 w - - 0 1,e2e4\n") << "fewer than 8 fields";
    QTest::newRow("illegal solution") << Puzzle("x2", "4k3/8/8/8/8/8/4P3/4K3 b - - 0 1", "e8d8 e2e5", 1000, "x")
                                      << "the solution e2e5 is not legal";
    QTest::newRow("illegal opponent's move")
        << Puzzle("x3", "4k3/8/8/8/8/8/4P3/4K3 b - - 0 1", "e8e1 e2e4", 1000, "x") << "opponent's move e8e1";
    QTest::newRow("no solution") << Puzzle("x4", "4k3/8/8/8/8/8/4P3/4K3 b - - 0 1", "e8d8", 1000, "x") << "no solution";
    QTest::newRow("bad FEN") << Puzzle("x5", "4k3/8/8/8/8/8/4P3 b - - 0 1", "e8d8 e2e4", 1000, "x") << "eight";
    QTest::newRow("rating")
        << Puzzle("x6", "4k3/8/8/8/8/8/4P3/4K3 b - - 0 1", "e8d8 e2e4", 1000, "x").replace(",1000,", ",high,")
        << "rating";
    QTest::newRow("position that cannot arise")
        << Puzzle("x7", "4k3/8/8/8/8/8/4P3/4KK2 b - - 0 1", "e8d8 e2e4", 1000, "x") << "cannot arise";
}

void TestPuzzleImport::lichessFaults()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, reason);
    const QByteArray good = Puzzle("ok", "8/4P3/8/8/8/k7/8/4K3 b - - 0 1", "a3a2 e7e8q", 1500, "promotion");
    const ImportReport report = Import(Header + good + line + good, ImportOptions());
    QCOMPARE(report.Questions.size(), 2);
    QCOMPARE(report.RejectCount, 1);
    QCOMPARE(report.Rejects.front().Line, 3);
    QVERIFY2(report.Rejects.front().Reason.contains(reason), qPrintable(report.Rejects.front().Reason));
    QVERIFY(report.Summary().contains(QStringLiteral("line 3: ") + report.Rejects.front().Reason));
}

// "Is this mate?" questions come from puzzles with a mate theme: the position
// after White's answer, Black to move; yes where it is mate.
void TestPuzzleImport::mateTheme()
{
    const QByteArray bytes = Header
        + Puzzle("m1", "5k2/5ppp/8/8/8/8/5PPP/R5K1 b - - 0 1", "f8g8 a1a8", 900, "mateIn1 backRankMate")
        + Puzzle("n1", "8/4P3/8/8/8/k7/8/4K3 b - - 0 1", "a3a2 e7e8q", 1500, "promotion")
        // Mate in two: after White's first move Black is in check, not mate.
        + Puzzle("m2", "6k1/5ppp/8/8/8/8/5PPP/1R1R2K1 b - - 0 1", "h7h6 b1b8", 1200, "mateIn2");
    ImportOptions options;
    options.Kind = AnswerYesNo;
    const ImportReport report = Import(bytes, options);
    QCOMPARE(report.Main.Type, int(AnswerYesNo));
    QCOMPARE(report.Filtered, 1);
    QCOMPARE(report.Questions.size(), 2);
    QCOMPARE(report.Questions[0].Q,
             QStringLiteral("%White%: %K%g1, %R%a8, %P%f2, %P%g2, %P%h2 %Black%: %K%g8, %P%f7, %P%g7, %P%h7"));
    QCOMPARE(report.Questions[0].A, QStringLiteral("y"));
    QCOMPARE(report.Questions[0].B, QStringLiteral("wKg1,wTa8,wBf2,wBg2,wBh2,sKg8,sBf7,sBg7,sBh7"));
    QCOMPARE(report.Questions[1].A, QStringLiteral("n"));
}

void TestPuzzleImport::filter_data()
{
    QTest::addColumn<int>("maxPieces");
    QTest::addColumn<QString>("themes");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QStringList>("answers");

    const int all = ExerciseFile::MaxQuestions;
    QTest::newRow("everything") << 32 << "" << 0 << 9999 << all
                                << QStringList{"%R%a8#", "e8=%Q%", "%R%a8#", "%Q%xa8+", "d4"};
    // Kings count: after the opponent's move the promotion has 3 pieces, the
    // fork 4, the back-rank mates 9.
    QTest::newRow("three pieces, kings included") << 3 << "" << 0 << 9999 << all << QStringList{"e8=%Q%"};
    QTest::newRow("four pieces") << 4 << "" << 0 << 9999 << all << QStringList{"e8=%Q%", "%Q%xa8+"};
    QTest::newRow("one theme") << 32 << "fork" << 0 << 9999 << all << QStringList{"%Q%xa8+"};
    QTest::newRow("any of two themes") << 32 << "fork,promotion" << 0 << 9999 << all
                                       << QStringList{"e8=%Q%", "%Q%xa8+"};
    QTest::newRow("a theme is a whole word") << 32 << "mate" << 0 << 9999 << all << QStringList{};
    QTest::newRow("rating range, both ends in")
        << 32 << "" << 900 << 1500 << all << QStringList{"%R%a8#", "e8=%Q%", "%R%a8#"};
    QTest::newRow("the first two") << 32 << "" << 0 << 9999 << 2 << QStringList{"%R%a8#", "e8=%Q%"};
}

void TestPuzzleImport::filter()
{
    QFETCH(int, maxPieces);
    QFETCH(QString, themes);
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(int, limit);
    QFETCH(QStringList, answers);
    ImportOptions options;
    options.Filter.MaxPieces = maxPieces;
    for (const QString &theme : themes.split(QLatin1Char(','), Qt::SkipEmptyParts))
        options.Filter.Themes.push_back(theme.toStdString());
    options.Filter.RatingLow = low;
    options.Filter.RatingHigh = high;
    options.Limit = limit;
    const ImportReport report = Import(FivePuzzles(), options);
    QCOMPARE(Answers(report), answers);
    QCOMPARE(report.RejectCount, 0);
    QCOMPARE(report.Capped, false);
}

// A random sample takes the number asked for, in file order, and another
// seed may take others.
void TestPuzzleImport::randomSample()
{
    ImportOptions options;
    options.RandomSample = true;
    options.Limit = 3;
    const QStringList everything = Answers(Import(FivePuzzles(), ImportOptions()));
    QSet<QString> drawn;
    for (quint64 seed = 1; seed <= 20; ++seed) {
        options.Seed = seed;
        const ImportReport report = Import(FivePuzzles(), options);
        QCOMPARE(report.Questions.size(), 3);
        QCOMPARE(report.Matched, 5);
        QStringList answers = Answers(report);
        // In file order: each answer after the one before it.
        qsizetype at = -1;
        for (const QString &answer : answers) {
            at = everything.indexOf(answer, at + 1);
            QVERIFY(at >= 0);
        }
        drawn.insert(answers.join(QLatin1Char(' ')));
    }
    QVERIFY(drawn.size() > 1);
}

// An exercise file asks at most 65,536 questions: an import of more takes
// that many and says so.
void TestPuzzleImport::fileLimit()
{
    QByteArray bytes = Header;
    const QByteArray line = Puzzle("p", "8/4P3/8/8/8/k7/8/4K3 b - - 0 1", "a3a2 e7e8q", 1500, "promotion");
    for (int i = 0; i <= ExerciseFile::MaxQuestions; ++i)
        bytes += line;
    const ImportReport report = Import(bytes, ImportOptions());
    QCOMPARE(report.Questions.size(), ExerciseFile::MaxQuestions);
    QVERIFY(report.Capped);
    QVERIFY(report.Summary().contains(QStringLiteral("at most 65,536 questions")));
}

// EPD: bm in SAN; a position with two best moves is left out and counted,
// since a typed answer takes one.
void TestPuzzleImport::epd()
{
    const QByteArray bytes = "# two test positions\n"
                             "4k3/8/8/8/8/8/8/R3K2R w KQ - bm O-O O-O-O; id \"two\";\n"
                             "4k3/8/4K3/8/8/8/8/R7 w - - bm Ra8#; id \"one; with a semicolon\";\n"
                             "4k3/8/8/8/8/8/8/R3K3 w Q - bm Rb8; id \"bad\";\n"
                             "4k3/8/8/8/8/8/8/R3K3 w Q - id \"no bm\";\n"
                             "4k3/8/8/8/8/8/8/R3K3 w Q - bm 0-0-0;\n";
    const ImportReport report = Import(bytes, [] {
        ImportOptions options;
        options.Format = ImportFormat::Epd;
        return options;
    }());
    QCOMPARE(report.SeveralBest, 1);
    QVERIFY(report.Summary().contains(QStringLiteral("more than one best move")));
    QCOMPARE(Answers(report), (QStringList{"%R%a8#", "O-O-O"}));
    QCOMPARE(report.RejectCount, 2);
    QCOMPARE(report.Rejects[0].Line, 4);
    QVERIFY(report.Rejects[0].Reason.contains(QStringLiteral("Rb8")));
    QCOMPARE(report.Rejects[1].Line, 5);
}

void TestPuzzleImport::pgn_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<QStringList>("questions"); // "Q|A"
    QTest::addColumn<QList<qint64>>("rejectLines");

    const QByteArray games = "[Event \"FEN game\"]\n"
                             "[FEN \"4k3/8/8/8/8/8/8/R3K3 w Q - 0 1\"]\n"
                             "\n"
                             "1. O-O-O Ke7 2. Kb1 *\n"
                             "\n"
                             "[Event \"illegal\"]\n"
                             "\n"
                             "1. e4 e5 2. Ke3 *\n"
                             "\n"
                             "[Event \"initial position\"]\n"
                             "1. d4 {a comment\n"
                             "over two lines} d5 (1... Nf6 2. c4) 1-0\n";
    QTest::newRow("start position and first move")
        << games << false
        << QStringList{"%White%: %K%e1, %R%a1 %Black%: %K%e8 ?|O-O-O",
                       "%White%: %K%e1, %Q%d1, %R%a1, %R%h1, %B%c1, %B%f1, %N%b1, %N%g1, %P%a2, %P%b2, %P%c2, "
                       "%P%d2, %P%e2, %P%f2, %P%g2, %P%h2 %Black%: %K%e8, %Q%d8, %R%a8, %R%h8, %B%c8, %B%f8, "
                       "%N%b8, %N%g8, %P%a7, %P%b7, %P%c7, %P%d7, %P%e7, %P%f7, %P%g7, %P%h7 ?|d4"}
        << QList<qint64>{6};
    // A "}" outside a comment once kept the reader on the same spot for ever.
    QTest::newRow("stray closing brace") << QByteArray("[FEN \"4k3/8/8/8/8/8/8/R3K3 w Q - 0 1\"]\n"
                                                       "1. Ra8+ } Kd7 *\n"
                                                       "\n"
                                                       "[FEN \"4k3/8/8/8/8/8/8/R3K3 w Q - 0 1\"]\n"
                                                       "1. O-O-O *\n")
                                         << false << QStringList{"%White%: %K%e1, %R%a1 %Black%: %K%e8 ?|O-O-O"}
                                         << QList<qint64>{1};
    const QByteArray marked = "[FEN \"4k3/8/8/8/8/8/8/R3K3 w - - 0 1\"]\n"
                              "1. Kd2 Kd7 2. Ra7+! Kc6 3. Ke3 $1 Kb6 {best} 4. Ra1 *\n"
                              "\n"
                              "[FEN \"4k3/8/8/8/8/8/8/R3K3 w - - 0 1\"]\n"
                              "1. Kd2 Kd7 2. Ra7+!! Kc6 3. Ra6+ Kc5 4. Ra5+ Kc4 5. Ra4+ Kc5 6. Qz9 *\n";
    QTest::newRow("marked moves, Black's turned round")
        << marked << true
        << QStringList{"%White%: %K%d2, %R%a1 %Black%: %K%d7 ?|%R%a7+", "%White%: %K%d2, %R%a7 %Black%: %K%c6 ?|%K%e3",
                       // Black's 3... Kb6 with White's king e3 and rook a7, turned round.
                       "%White%: %K%c3 %Black%: %K%e6, %R%a2 ?|%K%b3"}
        << QList<qint64>{4};
}

void TestPuzzleImport::pgn()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, marked);
    QFETCH(QStringList, questions);
    QFETCH(QList<qint64>, rejectLines);
    ImportOptions options;
    options.Format = ImportFormat::Pgn;
    options.PgnPositions = marked ? PgnReader::Positions::MarkedMoves : PgnReader::Positions::FirstMove;
    const ImportReport report = Import(text, options);
    QStringList made;
    for (const Question &question : report.Questions)
        made << question.Q + QLatin1Char('|') + question.A;
    QCOMPARE(made, questions);
    QList<qint64> lines;
    for (const ImportReject &reject : report.Rejects)
        lines << reject.Line;
    QCOMPARE(lines, rejectLines);
}

// A FEN list's answers come from the engine, kept only where clearly best.
void TestPuzzleImport::fenList()
{
    const QByteArray bytes = "r5k1/5ppp/8/8/8/8/5PPP/6K1 b - - 0 1\n" // Black to move: turned round
                             "4k3/8/8/8/8/8/8/4K3 w - - 0 1\n" // no move is better than another
                             "not a position\n";
    ImportOptions options;
    options.Format = ImportFormat::FenList;
    QVERIFY(!Import(bytes, options).Fatal.isEmpty());
    if (!QFileInfo(Stockfish).isExecutable())
        QSKIP("Stockfish is not installed at /usr/games/stockfish: a FEN list cannot be imported");
    options.EnginePath = Stockfish;
    options.EngineThreads = 2;
    const ImportReport report = Import(bytes, options);
    QVERIFY2(report.Fatal.isEmpty(), qPrintable(report.Fatal));
    QCOMPARE(report.RejectCount, 1);
    QCOMPARE(report.Rejects.front().Line, 3);
    QCOMPARE(report.NotBest, 1);
    QCOMPARE(Answers(report), QStringList{"%R%a8#"});
}

// A .csv.zst reads as the plain file does, over several frames too, and
// where a little compressed data makes more text than one step of the
// decoder hands out.
void TestPuzzleImport::zstd()
{
    QByteArray many = Header;
    for (int i = 0; i < 3000; ++i)
        many += Puzzle("p", "8/4P3/8/8/8/k7/8/4K3 b - - 0 1", "a3a2 e7e8q", 1500, "promotion");
    const ImportReport packed = Import(Compressed(many), ImportOptions());
    QCOMPARE(packed.RejectCount, 0);
    QCOMPARE(packed.Questions.size(), 3000);

    const QByteArray plain = FivePuzzles();
    const ImportReport expected = Import(plain, ImportOptions());
    const QByteArray frames = Compressed(plain.left(100)) + Compressed(plain.mid(100));
    for (const QByteArray &bytes : {Compressed(plain), frames}) {
        const ImportReport report = Import(bytes, ImportOptions());
        QCOMPARE(report.Questions, expected.Questions);
        QCOMPARE(report.Lines, expected.Lines);
        QCOMPARE(report.RejectCount, 0);
    }
}

// A compressed file that is cut short or damaged ends the reading there,
// counted as a fault; what was read whole before stays.
void TestPuzzleImport::damagedZstd()
{
    QByteArray bytes = Header;
    for (int i = 0; i < 2000; ++i)
        bytes += Puzzle("p", "8/4P3/8/8/8/k7/8/4K3 b - - 0 1", "a3a2 e7e8q", 1500, "promotion");
    const QByteArray packed = Compressed(bytes);
    for (const QByteArray &damaged : {packed.left(packed.size() - 8), packed + "garbage that is no frame"}) {
        const ImportReport report = Import(damaged, ImportOptions());
        QCOMPARE(report.RejectCount, 1);
        QVERIFY2(report.Rejects.front().Reason.contains(QStringLiteral("compressed data")),
                 qPrintable(report.Rejects.front().Reason));
        QVERIFY(report.Questions.size() <= 2000);
    }
}

// Lines end at LF, CR LF or CR, and a last line may have no end; a line too
// long to hold is a fault, not the end of the import.
void TestPuzzleImport::lineEnds()
{
    QBuffer buffer;
    QByteArray text = "a\r\nb\rc\n\nd";
    text += "\n" + QByteArray(LineSource::MaxLineBytes + 10, 'x') + "\ne";
    buffer.setData(text);
    buffer.open(QIODevice::ReadOnly);
    LineSource source(buffer);
    QByteArray line;
    QList<QByteArray> lines;
    QList<bool> cut;
    while (source.Next(line)) {
        lines << (line.size() > 10 ? QByteArray::number(line.size()) : line);
        cut << source.TooLong();
    }
    QCOMPARE(lines, (QList<QByteArray>{"a", "b", "c", "", "d", QByteArray::number(LineSource::MaxLineBytes), "e"}));
    QCOMPARE(cut, (QList<bool>{false, false, false, false, false, true, false}));
    QCOMPARE(source.LineNumber(), 7);
}

// A cancelled import makes nothing.
void TestPuzzleImport::cancel()
{
    std::atomic<bool> cancelled{true};
    const ImportReport report = Import(FivePuzzles(), ImportOptions(), &cancelled);
    QVERIFY(report.Cancelled);
    QVERIFY(report.Questions.isEmpty());
}

QTEST_APPLESS_MAIN(TestPuzzleImport)
#include "tst_puzzleimport.moc"
