#include "positiontext.h"

#include <QTest>

Q_DECLARE_METATYPE(PositionText::Order)

// The position of a board string as it is read out: what the diagram shows,
// in the three orders.
class TestPositionText : public QObject
{
    Q_OBJECT
private slots:
    void describe_data();
    void describe();
    void wordsComeFromTheCaller();
};

void TestPositionText::describe_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<PositionText::Order>("order");
    QTest::addColumn<QString>("told");
    using PositionText::Order;
    const QString position = QStringLiteral("wKg1,wTa8,sKh8");
    QTest::newRow("by pieces, side by side")
        << position << Order::ByPieces << "White: king g1, rook a8; Black: king h8";
    QTest::newRow("by ranks, top down") << position << Order::ByRanks
                                        << "rank 8: white rook a8, black king h8; rank 1: white king g1";
    QTest::newRow("by files, a to h") << position << Order::ByFiles
                                      << "file a: white rook a8; file g: white king g1; file h: black king h8";
    QTest::newRow("king first whatever the string's order")
        << "sBa7,wDd1,wKe1,sKe8,wBe2" << Order::ByPieces
        << "White: king e1, queen d1, pawn e2; Black: king e8, pawn a7";
    QTest::newRow("only black") << "sKe8" << Order::ByPieces << "Black: king e8";
    QTest::newRow("stars are marked squares") << "STe4,STb1" << Order::ByPieces << "marked: b1, e4";
    QTest::newRow("a star beside a piece, by ranks")
        << "wSg1,STe2,STf3" << Order::ByRanks << "rank 3: star f3; rank 2: star e2; rank 1: white knight g1";
    QTest::newRow("a star over a piece keeps both") << "wSd4,STd4" << Order::ByPieces << "White: knight d4; marked: d4";
    QTest::newRow("empty string") << "" << Order::ByPieces << "empty board";
    QTest::newRow("empty by ranks") << "" << Order::ByRanks << "empty board";
    // The diagram draws the later piece over the earlier one.
    QTest::newRow("two pieces on a square: the last") << "wKe1,sDe1" << Order::ByPieces << "Black: queen e1";
    // Off the board nothing is seen.
    QTest::newRow("file i and rank 9 are off the board") << "wKi1,sKe9,wLc1" << Order::ByPieces << "White: bishop c1";
    QTest::newRow("only items off the board") << "wKe0" << Order::ByPieces << "empty board";
    QTest::newRow("capital file letter") << "wKE1" << Order::ByPieces << "White: king e1";
    QTest::newRow("unknown code skipped") << "WKe1,sKe8" << Order::ByPieces << "Black: king e8";
    // The drawing stops at a rank that is not a digit; so does the text.
    QTest::newRow("conversion failure ends the reading") << "wKe1,sKeX,wDd1" << Order::ByPieces << "White: king e1";
}

void TestPositionText::describe()
{
    QFETCH(QString, board);
    QFETCH(PositionText::Order, order);
    QFETCH(QString, told);
    QCOMPARE(PositionText::Describe(board, PositionText::EnglishWords(), order), told);
}

void TestPositionText::wordsComeFromTheCaller()
{
    PositionText::Words words = PositionText::EnglishWords();
    words.Pieces[0] = QStringLiteral("König");
    words.Pieces[4] = QStringLiteral("Springer");
    words.White = QStringLiteral("Weiß");
    words.BlackPiece = QStringLiteral("%1 von Schwarz");
    words.RankLine = QStringLiteral("Reihe %1: %2");
    QCOMPARE(PositionText::Describe(QStringLiteral("wKg1,wSf3"), words), QStringLiteral("Weiß: König g1, Springer f3"));
    QCOMPARE(PositionText::Describe(QStringLiteral("sKh8"), words, PositionText::Order::ByRanks),
             QStringLiteral("Reihe 8: König von Schwarz h8"));
}

QTEST_APPLESS_MAIN(TestPositionText)
#include "tst_positiontext.moc"
