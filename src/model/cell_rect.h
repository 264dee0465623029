#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "model/cell.h"
#include "model/records.h"

namespace kwe {

// A rectangle of cells: its top-left cell and its size. A width or height of
// 0 or less holds no cell.
struct CellRect {
    int left = 1;
    int top = 1;
    int width = 0;
    int height = 0;

    bool empty() const { return width <= 0 || height <= 0; }
    int right() const { return left + width - 1; }
    int bottom() const { return top + height - 1; }
    bool contains(int x, int y) const { return !empty() && x >= left && x <= right() && y >= top && y <= bottom(); }
    bool operator==(const CellRect &) const = default;
};

// The rectangle with the corner cells a and b, given in either order.
inline CellRect rectBetween(Cell a, Cell b)
{
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(a.x - b.x) + 1, std::abs(a.y - b.y) + 1};
}

// The part of a rectangle that lies on the map; empty when none does. Worked
// out in 64 bits, so that no position overflows.
inline CellRect clippedToMap(CellRect rect)
{
    if (rect.empty())
        return {};
    const int64_t left = std::max<int64_t>(rect.left, 1);
    const int64_t top = std::max<int64_t>(rect.top, 1);
    const int64_t right = std::min<int64_t>(int64_t{rect.left} + rect.width - 1, kMapColumns);
    const int64_t bottom = std::min<int64_t>(int64_t{rect.top} + rect.height - 1, kMapRows);
    if (left > right || top > bottom)
        return {};
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left + 1),
            static_cast<int>(bottom - top + 1)};
}

} // namespace kwe
