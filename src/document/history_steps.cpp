/*
 * Takes edits of a question back and makes them again, one step per user action. The base class
 * shows the step's own question, then calls restoreBefore or restoreAfter, which write to the
 * question in the workspace and emit the document's signals so that the views follow. Small steps
 * hold the values before and after; a shift, clear, call or transfer holds only the old state and
 * runs the edit again on redo. Steps of one painting or typing run merge while serial and slot
 * agree, keeping the oldest value before and the newest after.
 */
#include "document/history_steps.h"

#include <algorithm>

#include "document/document.h"
#include "model/shift.h"

namespace kwe {

namespace {

// The names are literals, so that a step holds no copy of its name.
QString stairsName(Cell after)
{
    // An x of 0 stands for no stairs, so a step that ends at (0, 0) is named a removal.
    return after.x == 0 ? QStringLiteral("階段の消去") : QStringLiteral("階段の配置");
}

QString trapName(int16_t before, int16_t after)
{
    if (before == kNoTrap)
        return QStringLiteral("ワナの配置");
    return after == kNoTrap ? QStringLiteral("ワナの削除") : QStringLiteral("ワナの変更");
}

QString itemName(const ItemStep::State &before, const ItemStep::State &after)
{
    // An itemAt of 0 means the cell names no item. The state before is tested first: 0 to 3 is a
    // placement, 3 to 0 a deletion, 3 to 3 with another record a change.
    if (before.itemAt == 0)
        return QStringLiteral("アイテムの配置");
    return after.itemAt == 0 ? QStringLiteral("アイテムの削除") : QStringLiteral("アイテムの変更");
}

QString monsterName(const MonsterStep::List &before, const MonsterStep::List &after)
{
    // Only the counts tell the three names apart. An equal count, such as a monster turned or
    // replaced, is a change.
    if (after.count > before.count)
        return QStringLiteral("モンスターの配置");
    return after.count < before.count ? QStringLiteral("モンスターの削除") : QStringLiteral("モンスターの変更");
}

QString roomName(RoomStep::Kind kind)
{
    switch (kind) {
    case RoomStep::Kind::Add:
        return QStringLiteral("部屋の作成");
    case RoomStep::Kind::Move:
        return QStringLiteral("部屋の移動");
    case RoomStep::Kind::Delete:
        break;
    }
    return QStringLiteral("部屋の消去");
}

// The member pointer lets ValueStep::set write whichever number the step is about without a switch
// of its own.
struct ValueField {
    int16_t Question::*field;
    int headerField; // 0: not a header field
};

ValueField valueField(ValueStep::Of of)
{
    switch (of) {
    case ValueStep::Of::HitPoints:
        return {&Question::PlayerMaxHP, 0};
    case ValueStep::Of::ClearCondition:
        return {&Question::ClearCondition, ClearConditionField};
    case ValueStep::Of::TurnLimit:
        return {&Question::TurnLimit, TurnLimitField};
    case ValueStep::Of::Difficulty:
        break;
    }
    return {&Question::Difficulty, DifficultyField};
}

QString valueName(ValueStep::Of of)
{
    switch (of) {
    case ValueStep::Of::HitPoints:
        return QStringLiteral("最大HP");
    case ValueStep::Of::ClearCondition:
        return QStringLiteral("クリア条件");
    case ValueStep::Of::TurnLimit:
        return QStringLiteral("制限ターン数");
    case ValueStep::Of::Difficulty:
        break;
    }
    return QStringLiteral("難易度");
}

// Drops places off the map and cells already listed, so callers may add both ends of a move
// unchecked.
void addCell(CellList &cells, int x, int y)
{
    if (isMapCell(x, y) && std::find(cells.begin(), cells.end(), Cell{x, y}) == cells.end())
        cells.push_back({x, y});
}

} // namespace

// Compares the lists entry by entry, not monster by monster. An entry moved from (4, 5) to (4, 6)
// gives both cells; two entries that swap places give each of their cells once, since addCell
// drops repeats. The same cells come out whichever list is passed first.
CellList monsterCells(const std::array<MonsterRec, kMonsterEntries> &from,
                      const std::array<MonsterRec, kMonsterEntries> &to)
{
    CellList cells;
    for (size_t i = 0; i < to.size(); ++i) {
        if (to[i] == from[i])
            continue;
        // An empty entry stands nowhere, so its coordinates are ignored: a monster added gives
        // only its new cell, one deleted only its old cell.
        for (const MonsterRec *m : {&from[i], &to[i]})
            if (m->Kind != kEmptyKind)
                addCell(cells, m->X, m->Y);
    }
    return cells;
}

// ---- HistoryStep ------------------------------------------------------------

HistoryStep::HistoryStep(Document &document, const QString &name)
    : QUndoCommand(name), document_(document), slot_(static_cast<int16_t>(document.currentQuestion()))
{
}

// The switch must come first, because restoreBefore writes to whatever question is in the
// workspace. Without it, the old values would land in another question.
void HistoryStep::undo()
{
    if (document_.currentQuestion() != slot_)
        document_.switchQuestion(slot_);
    restoreBefore();
    applied_ = false;
}

void HistoryStep::redo()
{
    // QUndoStack::push calls redo at once, when the edit is already made. applied_ starts out
    // true, so that call does nothing; undo sets it to false, and the next redo then does its
    // work.
    if (applied_)
        return;
    if (document_.currentQuestion() != slot_)
        document_.switchQuestion(slot_);
    restoreAfter();
    applied_ = true;
}

Puzzle &HistoryStep::puzzle()
{
    return document_.puzzle_;
}

void HistoryStep::tellWholeQuestion(RoomsChange rooms)
{
    document_.wholeQuestionChanged(rooms);
}

CellList setTerrain(Question &q, const TerrainChanges &changes, bool after)
{
    CellList cells;
    // The one extra place leaves room for the pending corner that RoomStep::forgetCorner may
    // append.
    cells.reserve(changes.size() + 1);
    for (const TerrainChange &c : changes) {
        q.Terrain(c.x, c.y) = after ? c.after : c.before;
        cells.push_back({c.x, c.y});
    }
    return cells;
}

TerrainChanges terrainChanges(const CellGrid &before, const CellGrid &after, const CellList &cells)
{
    TerrainChanges changes;
    for (const Cell &cell : cells) {
        // The map test comes first, so that coordinates off the map neither index the grids nor
        // get narrowed to eight bits. Repeats in `cells` are not filtered here, so each cell
        // should be passed once.
        if (isMapCell(cell.x, cell.y) && before(cell.x, cell.y) != after(cell.x, cell.y))
            changes.push_back({static_cast<uint8_t>(cell.x), static_cast<uint8_t>(cell.y), before(cell.x, cell.y),
                               after(cell.x, cell.y)});
    }
    return changes;
}

// ---- PaintStep --------------------------------------------------------------

PaintStep::PaintStep(Document &document, int serial, TerrainChange change)
    : HistoryStep(document, QStringLiteral("マップパーツ")), serial_(serial), changes_{change}
{
}

// Qt calls this on the older step with a newer one of the same id, which is what makes the cast
// valid. Returning true means this step now covers both and the stack drops the newer one; false
// keeps them as two steps.
bool PaintStep::mergeWith(const QUndoCommand *other)
{
    const auto *paint = static_cast<const PaintStep *>(other);
    if (paint->serial_ != serial_ || paint->slot_ != slot_)
        return false;
    for (const TerrainChange &change : paint->changes_) {
        const auto same = std::find_if(changes_.begin(), changes_.end(), [&change](const TerrainChange &c) {
            return c.x == change.x && c.y == change.y;
        });
        // A cell already held keeps its first `before`. Painted 1 to 2 and then 2 to 3, it is held
        // as 1 to 3, so one undo brings back 1.
        if (same != changes_.end())
            same->after = change.after;
        else
            changes_.push_back(change);
    }
    // A drag that painted everything back as it was is no step at all.
    setObsolete(
        std::all_of(changes_.begin(), changes_.end(), [](const TerrainChange &c) { return c.before == c.after; }));
    return true;
}

void PaintStep::restoreBefore()
{
    emit document_.cellsChanged(setTerrain(question(), changes_, false));
}

void PaintStep::restoreAfter()
{
    emit document_.cellsChanged(setTerrain(question(), changes_, true));
}

// ---- RoomStep ---------------------------------------------------------------

RoomStep::RoomStep(Document &document, Kind kind, int entry, RoomRec before, RoomRec after, TerrainChanges changes,
                   Cell cornerBefore)
    : HistoryStep(document, roomName(kind)), kind_(kind), entry_(static_cast<int16_t>(entry)), before_(before),
      after_(after), changes_(std::move(changes)), cornerBefore_(cornerBefore)
{
}

// A RoomStartX of 0 means that no corner is pending. The cell is collected before the corner is
// reset, since its coordinates are lost afterwards, and callers emit cellsChanged only after this,
// so the repaint finds no corner there.
void RoomStep::forgetCorner(CellList &cells)
{
    Workspace &ws = workspace();
    if (ws.RoomStartX != 0)
        addCell(cells, ws.RoomStartX, ws.RoomStartY);
    ws.RoomStartX = 0;
    ws.RoomStartY = 0;
}

void RoomStep::restoreBefore()
{
    Question &q = question();
    CellList cells = setTerrain(question(), changes_, false);
    switch (kind_) {
    case Kind::Add: {
        // Add moves no other records, so it relies on its room being the last one. With the new
        // room at entry 3, undo takes the count from 4 to 3 and puts the unused record back in
        // slot 3.
        --q.RoomCount;
        q.Rooms[static_cast<size_t>(entry_)] = before_;
        // The first corner is pending again, as it was before the second press.
        forgetCorner(cells);
        emit document_.cellsChanged(cells);
        Workspace &ws = workspace();
        ws.RoomStartX = static_cast<int16_t>(cornerBefore_.x);
        ws.RoomStartY = static_cast<int16_t>(cornerBefore_.y);
        // The corner was put back after the repaint above and is announced by a signal of its own.
        // A step built with the default corner has none to mark.
        if (isMapCell(cornerBefore_.x, cornerBefore_.y))
            emit document_.roomCornerMarked(cornerBefore_.x, cornerBefore_.y);
        emit document_.roomsChanged(RoomsChange::Deleted, entry_);
        break;
    }
    case Kind::Move:
        q.Rooms[static_cast<size_t>(entry_)] = before_;
        emit document_.cellsChanged(cells);
        emit document_.roomsChanged(RoomsChange::Restored, entry_);
        break;
    case Kind::Delete:
        // Opens a gap at entry_, working down from the end so that each record is copied before it
        // is overwritten. With 3 rooms and entry 1, slot 2 goes to 3 and slot 1 to 2; then the
        // deleted room returns to slot 1 and the count becomes 4. Slot RoomCount is written, so it
        // must exist.
        for (int j = q.RoomCount; j > entry_; --j)
            q.Rooms[static_cast<size_t>(j)] = q.Rooms[static_cast<size_t>(j - 1)];
        q.Rooms[static_cast<size_t>(entry_)] = before_;
        ++q.RoomCount;
        emit document_.cellsChanged(cells);
        emit document_.roomsChanged(RoomsChange::Restored, entry_);
        break;
    }
}

void RoomStep::restoreAfter()
{
    Question &q = question();
    CellList cells = setTerrain(question(), changes_, true);
    switch (kind_) {
    case Kind::Add:
        q.Rooms[static_cast<size_t>(entry_)] = after_;
        ++q.RoomCount;
        // The second press used up the pending corner, so making the room again must clear it too.
        forgetCorner(cells);
        emit document_.cellsChanged(cells);
        emit document_.roomsChanged(RoomsChange::Added, entry_);
        break;
    case Kind::Move:
        q.Rooms[static_cast<size_t>(entry_)] = after_;
        emit document_.cellsChanged(cells);
        emit document_.roomsChanged(RoomsChange::Restored, entry_);
        break;
    case Kind::Delete:
        // Closes the gap from the front. With 4 rooms and entry 1, slot 2 goes to 1 and slot 3 to
        // 2, and the count becomes 3. The last slot keeps its old record, which no longer counts
        // as a room.
        for (int j = entry_; j <= q.RoomCount - 2; ++j)
            q.Rooms[static_cast<size_t>(j)] = q.Rooms[static_cast<size_t>(j + 1)];
        --q.RoomCount;
        emit document_.cellsChanged(cells);
        emit document_.roomsChanged(RoomsChange::Deleted, entry_);
        break;
    }
}

// ---- PositionStep -----------------------------------------------------------

PositionStep::PositionStep(Document &document, Of of, Cell before, Cell after)
    : HistoryStep(document, of == Of::Stairs ? stairsName(after) : QStringLiteral("プレイヤーの移動")), of_(of),
      before_(before), after_(after)
{
}

// Only `to` is written; `from` serves to repaint the cell that is left. The player is monster
// entry 0, so moving the player changes the monster list.
void PositionStep::moveTo(Cell to, Cell from)
{
    Question &q = question();
    if (of_ == Of::Stairs) {
        q.StairsX = static_cast<int16_t>(to.x);
        q.StairsY = static_cast<int16_t>(to.y);
    } else {
        q.Monsters[0].X = static_cast<int16_t>(to.x);
        q.Monsters[0].Y = static_cast<int16_t>(to.y);
    }
    // No stairs (0, 0) and places a file put off the map are no cells.
    CellList cells;
    addCell(cells, from.x, from.y);
    addCell(cells, to.x, to.y);
    emit document_.cellsChanged(cells);
}

// ---- TrapStep, ItemStep -----------------------------------------------------

namespace {

// Undo and redo of a trap, item or monster both select the entry and cell that the step edited.
void select(Workspace &ws, const Selection &selection)
{
    ws.SelIndex = selection.index;
    ws.SelX = selection.x;
    ws.SelY = selection.y;
}

} // namespace

TrapStep::TrapStep(Document &document, Selection selection, int16_t before, int16_t after)
    : HistoryStep(document, trapName(before, after)), selection_(selection), before_(before), after_(after)
{
}

void TrapStep::set(int16_t code)
{
    question().TrapAt(selection_.x, selection_.y) = code;
    select(workspace(), selection_);
    emit document_.cellsChanged({{selection_.x, selection_.y}});
}

ItemStep::ItemStep(Document &document, Selection selection, State before, State after)
    : HistoryStep(document, itemName(before, after)), selection_(selection), before_(before), after_(after)
{
}

// The pool record and the cell's reference to it are put back together and before the signal, so
// that a repaint finds them matching.
void ItemStep::set(const State &state)
{
    Question &q = question();
    q.Items[static_cast<size_t>(selection_.index)] = state.item;
    q.ItemAt(selection_.x, selection_.y) = state.itemAt;
    select(workspace(), selection_);
    emit document_.cellsChanged({{selection_.x, selection_.y}});
}

// ---- MonsterStep ------------------------------------------------------------

MonsterStep::MonsterStep(Document &document, Selection selection, const List &before, const List &after)
    : HistoryStep(document, monsterName(before, after)), selection_(selection), before_(before), after_(after)
{
}

// Replaces the entries and the count as a whole, so the player in entry 0 is restored along with
// the rest. `from` is only compared, to find the cells to repaint.
void MonsterStep::set(const List &to, const List &from)
{
    Question &q = question();
    q.Monsters = to.entries;
    q.MonsterCount = to.count;
    select(workspace(), selection_);
    emit document_.cellsChanged(monsterCells(from.entries, to.entries));
}

// ---- ValueStep, TitleStep ---------------------------------------------------

ValueStep::ValueStep(Document &document, Of of, int16_t before, int16_t after, int serial)
    : HistoryStep(document, valueName(of)), of_(of), before_(before), after_(after), serial_(serial)
{
}

int ValueStep::id() const
{
    // Qt never tries to merge steps whose id is -1, so each change of the other three numbers
    // stays a step of its own.
    return of_ == Of::TurnLimit ? TurnLimitStepId : -1;
}

bool ValueStep::mergeWith(const QUndoCommand *other)
{
    const auto *value = static_cast<const ValueStep *>(other);
    // The serial keeps separate typing runs apart, and the slot keeps questions apart.
    if (value->serial_ != serial_ || value->slot_ != slot_)
        return false;
    after_ = value->after_;
    // Typed back to what it was: nothing is left to undo.
    setObsolete(after_ == before_);
    return true;
}

void ValueStep::set(int16_t value)
{
    const ValueField f = valueField(of_);
    question().*f.field = value;
    // Hit points have header field 0, so setting them emits no headerChanged.
    if (f.headerField != 0)
        emit document_.headerChanged(f.headerField);
}

TitleStep::TitleStep(Document &document, int serial, std::u16string before, std::u16string after)
    : HistoryStep(document, QStringLiteral("タイトル")), serial_(serial), before_(std::move(before)),
      after_(std::move(after))
{
}

// Merges as ValueStep does: before_ stays the title from ahead of the run, and a title typed back
// to it makes the step obsolete.
bool TitleStep::mergeWith(const QUndoCommand *other)
{
    const auto *title = static_cast<const TitleStep *>(other);
    if (title->serial_ != serial_ || title->slot_ != slot_)
        return false;
    after_ = title->after_;
    setObsolete(after_ == before_);
    return true;
}

void TitleStep::set(const std::u16string &title)
{
    question().Title = title;
    emit document_.headerChanged(TitleField);
}

// ---- WholeQuestionStep, TransferStep ----------------------------------------

WholeQuestionStep::WholeQuestionStep(Document &document, const QString &name, Kind kind, Question before,
                                     std::unique_ptr<Question> slotBefore)
    : HistoryStep(document, name), kind_(kind), before_(std::move(before)), slotBefore_(std::move(slotBefore))
{
}

WholeQuestionStep::WholeQuestionStep(Document &document, Shift shift, Question before)
    : WholeQuestionStep(document, QStringLiteral("シフト"), Kind::Shift, std::move(before), nullptr)
{
    // Set in the body, because a constructor that delegates to another cannot initialize members
    // itself.
    dx_ = shift.dx;
    dy_ = shift.dy;
}

WholeQuestionStep::WholeQuestionStep(Document &document, Clear, Question before, Question slotBefore)
    : WholeQuestionStep(document, QStringLiteral("この問題の初期化"), Kind::Clear, std::move(before),
                        std::make_unique<Question>(std::move(slotBefore)))
{
}

WholeQuestionStep::WholeQuestionStep(Document &document, Call call, Question before, Question slotBefore)
    : WholeQuestionStep(document, QStringLiteral("呼び出し"), Kind::Call, std::move(before),
                        std::make_unique<Question>(std::move(slotBefore)))
{
    source_ = call.source;
}

void WholeQuestionStep::restoreBefore()
{
    question() = before_;
    // Clear and Call hold a copy of the bank slot, and it goes back before any view is told. A
    // shift holds none and leaves the bank alone.
    if (slotBefore_)
        puzzle().bank[static_cast<size_t>(slot_)] = *slotBefore_;
    if (kind_ == Kind::Shift) {
        emit document_.questionChanged();
        emit document_.roomsChanged(RoomsChange::Shifted, -1);
    } else {
        tellWholeQuestion(RoomsChange::Recalled);
    }
}

// No copy of the result is kept. Redo can only follow an undo, which left the question as before_,
// so running the same edit again gives the same result. An edit that depended on anything else
// would need its result stored.
void WholeQuestionStep::restoreAfter()
{
    switch (kind_) {
    case Kind::Shift:
        shiftQuestion(question(), dx_, dy_);
        emit document_.questionChanged();
        emit document_.roomsChanged(RoomsChange::Shifted, -1);
        break;
    case Kind::Clear:
        ClearQuestion(question());
        tellWholeQuestion(RoomsChange::Cleared);
        // The cleared question goes to its bank slot as well, which is why undo needs slotBefore_.
        puzzle().StoreQuestion(slot_);
        break;
    case Kind::Call:
        puzzle().CallQuestion(source_);
        tellWholeQuestion(RoomsChange::Recalled);
        break;
    }
}

TransferStep::TransferStep(Document &document, int target, Question targetBefore,
                           const std::array<MonsterRec, kMonsterEntries> &monstersBefore)
    : HistoryStep(document, QStringLiteral("転送")), target_(target), targetBefore_(std::move(targetBefore)),
      monstersBefore_(monstersBefore)
{
}

void TransferStep::restoreBefore()
{
    puzzle().bank[static_cast<size_t>(target_)] = targetBefore_;
    // This is a copy, not a reference, taken before the old order overwrites the list.
    // tellMonsters needs both orders to find the cells that differ.
    const auto sorted = question().Monsters;
    question().Monsters = monstersBefore_;
    tellMonsters(sorted);
}

void TransferStep::restoreAfter()
{
    const auto unsorted = question().Monsters;
    // The transfer sorts the monsters being edited as well as writing the target slot, so their
    // order is copied first.
    puzzle().TransferQuestion(target_);
    tellMonsters(unsorted);
}

// Reads the question's present list as the new state, so it must be called after the change. If
// the monsters were already in order, no cell differs and no signal is sent.
void TransferStep::tellMonsters(const std::array<MonsterRec, kMonsterEntries> &before)
{
    const CellList cells = monsterCells(before, question().Monsters);
    if (!cells.empty())
        emit document_.cellsChanged(cells);
}

} // namespace kwe
