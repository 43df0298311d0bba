#include "widgets.h"

#include <QApplication>
#include <QImage>
#include <QMenuBar>
#include <QMainWindow>
#include <QPainter>
#include <QtTest>

#include <algorithm>
#include <cstdlib>

// The window's own picture and style helpers.
class TestWidgets : public QObject
{
    Q_OBJECT
private slots:
    void keptPictureMatchesTheDrawnOneAtEachSize();
    void menuBarOverflowHasItsOwnArrows();
    void subtitleStaysLeftOfTheKnight_data();
    void subtitleStaysLeftOfTheKnight();
    void fittedTextTakesTheLargestSizeThatFits_data();
    void fittedTextTakesTheLargestSizeThatFits();
    void textThatFitsNowhereTakesTheSmallestSize();

private:
    static QFont BoldArial(int pixels)
    {
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(pixels);
        font.setBold(true);
        return font;
    }
    static bool Fits(const QLabel &label, const QFont &font)
    {
        const QRect room = label.contentsRect();
        const int flags = int(label.alignment()) | Qt::TextWordWrap;
        return room.contains(QFontMetrics(font).boundingRect(room, flags, label.text()));
    }
    static QImage Shot(QWidget &widget)
    {
        QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        widget.render(&image);
        return image;
    }
    // Pixels that anything was painted on, in a shot on a transparent ground.
    static int PaintedPixels(const QImage &image)
    {
        int painted = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                painted += qAlpha(image.pixel(x, y)) != 0 ? 1 : 0;
        }
        return painted;
    }
    // The largest difference of any colour channel of any pixel.
    static int MaxDifference(const QImage &a, const QImage &b)
    {
        if (a.size() != b.size())
            return 256;
        int most = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y);
                const QRgb q = b.pixel(x, y);
                most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                 std::abs(qBlue(p) - qBlue(q))});
            }
        }
        return most;
    }
};

// A kept rendering is made per size: a second, smaller picture of the same
// resource must not reuse the first one's pixels.
void TestWidgets::keptPictureMatchesTheDrawnOneAtEachSize()
{
    PictureBook book;
    for (QSize size : {QSize(76, 100), QSize(38, 50), QSize(76, 100)}) {
        Picture kept(&book, QStringLiteral(":/images/stopwatch.svg"), PictureBook::KeepRendered, nullptr);
        Picture drawn(&book, QStringLiteral(":/images/stopwatch.svg"), PictureBook::DrawEachTime, nullptr);
        kept.resize(size);
        drawn.resize(size);
        const QImage keptImage = Shot(kept);
        const QImage drawnImage = Shot(drawn);
        // Rounding differs where antialiased edges are blended twice.
        QVERIFY2(MaxDifference(keptImage, drawnImage) <= 3,
                 qPrintable(QString::number(MaxDifference(keptImage, drawnImage))));
        // The stopwatch covers most of its box; an empty picture would match too.
        QVERIFY2(PaintedPixels(keptImage) > size.width() * size.height() / 3,
                 qPrintable(QString::number(PaintedPixels(keptImage))));
    }
}

void TestWidgets::menuBarOverflowHasItsOwnArrows()
{
    TrainerStyle style;
    for (QStyle::StandardPixmap arrows :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
        const QIcon icon = style.standardIcon(arrows);
        QVERIFY(!icon.isNull());
        const QImage image = icon.pixmap(16, 16).toImage();
        int inked = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                inked += qAlpha(image.pixel(x, y)) > 0;
        }
        QVERIFY(inked > 10);
    }
    // Everything else is the platform style's.
    QVERIFY(!style.standardIcon(QStyle::SP_DialogOkButton).isNull());
}

void TestWidgets::subtitleStaysLeftOfTheKnight_data()
{
    QTest::addColumn<QString>("subtitle");
    QTest::newRow("short") << QStringLiteral("Blindfold chess trainer");
    QTest::newRow("long") << QStringLiteral("Entraînement aux échecs à l'aveugle");
    QTest::newRow("longer") << QStringLiteral("Entrenamiento de ajedrez a ciegas para todos");
}

void TestWidgets::subtitleStaysLeftOfTheKnight()
{
    QFETCH(QString, subtitle);
    PictureBook book;
    TitlePicture plain(&book, QStringLiteral(":/images/title.svg"), nullptr);
    TitlePicture titled(&book, QStringLiteral(":/images/title.svg"), nullptr);
    plain.resize(539, 358);
    titled.resize(539, 358);
    titled.SetSubtitle(subtitle);
    const QImage without = Shot(plain);
    const QImage with = Shot(titled);
    int right = -1;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            if (with.pixel(x, y) != without.pixel(x, y))
                right = std::max(right, x);
        }
    }
    QVERIFY(right > 100);
    // The knight's muzzle reaches out to x = 355 at the height of the subtitle.
    QVERIFY2(right < 350, qPrintable(QString::number(right)));
}

void TestWidgets::fittedTextTakesTheLargestSizeThatFits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("designed");
    QTest::addColumn<bool>("shrinks");
    QTest::newRow("fits as designed") << "e4" << QSize(417, 69) << 60 << false;
    QTest::newRow("a third line at the designed size")
        << QString::fromUtf8("Weiß: Kg2, Ta5, Ta1, Sa3, Bg3\nSchwarz: Kc8, Te5, Lf6, Lb3, Bb7, Bc7, Bd7 ?")
        << QSize(417, 69) << 22 << true;
    QTest::newRow("one word wider than the label") << "Springerzugaufgabe" << QSize(200, 69) << 29 << true;
    QTest::newRow("line breaks of its own") << "a\nb\nc\nd" << QSize(417, 69) << 29 << true;
}

// Fits at the size chosen, not at one pixel more; and the next text starts
// again from the designed size.
void TestWidgets::fittedTextTakesTheLargestSizeThatFits()
{
    QFETCH(QString, text);
    QFETCH(QSize, size);
    QFETCH(int, designed);
    QFETCH(bool, shrinks);
    RxLabel label;
    label.resize(size);
    label.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label.ShowFitted(text, BoldArial(designed));
    QCOMPARE(label.text(), text);
    const int chosen = label.font().pixelSize();
    QCOMPARE(chosen < designed, shrinks);
    QVERIFY(Fits(label, label.font()));
    if (chosen < designed)
        QVERIFY(!Fits(label, BoldArial(chosen + 1)));
    QCOMPARE(label.font().bold(), true);

    label.ShowFitted(QStringLiteral("e4"), BoldArial(designed));
    QCOMPARE(label.font().pixelSize(), designed);
}

void TestWidgets::textThatFitsNowhereTakesTheSmallestSize()
{
    RxLabel label;
    label.resize(40, 6);
    label.ShowFitted(QStringLiteral("far too much text for so small a label"), BoldArial(22));
    QCOMPARE(label.font().pixelSize(), RxLabel::SmallestFittedPixels);
}

QTEST_MAIN(TestWidgets)
#include "tst_widgets.moc"
