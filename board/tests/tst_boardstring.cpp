/*
 * Checks ReadBoardString against a table of strings with their expected items and failure flag,
 * then checks the length limit and arbitrary input separately. The comparison and text functions
 * at the top let QCOMPARE compare lists of items and print the ones that differ.
 */
#include "boardstring.h"

#include <QTest>

using Items = QList<BoardItem>;
// Makes the item type, and with it the list of items, storable in a QVariant, as the test table
// columns require.
Q_DECLARE_METATYPE(BoardItem)

static bool operator==(const BoardItem &a, const BoardItem &b)
{
    // Position is left out, so the expected rows need only code, file and rank.
    return a.Code == b.Code && a.File == b.File && a.Rank == b.Rank;
}

namespace QTest {
template <> char *toString(const BoardItem &item)
{
    // Qt Test releases the returned text with delete[], hence the heap copy from qstrdup.
    return qstrdup(QStringLiteral("%1 f%2 r%3").arg(PieceCodeText(item.Code)).arg(item.File).arg(item.Rank).toUtf8());
}
} // namespace QTest

class TestBoardString : public QObject
{
    Q_OBJECT
private slots:
    void readsItems_data();
    void readsItems();
    void readsOnlyTheFirst1029Characters();
    void survivesAnyContent();
};

void TestBoardString::readsItems_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<Items>("items");
    QTest::addColumn<bool>("failed");

    QTest::newRow("empty string shows an empty board") << QString() << Items{} << false;
    QTest::newRow("star on e4") << "STe4" << Items{{StarMarker, 4, 4}} << false;
    QTest::newRow("position in order") << "wKc6,wTg7,sKe8"
                                       << Items{{WhiteKing, 2, 6}, {WhiteRook, 6, 7}, {BlackKing, 4, 8}} << false;
    QTest::newRow("file letter in any case") << "wKE1" << Items{{WhiteKing, 4, 1}} << false;
    QTest::newRow("code in the wrong case is skipped") << "WKe1" << Items{} << false;
    // After five characters the next item read is " sKe", whose code " s" matches nothing, and the
    // single character left ends the reading.
    QTest::newRow("blank after the comma shifts the next item away")
        << "wKe1, sKe8" << Items{{WhiteKing, 4, 1}} << false;
    QTest::newRow("trailing comma is harmless") << "wKe1,sKe8," << Items{{WhiteKing, 4, 1}, {BlackKing, 4, 8}} << false;
    // The "s" is consumed as the separator, leaving "Ke8", which is too short for an item.
    QTest::newRow("missing separator eats the next item") << "wKe1sKe8" << Items{{WhiteKing, 4, 1}} << false;
    QTest::newRow("any separator character is skipped")
        << "wKe1;sKe8" << Items{{WhiteKing, 4, 1}, {BlackKing, 4, 8}} << false;
    QTest::newRow("rest of three characters is ignored") << "wKe1,sKe" << Items{{WhiteKing, 4, 1}} << false;
    QTest::newRow("rank 0 and 9 are kept off the board")
        << "wKa0,sKh9" << Items{{WhiteKing, 0, 0}, {BlackKing, 7, 9}} << false;
    // 'z' is folded to 'Z', 90 - 65 = 25; the digit '1' gives 49 - 65 = -16.
    QTest::newRow("file outside a to h is kept")
        << "wKz1,wK11" << Items{{WhiteKing, 25, 1}, {WhiteKing, -16, 1}} << false;
    QTest::newRow("non-digit rank stops the reading") << "wKe1,wKeX,sKe8" << Items{{WhiteKing, 4, 1}} << true;
    // The unknown code is skipped before its rank is looked at, so "X" does not stop the reading.
    QTest::newRow("non-digit rank of an unknown code is not examined")
        << "xxeX,sKe8" << Items{{BlackKing, 4, 8}} << false;
}

void TestBoardString::readsItems()
{
    QFETCH(QString, board);
    QFETCH(Items, items);
    QFETCH(bool, failed);
    const BoardReading reading = ReadBoardString(board);
    QCOMPARE(reading.Items, items);
    QCOMPARE(reading.ConversionFailed, failed);
}

void TestBoardString::readsOnlyTheFirst1029Characters()
{
    // 206 items of five characters fill 1030 characters; the last separator is
    // beyond the window, the 206th item still inside it.
    QString board;
    for (int i = 0; i < 206; ++i)
        board += QStringLiteral("STa1,");
    // This item starts at index 1030, outside the window; were it read, its rank "X" would set
    // ConversionFailed.
    board += QStringLiteral("wKeX");
    const BoardReading reading = ReadBoardString(board);
    QCOMPARE(reading.Items.size(), 206);
    QVERIFY(!reading.ConversionFailed);
}

void TestBoardString::survivesAnyContent()
{
    QString noise;
    // The remainder stays below 0xD7FF, so no surrogate code units occur in the noise.
    for (int i = 0; i < 5000; ++i)
        noise.append(QChar(char16_t((i * 7919) % 0xD7FF)));
    const BoardReading reading = ReadBoardString(noise);
    // Item starts lie five apart, from 0 to 1025 within 1029 characters, which allows at most 206
    // items.
    QVERIFY(reading.Items.size() <= 206);
}

QTEST_APPLESS_MAIN(TestBoardString)
#include "tst_boardstring.moc"
