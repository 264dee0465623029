/*
 * Keeps what the editor is set to and tells its listeners of changes through signals. A setter
 * stores the new value before it emits, so a slot that reads the state back finds it up to date.
 * Setting a value that is already held emits nothing, which also stops two controls that follow
 * each other from going round in a loop; a new floating region is the exception.
 */
#include "editing/editor_state.h"

#include <utility>

namespace kwe {

void EditorState::setTool(MapTool tool)
{
    if (tool_ == tool)
        return;
    tool_ = tool;
    emit toolChanged(tool);
}

void EditorState::setTerrain(int16_t terrain)
{
    if (terrain_ == terrain)
        return;
    terrain_ = terrain;
    emit terrainChanged(terrain);
}

void EditorState::setShape(MapShape shape)
{
    if (shape_ == shape)
        return;
    shape_ = shape;
    emit shapeChanged(shape);
}

void EditorState::setGrid(bool on)
{
    if (grid_ == on)
        return;
    grid_ = on;
    emit gridChanged(on);
}

void EditorState::setDetails(bool on)
{
    if (details_ == on)
        return;
    details_ = on;
    emit detailsChanged(on);
}

void EditorState::setWayToStairs(bool on)
{
    if (wayToStairs_ == on)
        return;
    wayToStairs_ = on;
    emit wayToStairsChanged(on);
}

void EditorState::setSelection(std::optional<CellRect> selection)
{
    // Turned into no selection before the comparison, so an empty rectangle emits nothing when
    // nothing was selected.
    if (selection && selection->empty())
        selection.reset();
    if (selection_ == selection)
        return;
    selection_ = selection;
    emit selectionChanged();
}

void EditorState::setShapePreview(std::optional<ShapePreview> preview)
{
    if (shapePreview_ == preview)
        return;
    shapePreview_ = preview;
    emit shapePreviewChanged();
}

void EditorState::setFloating(std::optional<FloatingRegion> floating)
{
    // Regions are not compared: a new one is told even when it holds the same.
    if (!floating_ && !floating)
        return;
    floating_ = std::move(floating);
    emit floatingChanged();
}

void EditorState::moveFloating(Cell topLeft)
{
    // Without a region there is nothing to move. A move has its own signal, apart from the one for
    // a new or removed region.
    if (!floating_ || floating_->topLeft == topLeft)
        return;
    floating_->topLeft = topLeft;
    emit floatingMoved();
}

} // namespace kwe
