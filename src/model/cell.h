#pragma once

#include <compare>
#include <vector>

namespace kwe {

// A map cell: column x 1..36, row y 1..24.
struct Cell {
    int x = 0;
    int y = 0;
    auto operator<=>(const Cell &) const = default;
};

// The cells an edit touched, in the order it touched them: the ones whose
// look on the map may have changed.
using CellList = std::vector<Cell>;

} // namespace kwe
