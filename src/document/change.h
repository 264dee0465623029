#pragma once

#include <optional>
#include <utility>

#include "model/cell.h"

namespace kwe {

// What happened to the rooms of the current question.
enum class RoomsChange {
    Replaced, // the question on view is another one now, rooms and all
    Cleared,  // the question was reset: it has no rooms
    Added,    // a room came in at `entry`: drawn, or its deletion taken back
    Moved,    // the room at `entry` has other corners
    Deleted,  // the room at `entry` went, the later ones moved down
    Shifted,  // every room moved by one cell with the map
};

// The fields of a question's header, as flags of headerChanged.
enum HeaderField : int {
    TitleField = 1,
    ClearConditionField = 2,
    TurnLimitField = 4,
    DifficultyField = 8,
    AllHeaderFields = 15,
};

// What one change of the set means to the views. An edit returns one, and
// the document turns it into its signals, in this order: the header, the
// whole map or the cells, the corner mark, the rooms, the current question,
// a new set, and last that the set was edited.
struct Change {
    struct Rooms {
        RoomsChange change;
        int entry = -1;
    };

    int header = 0;        // HeaderField flags
    bool wholeMap = false; // every cell of the current question
    CellList cells;        // these cells of the current question
    std::optional<Cell> cornerMarked;
    std::optional<Rooms> rooms;
    std::optional<int> currentQuestion;
    bool setReplaced = false;
    bool edited = false;

    static Change ofCells(CellList cells)
    {
        Change change;
        change.cells = std::move(cells);
        return change;
    }
    // A question that changed as a whole: its header, its map and its rooms.
    static Change ofWholeQuestion(RoomsChange rooms)
    {
        Change change;
        change.header = AllHeaderFields;
        change.wholeMap = true;
        change.rooms = Rooms{rooms};
        return change;
    }
    static Change ofHeader(int fields)
    {
        Change change;
        change.header = fields;
        return change;
    }
};

} // namespace kwe
