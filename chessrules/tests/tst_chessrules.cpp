// The rules that the imported puzzles need beyond the banks' positions:
// castling, en passant, FEN with both, and a position turned round so that
// White is to move.

#include "chessrules.h"

#include <QTest>

using namespace ChessRules;

Q_DECLARE_METATYPE(std::string)

namespace {

Position Fen(const char *fen)
{
    std::string error;
    const std::optional<Position> position = Position::FromFen(fen, &error);
    if (!position)
        qWarning("%s: %s", fen, error.c_str());
    return position.value_or(Position());
}

} // namespace

class TestChessRules : public QObject
{
    Q_OBJECT

private slots:
    void moves_data();
    void moves();
    void after_data();
    void after();
    void mirrored_data();
    void mirrored();
    void badFen_data();
    void badFen();
};

// Whether a move in coordinate form is legal, and its SAN.
void TestChessRules::moves_data()
{
    QTest::addColumn<QString>("fen");
    QTest::addColumn<QString>("uci");
    QTest::addColumn<QString>("san"); // empty: not legal

    const char *corners = "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1";
    QTest::newRow("short castling") << corners << "e1g1"
                                    << "O-O";
    QTest::newRow("long castling") << corners << "e1c1"
                                   << "O-O-O";
    QTest::newRow("black long castling") << "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1"
                                         << "e8c8"
                                         << "O-O-O";
    QTest::newRow("castling that checks") << "5k2/8/8/8/8/8/8/4K2R w K - 0 1"
                                          << "e1g1"
                                          << "O-O+";
    QTest::newRow("no right, no castling") << "4k3/8/8/8/8/8/8/R3K2R w - - 0 1"
                                           << "e1g1"
                                           << "";
    QTest::newRow("the right of the other wing only") << "4k3/8/8/8/8/8/8/R3K2R w Q - 0 1"
                                                      << "e1g1"
                                                      << "";
    QTest::newRow("not through an attacked square") << "4k3/8/8/8/8/8/5r2/4K2R w K - 0 1"
                                                    << "e1g1"
                                                    << "";
    QTest::newRow("not out of check") << "4k3/8/8/8/8/8/4r3/R3K3 w Q - 0 1"
                                      << "e1c1"
                                      << "";
    QTest::newRow("not over a piece") << "4k3/8/8/8/8/8/8/RN2K3 w Q - 0 1"
                                      << "e1c1"
                                      << "";
    // b1 may be attacked: the king does not pass it.
    QTest::newRow("long castling past an attacked b1") << "4k3/8/8/8/8/8/1r6/R3K3 w Q - 0 1"
                                                       << "e1c1"
                                                       << "O-O-O";
    QTest::newRow("en passant") << "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1"
                                << "e5d6"
                                << "exd6";
    QTest::newRow("no en passant without its square") << "4k3/8/8/3pP3/8/8/8/4K3 w - - 0 1"
                                                      << "e5d6"
                                                      << "";
    QTest::newRow("en passant that uncovers the king") << "8/8/8/K2pP2r/8/8/8/7k w - d6 0 1"
                                                       << "e5d6"
                                                       << "";
    QTest::newRow("promotion") << "8/4P3/8/8/8/8/k7/4K3 w - - 0 1"
                               << "e7e8q"
                               << "e8=Q";
}

void TestChessRules::moves()
{
    QFETCH(QString, fen);
    QFETCH(QString, uci);
    QFETCH(QString, san);
    const Position position = Fen(qPrintable(fen));
    const std::optional<Move> move = position.FromUci(uci.toStdString());
    QCOMPARE(move.has_value(), !san.isEmpty());
    if (move)
        QCOMPARE(QString::fromStdString(position.San(*move)), san);
}

// The position a move leaves, as FEN: the rook of a castling, the pawn taken
// en passant, the rights that end, the square a double step passes.
void TestChessRules::after_data()
{
    QTest::addColumn<QString>("fen");
    QTest::addColumn<QString>("uci");
    QTest::addColumn<QString>("after");

    QTest::newRow("short castling moves the rook") << "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1"
                                                   << "e1g1"
                                                   << "r3k2r/8/8/8/8/8/8/R4RK1 b kq - 0 1";
    QTest::newRow("long castling moves the rook") << "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1"
                                                  << "e8c8"
                                                  << "2kr3r/8/8/8/8/8/8/R3K2R w KQ - 0 1";
    QTest::newRow("a rook leaving its corner") << "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1"
                                               << "h1h5"
                                               << "r3k2r/8/8/7R/8/8/8/R3K3 b Qkq - 0 1";
    QTest::newRow("a rook taken in its corner") << "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1"
                                                << "a1a8"
                                                << "R3k2r/8/8/8/8/8/8/4K2R b Kk - 0 1";
    QTest::newRow("en passant takes the pawn") << "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1"
                                               << "e5d6"
                                               << "4k3/8/3P4/8/8/8/8/4K3 b - - 0 1";
    QTest::newRow("a double step opens en passant") << "4k3/3p4/8/4P3/8/8/8/4K3 b - - 0 1"
                                                    << "d7d5"
                                                    << "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1";
}

void TestChessRules::after()
{
    QFETCH(QString, fen);
    QFETCH(QString, uci);
    QFETCH(QString, after);
    const Position position = Fen(qPrintable(fen));
    const std::optional<Move> move = position.FromUci(uci.toStdString());
    QVERIFY(move);
    QCOMPARE(QString::fromStdString(position.After(*move).ToFen()), after);
}

void TestChessRules::mirrored_data()
{
    QTest::addColumn<QString>("fen");
    QTest::addColumn<QString>("mirrored");

    QTest::newRow("rights change sides") << "r3k2r/8/8/8/8/8/8/R3K2R b Kq - 0 1"
                                         << "r3k2r/8/8/8/8/8/8/R3K2R w Qk - 0 1";
    QTest::newRow("en passant square") << "4k3/8/8/8/3Pp3/8/8/4K3 b - d3 0 1"
                                       << "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1";
    QTest::newRow("pieces change colour") << "8/8/8/8/8/8/1q6/K1k5 b - - 0 1"
                                          << "k1K5/1Q6/8/8/8/8/8/8 w - - 0 1";
}

// The mirrored position, and the same moves mirrored with the same SAN but
// for the ranks.
void TestChessRules::mirrored()
{
    QFETCH(QString, fen);
    QFETCH(QString, mirrored);
    const Position position = Fen(qPrintable(fen));
    const Position turned = position.Mirrored();
    QCOMPARE(QString::fromStdString(turned.ToFen()), mirrored);
    QCOMPARE(turned.Mirrored(), position);
    const std::vector<Move> moves = position.LegalMoves();
    QCOMPARE(turned.LegalMoves().size(), moves.size());
    for (const Move &move : moves) {
        std::string san = position.San(move);
        for (char &c : san) {
            if (c >= '1' && c <= '8')
                c = static_cast<char>('9' - c + '0');
        }
        QCOMPARE(turned.San(MirrorMove(move)), san);
    }
}

void TestChessRules::badFen_data()
{
    QTest::addColumn<QString>("fen");
    QTest::newRow("seven ranks") << "8/8/8/8/8/8/8 w - - 0 1";
    QTest::newRow("nine squares in a rank") << "9/8/8/8/8/8/8/8 w - - 0 1";
    QTest::newRow("a piece past the h-file") << "8p/8/8/8/8/8/8/8 w - - 0 1";
    QTest::newRow("unknown letter") << "4k3/8/8/8/8/8/8/4K2X w - - 0 1";
    QTest::newRow("no side to move") << "4k3/8/8/8/8/8/8/4K3";
    QTest::newRow("side x") << "4k3/8/8/8/8/8/8/4K3 x - - 0 1";
    QTest::newRow("castling without the rook") << "4k3/8/8/8/8/8/8/4K3 w K - 0 1";
    QTest::newRow("castling letter") << "4k3/8/8/8/8/8/8/4K2R w H - 0 1";
    QTest::newRow("en passant on the wrong rank") << "4k3/8/8/3pP3/8/8/8/4K3 w - d3 0 1";
    QTest::newRow("en passant with no pawn") << "4k3/8/8/4P3/8/8/8/4K3 w - d6 0 1";
    QTest::newRow("empty") << "";
}

void TestChessRules::badFen()
{
    QFETCH(QString, fen);
    std::string error;
    QVERIFY(!Position::FromFen(fen.toStdString(), &error));
    QVERIFY(!error.empty());
}

QTEST_APPLESS_MAIN(TestChessRules)
#include "tst_chessrules.moc"
