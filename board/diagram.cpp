#include "diagram.h"

#include "boardstring.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QSvgRenderer>

namespace {

const char *const ImageFiles[PieceCodeCount] = {
    "white-queen", "white-king",   "white-bishop", "white-knight", "white-rook", "white-pawn", "black-queen",
    "black-king",  "black-bishop", "black-knight", "black-rook",   "black-pawn", "star",
};

QPixmap RenderPiece(const QString &resource)
{
    QImage image(PieceImages::Size, PieceImages::Size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so without this fill the surround of the figure would be
    // random.
    image.fill(Qt::transparent);
    QSvgRenderer renderer(resource);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, PieceImages::Size, PieceImages::Size));
    // Painting has to be finished before the image is converted.
    painter.end();
    return QPixmap::fromImage(image);
}

// Arial bold whose cell height (ascent plus descent) is the label height,
// which is how the classic 10-point label size was measured.
QFont LabelFont()
{
    static const QFont font = [] {
        QFont f(QStringLiteral("Arial"));
        f.setBold(true);
        f.setPixelSize(10);
        // Keeps the largest size from 8 to 16 whose height still fits the label cell. If even size
        // 8 is too tall, the starting size of 10 stays.
        for (int size = 8; size <= 16; ++size) {
            QFont candidate = f;
            candidate.setPixelSize(size);
            if (QFontMetrics(candidate).height() > Diagram::LabelCellHeight)
                break;
            f = candidate;
        }
        return f;
    }();
    return font;
}

} // namespace

const PieceImages &PieceImages::Standard()
{
    static const PieceImages images = [] {
        // Registers the compiled-in resources explicitly, which is needed when they are linked
        // from a static library; it must precede the first ":/pieces" lookup.
        Q_INIT_RESOURCE(board);
        PieceImages result;
        for (int i = 0; i < PieceCodeCount; ++i)
            result.Images[static_cast<size_t>(i)]
                = RenderPiece(QStringLiteral(":/pieces/%1.svg").arg(QLatin1String(ImageFiles[i])));
        return result;
    }();
    return images;
}

QPoint Diagram::SquareCorner(QPoint origin, int file, int rank)
{
    // Ranks count upwards but pixels downwards, hence 8 - rank. For e4 with origin 0 both
    // coordinates are 15 + 30 * 4 = 135.
    return origin + QPoint(BoardOffset + SquareSize * file, BoardOffset + SquareSize * (8 - rank));
}

bool DrawBoard(QPainter &painter, const PieceImages &pieces, QPoint origin, const QString &board)
{
    using namespace Diagram;
    const QPaintDevice *device = painter.device();
    // The fill covers the device whatever the origin is, so anything to be kept must be drawn
    // after this call.
    if (device)
        painter.fillRect(QRect(0, 0, device->width(), device->height()), FrameColour);

    const QFont font = LabelFont();
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const int textHeight = metrics.height();

    for (int row = 0; row < 8; ++row) {
        const int top = origin.y() + BoardOffset + SquareSize * row;
        for (int column = 0; column < 8; ++column) {
            const QRect square(origin.x() + BoardOffset + SquareSize * column, top, SquareSize, SquareSize);
            // An even sum is light, which makes a8 (0 + 0) light and a1 (7 + 0) dark.
            painter.fillRect(square, (row + column) % 2 == 0 ? LightSquareColour : DarkSquareColour);
        }

        // Labels stand on an opaque background of the frame colour.
        const QString rankLabel = QString::number(8 - row);
        const QRect rankRect(origin.x() + RankLabelLeft, top + (SquareSize - textHeight) / 2,
                             metrics.horizontalAdvance(rankLabel), textHeight);
        // The row counter doubles as a column here: pass 0 draws rank label 8 and file label A,
        // pass 7 draws 1 and H.
        const QString fileLabel = QString(QChar(u'A' + row));
        const int fileWidth = metrics.horizontalAdvance(fileLabel);
        const QRect fileRect(origin.x() + BoardOffset + SquareSize * row + (SquareSize - fileWidth) / 2,
                             origin.y() + FileLabelTop, fileWidth, textHeight);
        for (const auto &[rect, text] : {std::pair{rankRect, rankLabel}, std::pair{fileRect, fileLabel}}) {
            painter.fillRect(rect, FrameColour);
            painter.setPen(Qt::white);
            painter.drawText(rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
        }
    }

    const BoardReading reading = ReadBoardString(board);
    for (const BoardItem &item : reading.Items) {
        const QPoint corner = SquareCorner(origin, item.File, item.Rank) + QPoint(PieceInset, PieceInset);
        painter.drawPixmap(corner, pieces.Image(item.Code));
    }
    return !reading.ConversionFailed;
}

QPixmap DiagramPicture(const QString &board, QSize size)
{
    QPixmap picture(size);
    QPainter painter(&picture);
    DrawBoard(painter, PieceImages::Standard(), QPoint(0, 0), board);
    painter.end();
    return picture;
}
