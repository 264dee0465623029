#pragma once

#include <cstdint>
#include <optional>

#include <QObject>

namespace kwe {

// The tools the main window's option buttons choose, in the order a press
// tests them.
enum class MapTool { MapParts, Rooms, Monsters, Items, Traps, Stairs, Player };

// What the user has chosen and not yet applied: the tool, the terrain the
// map-parts tool paints, whether the map shows its grid, and which overlays
// it draws over its cells. The controls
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

    // Whether the map shows each monster's facing, action order and waiting
    // over its cell. Off at start-up; kept for the run, whatever set is open.
    bool details() const { return details_; }
    void setDetails(bool on);

    // Whether the map shows the shortest way from the player to the stairs.
    bool wayToStairs() const { return wayToStairs_; }
    void setWayToStairs(bool on);

signals:
    void toolChanged(kwe::MapTool tool);
    void terrainChanged(int16_t terrain);
    void gridChanged(bool on);
    void detailsChanged(bool on);
    void wayToStairsChanged(bool on);

private:
    std::optional<MapTool> tool_;
    std::optional<int16_t> terrain_;
    bool grid_ = false;
    bool details_ = false;
    bool wayToStairs_ = false;
};

} // namespace kwe
