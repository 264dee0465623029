#include "document/document.h"

#include <algorithm>

#include "document/history_steps.h"
#include "model/item_edits.h"
#include "model/map_edits.h"
#include "model/room_edits.h"
#include "model/trap_edits.h"

namespace kwe {

namespace {

CellList onMap(int x, int y)
{
    return isMapCell(x, y) ? CellList{{x, y}} : CellList{};
}

// Whether the placed monsters (the ones a file holds) differ; the facing a
// free entry keeps for the next new monster is no change of the set.
bool placedMonstersDiffer(const std::array<MonsterRec, kMonsterEntries> &a, int16_t countA,
                          const std::array<MonsterRec, kMonsterEntries> &b, int16_t countB)
{
    if (countA != countB)
        return true;
    const int count = std::clamp<int>(countA, 0, kMaxMonsters);
    return !std::equal(a.begin() + 1, a.begin() + 1 + count, b.begin() + 1);
}

// Whether two questions hold the same: equal in everything but the leftover
// fields of empty monster entries, which every store reorders.
bool sameContent(const Question &a, const Question &b)
{
    const auto withoutLeftovers = [](const Question &q) {
        Question plain = q;
        for (MonsterRec &m : plain.Monsters)
            if (m.Kind == kEmptyKind)
                m = MonsterRec{kEmptyKind};
        return plain;
    };
    return withoutLeftovers(a) == withoutLeftovers(b);
}

} // namespace

Document::Document(QObject *parent) : QObject(parent) {}

void Document::fillCatalogues()
{
    puzzle_.catalogues.InitCatalogues();
}

void Document::startWithEmptySet()
{
    puzzle_.ws.question.Monsters[0].Kind = kPlayerKind;
    puzzle_.ws.CurrentQuestion = 0;
    puzzle_.ClearAllQuestions();
    wholeQuestionChanged(RoomsChange::Cleared);
    emit currentQuestionChanged(0);
    history_.clear();
}

void Document::record(HistoryStep *step)
{
    // Another kind of step ends any run of typing or painting.
    if (step->id() == -1)
        seal();
    history_.push(step);
    emit edited();
}

void Document::undo()
{
    seal();
    const bool steps = history_.canUndo();
    history_.undo();
    seal();
    if (steps)
        emit edited();
}

void Document::redo()
{
    seal();
    const bool steps = history_.canRedo();
    history_.redo();
    seal();
    if (steps)
        emit edited();
}

void Document::markSaved()
{
    history_.setClean();
}

void Document::beginStroke()
{
    seal();
    strokeOpen_ = true;
}

void Document::endStroke()
{
    strokeOpen_ = false;
    seal();
}

void Document::endTyping()
{
    seal();
}

void Document::beginMonsterEdit()
{
    if (monsterEditDepth_++ > 0)
        return;
    monsterEditSlot_ = puzzle_.ws.CurrentQuestion;
    monstersBefore_ = puzzle_.ws.question.Monsters;
    monsterCountBefore_ = puzzle_.ws.question.MonsterCount;
}

void Document::endMonsterEdit()
{
    if (monsterEditDepth_ == 0 || --monsterEditDepth_ > 0)
        return;
    const Workspace &ws = puzzle_.ws;
    const Question &q = ws.question;
    // The list from before belongs to the question the edit began on.
    if (ws.CurrentQuestion != monsterEditSlot_ ||
        !placedMonstersDiffer(monstersBefore_, monsterCountBefore_, q.Monsters, q.MonsterCount))
        return;
    record(new MonsterStep(*this, {ws.SelIndex, ws.SelX, ws.SelY}, {monstersBefore_, monsterCountBefore_},
                           {q.Monsters, q.MonsterCount}));
}

void Document::wholeQuestionChanged(RoomsChange rooms)
{
    emit headerChanged(AllHeaderFields);
    emit questionChanged();
    emit roomsChanged(rooms, -1);
}

void Document::paintTerrain(int x, int y, int16_t terrain)
{
    Question &q = puzzle_.ws.question;
    const bool changes = isMapCell(x, y) && q.Terrain(x, y) != terrain;
    const int16_t before = changes ? q.Terrain(x, y) : terrain;
    emit cellsChanged(kwe::paintTerrain(q, x, y, terrain));
    if (!changes)
        return;
    // Outside a stroke every paint is a step of its own.
    if (!strokeOpen_)
        seal();
    record(new PaintStep(*this, mergeSerial_, {static_cast<uint8_t>(x), static_cast<uint8_t>(y), before, terrain}));
}

void Document::placeStairs(int x, int y)
{
    Question &q = puzzle_.ws.question;
    const Cell before{q.StairsX, q.StairsY};
    emit cellsChanged(kwe::placeStairs(q, x, y));
    const Cell after{q.StairsX, q.StairsY};
    if (after != before)
        record(new PositionStep(*this, PositionStep::Of::Stairs, before, after));
}

void Document::removeStairs()
{
    Question &q = puzzle_.ws.question;
    const Cell before{q.StairsX, q.StairsY};
    const CellList cells = kwe::removeStairs(q);
    if (!cells.empty())
        emit cellsChanged(cells);
    if (before.x != 0)
        record(new PositionStep(*this, PositionStep::Of::Stairs, before, Cell{}));
}

void Document::placePlayer(int x, int y)
{
    Question &q = puzzle_.ws.question;
    const Cell before{q.Monsters[0].X, q.Monsters[0].Y};
    emit cellsChanged(kwe::placePlayer(q, x, y));
    const Cell after{q.Monsters[0].X, q.Monsters[0].Y};
    if (after != before)
        record(new PositionStep(*this, PositionStep::Of::Player, before, after));
}

void Document::setPlayerMaxHP(int16_t hp)
{
    Question &q = puzzle_.ws.question;
    const int16_t before = q.PlayerMaxHP;
    kwe::setPlayerMaxHP(q, hp);
    if (q.PlayerMaxHP != before)
        record(new ValueStep(*this, ValueStep::Of::HitPoints, before, q.PlayerMaxHP));
}

RoomPress Document::pressRoomsTool(int x, int y)
{
    Workspace &ws = puzzle_.ws;
    if (!isMapCell(x, y))
        return RoomPress::CornerMarked;
    if (ws.RoomStartX == 0) {
        ws.RoomStartX = static_cast<int16_t>(x);
        ws.RoomStartY = static_cast<int16_t>(y);
        emit roomCornerMarked(x, y);
        return RoomPress::CornerMarked;
    }
    const Cell corner{ws.RoomStartX, ws.RoomStartY};
    const CellGrid terrainBefore = ws.question.Terrain;
    const int entry = ws.question.RoomCount;
    // The record the new room takes is unused, but it keeps what it held.
    const RoomRec unused = entry >= 0 && entry < kMaxRooms ? ws.question.Rooms[static_cast<size_t>(entry)] : RoomRec{};
    const RoomAdded added = addRoom(ws.question, ws.RoomStartX, ws.RoomStartY, x, y);
    if (!added.added)
        return RoomPress::TooManyRooms;
    emit cellsChanged(added.cells);
    ws.RoomStartX = 0;
    ws.RoomStartY = 0;
    emit roomsChanged(RoomsChange::Added, ws.question.RoomCount - 1);
    record(new RoomStep(*this, RoomStep::Kind::Add, entry, unused, ws.question.Rooms[static_cast<size_t>(entry)],
                        terrainChanges(terrainBefore, ws.question.Terrain, added.cells), corner));
    return RoomPress::RoomAdded;
}

void Document::giveUpRoomCorner()
{
    Workspace &ws = puzzle_.ws;
    if (ws.RoomStartX == 0)
        return;
    const CellList cells = onMap(ws.RoomStartX, ws.RoomStartY);
    ws.RoomStartX = 0;
    ws.RoomStartY = 0;
    emit cellsChanged(cells);
}

void Document::moveRoom(int entry, RoomRec corners)
{
    Question &q = puzzle_.ws.question;
    if (!isRoomEntry(q, entry)) {
        emit cellsChanged({});
        emit roomsChanged(RoomsChange::Moved, entry);
        return;
    }
    const CellGrid terrainBefore = q.Terrain;
    const RoomRec before = q.Rooms[static_cast<size_t>(entry)];
    const CellList cells = kwe::moveRoom(q, entry, corners);
    emit cellsChanged(cells);
    emit roomsChanged(RoomsChange::Moved, entry);
    const RoomRec after = q.Rooms[static_cast<size_t>(entry)];
    TerrainChanges changes = terrainChanges(terrainBefore, q.Terrain, cells);
    if (after != before || !changes.empty())
        record(new RoomStep(*this, RoomStep::Kind::Move, entry, before, after, std::move(changes)));
}

void Document::deleteRoom(int entry)
{
    Question &q = puzzle_.ws.question;
    if (!isRoomEntry(q, entry))
        return;
    const CellGrid terrainBefore = q.Terrain;
    const RoomRec room = q.Rooms[static_cast<size_t>(entry)];
    const CellList cells = kwe::deleteRoom(q, entry);
    emit cellsChanged(cells);
    emit roomsChanged(RoomsChange::Deleted, entry);
    record(new RoomStep(*this, RoomStep::Kind::Delete, entry, room, room,
                        terrainChanges(terrainBefore, q.Terrain, cells)));
}

void Document::setSelection(int index, int x, int y)
{
    Workspace &ws = puzzle_.ws;
    ws.SelIndex = static_cast<int16_t>(index);
    ws.SelX = static_cast<int16_t>(x);
    ws.SelY = static_cast<int16_t>(y);
}

void Document::presetNewMonsterFacing(int entry)
{
    beginMonsterEdit();
    kwe::presetNewMonsterFacing(puzzle_.ws.question, entry);
    endMonsterEdit();
}

void Document::setMonsterFacing(int entry, int dirX, int dirY)
{
    beginMonsterEdit();
    kwe::setMonsterFacing(puzzle_.ws.question, entry, dirX, dirY);
    endMonsterEdit();
}

void Document::setMonster(int entry, int x, int y, const MonsterChoice &choice)
{
    beginMonsterEdit();
    kwe::setMonster(puzzle_.ws.question, entry, x, y, choice);
    emit cellsChanged(onMap(x, y));
    endMonsterEdit();
}

void Document::deleteMonster(int entry)
{
    const Question &q = puzzle_.ws.question;
    if (!isMonsterEntry(entry) || entry > q.MonsterCount)
        return;
    const CellList cells = onMap(q.Monsters[static_cast<size_t>(entry)].X, q.Monsters[static_cast<size_t>(entry)].Y);
    beginMonsterEdit();
    kwe::deleteMonster(puzzle_.ws.question, entry);
    emit cellsChanged(cells);
    endMonsterEdit();
}

void Document::setScratchItem(const ItemRec &item)
{
    puzzle_.ws.ScratchItem = item;
}

void Document::placeItem(int slot, int x, int y, const ItemRec &item)
{
    const Question &q = puzzle_.ws.question;
    const bool onPool = isPoolSlot(slot) && isMapCell(x, y);
    const ItemRec before = onPool ? q.Items[static_cast<size_t>(slot)] : ItemRec{};
    const int16_t itemAtBefore = onPool ? q.ItemAt(x, y) : 0;
    kwe::placeItem(puzzle_.ws.question, slot, x, y, item);
    emit cellsChanged(onMap(x, y));
    if (onPool)
        recordItem(slot, x, y, before, itemAtBefore);
}

void Document::deleteItem(int slot, int x, int y)
{
    const Question &q = puzzle_.ws.question;
    const bool onPool = isPoolSlot(slot) && isMapCell(x, y);
    const ItemRec before = onPool ? q.Items[static_cast<size_t>(slot)] : ItemRec{};
    const int16_t itemAtBefore = onPool ? q.ItemAt(x, y) : 0;
    kwe::deleteItem(puzzle_.ws.question, slot, x, y);
    emit cellsChanged(onMap(x, y));
    if (onPool)
        recordItem(slot, x, y, before, itemAtBefore);
}

void Document::recordItem(int slot, int x, int y, const ItemRec &before, int16_t itemAtBefore)
{
    const Question &q = puzzle_.ws.question;
    const ItemStep::State was{before, itemAtBefore};
    const ItemStep::State is{q.Items[static_cast<size_t>(slot)], q.ItemAt(x, y)};
    if (is != was)
        record(new ItemStep(*this, {static_cast<int16_t>(slot), static_cast<int16_t>(x), static_cast<int16_t>(y)}, was,
                            is));
}

void Document::setTrap(int x, int y, int16_t code)
{
    const int16_t before = isMapCell(x, y) ? puzzle_.ws.question.TrapAt(x, y) : kNoTrap;
    kwe::setTrap(puzzle_.ws.question, x, y, code);
    emit cellsChanged(onMap(x, y));
    recordTrap(x, y, before);
}

void Document::removeTrap(int x, int y)
{
    const int16_t before = isMapCell(x, y) ? puzzle_.ws.question.TrapAt(x, y) : kNoTrap;
    kwe::removeTrap(puzzle_.ws.question, x, y);
    emit cellsChanged(onMap(x, y));
    recordTrap(x, y, before);
}

void Document::recordTrap(int x, int y, int16_t before)
{
    if (!isMapCell(x, y) || puzzle_.ws.question.TrapAt(x, y) == before)
        return;
    const Workspace &ws = puzzle_.ws;
    record(new TrapStep(*this, {ws.SelIndex, static_cast<int16_t>(x), static_cast<int16_t>(y)}, before,
                        ws.question.TrapAt(x, y)));
}

ShiftCheck Document::shift(int dx, int dy)
{
    Question &q = puzzle_.ws.question;
    const ShiftCheck check = isShiftStep(dx, dy) ? CheckShift(q, dx, dy) : ShiftCheck::NotAStep;
    if (check != ShiftCheck::Allowed)
        return check;
    Question before = q;
    shiftQuestion(q, dx, dy);
    emit questionChanged();
    emit roomsChanged(RoomsChange::Shifted, -1);
    record(new WholeQuestionStep(*this, WholeQuestionStep::Shift{dx, dy}, std::move(before)));
    return check;
}

void Document::setTitle(const std::u16string &title)
{
    Question &q = puzzle_.ws.question;
    std::u16string before = q.Title;
    q.Title = title;
    emit headerChanged(TitleField);
    if (q.Title != before)
        record(new TitleStep(*this, mergeSerial_, std::move(before), q.Title));
}

void Document::setClearCondition(int16_t condition)
{
    Question &q = puzzle_.ws.question;
    const int16_t before = q.ClearCondition;
    q.ClearCondition = condition;
    emit headerChanged(ClearConditionField);
    if (condition != before)
        record(new ValueStep(*this, ValueStep::Of::ClearCondition, before, condition));
}

void Document::setTurnLimit(int16_t turnLimit)
{
    Question &q = puzzle_.ws.question;
    const int16_t before = q.TurnLimit;
    q.TurnLimit = turnLimit;
    emit headerChanged(TurnLimitField);
    if (turnLimit != before)
        record(new ValueStep(*this, ValueStep::Of::TurnLimit, before, turnLimit, mergeSerial_));
}

void Document::setDifficulty(int16_t difficulty)
{
    Question &q = puzzle_.ws.question;
    const int16_t before = q.Difficulty;
    q.Difficulty = difficulty;
    emit headerChanged(DifficultyField);
    if (difficulty != before)
        record(new ValueStep(*this, ValueStep::Of::Difficulty, before, difficulty));
}

void Document::switchQuestion(int slot)
{
    if (slot < 0 || slot >= kQuestionCount)
        return;
    seal();
    puzzle_.StoreQuestion(puzzle_.ws.CurrentQuestion);
    puzzle_.ws.CurrentQuestion = static_cast<int16_t>(slot);
    puzzle_.RecallQuestion(slot);
    wholeQuestionChanged(RoomsChange::Recalled);
    emit currentQuestionChanged(slot);
}

void Document::transferQuestion(int slot)
{
    if (slot < 0 || slot >= kQuestionCount)
        return;
    Question before = puzzle_.bank[static_cast<size_t>(slot)];
    const auto monstersBefore = puzzle_.ws.question.Monsters;
    puzzle_.TransferQuestion(slot);
    // The store sorts the monsters on screen too: where two share a cell,
    // another one may now show.
    const CellList moved = monsterCells(monstersBefore, puzzle_.ws.question.Monsters);
    if (!moved.empty())
        emit cellsChanged(moved);
    if (!sameContent(puzzle_.bank[static_cast<size_t>(slot)], before))
        record(new TransferStep(*this, slot, std::move(before), monstersBefore));
}

void Document::callQuestion(int slot)
{
    if (slot < 0 || slot >= kQuestionCount)
        return;
    const size_t current = static_cast<size_t>(puzzle_.ws.CurrentQuestion);
    Question before = puzzle_.ws.question;
    Question slotBefore = puzzle_.bank[current];
    puzzle_.CallQuestion(slot);
    wholeQuestionChanged(RoomsChange::Recalled);
    if (!sameContent(puzzle_.ws.question, before) || !sameContent(puzzle_.bank[current], slotBefore))
        record(new WholeQuestionStep(*this, WholeQuestionStep::Call{slot}, std::move(before), std::move(slotBefore)));
}

void Document::clearQuestion()
{
    const size_t current = static_cast<size_t>(puzzle_.ws.CurrentQuestion);
    Question before = puzzle_.ws.question;
    Question slotBefore = puzzle_.bank[current];
    ClearQuestion(puzzle_.ws.question);
    wholeQuestionChanged(RoomsChange::Cleared);
    puzzle_.StoreQuestion(puzzle_.ws.CurrentQuestion);
    if (!sameContent(puzzle_.ws.question, before) || !sameContent(puzzle_.bank[current], slotBefore))
        record(new WholeQuestionStep(*this, WholeQuestionStep::Clear{}, std::move(before), std::move(slotBefore)));
}

void Document::storeCurrentQuestion()
{
    storeQuestionInto(puzzle_.bank[static_cast<size_t>(puzzle_.ws.CurrentQuestion)], puzzle_.ws.question);
}

void Document::newSet()
{
    puzzle_.ClearAllQuestions();
    wholeQuestionChanged(RoomsChange::Cleared);
    // Question 1 again; moving there from another question stores and
    // recalls it, as a switch by the selector does.
    if (puzzle_.ws.CurrentQuestion != 0) {
        puzzle_.ws.CurrentQuestion = 0;
        puzzle_.StoreQuestion(0);
        puzzle_.RecallQuestion(0);
        wholeQuestionChanged(RoomsChange::Recalled);
    }
    emit currentQuestionChanged(0);
    history_.clear();
    emit setReplaced();
}

void Document::replaceSet(QuestionBank loaded)
{
    puzzle_.ReplaceBank(std::move(loaded));
    wholeQuestionChanged(RoomsChange::Recalled);
    history_.clear();
    emit setReplaced();
}

void Document::refreshCells(const CellList &cells)
{
    emit cellsChanged(cells);
}

} // namespace kwe
