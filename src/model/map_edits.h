#pragma once

#include <cstdint>

#include "model/cell.h"
#include "model/question.h"

namespace kwe {

// The edits of the map-parts, stairs and player tools and of the player
// dialog. Each returns the map cells it touched; positions off the map (a
// file may put the player or the stairs there) are never returned.

// Sets the terrain of a map cell; a cell off the map is left alone.
CellList paintTerrain(Question &q, int x, int y, int16_t terrain);

// Moves the stairs to (x, y): the old stairs cell, if any, then the new one.
CellList placeStairs(Question &q, int x, int y);

// Removes the stairs: their old cell, or nothing when there were none.
CellList removeStairs(Question &q);

// Moves the player to (x, y): the old cell, then the new one.
CellList placePlayer(Question &q, int x, int y);

// The player's maximum hit points; 0 or less is stored as 1.
void setPlayerMaxHP(Question &q, int16_t hp);

} // namespace kwe
