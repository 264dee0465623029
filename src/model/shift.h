#pragma once

#include <cstdint>

#include "model/question.h"

namespace kwe {

// Moving a whole question by one cell: terrain, items, traps, rooms,
// monsters, the player and the stairs together. Nothing but terrain may
// leave the map; the vacated line is filled from the border ring.

// Why a shift may not run; the first failing test decides.
enum class ShiftCheck : int16_t {
    Allowed = 0,
    RoomLeaves = 1,
    MonsterLeaves = 2,
    EdgeOccupied = 3, // an item, a trap, the player or the stairs on the leaving edge line
    NotAStep = 4,     // not one of the four unit steps: nothing to do
};

// Whether (dx, dy) is one of the four unit steps a shift takes.
bool isShiftStep(int dx, int dy);

ShiftCheck CheckShift(const Question &q, int dx, int dy);

void ShiftRooms(Question &q, int dx, int dy);
void ShiftMonsters(Question &q, int dx, int dy);
// Moves the player, the stairs and every map cell, against the direction of
// the shift so that each source cell is read before it is overwritten.
void ShiftCells(Question &q, int dx, int dy);

// Checks, then moves rooms, monsters and cells; changes nothing unless the
// result is Allowed.
ShiftCheck shiftQuestion(Question &q, int dx, int dy);

} // namespace kwe
