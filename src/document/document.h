#pragma once

#include <cstdint>
#include <string>

#include <QObject>

#include "model/cell.h"
#include "model/monster_edits.h"
#include "model/puzzle.h"
#include "model/shift.h"

namespace kwe {

// How the rooms of the current question changed, so that the rooms window
// can show what each change calls for.
enum class RoomsChange {
    Recalled, // another question is in the workspace: show its first room
    Cleared,  // the question was reset: the window is disabled, its texts stay
    Added,    // a room was drawn: show it
    Moved,    // a room was moved or resized through the window
    Deleted,  // a room was deleted: show the first room again
    Shifted,  // every room moved with the map: the room on view shows its new corners
};

// The fields of a question's header, as flags of headerChanged.
enum HeaderField : int {
    TitleField = 1,
    ClearConditionField = 2,
    TurnLimitField = 4,
    DifficultyField = 8,
    AllHeaderFields = 15,
};

// What a press of the rooms tool did.
enum class RoomPress {
    CornerMarked, // the first corner is pending
    RoomAdded,    // the second corner completed a room
    TooManyRooms, // refused; nothing changed
};

// Owns the set and is the only way to change it. Every edit the user makes
// goes through one of these functions, which apply a model edit and tell the
// views what changed; the views repaint themselves from the signals.
class Document : public QObject
{
    Q_OBJECT
public:
    explicit Document(QObject *parent = nullptr);

    const Puzzle &puzzle() const { return puzzle_; }
    const Catalogues &catalogues() const { return puzzle_.catalogues; }
    const Workspace &workspace() const { return puzzle_.ws; }
    const Question &question() const { return puzzle_.ws.question; }
    const QuestionBank &bank() const { return puzzle_.bank; }
    int currentQuestion() const { return puzzle_.ws.CurrentQuestion; }

    // Direct access without signals, for start-up, tests and benchmarks that
    // arrange a set; windows never use it.
    Puzzle &mutablePuzzle() { return puzzle_; }

    // Start-up: the catalogues, then every question of the set as the same
    // empty question, question 1 current.
    void fillCatalogues();
    void startWithEmptySet();

    // The map-parts, stairs and player tools, and the player dialog.
    void paintTerrain(int x, int y, int16_t terrain);
    void placeStairs(int x, int y);
    void removeStairs();
    void placePlayer(int x, int y);
    void setPlayerMaxHP(int16_t hp);

    // The rooms tool and the rooms window (entries are 0-based).
    RoomPress pressRoomsTool(int x, int y);
    // Forgets the pending corner and repaints its cell.
    void giveUpRoomCorner();
    void moveRoom(int entry, RoomRec corners);
    void deleteRoom(int entry);

    // The selection a placement dialog edits, set by its tool.
    void setSelection(int index, int x, int y);

    // The monster dialog.
    void presetNewMonsterFacing(int entry);
    void setMonsterFacing(int entry, int dirX, int dirY);
    void setMonster(int entry, int x, int y, const MonsterChoice &choice);
    void deleteMonster(int entry);

    // The item dialog: its working record, and OK and Delete.
    const ItemRec &scratchItem() const { return puzzle_.ws.ScratchItem; }
    void setScratchItem(const ItemRec &item);
    void placeItem(int slot, int x, int y, const ItemRec &item);
    void deleteItem(int slot, int x, int y);

    // The trap dialog.
    void setTrap(int x, int y, int16_t code);
    void removeTrap(int x, int y);

    // The whole-map shift; nothing changes unless the result is Allowed.
    ShiftCheck shift(int dx, int dy);

    // The header of the current question, as the user edits it.
    void setTitle(const std::u16string &title);
    void setClearCondition(int16_t condition);
    void setTurnLimit(int16_t turnLimit);
    void setDifficulty(int16_t difficulty);

    // Whole questions.
    void switchQuestion(int slot);
    void transferQuestion(int slot);
    void callQuestion(int slot);
    void clearQuestion();
    // Brings the current slot up to date, as writing a file needs.
    void storeCurrentQuestion();

    // Whole sets: New, and a set read from a file.
    void newSet();
    void replaceSet(QuestionBank loaded);

    // Asks the views to repaint cells whose data did not change (a tool
    // repaints its cell after its dialog, whatever the dialog did).
    void refreshCells(const CellList &cells);

signals:
    // Cells of the current question changed (or are to be repainted).
    void cellsChanged(const kwe::CellList &cells);
    // The whole current question changed: repaint the whole map.
    void questionChanged();
    // Fields of the header changed (HeaderField flags).
    void headerChanged(int fields);
    void roomsChanged(kwe::RoomsChange change, int entry);
    // The first corner of a room is pending on (x, y).
    void roomCornerMarked(int x, int y);
    void currentQuestionChanged(int slot);
    // New or Open replaced the whole set.
    void setReplaced();

private:
    void wholeQuestionChanged(RoomsChange rooms);

    Puzzle puzzle_;
};

} // namespace kwe
