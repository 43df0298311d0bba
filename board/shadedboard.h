#pragma once

#include "diagram.h"

#include <array>

// A diagram whose squares carry a value each, such as how weak a player is
// there: the empty board of DrawBoard, each square then covered by its
// value's colour, translucent so that light and dark squares still show.
namespace ShadedBoard {

// The colour of a value from 0 (green) through yellow to 1 (red); values
// outside 0 to 1 are taken as the nearer end.
QColor ValueColour(double value);
// The pattern of a square without a value.
inline const QColor NoValueColour{128, 128, 128};

// Draws the diagram at origin. values are indexed file * 8 + rank index
// (a1 = 0, a2 = 1, ..., h8 = 63); a negative value marks a square without
// one, which is hatched in NoValueColour.
void Draw(QPainter &painter, const PieceImages &pieces, QPoint origin, const std::array<double, 64> &values);

} // namespace ShadedBoard
