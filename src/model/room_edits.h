#pragma once

#include "model/cell.h"
#include "model/question.h"

namespace kwe {

// The edits of the rooms tool and the rooms window. A room's cells are open
// space; the cells a room gives up become wall, whatever other room they
// belong to. Room numbers here are list entries, 0-based.

struct RoomAdded {
    bool added = false; // false: the question already holds the most rooms it can
    CellList cells;     // the room's cells, column by column
};

// Adds the room with the corners (x1, y1) and (x2, y2), given in any order.
RoomAdded addRoom(Question &q, int x1, int y1, int x2, int y2);

// Puts a room's corners in order (left <= right, top <= bottom):
// what the rooms window writes back into its boxes.
RoomRec orderedCorners(RoomRec room);

// Moves or resizes room `entry` to `corners` (ordered, on the map). Cells of
// the old rectangle outside the new one become wall, then cells of the new
// one outside the old become space; shared cells keep their terrain.
CellList moveRoom(Question &q, int entry, RoomRec corners);

// Deletes room `entry`: its cells become wall and the later rooms move down.
CellList deleteRoom(Question &q, int entry);

// Whether a room entry is one of the question's rooms.
bool isRoomEntry(const Question &q, int entry);

} // namespace kwe
