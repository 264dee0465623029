/*
 * Turns presses, moves, releases and keys into shapes, fills, selections and moved or pasted
 * regions. A press sets drag_ and anchor_, moves then change only the preview, selection or
 * floating region held in the EditorState, and the release has the Document make the edit. Fills,
 * pastes and arrow keys edit at once, with no drag. drag_ must agree with that shared state: a
 * Shape drag needs a preview and a Moving drag a floating region with movedFrom, since the
 * handlers dereference them unchecked.
 */
#include "map/area_tools.h"

#include <utility>

#include <QtGlobal>

#include "document/document.h"

namespace kwe {

AreaTools::AreaTools(Document &document, EditorState &state, QObject *parent)
    : QObject(parent), document_(document), state_(state)
{
    // Another tool or shape ends what the last one was dragging; leaving the
    // selection tool ends the selection and gives up a floating region.
    connect(&state_, &EditorState::shapeChanged, this, [this] { cancelDrag(); });
    connect(&state_, &EditorState::toolChanged, this, [this](MapTool tool) {
        cancelDrag();
        if (tool != MapTool::Selection) {
            state_.setFloating(std::nullopt);
            state_.setSelection(std::nullopt);
        }
    });
    // A new set has nothing of the selection's; a floating paste, which
    // comes from the clipboard, stays.
    connect(&document_, &Document::setReplaced, this, [this] {
        // Drops the floating region of a move in progress, whose movedFrom refers to the old set.
        // A paste floats while drag_ is None, so this call leaves it.
        cancelDrag();
        state_.setSelection(std::nullopt);
    });
}

bool AreaTools::press(int button, Cell cell)
{
    // A second button pressed during a drag changes nothing of it.
    if (drag_ != Drag::None)
        return true;
    // With no drag under way, what floats here is not a move held by the pointer. It takes every
    // button, but only the left one places it.
    if (state_.floating()) {
        if (button == 1)
            placeFloating(cell);
        return true;
    }
    const std::optional<MapTool> tool = state_.tool();
    if (tool == MapTool::Selection) {
        if (button != 1)
            return true;
        const std::optional<CellRect> &selection = state_.selection();
        if (selection && selection->contains(cell.x, cell.y)) {
            startMove(cell);
        } else {
            drag_ = Drag::Selecting;
            anchor_ = cell;
            state_.setSelection(rectBetween(cell, cell));
        }
        return true;
    }
    if (tool != MapTool::MapParts || state_.shape() == MapShape::Point)
        return false;
    const std::optional<int16_t> terrain = state_.terrain();
    if (!terrain)
        return true;
    if (state_.shape() == MapShape::Fill) {
        // Starts no drag, so the release that follows returns false.
        document_.fillArea(cell, *terrain);
        return true;
    }
    if (button == 1) {
        drag_ = Drag::Shape;
        anchor_ = cell;
        state_.setShapePreview(ShapePreview{state_.shape(), cell, cell, *terrain});
    }
    return true;
}

bool AreaTools::move(int buttons, Cell cell)
{
    const bool left = (buttons & 1) != 0;
    switch (drag_) {
    case Drag::Shape:
        if (left) {
            // Edits a copy and hands it back whole, keeping the first end, shape and terrain fixed
            // at the press.
            ShapePreview preview = *state_.shapePreview();
            preview.to = cell;
            state_.setShapePreview(preview);
        }
        return true;
    case Drag::Selecting:
        if (left)
            state_.setSelection(rectBetween(anchor_, cell));
        return true;
    case Drag::Moving:
        if (left) {
            // Counted from the original place, not the last one, so steps never add up. With left
            // 3, grabbed at x 5 and the pointer at x 8, the region goes to 3 + 8 - 5 = 6.
            const CellRect &from = *state_.floating()->movedFrom;
            state_.moveFloating({from.left + cell.x - anchor_.x, from.top + cell.y - anchor_.y});
        }
        return true;
    case Drag::None:
        break;
    }
    if (state_.floating()) {
        state_.moveFloating(cell);
        return true;
    }
    // Neither the selection tool nor a shape paints as the pointer goes.
    const std::optional<MapTool> tool = state_.tool();
    return tool == MapTool::Selection || (tool == MapTool::MapParts && state_.shape() != MapShape::Point);
}

bool AreaTools::release(int button, Cell cell)
{
    // Another button's release is taken but leaves the drag running; with no drag it is left to
    // others.
    if (drag_ == Drag::None || button != 1)
        return drag_ != Drag::None;
    // What the release applies is what the pointer shows at the release.
    move(1, cell);
    // Cleared before the edit, so a cancelDrag set off by the edit's signals finds nothing to
    // cancel.
    const Drag drag = std::exchange(drag_, Drag::None);
    switch (drag) {
    case Drag::Shape: {
        const ShapePreview shape = *state_.shapePreview();
        state_.setShapePreview(std::nullopt);
        paintShape(shape);
        break;
    }
    case Drag::Moving:
        finishMove();
        break;
    case Drag::Selecting:
    case Drag::None:
        break;
    }
    return true;
}

void AreaTools::paintShape(const ShapePreview &shape)
{
    if (shape.shape == MapShape::Line)
        document_.paintLine(shape.from, shape.to, shape.terrain);
    else
        document_.paintRectangle(shape.from, shape.to, shape.terrain);
}

void AreaTools::startMove(Cell grab)
{
    const CellRect from = *state_.selection();
    // Without contents no drag starts and the selection stays, though press still reports the
    // event as taken.
    std::optional<Region> contents = takeRegion(document_.question(), from);
    if (!contents)
        return;
    drag_ = Drag::Moving;
    anchor_ = grab;
    state_.setFloating(FloatingRegion{std::move(*contents), {from.left, from.top}, from});
}

void AreaTools::finishMove()
{
    // Taken out before setFloating clears the state it lives in. A click that ends where it began
    // makes no edit.
    const FloatingRegion floating = std::move(*state_.floating());
    state_.setFloating(std::nullopt);
    if (floating.topLeft != Cell{floating.movedFrom->left, floating.movedFrom->top})
        moveSelection(floating.topLeft);
}

bool AreaTools::moveSelection(Cell topLeft)
{
    // A copy, because setSelection below replaces the rectangle. On refusal the selection stays
    // where it was.
    const CellRect from = *state_.selection();
    const PlaceCheck moved = document_.moveRegion(from, topLeft);
    if (moved != PlaceCheck::Allowed) {
        emit placeRefused(moved, true);
        return false;
    }
    // A drag can reach past the edge: left 1 and width 3, dragged one cell left, gives left 0, and
    // only the part on the map stays selected.
    state_.setSelection(clippedToMap({topLeft.x, topLeft.y, from.width, from.height}));
    return true;
}

void AreaTools::placeFloating(Cell topLeft)
{
    state_.moveFloating(topLeft);
    const FloatingRegion &floating = *state_.floating();
    const PlaceCheck placed = document_.placeRegion(floating.region, topLeft);
    if (placed != PlaceCheck::Allowed) {
        // The paste still floats: it may fit elsewhere, or be given up.
        emit placeRefused(placed, false);
        return;
    }
    // Worked out before setFloating ends the region that `floating` refers to.
    const CellRect covered = placedRect(floating.region, topLeft);
    state_.setFloating(std::nullopt);
    state_.setSelection(covered);
}

void AreaTools::Picture1_KeyDown(int keyCode, int shift)
{
    if (shift != 0 || drag_ != Drag::None || state_.floating() || state_.tool() != MapTool::Selection ||
        !state_.selection())
        return;
    int dx = 0, dy = 0;
    switch (keyCode) {
    case Qt::Key_Left:
        dx = -1;
        break;
    case Qt::Key_Right:
        dx = 1;
        break;
    case Qt::Key_Up:
        dy = -1;
        break;
    case Qt::Key_Down:
        dy = 1;
        break;
    default:
        return;
    }
    // At the map's edge the key does nothing: a held key must not push the
    // contents off the map cell by cell.
    const CellRect &from = *state_.selection();
    // At left 1, the left key gives left 0; clipping changes that rectangle, so the key is
    // ignored.
    const CellRect to{from.left + dx, from.top + dy, from.width, from.height};
    if (clippedToMap(to) != to)
        return;
    moveSelection({to.left, to.top});
}

bool AreaTools::escape()
{
    // The selection survives this, so after a move is given up a second Escape is needed to end
    // it. cancelDrag alone would not remove a paste, hence the explicit setFloating.
    if (drag_ == Drag::Moving || state_.floating()) {
        cancelDrag();
        state_.setFloating(std::nullopt);
        return true;
    }
    if (drag_ != Drag::None) {
        // Read before cancelDrag resets drag_. Giving up a shape leaves the selection alone.
        const bool selecting = drag_ == Drag::Selecting;
        cancelDrag();
        if (selecting)
            state_.setSelection(std::nullopt);
        return true;
    }
    if (!state_.selection())
        return false;
    state_.setSelection(std::nullopt);
    return true;
}

void AreaTools::cancelDrag()
{
    // A Selecting drag keeps the rectangle reached so far; callers that want it gone clear it
    // themselves.
    const Drag drag = std::exchange(drag_, Drag::None);
    if (drag == Drag::Shape)
        state_.setShapePreview(std::nullopt);
    if (drag == Drag::Moving)
        state_.setFloating(std::nullopt);
}

} // namespace kwe
