/*
 * Changes the terrain, stairs or player of a question and returns the affected cells, old place
 * first, so that a caller knows which cells differ.
 */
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
    // StairsX 0 stands for no stairs. The old position must be read before it is overwritten
    // below; placing the stairs where they already are lists that cell twice.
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
    // The player always has an entry, so the old cell needs only the map test, made before X and Y
    // change.
    addIfOnMap(cells, player.X, player.Y);
    player.X = static_cast<int16_t>(x);
    player.Y = static_cast<int16_t>(y);
    cells.push_back({x, y});
    return cells;
}

void setPlayerMaxHP(Question &q, int16_t hp)
{
    // The typed 1 keeps both branches int16_t; -4 and 0 give 1, 7 stays 7.
    q.PlayerMaxHP = hp <= 0 ? int16_t{1} : hp;
}

} // namespace kwe
