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

private:
    static QImage Shot(QWidget &widget)
    {
        QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        widget.render(&image);
        return image;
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
        QVERIFY2(MaxDifference(keptImage, drawnImage) <= 3, qPrintable(QString::number(MaxDifference(keptImage, drawnImage))));
        QVERIFY(keptImage != QImage(size, QImage::Format_ARGB32_Premultiplied)); // something was drawn
    }
}

void TestWidgets::menuBarOverflowHasItsOwnArrows()
{
    TrainerStyle style;
    for (QStyle::StandardPixmap arrows :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
        const QIcon icon = style.standardIcon(arrows);
        QVERIFY(!icon.isNull());
        // Having an icon isn't enough, since its pixmap may be blank. More than 10 pixels of the
        // 16 by 16 picture must have some opacity.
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
    // The two pictures differ only in the subtitle, so each pixel that differs between their shots
    // belongs to it.
    TitlePicture plain(&book, QStringLiteral(":/images/title.svg"), nullptr);
    TitlePicture titled(&book, QStringLiteral(":/images/title.svg"), nullptr);
    plain.resize(539, 358);
    titled.resize(539, 358);
    titled.SetSubtitle(subtitle);
    const QImage without = Shot(plain);
    const QImage with = Shot(titled);
    // Stays -1 when the shots are identical, so a subtitle that isn't drawn at all fails the lower
    // bound of 100 instead of passing the upper one.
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

// Widgets need a QApplication, which this main function creates. The moc output is included below
// because a class with Q_OBJECT is declared in this source file.
QTEST_MAIN(TestWidgets)
#include "tst_widgets.moc"
