#pragma once

#include <QColor>
#include <QRect>

class QPainter;

namespace kwe {

struct Question;

// The colours of the monsters' details over the map: none of them is a
// colour the map paints a cell's background in.
inline constexpr QRgb kFacingArrowColor = 0xFFFFFF00;
inline constexpr QRgb kOrderInkColor = 0xFFFFFFFF;
inline constexpr QRgb kOrderBoxColor = 0xFF000000;
inline constexpr QRgb kWaitingMarkColor = 0xFF80C0FF;

// Draws each monster's details over a painted map, on the cells that meet
// `area` (in pixels): its facing as a small arrow on the edge or corner of
// its cell the monster faces, its action order as small digits in the lower
// right of the cell, and a pause mark in the upper left when it waits. The
// arrows keep to a ring along the cell's edges, and the order and the mark
// stay inside it, so that no arrow hides them. Where several monsters stand
// on one cell, the one the map shows there is described (the first entry),
// also under the player. Nothing is drawn outside the monsters' cells.
void paintMonsterDetails(QPainter &painter, const Question &question, int cellPixels, const QRect &area);

} // namespace kwe
