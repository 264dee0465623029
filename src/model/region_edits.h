#pragma once

#include <cstdint>
#include <optional>

#include "model/cell.h"
#include "model/cell_rect.h"
#include "model/question.h"
#include "model/region.h"

namespace kwe {

// Copy, cut, paste and move of a rectangle of map cells. Every edit keeps
// the question whole: the border ring is never written, the monsters stay
// packed in entries 1..MonsterCount with the player in entry 0, every item
// pool slot in use is named by exactly one cell, and the stairs are either
// on a map cell or absent. The cells an edit returns are the map cells it
// wrote, each once: those whose look may have changed.

// Copies what the part of `rect` on the map holds: the terrain, traps and
// items of its cells, the rooms that lie wholly inside it, the monsters
// standing in it and the stairs and the player when they stand in it.
// Nothing when no cell of `rect` is on the map.
std::optional<Region> takeRegion(const Question &q, CellRect rect);

// Clears the part of `rect` on the map: its cells become wall with no item
// and no trap, and the rooms that lie wholly inside it, the monsters standing
// in it and the stairs are removed; their item slots are freed. A room that
// reaches outside the rectangle stays, with the cells it has inside turned
// to wall like any other. The player stays where it is: a question always
// has one.
CellList clearRegion(Question &q, CellRect rect);

// Whether a region may be placed. A paste is refused whole when what the
// question keeps outside the target rectangle and what the region brings
// onto the map would pass a limit; the first limit passed, in this order,
// decides.
enum class PlaceCheck : int16_t {
    Allowed = 0,
    TooManyMonsters = 1, // more than 19 monsters
    TooManyItems = 2,    // more than 127 items
    TooManyRooms = 3,    // more than 33 rooms
    NotARegion = 4,      // the region is not well formed (isWellFormed)
};

// The map cells a region placed with its top-left cell on `topLeft` covers.
CellRect placedRect(const Region &region, Cell topLeft);

PlaceCheck checkPlaceRegion(const Question &q, const Region &region, Cell topLeft);

struct RegionPlaced {
    PlaceCheck check = PlaceCheck::Allowed;
    CellList cells; // empty when refused
    bool placed() const { return check == PlaceCheck::Allowed; }
};

// Places a region with its top-left cell on `topLeft`, or changes nothing
// and says which limit it would pass. The target rectangle is overwritten
// whole, as clearRegion clears it, then takes the region's cells. What
// falls beyond the map is clipped away with what stands on it; a room of the
// region that would not lie wholly on the map is dropped (its cells on the
// map keep the region's terrain). A placed player or stairs moves the
// question's player or stairs there. Monsters and rooms come after the
// question's own in the region's order, items take the lowest free slots.
RegionPlaced placeRegion(Question &q, const Region &region, Cell topLeft);

// Moves what the part of `rect` on the map holds so that its top-left cell
// comes to `topLeft`: one edit that takes the region, clears its rectangle
// and places it again. The cells it leaves become wall with nothing on them;
// the source and the target may overlap. Refused, changing nothing, only
// where placing would be (a question that already holds more than its
// limits).
RegionPlaced moveRegion(Question &q, CellRect rect, Cell topLeft);

} // namespace kwe
