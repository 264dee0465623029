#include "model/terrain_shapes.h"

#include <algorithm>
#include <cstdlib>

namespace kwe {

CellList lineCells(Cell from, Cell to)
{
    // Always walked from the lesser end, so that the rounding of the minor
    // axis falls the same way for both directions; the cells are then given
    // in the order asked for.
    const bool reversed = to < from;
    const Cell a = reversed ? to : from;
    const Cell b = reversed ? from : to;
    const int64_t dx = int64_t{b.x} - a.x;
    const int64_t dy = int64_t{b.y} - a.y;
    const int64_t steps = std::max(std::abs(dx), std::abs(dy));

    CellList cells;
    cells.reserve(static_cast<size_t>(steps) + 1);
    for (int64_t i = 0; i <= steps; ++i) {
        // a + i/steps of the way, each coordinate rounded half up along the
        // walk: the major axis moves one cell a step, the minor one 0 or 1.
        const auto along = [&](int start, int64_t delta) {
            if (steps == 0)
                return start;
            const int64_t twice = 2 * i * delta + steps;
            const int64_t offset = twice >= 0 ? twice / (2 * steps) : -((-twice + 2 * steps - 1) / (2 * steps));
            return static_cast<int>(start + offset);
        };
        cells.push_back({along(a.x, dx), along(a.y, dy)});
    }
    if (reversed)
        std::reverse(cells.begin(), cells.end());
    return cells;
}

CellList rectangleCells(CellRect rect)
{
    const CellRect onMap = clippedToMap(rect);
    CellList cells;
    if (onMap.empty())
        return cells;
    cells.reserve(static_cast<size_t>(onMap.width) * static_cast<size_t>(onMap.height));
    for (int y = onMap.top; y <= onMap.bottom(); ++y)
        for (int x = onMap.left; x <= onMap.right(); ++x)
            cells.push_back({x, y});
    return cells;
}

CellList paintCells(Question &q, const CellList &cells, int16_t terrain)
{
    CellList changed;
    for (const Cell &c : cells) {
        if (!isMapCell(c.x, c.y) || q.Terrain(c.x, c.y) == terrain)
            continue;
        q.Terrain(c.x, c.y) = terrain;
        changed.push_back(c);
    }
    return changed;
}

CellList paintLine(Question &q, Cell from, Cell to, int16_t terrain)
{
    return paintCells(q, lineCells(from, to), terrain);
}

CellList paintRectangle(Question &q, Cell a, Cell b, int16_t terrain)
{
    return paintCells(q, rectangleCells(rectBetween(a, b)), terrain);
}

CellList fillArea(Question &q, Cell start, int16_t terrain)
{
    CellList changed;
    if (!isMapCell(start.x, start.y))
        return changed;
    const int16_t from = q.Terrain(start.x, start.y);
    if (from == terrain)
        return changed;

    // Breadth first. A cell is painted as it is reached, which also marks it
    // as reached: it no longer has the terrain the fill spreads over.
    changed.reserve(kMapColumns * kMapRows);
    q.Terrain(start.x, start.y) = terrain;
    changed.push_back(start);
    for (size_t next = 0; next < changed.size(); ++next) {
        const Cell c = changed[next];
        const Cell neighbours[] = {{c.x, c.y - 1}, {c.x - 1, c.y}, {c.x + 1, c.y}, {c.x, c.y + 1}};
        for (const Cell &n : neighbours) {
            if (!isMapCell(n.x, n.y) || q.Terrain(n.x, n.y) != from)
                continue;
            q.Terrain(n.x, n.y) = terrain;
            changed.push_back(n);
        }
    }
    return changed;
}

} // namespace kwe
