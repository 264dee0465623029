#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "model/cell.h"
#include "model/records.h"

namespace kwe {

// One cell of a region: its terrain, its trap (kNoTrap for none) and the
// whole record of the item lying on it.
struct RegionCell {
    int16_t terrain = kTerrainWall;
    int16_t trap = kNoTrap;
    std::optional<ItemRec> item;
    bool operator==(const RegionCell &) const = default;
};

// A rectangle of map cells taken out of a question with what stands on it,
// for copy, cut, paste and move. Every position in it is relative to its
// top-left cell, 0-based: x 0..width - 1, y 0..height - 1.
//
// It holds the rooms that lie wholly inside it, the monsters standing in it
// with all their fields, the stairs and the player when they stand in it.
// The player's maximum hit points are the question's, not a cell's: a region
// carries the player's cell only, and placing it keeps the target's hit
// points.
struct Region {
    int width = 0;                    // 1..36
    int height = 0;                   // 1..24
    std::vector<RegionCell> cells;    // row by row, width * height of them
    std::vector<RoomRec> rooms;       // in the question's list order
    std::vector<MonsterRec> monsters; // in the question's list order; X, Y relative
    std::optional<Cell> stairs;
    std::optional<Cell> player;

    RegionCell &at(int x, int y) { return cells[static_cast<size_t>(y * width + x)]; }
    const RegionCell &at(int x, int y) const { return cells[static_cast<size_t>(y * width + x)]; }
    bool contains(int x, int y) const { return x >= 0 && x < width && y >= 0 && y < height; }
    int itemCount() const;

    bool operator==(const Region &) const = default;
};

// A region of width x height wall cells with nothing on them.
Region blankRegion(int width, int height);

// Whether a region can be placed: its size within the map's, one cell record
// for each of its cells, every room, monster, the stairs and the player
// inside it, and no empty monster entry (kind -1) among its monsters. How
// many things it holds is left to the capacity checks of placing.
bool isWellFormed(const Region &region);

} // namespace kwe
