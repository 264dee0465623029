#pragma once

#include <cstdint>
#include <optional>

#include <QObject>

namespace kwe {

// The tools the main window's option buttons choose, in the order a press
// tests them.
enum class MapTool { MapParts, Rooms, Monsters, Items, Traps, Stairs, Player };

// What the user has chosen and not yet applied: the tool, the terrain the
// map-parts tool paints and whether the map shows its grid. The controls
// that make these choices write them here and show what is held here; the
// map's tools and its painter read them. Setting the value already held
// raises nothing.
class EditorState : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // The chosen tool; nothing before the first choice.
    std::optional<MapTool> tool() const { return tool_; }
    void setTool(MapTool tool);

    // The terrain code the map-parts tool paints; nothing before the first
    // choice.
    std::optional<int16_t> terrain() const { return terrain_; }
    void setTerrain(int16_t terrain);

    // Whether the map shows its grid lines.
    bool grid() const { return grid_; }
    void setGrid(bool on);

signals:
    void toolChanged(kwe::MapTool tool);
    void terrainChanged(int16_t terrain);
    void gridChanged(bool on);

private:
    std::optional<MapTool> tool_;
    std::optional<int16_t> terrain_;
    bool grid_ = false;
};

} // namespace kwe
