/*
 * Turns a computed way to the stairs into dots and a caption on the map, working in map pixels
 * with cells counted from 1. wayArea tells what the drawing covers and paintWayToStairs draws it;
 * both go through dotCell, wayCaption and wayCaptionRect, so a change to the layout there reaches
 * the two alike. Nothing is kept between calls: everything follows from the way, the question and
 * the cell size.
 */
#include "map/way_overlay.h"

#include <algorithm>

#include <QFontMetrics>
#include <QPainter>

#include "model/question.h"
#include "platform/controls.h"

namespace kwe {

namespace {

constexpr int kCaptionPixels = 12;
constexpr int kCaptionPadding = 2;
constexpr QRgb kCaptionBox = 0xFF000000;
constexpr QRgb kCaptionText = 0xFFFFFFFF;
constexpr QRgb kWarningBox = 0xFFFFFF00;
constexpr QRgb kWarningText = 0xFF000000;

// A StairsX of 0 means no stairs; any other position must still be a map cell before a caption is
// placed by it.
bool stairsOnMap(const Question &q)
{
    return q.StairsX != 0 && isMapCell(q.StairsX, q.StairsY);
}

// A round dot of four pixels across in the middle of the cell, drawn as
// whole pixels like the map's cells.
void paintDot(QPainter &painter, Cell cell, int c)
{
    // With 16-pixel cells, cell (1, 1) has its centre at 8, 8; the two bars cover pixels 6 to 9
    // each way, less the four corners.
    const int cx = (cell.x - 1) * c + c / 2, cy = (cell.y - 1) * c + c / 2;
    const QColor color = QColor::fromRgb(kWayDotColor);
    painter.fillRect(QRect(cx - 1, cy - 2, 2, 4), color);
    painter.fillRect(QRect(cx - 2, cy - 1, 4, 2), color);
}

QRect dotCell(Cell cell, int c)
{
    return QRect((cell.x - 1) * c, (cell.y - 1) * c, c, c);
}

} // namespace

QString wayCaption(const WayToStairs &way, int turnLimit)
{
    switch (way.outcome) {
    case WayOutcome::Found:
        // A limit of 0 or less counts as none, and one equal to the steps suffices: 12 steps with
        // a limit of 12 give the plain caption. wayCaptionWarns repeats this condition, so change
        // both together.
        if (turnLimit > 0 && turnLimit < way.steps())
            return QStringLiteral("%1歩（制限 %2）").arg(way.steps()).arg(turnLimit);
        return QStringLiteral("%1歩").arg(way.steps());
    case WayOutcome::Blocked:
        return QStringLiteral("道なし");
    case WayOutcome::NoStairs:
    case WayOutcome::OffMap:
        break;
    }
    return {};
}

bool wayCaptionWarns(const WayToStairs &way, int turnLimit)
{
    return way.outcome == WayOutcome::Blocked ||
           (way.outcome == WayOutcome::Found && turnLimit > 0 && turnLimit < way.steps());
}

QFont wayCaptionFont()
{
    QFont font = proportionalGothicFont(9);
    // A size in pixels replaces the 9 points, so that the text does not grow with the screen's
    // resolution while the cells stay fixed.
    font.setPixelSize(kCaptionPixels);
    return font;
}

QRect wayCaptionRect(const QString &caption, int stairsX, int stairsY, int cellPixels)
{
    const QFontMetrics metrics(wayCaptionFont());
    const int c = cellPixels;
    const QSize size(metrics.horizontalAdvance(caption) + 2 * kCaptionPadding, metrics.height() + 2 * kCaptionPadding);
    const int mapWidth = kMapColumns * c, mapHeight = kMapRows * c;
    int left = stairsX * c + 1;
    // With 16-pixel cells the map is 576 wide: stairs in column 10 put the box at 161, one pixel
    // clear of their cell; in column 36 it would start at 577, so it ends before the cell instead.
    if (left + size.width() > mapWidth)
        left = (stairsX - 1) * c - 1 - size.width();
    // The inner max keeps the upper bound from falling below 0 when the caption is wider than the
    // map; std::clamp requires ordered bounds.
    left = std::clamp(left, 0, std::max(0, mapWidth - size.width()));
    const int top =
        std::clamp((stairsY - 1) * c + c / 2 - size.height() / 2, 0, std::max(0, mapHeight - size.height()));
    return QRect(QPoint(left, top), size);
}

QRegion wayArea(const WayToStairs &way, const Question &q, int cellPixels)
{
    QRegion area;
    // Written as i + 1 < size because size() - 1 would wrap around for an empty way.
    for (size_t i = 1; i + 1 < way.cells.size(); ++i)
        area += dotCell(way.cells[i], cellPixels);
    const QString caption = wayCaption(way, q.TurnLimit);
    if (!caption.isEmpty() && stairsOnMap(q))
        area += wayCaptionRect(caption, q.StairsX, q.StairsY, cellPixels);
    return area;
}

void paintWayToStairs(QPainter &painter, const WayToStairs &way, const Question &q, int cellPixels, const QRect &area)
{
    // The player's cell and the stairs' cell show themselves.
    for (size_t i = 1; i + 1 < way.cells.size(); ++i)
        if (area.intersects(dotCell(way.cells[i], cellPixels)))
            paintDot(painter, way.cells[i], cellPixels);

    const QString caption = wayCaption(way, q.TurnLimit);
    if (caption.isEmpty() || !stairsOnMap(q))
        return;
    const QRect box = wayCaptionRect(caption, q.StairsX, q.StairsY, cellPixels);
    if (!area.intersects(box))
        return;
    const bool warns = wayCaptionWarns(way, q.TurnLimit);
    // The pen and font set below must not leak into whatever the caller paints next.
    painter.save();
    // Outlined in the text's colour, so that the box stands out from a
    // black or yellow map around it.
    const QColor text = QColor::fromRgb(warns ? kWarningText : kCaptionText);
    painter.fillRect(box, text);
    painter.fillRect(box.adjusted(1, 1, -1, -1), QColor::fromRgb(warns ? kWarningBox : kCaptionBox));
    painter.setPen(text);
    painter.setFont(wayCaptionFont());
    painter.drawText(box, Qt::AlignCenter, caption);
    painter.restore();
}

} // namespace kwe
