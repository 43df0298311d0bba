#pragma once

#include <QColor>
#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <QString>

#include <array>

class QPainter;

// The 13 piece pictures of the diagram, 28 x 28 with a transparent surround,
// in the order of PieceCode.
class PieceImages
{
public:
    static constexpr int Size = 28;

    // The programs' own artwork, rendered once. Needs a QGuiApplication.
    static const PieceImages &Standard();

    const QPixmap &Image(int code) const { return Images[static_cast<size_t>(code)]; }

    std::array<QPixmap, 13> Images;
};

namespace Diagram {
constexpr int SquareSize = 30;
constexpr int BoardOffset = 15; // from the origin to the board's top-left corner
constexpr int PieceInset = 2; // from a square's corner to its piece picture
constexpr int FileLabelTop = 257; // from the origin
constexpr int RankLabelLeft = 4; // from the origin
constexpr int Extent = 270; // the whole diagram fits in Extent x Extent
constexpr int LabelCellHeight = 13; // label font: ascent plus descent, in pixels
inline const QColor FrameColour{2, 64, 87};
inline const QColor DarkSquareColour{30, 97, 121};
inline const QColor LightSquareColour{209, 208, 198};

// Top-left corner of the square of file index (0 for a) and rank (1 to 8).
QPoint SquareCorner(QPoint origin, int file, int rank);
} // namespace Diagram

// Draws the diagram of a board string onto the painter's device: fills the
// device with the frame colour, draws the 64 squares (seen from White's side)
// with the labels 8 to 1 and A to H, then the picture of every item of the
// string at its square, later items over earlier ones. Items off the board are
// drawn where their square would be.
//
// Returns false when an item's rank is not a digit: what came before it is
// drawn, nothing after it. Returns true otherwise.
bool DrawBoard(QPainter &painter, const PieceImages &pieces, QPoint origin, const QString &board);

// The diagram of a board string as both programs show it in a label: a
// picture of size with DrawBoard's drawing from its top-left corner, the
// pieces of PieceImages::Standard(). A faulty item ends the drawing and what
// came before it stays. Needs a QGuiApplication.
QPixmap DiagramPicture(const QString &board, QSize size = QSize(Diagram::Extent, Diagram::Extent));
