#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <QObject>
#include <QUndoStack>

#include "document/change.h"
#include "model/cell.h"
#include "model/cell_rect.h"
#include "model/monster_edits.h"
#include "model/puzzle.h"
#include "model/region_edits.h"
#include "model/shift.h"

namespace kwe {

// What a press of the rooms tool did.
enum class RoomPress {
    CornerMarked, // the first corner is pending
    RoomAdded,    // the second corner completed a room
    TooManyRooms, // refused; nothing changed
};

// Owns the set and is the only way to change it. Every edit the user makes
// goes through one of these functions, which build a command and run it on
// the history: the command's redo() does the model's edit, and the document
// tells the views what changed (the views repaint themselves from the
// signals). An edit that is refused or changes nothing records no step.
class Document : public QObject
{
    Q_OBJECT
public:
    class Command;
    class Edit;

    explicit Document(QObject *parent = nullptr);
    ~Document() override;

    const Puzzle &puzzle() const { return puzzle_; }
    const Catalogues &catalogues() const { return puzzle_.catalogues; }
    const Workspace &workspace() const { return puzzle_.ws; }
    const Question &question() const { return puzzle_.ws.question; }
    const QuestionBank &bank() const { return puzzle_.bank; }
    int currentQuestion() const { return puzzle_.ws.CurrentQuestion; }

    // Start-up: the catalogues, then every question of the set as the same
    // empty question, question 1 current.
    void fillCatalogues();
    void startWithEmptySet();

    // Whole sets: New, a set read from a file, and a set made in code (tests
    // and benchmarks arrange theirs so): the bank, and the question being
    // edited in slot `current`, which may hold edits its slot does not. All
    // three show the new set whole and start a new history; the pending room
    // corner stays.
    void newSet();
    void replaceSet(QuestionBank loaded);
    void loadSet(QuestionBank bank, Question question, int current);
    // Brings the current slot up to date, as writing a file needs. The
    // workspace stays as it is: the slot's monsters are sorted, the ones on
    // screen keep their order.
    void storeCurrentQuestion();
    // The set as a file of it holds it: the bank with the question being
    // edited stored into its slot, made from a copy, so that nothing in the
    // set changes.
    QuestionBank storedSet() const { return puzzle_.storedBank(); }

    // The history of the set's edits since it was started, made new or
    // opened. Undo and redo first show the question a step belongs to, and
    // end the step an open Edit was making.
    const QUndoStack &history() const { return history_; }
    void undo();
    void redo();
    // The set was written to its file: the history marks this state.
    void markSaved();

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

    // The monster dialog, on the entry and the cell it edits.
    void presetNewMonsterFacing(int entry);
    void setMonsterFacing(int entry, int dirX, int dirY);
    void setMonster(int entry, int x, int y, const MonsterChoice &choice);
    void deleteMonster(int entry);

    // The item dialog's OK and Delete, on a pool slot and the cell it lies on.
    void placeItem(int slot, int x, int y, const ItemRec &item);
    void deleteItem(int slot, int x, int y);

    // The trap dialog.
    void setTrap(int x, int y, int16_t code);
    void removeTrap(int x, int y);

    // The map-parts tool's shapes, each one step.
    void paintLine(Cell from, Cell to, int16_t terrain);
    void paintRectangle(Cell a, Cell b, int16_t terrain);
    void fillArea(Cell start, int16_t terrain);

    // The selection's contents: cut and delete clear the rectangle (after a
    // copy, or without one), a paste places a region with its top-left cell
    // on `topLeft`, a move takes the contents there; each one step. A paste
    // or a move that would pass a limit changes nothing and says which.
    void cutRegion(CellRect rect);
    void deleteRegion(CellRect rect);
    PlaceCheck placeRegion(const Region &region, Cell topLeft);
    PlaceCheck moveRegion(CellRect rect, Cell topLeft);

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
    // The overview's drag: two slots trade their questions, the question
    // being edited following its content; and with Ctrl, a question copied
    // over another as a transfer copies. Each stores the question being
    // edited first.
    void swapQuestions(int first, int second);
    void copyQuestion(int from, int to);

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
    // The one place that turns a change into the signals.
    void publish(const Change &change);
    // Runs a command: as a step of its own, as part of the step an open
    // Edit makes, or, when it changes nothing of the set, done all the same
    // and recorded nowhere.
    void run(std::unique_ptr<Command> command);
    // Ends the step being made: what follows merges into nothing before it.
    void seal();
    int openEdit();
    void closeEdit(int number);
    // The merge group of a command made now: the open Edit's, else one of its
    // own.
    int groupOfNewCommand();
    // Whether the step on top of the history belongs to the open Edit.
    bool editHasStep() const;
    // Shows the question in `slot`, as a switch by the selector does.
    void showQuestion(int slot);
    // Runs an edit of the question being edited whose undo puts the whole
    // question back; what the edit returns is what the views are told.
    void editWholeQuestion(const QString &name, std::function<Change(Question &)> edit);

    Puzzle puzzle_;
    QUndoStack history_;
    int openEdit_ = 0; // the open Edit's number, 0 when none is open
    int edits_ = 0;
    int group_ = 0; // the open Edit's merge group
    int groups_ = 0;
    // Done in the open Edit without changing the set (a facing picked for a
    // new monster): kept until a step of the Edit takes it in, so that the
    // step goes back to what stood before the Edit.
    std::unique_ptr<Command> held_;
};

// What the document does while an Edit lives is one step of the history, or
// none when it changes nothing of the set: a stroke of the map-parts tool
// from press to release, a run of typing in a header field, a monster dialog
// from its opening to its closing. Opening an Edit ends the one open before;
// an undo, a redo or a switch of questions ends the step it was making, so
// that what follows in it is a step of its own.
class Document::Edit
{
public:
    explicit Edit(Document &document) : document_(document), number_(document.openEdit()) {}
    ~Edit() { document_.closeEdit(number_); }
    Edit(const Edit &) = delete;
    Edit &operator=(const Edit &) = delete;

    // False once another Edit was opened after it.
    bool isOpen() const { return document_.openEdit_ == number_; }

private:
    Document &document_;
    const int number_;
};

} // namespace kwe
