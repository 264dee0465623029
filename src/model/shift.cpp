/*
 * Moves a question's contents one cell left, right, up or down after checking that nothing but
 * terrain would drop off the map. shiftQuestion is the guarded way in: it turns away anything but
 * a unit step, asks CheckShift, then moves rooms, monsters and cells. The moving functions do not
 * repeat that check, so a direct caller has to make it first and give all three the same step, or
 * rooms and monsters no longer match the terrain.
 */
#include "model/shift.h"

#include <algorithm>
#include <cstdlib>

namespace kwe {

namespace {

bool columnOutside(int x)
{
    return x < 1 || x > kMapColumns;
}

bool rowOutside(int y)
{
    return y < 1 || y > kMapRows;
}

int roomCount(const Question &q)
{
    return std::clamp<int>(q.RoomCount, 0, kMaxRooms);
}

// This is the last entry to visit, not a size: monsters start at entry 1, after the player.
int monsterCount(const Question &q)
{
    return std::clamp<int>(q.MonsterCount, 0, kMaxMonsters);
}

} // namespace

bool isShiftStep(int dx, int dy)
{
    // (1, 0) and (0, -1) add up to 1 and pass; (0, 0) gives 0 and (1, 1) gives 2.
    return std::abs(dx) + std::abs(dy) == 1;
}

ShiftCheck CheckShift(const Question &q, int dx, int dy)
{
    for (int i = 0; i < roomCount(q); ++i) {
        const RoomRec &room = q.Rooms[static_cast<size_t>(i)];
        if (columnOutside(room.X1 + dx) || rowOutside(room.Y1 + dy) || columnOutside(room.X2 + dx) ||
            rowOutside(room.Y2 + dy))
            return ShiftCheck::RoomLeaves;
    }

    for (int j = 1; j <= monsterCount(q); ++j) {
        const MonsterRec &monster = q.Monsters[static_cast<size_t>(j)];
        if (columnOutside(monster.X + dx) || rowOutside(monster.Y + dy))
            return ShiftCheck::MonsterLeaves;
    }

    // The edge line that would leave the map, as one column or one row.
    const MonsterRec &player = q.Monsters[0];
    const auto occupied = [&](int x, int y) { return q.ItemAt(x, y) != 0 || q.TrapAt(x, y) != kNoTrap; };
    if (dx != 0) {
        // A step left loses column 1, a step right the last column. Absent stairs have column 0,
        // which matches neither.
        const int edge = dx < 0 ? 1 : kMapColumns;
        for (int y = 1; y <= kMapRows; ++y)
            if (occupied(edge, y) || player.X == edge || q.StairsX == edge)
                return ShiftCheck::EdgeOccupied;
    }
    if (dy != 0) {
        const int edge = dy < 0 ? 1 : kMapRows;
        for (int x = 1; x <= kMapColumns; ++x)
            if (occupied(x, edge) || player.Y == edge || q.StairsY == edge)
                return ShiftCheck::EdgeOccupied;
    }
    return ShiftCheck::Allowed;
}

void ShiftRooms(Question &q, int dx, int dy)
{
    for (int i = 0; i < roomCount(q); ++i) {
        RoomRec &room = q.Rooms[static_cast<size_t>(i)];
        room.X1 = static_cast<int16_t>(room.X1 + dx);
        room.X2 = static_cast<int16_t>(room.X2 + dx);
        room.Y1 = static_cast<int16_t>(room.Y1 + dy);
        room.Y2 = static_cast<int16_t>(room.Y2 + dy);
    }
}

void ShiftMonsters(Question &q, int dx, int dy)
{
    for (int j = 1; j <= monsterCount(q); ++j) {
        MonsterRec &monster = q.Monsters[static_cast<size_t>(j)];
        monster.X = static_cast<int16_t>(monster.X + dx);
        monster.Y = static_cast<int16_t>(monster.Y + dy);
    }
}

void ShiftCells(Question &q, int dx, int dy)
{
    // Any other step would read beyond the border ring.
    if (!isShiftStep(dx, dy))
        return;
    // For a step right, column x takes x - 1 while that still holds its old content. Starting at
    // column 1 instead would carry the border's column 0 across the whole map.
    const int xFirst = dx == 1 ? kMapColumns : 1, xStep = dx == 1 ? -1 : 1;
    const int yFirst = dy == 1 ? kMapRows : 1, yStep = dy == 1 ? -1 : 1;

    q.Monsters[0].X = static_cast<int16_t>(q.Monsters[0].X + dx);
    q.Monsters[0].Y = static_cast<int16_t>(q.Monsters[0].Y + dy);
    // Absent stairs have to keep column 0; shifted right, they would appear in column 1.
    if (q.StairsX != 0) {
        q.StairsX = static_cast<int16_t>(q.StairsX + dx);
        q.StairsY = static_cast<int16_t>(q.StairsY + dy);
    }

    // Only map cells are written; the border ring stays wall with no item and
    // no trap, so every vacated line is filled from it.
    for (int i = 0, x = xFirst; i < kMapColumns; ++i, x += xStep) {
        for (int j = 0, y = yFirst; j < kMapRows; ++j, y += yStep) {
            q.Terrain(x, y) = q.Terrain(x - dx, y - dy);
            q.ItemAt(x, y) = q.ItemAt(x - dx, y - dy);
            q.TrapAt(x, y) = q.TrapAt(x - dx, y - dy);
        }
    }
}

ShiftCheck shiftQuestion(Question &q, int dx, int dy)
{
    // CheckShift does not test the step itself and could allow (0, 0), so that is turned away
    // here.
    if (!isShiftStep(dx, dy))
        return ShiftCheck::NotAStep;
    const ShiftCheck check = CheckShift(q, dx, dy);
    if (check != ShiftCheck::Allowed)
        return check;
    // Rooms and monsters first, then the cells.
    ShiftRooms(q, dx, dy);
    ShiftMonsters(q, dx, dy);
    ShiftCells(q, dx, dy);
    return check;
}

} // namespace kwe
