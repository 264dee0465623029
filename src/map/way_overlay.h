#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QRegion>
#include <QString>

#include "model/way_to_stairs.h"

class QPainter;

namespace kwe {

struct Question;

// The colour of the dots of the way to the stairs.
inline constexpr QRgb kWayDotColor = 0xFFFFA000;

// The caption the way shows at the stairs: its steps, "12歩", with the turn
// limit after them when it is shorter, "12歩（制限 10）"; "道なし" when the
// stairs cannot be reached; nothing without stairs on the map.
QString wayCaption(const WayToStairs &way, int turnLimit);

// Whether the caption warns: the turn limit is too short, or there is no way.
bool wayCaptionWarns(const WayToStairs &way, int turnLimit);

// The font of the caption.
QFont wayCaptionFont();

// Where the caption stands: beside the stairs' cell, on its right or, where
// the map ends, on its left, and wholly on the map of 36 x 24 cells.
QRect wayCaptionRect(const QString &caption, int stairsX, int stairsY, int cellPixels);

// What the way covers on the map: the cells of its dots and its caption.
QRegion wayArea(const WayToStairs &way, const Question &question, int cellPixels);

// Draws the way over a painted map where it meets `area` (in pixels): a dot
// in the middle of every cell between the player and the stairs, and the
// caption beside the stairs.
void paintWayToStairs(QPainter &painter, const WayToStairs &way, const Question &question, int cellPixels,
                      const QRect &area);

} // namespace kwe
