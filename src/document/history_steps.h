#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <QUndoCommand>

#include "model/cell.h"
#include "model/puzzle.h"

namespace kwe {

class Document;
enum class RoomsChange;

// One step of the document's history: one user action on one question. The
// document applies the edit as always and then pushes the step that records
// it, so the redo that the push runs finds its work done. A later undo
// brings the question back to what it was before the edit, a later redo to
// what the edit made it; both first show the step's own question, as a
// switch by the selector does.
class HistoryStep : public QUndoCommand
{
public:
    void undo() final;
    void redo() final;

protected:
    HistoryStep(Document &document, const QString &name);

    virtual void restoreBefore() = 0;
    virtual void restoreAfter() = 0;

    Puzzle &puzzle();
    Workspace &workspace() { return puzzle().ws; }
    Question &question() { return puzzle().ws.question; }
    // The views of a question that changed as a whole.
    void tellWholeQuestion(RoomsChange rooms);

    Document &document_;
    // The bank slot of the question the step belongs to.
    const int16_t slot_;

private:
    bool applied_ = true;
};

// Steps that typing or dragging extends merge while their serial matches;
// the document starts a new serial whenever such a run ends.
enum HistoryStepId : int {
    PaintStepId = 1,
    TitleStepId = 2,
    TurnLimitStepId = 3,
};

// The terrain of one map cell before and after a step.
struct TerrainChange {
    uint8_t x = 0;
    uint8_t y = 0;
    int16_t before = 0;
    int16_t after = 0;
};
using TerrainChanges = std::vector<TerrainChange>;

// The cells among `cells` whose terrain differs between two grids, each once.
TerrainChanges terrainChanges(const CellGrid &before, const CellGrid &after, const CellList &cells);
// Gives each changed cell its terrain before or after; the cells to repaint.
CellList setTerrain(Question &q, const TerrainChanges &changes, bool after);

// Every map cell where a monster entry that differs between two lists stood
// or stands, each once.
CellList monsterCells(const std::array<MonsterRec, kMonsterEntries> &from,
                      const std::array<MonsterRec, kMonsterEntries> &to);

// The entry and cell a placement dialog edits, as a step restores them.
struct Selection {
    int16_t index = 0;
    int16_t x = 0;
    int16_t y = 0;
};

// Terrain painted by the map-parts tool: one press, or a whole drag.
class PaintStep final : public HistoryStep
{
public:
    PaintStep(Document &document, int serial, TerrainChange change);

    int id() const override { return PaintStepId; }
    bool mergeWith(const QUndoCommand *other) override;
    const TerrainChanges &changes() const { return changes_; }

protected:
    void restoreBefore() override;
    void restoreAfter() override;

private:
    int serial_;
    TerrainChanges changes_;
};

// A room drawn, moved or resized, or deleted, with the terrain it changed.
class RoomStep final : public HistoryStep
{
public:
    enum class Kind { Add, Move, Delete };
    // before and after: the record at `entry` (for Add, the unused record the
    // new room overwrote); cornerBefore: the pending corner an Add used.
    RoomStep(Document &document, Kind kind, int entry, RoomRec before, RoomRec after, TerrainChanges changes,
             Cell cornerBefore = {});

protected:
    void restoreBefore() override;
    void restoreAfter() override;

private:
    // Repaints the cell of a pending corner that the step replaces or clears.
    void forgetCorner(CellList &cells);

    Kind kind_;
    int16_t entry_;
    RoomRec before_;
    RoomRec after_;
    TerrainChanges changes_;
    Cell cornerBefore_;
};

// The stairs placed or removed, or the player moved.
class PositionStep final : public HistoryStep
{
public:
    enum class Of { Stairs, Player };
    PositionStep(Document &document, Of of, Cell before, Cell after);

protected:
    void restoreBefore() override { moveTo(before_, after_); }
    void restoreAfter() override { moveTo(after_, before_); }

private:
    void moveTo(Cell to, Cell from);

    Of of_;
    Cell before_;
    Cell after_;
};

// The trap of one cell placed, changed or deleted.
class TrapStep final : public HistoryStep
{
public:
    TrapStep(Document &document, Selection selection, int16_t before, int16_t after);

protected:
    void restoreBefore() override { set(before_); }
    void restoreAfter() override { set(after_); }

private:
    void set(int16_t code);

    Selection selection_;
    int16_t before_;
    int16_t after_;
};

// An item placed, changed or deleted: its pool slot and the cell naming it.
class ItemStep final : public HistoryStep
{
public:
    struct State {
        ItemRec item;
        int16_t itemAt = 0;
        bool operator==(const State &) const = default;
    };
    ItemStep(Document &document, Selection selection, State before, State after);

protected:
    void restoreBefore() override { set(before_); }
    void restoreAfter() override { set(after_); }

private:
    void set(const State &state);

    Selection selection_;
    State before_;
    State after_;
};

// The monster list before and after a monster dialog, facing picks included.
class MonsterStep final : public HistoryStep
{
public:
    struct List {
        std::array<MonsterRec, kMonsterEntries> entries{};
        int16_t count = 0;
    };
    MonsterStep(Document &document, Selection selection, const List &before, const List &after);

protected:
    void restoreBefore() override { set(before_, after_); }
    void restoreAfter() override { set(after_, before_); }

private:
    void set(const List &to, const List &from);

    Selection selection_;
    List before_;
    List after_;
};

// One number of the question: a header value or the player's hit points.
// The turn limit, typed digit by digit, takes in the next change of the same
// run.
class ValueStep final : public HistoryStep
{
public:
    enum class Of { HitPoints, ClearCondition, TurnLimit, Difficulty };
    ValueStep(Document &document, Of of, int16_t before, int16_t after, int serial = 0);

    int id() const override;
    bool mergeWith(const QUndoCommand *other) override;

protected:
    void restoreBefore() override { set(before_); }
    void restoreAfter() override { set(after_); }

private:
    void set(int16_t value);

    Of of_;
    int16_t before_;
    int16_t after_;
    int serial_;
};

// The title as typed in one go.
class TitleStep final : public HistoryStep
{
public:
    TitleStep(Document &document, int serial, std::u16string before, std::u16string after);

    int id() const override { return TitleStepId; }
    bool mergeWith(const QUndoCommand *other) override;

protected:
    void restoreBefore() override { set(before_); }
    void restoreAfter() override { set(after_); }

private:
    void set(const std::u16string &title);

    int serial_;
    std::u16string before_;
    std::u16string after_;
};

// A shift, a clear or a call: the question as it was, and for the clear and
// the call, which also store the question, its bank slot as it was. Redo
// runs the edit again.
class WholeQuestionStep final : public HistoryStep
{
public:
    struct Shift {
        int dx, dy;
    };
    struct Clear {
    };
    struct Call {
        int source;
    };
    WholeQuestionStep(Document &document, Shift shift, Question before);
    WholeQuestionStep(Document &document, Clear, Question before, Question slotBefore);
    WholeQuestionStep(Document &document, Call call, Question before, Question slotBefore);

protected:
    void restoreBefore() override;
    void restoreAfter() override;

private:
    enum class Kind { Shift, Clear, Call };
    WholeQuestionStep(Document &document, const QString &name, Kind kind, Question before,
                      std::unique_ptr<Question> slotBefore);

    Kind kind_;
    int dx_ = 0;
    int dy_ = 0;
    int source_ = 0;
    Question before_;
    std::unique_ptr<Question> slotBefore_; // none for a shift
};

// A transfer: the slot it overwrote as it was, and the order of the monsters
// being edited, which the store sorts.
class TransferStep final : public HistoryStep
{
public:
    TransferStep(Document &document, int target, Question targetBefore,
                 const std::array<MonsterRec, kMonsterEntries> &monstersBefore);

protected:
    void restoreBefore() override;
    void restoreAfter() override;

private:
    // Repaints the cells whose monster the change of order may have changed.
    void tellMonsters(const std::array<MonsterRec, kMonsterEntries> &before);

    int target_;
    Question targetBefore_;
    std::array<MonsterRec, kMonsterEntries> monstersBefore_;
};

} // namespace kwe
