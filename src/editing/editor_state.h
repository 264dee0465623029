#pragma once

#include <cstdint>
#include <optional>

#include <QObject>

#include "model/cell.h"
#include "model/cell_rect.h"
#include "model/region.h"

namespace kwe {

// The tools the main window's option buttons choose, in the order a press
// tests them, and the selection tool, which no button chooses: while it is
// chosen no button is checked.
enum class MapTool { MapParts, Rooms, Monsters, Items, Traps, Stairs, Player, Selection };

// The shapes the map-parts tool paints its terrain in: one cell at a time
// as the pointer goes (the pencil), a straight line or a filled rectangle
// from the press to the release, or the area a press lies in.
enum class MapShape { Point, Line, Rectangle, Fill };

// A line or a rectangle being dragged, before the release paints it.
struct ShapePreview {
    MapShape shape = MapShape::Line;
    Cell from;
    Cell to;
    int16_t terrain = 0;
    bool operator==(const ShapePreview &) const = default;
};

// A region that follows the pointer: a paste until a press places it, or the
// contents of the selection while a drag moves them.
struct FloatingRegion {
    Region region;
    // Where its top-left cell lies now; it may lie off the map, where what
    // falls is clipped away.
    Cell topLeft;
    // For a move: the rectangle its contents are taken from, which the move
    // leaves as wall.
    std::optional<CellRect> movedFrom;
};

// What the user has chosen and not yet applied: the tool, the terrain the
// map-parts tool paints, its shape, whether the map shows its grid, the
// selected rectangle, what is on its way onto the map (a shape being
// dragged, a floating region) and which overlays the map draws over its
// cells. The controls that make these choices write them here and show
// what is held here; the map's tools, its painter and what is drawn over
// the map read them. Setting the value already held raises nothing.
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

    // The shape the map-parts tool paints in; the pencil until another is
    // chosen.
    MapShape shape() const { return shape_; }
    void setShape(MapShape shape);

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

    // The selected rectangle of map cells; nothing when none is.
    const std::optional<CellRect> &selection() const { return selection_; }
    void setSelection(std::optional<CellRect> selection);

    // The line or rectangle being dragged.
    const std::optional<ShapePreview> &shapePreview() const { return shapePreview_; }
    void setShapePreview(std::optional<ShapePreview> preview);

    // The region following the pointer. A new one (or none) raises
    // floatingChanged; the same one at another place raises floatingMoved.
    const std::optional<FloatingRegion> &floating() const { return floating_; }
    void setFloating(std::optional<FloatingRegion> floating);
    void moveFloating(Cell topLeft);

signals:
    void toolChanged(kwe::MapTool tool);
    void terrainChanged(int16_t terrain);
    void shapeChanged(kwe::MapShape shape);
    void gridChanged(bool on);
    void detailsChanged(bool on);
    void wayToStairsChanged(bool on);
    void selectionChanged();
    void shapePreviewChanged();
    void floatingChanged();
    void floatingMoved();

private:
    std::optional<MapTool> tool_;
    std::optional<int16_t> terrain_;
    MapShape shape_ = MapShape::Point;
    bool grid_ = false;
    bool details_ = false;
    bool wayToStairs_ = false;
    std::optional<CellRect> selection_;
    std::optional<ShapePreview> shapePreview_;
    std::optional<FloatingRegion> floating_;
};

} // namespace kwe
