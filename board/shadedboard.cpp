/*
 * Covers an empty diagram with one translucent rectangle per square, coloured by its value.
 * DrawBoard has to run first because it fills the whole device.
 */
#include "shadedboard.h"

#include <QPainter>

#include <algorithm>

namespace ShadedBoard {

QColor ValueColour(double value)
{
    const double v = std::clamp(value, 0.0, 1.0);
    // Green to yellow over the first half, yellow to red over the second.
    const int red = v < 0.5 ? int(40 + v * 2 * 200) : 240;
    // Red stays at 240 while green falls: 0.75 gives 200 - 0.25 * 2 * 170 = 115.
    const int green = v < 0.5 ? 200 : int(200 - (v - 0.5) * 2 * 170);
    return QColor(red, green, 40);
}

void Draw(QPainter &painter, const PieceImages &pieces, QPoint origin, const std::array<double, 64> &values)
{
    DrawBoard(painter, pieces, origin, QString());
    painter.save();
    painter.setPen(Qt::NoPen);
    for (int file = 0; file < 8; ++file) {
        for (int rank = 1; rank <= 8; ++rank) {
            const QRect square(Diagram::SquareCorner(origin, file, rank),
                               QSize(Diagram::SquareSize, Diagram::SquareSize));
            // Values run up each file in turn, so h8 is 7 * 8 + 8 - 1 = 63.
            const double value = values[size_t(file * 8 + rank - 1)];
            // Tested before ValueColour, whose clamp would turn a negative value into plain green.
            if (value < 0) {
                painter.setBrush(QBrush(NoValueColour, Qt::BDiagPattern));
            } else {
                QColor colour = ValueColour(value);
                colour.setAlpha(190);
                painter.setBrush(colour);
            }
            painter.drawRect(square);
        }
    }
    painter.restore();
}

} // namespace ShadedBoard
