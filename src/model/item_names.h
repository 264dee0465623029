#pragma once

#include <string>

#include "model/catalogues.h"
#include "model/records.h"

namespace kwe {

class Puzzle;

// The name of an item as the game writes it: counts before the name, plus
// values, charges and amounts after it, a filled suction scroll by its trap.
// A category, index or trap without a catalogue name reads as "？".
std::u16string ItemDisplayName(const Catalogues &catalogues, const ItemRec &item);

// The display name of pool slot `slot` (0..127) of the workspace; "？" for a
// slot outside the pool.
std::u16string ItemDisplayName(const Puzzle &puzzle, int slot);

} // namespace kwe
