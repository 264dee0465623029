#include "editing/editor_state.h"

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

} // namespace kwe
