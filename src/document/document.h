#pragma once

#include <array>
#include <cstdint>
#include <string>

#include <QObject>
#include <QUndoStack>

#include "model/cell.h"
#include "model/cell_rect.h"
#include "model/monster_edits.h"
#include "model/puzzle.h"
#include "model/region_edits.h"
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
    Restored, // undo or redo gave a room back its corners: show it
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

class HistoryStep;

// Owns the set and is the only way to change it. Every edit the user makes
// goes through one of these functions, which apply a model edit, tell the
// views what changed (the views repaint themselves from the signals) and
// record the edit as one step of the history. An edit that is refused or
// changes nothing records no step.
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

    // The history of the set's edits since it was started, made new or
    // opened. Undo and redo first show the question a step belongs to.
    const QUndoStack &history() const { return history_; }
    void undo();
    void redo();
    // The set was written to its file: the history marks this state.
    void markSaved();

    // A press of the map-parts tool and its drag up to the release: the
    // terrain painted in between is one step.
    void beginStroke();
    void endStroke();
    bool strokeOpen() const { return strokeOpen_; }
    // Typing in a header field ends (the field lost the focus, or Return):
    // the next change of the title or the turn limit is a step of its own.
    void endTyping();
    // The monster dialog from its opening to its closing: what it changes,
    // facing picks included, is one step. The edits of the monster dialog
    // below are each a step of their own outside such a pair.
    void beginMonsterEdit();
    void endMonsterEdit();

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

    // The map-parts tool's shapes, each one step.
    void paintLine(Cell from, Cell to, int16_t terrain);
    void paintRectangle(Cell a, Cell b, int16_t terrain);
    void fillArea(Cell start, int16_t terrain);

    // The selection's contents: cut and delete clear the rectangle, a paste
    // places a region, a move takes the contents elsewhere; each one step.
    // Nothing changes unless the result is placed.
    void cutRegion(CellRect rect);
    void deleteRegion(CellRect rect);
    RegionPlaced placeRegion(const Region &region, Cell topLeft);
    RegionPlaced moveRegion(CellRect rect, Cell topLeft);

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
    // Brings the current slot up to date, as writing a file needs. The
    // workspace stays as it is: the slot's monsters are sorted, the ones on
    // screen keep their order.
    void storeCurrentQuestion();
    // The set as a file of it holds it: the bank with the question being
    // edited stored into its slot, made from a copy, so that nothing in the
    // set changes.
    QuestionBank storedSet() const { return puzzle_.storedBank(); }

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
    // An edit, an undo or a redo changed what the set holds.
    void edited();

private:
    friend class HistoryStep;

    void wholeQuestionChanged(RoomsChange rooms);
    // Pushes a step whose edit is already applied.
    void record(HistoryStep *step);
    // Ends every run of typing or painting: the next such step stands alone.
    void seal() { ++mergeSerial_; }
    void recordItem(int slot, int x, int y, const ItemRec &before, int16_t itemAtBefore);
    void recordTrap(int x, int y, int16_t before);

    Puzzle puzzle_;
    QUndoStack history_;
    int mergeSerial_ = 0;
    bool strokeOpen_ = false;
    // The monster list as the monster dialog found it, while one is open.
    int monsterEditDepth_ = 0;
    int monsterEditSlot_ = 0;
    std::array<MonsterRec, kMonsterEntries> monstersBefore_{};
    int16_t monsterCountBefore_ = 0;
};

} // namespace kwe
