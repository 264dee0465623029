/*
 * Undo steps for adding, moving and deleting rooms. Such an edit changes terrain as well as room
 * records, so apply copies the terrain, runs the edit and keeps the differences among the cells it
 * returned; restore writes these back together with the records. Moving and deleting share one
 * apply and supply their own edit and restore. Adding has its own, because it also uses up the
 * pending corner of the workspace. An undo needs the differences of the apply before it.
 */
#include "document/room_commands.h"

#include "model/room_edits.h"

namespace kwe {

// ---- RoomAddCommand ---------------------------------------------------------

RoomAddCommand::RoomAddCommand(Document &document, int x, int y)
    : Command(document, QStringLiteral("部屋の作成")),
      corner_{document.workspace().RoomStartX, document.workspace().RoomStartY}, second_{x, y},
      entry_(document.question().RoomCount),
      unused_(entry_ >= 0 && entry_ < kMaxRooms ? document.question().Rooms[static_cast<size_t>(entry_)] : RoomRec{})
{
}

bool RoomAddCommand::changesSet(const Puzzle &puzzle) const
{
    // addRoom works in place and says itself whether it added the room, so it is tried on a copy.
    Question probe = puzzle.ws.question;
    return addRoom(probe, corner_.x, corner_.y, second_.x, second_.y).added;
}

Change RoomAddCommand::apply(Puzzle &puzzle)
{
    Workspace &ws = puzzle.ws;
    Question &q = ws.question;
    const CellGrid before = q.Terrain;
    Change change = Change::ofCells(addRoom(q, corner_.x, corner_.y, second_.x, second_.y).cells);
    changes_ = terrainChanges(before, q.Terrain, change.cells);
    // The pending corner is used; one marked after an undo is given up.
    addCell(change.cells, ws.RoomStartX, ws.RoomStartY);
    // Cleared only after the corner has joined the cells above, or its mark would not be among
    // what is shown anew.
    ws.RoomStartX = 0;
    ws.RoomStartY = 0;
    change.rooms = Change::Rooms{RoomsChange::Added, entry_};
    return change;
}

Change RoomAddCommand::restore(Puzzle &puzzle)
{
    Workspace &ws = puzzle.ws;
    Question &q = ws.question;
    Change change = Change::ofCells(kwe::restoreTerrain(q, changes_));
    // Written with no check of the index, so this must follow an add that took place. For an index
    // out of range the constructor kept just an empty record.
    q.Rooms[static_cast<size_t>(entry_)] = unused_;
    // The new room's index is also the count before it: with 3 rooms it became entry 3, and a
    // count of 3 leaves it out again.
    q.RoomCount = entry_;
    // The first corner is pending again, as it was before the second press.
    addCell(change.cells, ws.RoomStartX, ws.RoomStartY);
    ws.RoomStartX = static_cast<int16_t>(corner_.x);
    ws.RoomStartY = static_cast<int16_t>(corner_.y);
    // The kept corner is put back whatever it is, but it is told as marked only if it lies on the
    // map.
    if (isMapCell(corner_.x, corner_.y))
        change.cornerMarked = corner_;
    change.rooms = Change::Rooms{RoomsChange::Deleted, entry_};
    return change;
}

// ---- RoomTerrainCommand -----------------------------------------------------

Change RoomTerrainCommand::apply(Puzzle &puzzle)
{
    Question &q = puzzle.ws.question;
    const CellGrid before = q.Terrain;
    // The derived command's edit runs between the copy and the comparison, so it can stay const
    // and need not record terrain itself.
    Change change = edit(q);
    changes_ = terrainChanges(before, q.Terrain, change.cells);
    return change;
}

// ---- RoomMoveCommand --------------------------------------------------------

RoomMoveCommand::RoomMoveCommand(Document &document, int entry, RoomRec corners)
    : RoomTerrainCommand(document, QStringLiteral("部屋の移動")), entry_(static_cast<int16_t>(entry)),
      corners_(corners), before_(document.question().Rooms[static_cast<size_t>(entry)])
{
}

Change RoomMoveCommand::edit(Question &q) const
{
    Change change = Change::ofCells(moveRoom(q, entry_, corners_));
    change.rooms = Change::Rooms{RoomsChange::Moved, entry_};
    return change;
}

Change RoomMoveCommand::restore(Puzzle &puzzle)
{
    Question &q = puzzle.ws.question;
    Change change = Change::ofCells(restoreTerrain(q));
    q.Rooms[static_cast<size_t>(entry_)] = before_;
    // The room keeps its entry both ways, so the undo is told as a move too.
    change.rooms = Change::Rooms{RoomsChange::Moved, entry_};
    return change;
}

// ---- RoomDeleteCommand ------------------------------------------------------

RoomDeleteCommand::RoomDeleteCommand(Document &document, int entry)
    : RoomTerrainCommand(document, QStringLiteral("部屋の消去")), entry_(static_cast<int16_t>(entry)),
      roomsBefore_(document.question().Rooms), countBefore_(document.question().RoomCount)
{
}

Change RoomDeleteCommand::edit(Question &q) const
{
    Change change = Change::ofCells(deleteRoom(q, entry_));
    change.rooms = Change::Rooms{RoomsChange::Deleted, entry_};
    return change;
}

Change RoomDeleteCommand::restore(Puzzle &puzzle)
{
    Question &q = puzzle.ws.question;
    Change change = Change::ofCells(restoreTerrain(q));
    // Deleting entry 1 of three rooms brings the third down into entry 1, so putting back one
    // record would lose it. The whole array and the count go back instead.
    q.Rooms = roomsBefore_;
    q.RoomCount = countBefore_;
    // The room is back in its place.
    change.rooms = Change::Rooms{RoomsChange::Added, entry_};
    return change;
}

} // namespace kwe
