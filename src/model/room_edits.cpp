/*
 * Keeps a question's room list and its terrain in step: adding carves a rectangle of space, moving
 * walls the cells given up and carves the new ones, deleting walls the rectangle and closes the
 * gap in the list. The live rooms are entries 0..RoomCount-1, so a new record is written at
 * RoomCount before the count rises. Each edit tests its arguments before its first write, so a
 * refused call returns no cells and leaves the question as it was.
 */
#include "model/room_edits.h"

#include <algorithm>
#include <utility>

namespace kwe {

namespace {

bool inside(const RoomRec &room, int c, int r)
{
    return c >= room.X1 && c <= room.X2 && r >= room.Y1 && r <= room.Y2;
}

// Two opposite corners stand for the whole rectangle only when they are in order, so callers pass
// corners through orderedCorners first.
bool onMap(const RoomRec &room)
{
    return isMapCell(room.X1, room.Y1) && isMapCell(room.X2, room.Y2);
}

} // namespace

bool isRoomEntry(const Question &q, int entry)
{
    return entry >= 0 && entry < std::min<int>(q.RoomCount, kMaxRooms);
}

RoomRec orderedCorners(RoomRec room)
{
    if (room.X1 > room.X2)
        std::swap(room.X1, room.X2);
    if (room.Y1 > room.Y2)
        std::swap(room.Y1, room.Y2);
    return room;
}

RoomAdded addRoom(Question &q, int x1, int y1, int x2, int y2)
{
    RoomAdded result;
    // The set keeps 33 rooms per question; a 34th would be lost.
    if (q.RoomCount < 0 || q.RoomCount >= kMaxRooms)
        return result;
    const RoomRec room = orderedCorners(RoomRec{static_cast<int16_t>(x1), static_cast<int16_t>(y1),
                                                static_cast<int16_t>(x2), static_cast<int16_t>(y2)});
    if (!onMap(room))
        return result;
    q.Rooms[static_cast<size_t>(q.RoomCount)] = room;
    for (int c = room.X1; c <= room.X2; ++c) {
        for (int r = room.Y1; r <= room.Y2; ++r) {
            q.Terrain(c, r) = kTerrainSpace;
            result.cells.push_back({c, r});
        }
    }
    ++q.RoomCount;
    result.added = true;
    return result;
}

CellList moveRoom(Question &q, int entry, RoomRec corners)
{
    CellList cells;
    corners = orderedCorners(corners);
    if (!isRoomEntry(q, entry) || !onMap(corners))
        return cells;
    RoomRec &room = q.Rooms[static_cast<size_t>(entry)];
    const RoomRec old = room;

    // A record read from a file may reach past the map; only map cells change.
    for (int r = std::max<int>(old.Y1, 1); r <= std::min<int>(old.Y2, kMapRows); ++r) {
        for (int c = std::max<int>(old.X1, 1); c <= std::min<int>(old.X2, kMapColumns); ++c) {
            // Moving a room from columns 3..5 to 4..6 in the same rows walls column 3 here and
            // carves column 6 below; columns 4 and 5 are skipped both times.
            if (inside(corners, c, r))
                continue;
            q.Terrain(c, r) = kTerrainWall;
            cells.push_back({c, r});
        }
    }
    for (int r = corners.Y1; r <= corners.Y2; ++r) {
        for (int c = corners.X1; c <= corners.X2; ++c) {
            if (inside(old, c, r))
                continue;
            q.Terrain(c, r) = kTerrainSpace;
            cells.push_back({c, r});
        }
    }
    room = corners;
    return cells;
}

CellList deleteRoom(Question &q, int entry)
{
    CellList cells;
    if (!isRoomEntry(q, entry))
        return cells;
    const RoomRec room = q.Rooms[static_cast<size_t>(entry)];
    for (int c = std::max<int>(room.X1, 1); c <= std::min<int>(room.X2, kMapColumns); ++c) {
        for (int r = std::max<int>(room.Y1, 1); r <= std::min<int>(room.Y2, kMapRows); ++r) {
            q.Terrain(c, r) = kTerrainWall;
            cells.push_back({c, r});
        }
    }
    // With four rooms and entry 1 deleted, entries 2 and 3 move to 1 and 2. Deleting the last
    // entry moves nothing; lowering the count drops it.
    for (int j = entry; j <= q.RoomCount - 2; ++j)
        q.Rooms[static_cast<size_t>(j)] = q.Rooms[static_cast<size_t>(j + 1)];
    --q.RoomCount;
    return cells;
}

} // namespace kwe
