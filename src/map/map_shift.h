#pragma once

#include <cstdint>

namespace kwe {

class Editor;

// Moves the whole question in the workspace by one cell: terrain, items,
// traps, rooms, monsters, the player and the stairs together.
class MapShift
{
public:
    explicit MapShift(Editor &editor) : editor_(editor) {}

    // Shifts by (dx, dy) and repaints, or shows why the shift is refused.
    void ShiftMap(int dx, int dy);

    // Result codes of CheckShift.
    static constexpr int16_t kShiftAllowed = 0;
    static constexpr int16_t kRoomLeaves = 1;
    static constexpr int16_t kMonsterLeaves = 2;
    static constexpr int16_t kEdgeOccupied = 3;

    // Whether the shift may run; the first failing test decides. Changes
    // nothing.
    int16_t CheckShift(int dx, int dy) const;
    void ShiftRooms(int dx, int dy);
    void ShiftMonsters(int dx, int dy);
    // Moves the player, the stairs and every map cell, repainting each cell
    // once right after its copy.
    void ShiftCells(int dx, int dy);

private:
    Editor &editor_;
};

} // namespace kwe
