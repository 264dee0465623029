#pragma once

#include <cstdint>
#include <vector>

#include "model/cell.h"
#include "model/question.h"

namespace kwe {

// Whether a question has a way from the player to the stairs, and if not,
// why none was looked for or found.
enum class WayOutcome : uint8_t {
    Found,    // the way is in `cells`
    NoStairs, // the question has no stairs
    OffMap,   // the player or the stairs stand off the map: nothing is searched
    Blocked,  // no way through open space: the stairs walled in, or in a wall or on water
};

// One shortest way from the player to the stairs.
struct WayToStairs {
    WayOutcome outcome = WayOutcome::NoStairs;
    // The player's cell first and the stairs' cell last, each cell one of the
    // eight neighbours of the one before it; only the player's cell may be
    // anything but open space. Empty unless the way was found.
    std::vector<Cell> cells;

    // The steps the way takes: 0 for a player on the stairs, and 0 when
    // there is no way.
    int steps() const { return cells.empty() ? 0 : static_cast<int>(cells.size()) - 1; }
    bool operator==(const WayToStairs &) const = default;
};

// The shortest way from the player to the stairs, moving to any of the eight
// neighbours: every cell entered, the stairs' cell too, is open space; the
// player may set out from any cell. Of the shortest ways it gives one that
// runs straight where it can, to be drawn. Only the map cells are looked at,
// never the border ring.
WayToStairs findWayToStairs(const Question &question);

} // namespace kwe
