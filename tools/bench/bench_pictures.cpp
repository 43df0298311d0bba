// The page pictures, drawn from their SVG at each paint or kept rendered: a
// whole page, and the small update of the question page's counting label once
// a second.
//
// Run: bench_pictures
#include "widgets.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <cstdio>

namespace {

double MicrosecondsPerPaint(QWidget &picture, const QRegion &region)
{
    QImage target(picture.size(), QImage::Format_ARGB32_Premultiplied);
    const int paints = 200;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < paints; ++i)
        picture.render(&target, region.boundingRect().topLeft(), region);
    return static_cast<double>(timer.nsecsElapsed()) / 1e3 / paints;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    PictureBook book;
    for (const char *resource : {":/images/background.svg", ":/images/title.svg"}) {
        for (PictureBook::Use use : {PictureBook::DrawEachTime, PictureBook::KeepRendered}) {
            Picture picture(&book, QLatin1String(resource), use, nullptr);
            picture.resize(539, 358);
            const double whole = MicrosecondsPerPaint(picture, QRegion(picture.rect()));
            const double label = MicrosecondsPerPaint(picture, QRegion(456, 228, 57, 21));
            std::printf("%-24s %-14s whole page %7.0f us, label-sized update %6.0f us\n", resource,
                        use == PictureBook::KeepRendered ? "kept rendered" : "drawn", whole, label);
        }
    }
    return 0;
}
