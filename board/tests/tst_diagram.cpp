#include "diagram.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QTest>

// Pieces of solid, distinct colours make every drawn picture easy to find.
static PieceImages SolidPieces()
{
    PieceImages pieces;
    for (int i = 0; i < 13; ++i) {
        QPixmap pixmap(PieceImages::Size, PieceImages::Size);
        // The green part encodes the piece code, from 0 to 120; PieceColour must use the same
        // formula.
        pixmap.fill(QColor(250, 10 * i, 0));
        pieces.Images[static_cast<size_t>(i)] = pixmap;
    }
    return pieces;
}

static QImage Draw(const QString &board, bool *ok = nullptr, QPoint origin = QPoint(0, 0))
{
    // Twenty pixels beyond the diagram leave a margin in which the filling of the whole device can
    // be checked.
    QImage image(Diagram::Extent + 20, Diagram::Extent + 20, QImage::Format_RGB32);
    // Magenta does not occur in the diagram, so a pixel left unpainted is told apart from the
    // frame.
    image.fill(Qt::magenta);
    QPainter painter(&image);
    const bool result = DrawBoard(painter, SolidPieces(), origin, board);
    if (ok)
        *ok = result;
    return image;
}

static QColor PieceColour(int code)
{
    return QColor(250, 10 * code, 0);
}

class TestDiagram : public QObject
{
    Q_OBJECT
private slots:
    void emptyBoardDrawsFrameSquaresAndLabels();
    void piecesLandOnTheirSquares_data();
    void piecesLandOnTheirSquares();
    void laterItemsCoverEarlierOnes();
    void conversionFailureKeepsWhatWasDrawn();
    void labelsAreThirteenPixelsHigh();
    void standardArtworkIsTransparentAroundTheFigure();
    void labelPictureFillsItsSize();
};

void TestDiagram::emptyBoardDrawsFrameSquaresAndLabels()
{
    bool ok = false;
    const QImage image = Draw(QString(), &ok);
    QVERIFY(ok);
    QCOMPARE(image.pixelColor(0, 0), Diagram::FrameColour);
    QCOMPARE(image.pixelColor(image.width() - 1, image.height() - 1), Diagram::FrameColour);
    // a8 light at the top left, a1 dark, h1 light, h8 dark.
    QCOMPARE(image.pixelColor(16, 16), Diagram::LightSquareColour);
    QCOMPARE(image.pixelColor(16, 254), Diagram::DarkSquareColour);
    QCOMPARE(image.pixelColor(254, 254), Diagram::LightSquareColour);
    QCOMPARE(image.pixelColor(254, 16), Diagram::DarkSquareColour);
    // Some white label pixels left of the board and below it.
    auto whiteIn = [&](QRect area) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (image.pixelColor(x, y) == Qt::white)
                    return true;
        return false;
    };
    for (int row = 0; row < 8; ++row) {
        QVERIFY2(whiteIn(QRect(0, 15 + 30 * row, 15, 30)), "rank label");
        QVERIFY2(whiteIn(QRect(15 + 30 * row, 256, 30, 14)), "file label");
    }
}

void TestDiagram::piecesLandOnTheirSquares_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<QPoint>("corner");
    QTest::addColumn<int>("code");
    // File index 4 and rank 4 give 15 + 30 * 4 = 135 for the corner of the square, and the inset
    // of 2 makes 137.
    QTest::newRow("star on e4") << "STe4" << QPoint(137, 137) << 12;
    QTest::newRow("king on a8") << "wKa8" << QPoint(17, 17) << 1;
    // Column 7 and row 7 give 15 + 210 + 2 = 227.
    QTest::newRow("king on h1") << "wKh1" << QPoint(227, 227) << 1;
    QTest::newRow("capital file letter") << "sDE1" << QPoint(137, 227) << 6;
}

void TestDiagram::piecesLandOnTheirSquares()
{
    QFETCH(QString, board);
    QFETCH(QPoint, corner);
    QFETCH(int, code);
    const QImage image = Draw(board);
    QCOMPARE(image.pixelColor(corner), PieceColour(code));
    // The picture is 28 pixels wide, so offset 27 is its last pixel and offset 28 the first one
    // beyond it. Together the four checks pin down both position and size.
    QCOMPARE(image.pixelColor(corner + QPoint(27, 27)), PieceColour(code));
    QVERIFY(image.pixelColor(corner - QPoint(1, 1)) != PieceColour(code));
    QVERIFY(image.pixelColor(corner + QPoint(28, 28)) != PieceColour(code));
}

void TestDiagram::laterItemsCoverEarlierOnes()
{
    const QImage image = Draw(QStringLiteral("wKe4,STe4"));
    // Code 12 is the star, the second item on the same square.
    QCOMPARE(image.pixelColor(137, 137), PieceColour(12));
}

void TestDiagram::conversionFailureKeepsWhatWasDrawn()
{
    bool ok = true;
    // The bad rank is in the middle item: the king on a8 must appear, while the one on h1 after it
    // must not.
    const QImage image = Draw(QStringLiteral("wKa8,wKeX,sKh1"), &ok);
    QVERIFY(!ok);
    QCOMPARE(image.pixelColor(17, 17), PieceColour(1));
    QCOMPARE(image.pixelColor(227, 227), Diagram::LightSquareColour);
    // The squares are painted before the string is read, so the board is complete despite the
    // failure.
    QCOMPARE(image.pixelColor(16, 254), Diagram::DarkSquareColour);
}

void TestDiagram::labelsAreThirteenPixelsHigh()
{
    // The label cell (ascent plus descent) is 13 pixels: the opaque frame-coloured
    // background of the "A" label spans rows 257 to 269 below the board.
    const QImage image = Draw(QString());
    int lowest = 0;
    for (int y = 257; y < image.height(); ++y)
        for (int x = 15; x < 45; ++x)
            if (image.pixelColor(x, y) == Qt::white)
                lowest = y;
    // If no white pixel is found, lowest stays 0 and the first condition fails.
    QVERIFY2(lowest > 257 && lowest <= 257 + Diagram::LabelCellHeight, qPrintable(QString::number(lowest)));
}

void TestDiagram::standardArtworkIsTransparentAroundTheFigure()
{
    const PieceImages &pieces = PieceImages::Standard();
    for (int code = 0; code < 13; ++code) {
        const QImage image = pieces.Image(code).toImage();
        QCOMPARE(image.size(), QSize(28, 28));
        // The corner pixel stands for the surround, which must let the square show through.
        QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
        int opaque = 0;
        for (int y = 0; y < 28; ++y)
            for (int x = 0; x < 28; ++x)
                opaque += image.pixelColor(x, y).alpha() > 128;
        // A picture that failed to load would stay fully transparent; more than 80 of the 784
        // pixels must be mostly opaque.
        QVERIFY2(opaque > 80, qPrintable(QStringLiteral("piece %1 is nearly empty").arg(code)));
    }
}

void TestDiagram::labelPictureFillsItsSize()
{
    // The trainer's labels take the diagram's extent, the editor's is taller
    // than wide: no pixel of either may be left undrawn.
    QCOMPARE(DiagramPicture(QString()).size(), QSize(Diagram::Extent, Diagram::Extent));
    const QImage picture = DiagramPicture(QStringLiteral("wKa8,wKeX,sKh1"), QSize(265, 273)).toImage();
    QCOMPARE(picture.size(), QSize(265, 273));
    QCOMPARE(picture.pixelColor(264, 272), Diagram::FrameColour);
    auto coloursIn = [&](QRect square) {
        QSet<QRgb> colours;
        for (int y = square.top(); y <= square.bottom(); ++y)
            for (int x = square.left(); x <= square.right(); ++x)
                colours.insert(picture.pixel(x, y));
        return colours.size();
    };
    QVERIFY(coloursIn(QRect(15, 15, 30, 30)) > 1); // the king on a8
    QCOMPARE(coloursIn(QRect(225, 225, 30, 30)), 1); // nothing after the faulty item
}

// Creates a GUI application first, which pixmaps and fonts need.
QTEST_MAIN(TestDiagram)
#include "tst_diagram.moc"
