/*
 * Keeps a widget's cursor in step with the editor's state. State signals and pointer moves both
 * end in show(), which asks lookNow() for the look that fits now and touches the widget only when
 * that differs from the last one set. The drawn cursors are built once in the constructor, before
 * the first show().
 */
#include "map/map_pointer.h"

#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace kwe {

namespace {

constexpr int kSide = 32;
constexpr int kHot = 15;

// A cross whose centre is the hot spot, with a sign of the shape below and
// to the right of it; black strokes with a white edge, to show on any cell.
QPixmap crossWithSign(std::optional<MapShape> shape)
{
    QPixmap pixmap(kSide, kSide);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    const auto strokes = [&](const QColor &color, qreal width) {
        p.setPen(QPen(color, width, Qt::SolidLine, Qt::SquareCap));
        p.setBrush(Qt::NoBrush);
        // The arms stop four pixels short of the hot spot, at 11 and 19 around 15, so the target
        // pixel and its surroundings stay visible.
        p.drawLine(kHot, 2, kHot, kHot - 4);
        p.drawLine(kHot, kHot + 4, kHot, kSide - 4);
        p.drawLine(2, kHot, kHot - 4, kHot);
        p.drawLine(kHot + 4, kHot, kSide - 4, kHot);
        const QRect sign(20, 20, 9, 9);
        if (!shape) {
            p.setPen(QPen(color, width, Qt::DotLine));
            p.drawRect(sign);
        } else if (*shape == MapShape::Line) {
            p.drawLine(sign.bottomLeft(), sign.topRight());
        } else if (*shape == MapShape::Rectangle) {
            p.drawRect(sign);
        } else {
            p.setBrush(color);
            p.drawRect(sign);
        }
    };
    // The order matters: the thin black strokes go over the wide white ones, leaving a white pixel
    // on either side.
    strokes(Qt::white, 3);
    strokes(Qt::black, 1);
    return pixmap;
}

} // namespace

MapPointer::MapPointer(const EditorState &state, QWidget &map, QObject *parent)
    : QObject(parent), state_(state), map_(map), line_(shapeCursor(MapShape::Line)),
      rectangle_(shapeCursor(MapShape::Rectangle)), fill_(shapeCursor(MapShape::Fill)),
      select_(shapeCursor(std::nullopt))
{
    for (auto changed : {&EditorState::selectionChanged, &EditorState::floatingChanged})
        connect(&state_, changed, this, &MapPointer::show);
    connect(&state_, &EditorState::toolChanged, this, &MapPointer::show);
    connect(&state_, &EditorState::shapeChanged, this, &MapPointer::show);
    // shown_ is still empty here, so this first call always sets a cursor.
    show();
}

QCursor MapPointer::shapeCursor(std::optional<MapShape> shape)
{
    return QCursor(crossWithSign(shape), kHot, kHot);
}

void MapPointer::pointerOverCell(int x, int y)
{
    // Kept after the move, so that a later change of selection or tool can be judged against the
    // cell under a resting pointer.
    over_ = Cell{x, y};
    show();
}

MapPointer::Look MapPointer::lookNow() const
{
    const auto &floating = state_.floating();
    // A floating region decides the look before the tool is considered, whichever tool is chosen.
    if (floating)
        return floating->movedFrom ? Look::Move : Look::Paste;
    const std::optional<MapTool> tool = state_.tool();
    if (tool == MapTool::Selection) {
        const auto &selection = state_.selection();
        // Until the pointer has first moved over the map, over_ is empty and the look is Select,
        // even with a selection present.
        return selection && over_ && selection->contains(over_->x, over_->y) ? Look::Move : Look::Select;
    }
    if (tool != MapTool::MapParts)
        return Look::Arrow;
    switch (state_.shape()) {
    case MapShape::Line:
        return Look::Line;
    case MapShape::Rectangle:
        return Look::Rectangle;
    case MapShape::Fill:
        return Look::Fill;
    case MapShape::Point:
        break;
    }
    return Look::Arrow;
}

void MapPointer::show()
{
    // Only a change of look sets the cursor: the pointer moves often.
    const Look look = lookNow();
    if (shown_ == look)
        return;
    shown_ = look;
    switch (look) {
    case Look::Arrow:
        map_.unsetCursor();
        break;
    case Look::Line:
        map_.setCursor(line_);
        break;
    case Look::Rectangle:
        map_.setCursor(rectangle_);
        break;
    case Look::Fill:
        map_.setCursor(fill_);
        break;
    case Look::Select:
        map_.setCursor(select_);
        break;
    case Look::Move:
        map_.setCursor(Qt::SizeAllCursor);
        break;
    case Look::Paste:
        map_.setCursor(Qt::DragCopyCursor);
        break;
    }
}

} // namespace kwe
