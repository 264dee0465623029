#include "model/map_edits.h"

#include <algorithm>
#include <cstdlib>

namespace kwe {

namespace {

void addIfOnMap(CellList &cells, int x, int y)
{
    if (isMapCell(x, y))
        cells.push_back({x, y});
}

} // namespace

CellList paintTerrain(Question &q, int x, int y, int16_t terrain)
{
    if (!isMapCell(x, y))
        return {};
    q.Terrain(x, y) = terrain;
    return {{x, y}};
}

CellList placeStairs(Question &q, int x, int y)
{
    CellList cells;
    if (!isMapCell(x, y))
        return cells;
    const bool hadStairs = q.StairsX != 0;
    const int oldX = q.StairsX, oldY = q.StairsY;
    q.StairsX = static_cast<int16_t>(x);
    q.StairsY = static_cast<int16_t>(y);
    if (hadStairs)
        addIfOnMap(cells, oldX, oldY);
    cells.push_back({x, y});
    return cells;
}

CellList removeStairs(Question &q)
{
    CellList cells;
    if (q.StairsX == 0)
        return cells;
    addIfOnMap(cells, q.StairsX, q.StairsY);
    q.StairsX = 0;
    q.StairsY = 0;
    return cells;
}

CellList placePlayer(Question &q, int x, int y)
{
    CellList cells;
    if (!isMapCell(x, y))
        return cells;
    MonsterRec &player = q.Monsters[0];
    addIfOnMap(cells, player.X, player.Y);
    player.X = static_cast<int16_t>(x);
    player.Y = static_cast<int16_t>(y);
    cells.push_back({x, y});
    return cells;
}

void setPlayerMaxHP(Question &q, int16_t hp)
{
    q.PlayerMaxHP = hp <= 0 ? int16_t{1} : hp;
}

CellList cellsOnLine(Cell from, Cell to)
{
    const int steps = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y));
    if (steps == 0)
        return {from};
    // start + delta * i / steps, a half rounded away from the start: the
    // longer side moves one cell at each step, the other follows the line.
    const auto along = [steps](int start, int delta, int i) {
        const int sign = delta < 0 ? -1 : 1;
        return start + sign * ((2 * std::abs(delta) * i + steps) / (2 * steps));
    };
    CellList cells;
    cells.reserve(static_cast<size_t>(steps) + 1);
    for (int i = 0; i <= steps; ++i)
        cells.push_back({along(from.x, to.x - from.x, i), along(from.y, to.y - from.y, i)});
    return cells;
}

} // namespace kwe
