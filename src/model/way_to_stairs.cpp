#include "model/way_to_stairs.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace kwe {

namespace {

// The search runs on the grid with its border ring, which is never entered,
// so that a neighbour is a fixed offset from a map cell.
constexpr int kCells = kGridColumns * kGridRows;
constexpr int16_t kBlocked = -2;
constexpr int16_t kNotReached = -1;
constexpr std::array<int, 8> kNeighbours = {
    -kGridColumns - 1, -kGridColumns, -kGridColumns + 1, -1, 1, kGridColumns - 1, kGridColumns, kGridColumns + 1,
};

int indexOf(int x, int y)
{
    return y * kGridColumns + x;
}

int sign(int value)
{
    return (value > 0) - (value < 0);
}

Cell cellOf(int index)
{
    return Cell{index % kGridColumns, index / kGridColumns};
}

// The steps from `from` to every open cell up to `to`, breadth first; false
// when `to` is not reached.
bool searchFrom(const Question &q, int from, int to, std::array<int16_t, kCells> &steps)
{
    steps.fill(kBlocked);
    for (int y = 1; y <= kMapRows; ++y)
        for (int x = 1; x <= kMapColumns; ++x)
            if (q.Terrain(x, y) == kTerrainSpace)
                steps[static_cast<size_t>(indexOf(x, y))] = kNotReached;
    steps[static_cast<size_t>(from)] = 0;

    std::array<int16_t, kCells> queue;
    int head = 0;
    int tail = 0;
    queue[static_cast<size_t>(tail++)] = static_cast<int16_t>(from);
    while (head < tail) {
        const int cell = queue[static_cast<size_t>(head++)];
        const auto next = static_cast<int16_t>(steps[static_cast<size_t>(cell)] + 1);
        for (const int offset : kNeighbours) {
            const int neighbour = cell + offset;
            if (steps[static_cast<size_t>(neighbour)] != kNotReached)
                continue;
            steps[static_cast<size_t>(neighbour)] = next;
            if (neighbour == to)
                return true;
            queue[static_cast<size_t>(tail++)] = static_cast<int16_t>(neighbour);
        }
    }
    return false;
}

} // namespace

WayToStairs findWayToStairs(const Question &q)
{
    WayToStairs way;
    if (q.StairsX == 0)
        return way;
    const MonsterRec &player = q.Monsters[0];
    if (!isMapCell(player.X, player.Y) || !isMapCell(q.StairsX, q.StairsY)) {
        way.outcome = WayOutcome::OffMap;
        return way;
    }
    const int from = indexOf(player.X, player.Y);
    const int to = indexOf(q.StairsX, q.StairsY);
    std::array<int16_t, kCells> steps;
    if (from != to && !searchFrom(q, from, to, steps)) {
        way.outcome = WayOutcome::Blocked;
        return way;
    }

    // Back from the stairs, each time to a cell one step nearer the player:
    // straight towards the player when that cell is one, else on in the
    // direction of the step before, so that the way runs straight where it
    // can.
    way.outcome = WayOutcome::Found;
    const int length = from == to ? 0 : steps[static_cast<size_t>(to)];
    way.cells.resize(static_cast<size_t>(length) + 1);
    int cell = to;
    int lastOffset = 0;
    for (int step = length; step > 0; --step) {
        const Cell at = cellOf(cell);
        way.cells[static_cast<size_t>(step)] = at;
        const auto nearer = [&](int offset) {
            return offset != 0 && steps[static_cast<size_t>(cell + offset)] == step - 1;
        };
        const int toward = sign(player.Y - at.y) * kGridColumns + sign(player.X - at.x);
        int offset = toward;
        if (!nearer(offset))
            offset = nearer(lastOffset) ? lastOffset : *std::find_if(kNeighbours.begin(), kNeighbours.end(), nearer);
        cell += offset;
        lastOffset = offset;
    }
    way.cells[0] = cellOf(cell);
    return way;
}

} // namespace kwe
