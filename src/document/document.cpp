#include "document/document.h"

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

} // namespace

Document::Document(QObject *parent) : QObject(parent) {}

void Document::fillCatalogues()
{
    puzzle_.catalogues.InitCatalogues();
}

void Document::startWithEmptySet()
{
    ClearQuestion(puzzle_.ws.question);
    wholeQuestionChanged(RoomsChange::Cleared);
    for (int q = 0; q < kQuestionCount; ++q)
        puzzle_.StoreQuestion(q);
    puzzle_.ws.CurrentQuestion = 0;
    emit currentQuestionChanged(0);
    puzzle_.ws.question.Monsters[0].Kind = kPlayerKind;
}

void Document::wholeQuestionChanged(RoomsChange rooms)
{
    emit headerChanged(AllHeaderFields);
    emit questionChanged();
    emit roomsChanged(rooms, -1);
}

void Document::paintTerrain(int x, int y, int16_t terrain)
{
    emit cellsChanged(kwe::paintTerrain(puzzle_.ws.question, x, y, terrain));
}

void Document::placeStairs(int x, int y)
{
    emit cellsChanged(kwe::placeStairs(puzzle_.ws.question, x, y));
}

void Document::removeStairs()
{
    const CellList cells = kwe::removeStairs(puzzle_.ws.question);
    if (!cells.empty())
        emit cellsChanged(cells);
}

void Document::placePlayer(int x, int y)
{
    emit cellsChanged(kwe::placePlayer(puzzle_.ws.question, x, y));
}

void Document::setPlayerMaxHP(int16_t hp)
{
    kwe::setPlayerMaxHP(puzzle_.ws.question, hp);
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
    const RoomAdded added = addRoom(ws.question, ws.RoomStartX, ws.RoomStartY, x, y);
    if (!added.added)
        return RoomPress::TooManyRooms;
    emit cellsChanged(added.cells);
    ws.RoomStartX = 0;
    ws.RoomStartY = 0;
    emit roomsChanged(RoomsChange::Added, ws.question.RoomCount - 1);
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
    emit cellsChanged(kwe::moveRoom(puzzle_.ws.question, entry, corners));
    emit roomsChanged(RoomsChange::Moved, entry);
}

void Document::deleteRoom(int entry)
{
    if (!isRoomEntry(puzzle_.ws.question, entry))
        return;
    emit cellsChanged(kwe::deleteRoom(puzzle_.ws.question, entry));
    emit roomsChanged(RoomsChange::Deleted, entry);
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
    kwe::presetNewMonsterFacing(puzzle_.ws.question, entry);
}

void Document::setMonsterFacing(int entry, int dirX, int dirY)
{
    kwe::setMonsterFacing(puzzle_.ws.question, entry, dirX, dirY);
}

void Document::setMonster(int entry, int x, int y, const MonsterChoice &choice)
{
    kwe::setMonster(puzzle_.ws.question, entry, x, y, choice);
    emit cellsChanged(onMap(x, y));
}

void Document::deleteMonster(int entry)
{
    const Question &q = puzzle_.ws.question;
    if (!isMonsterEntry(entry) || entry > q.MonsterCount)
        return;
    const CellList cells = onMap(q.Monsters[static_cast<size_t>(entry)].X, q.Monsters[static_cast<size_t>(entry)].Y);
    kwe::deleteMonster(puzzle_.ws.question, entry);
    emit cellsChanged(cells);
}

void Document::setScratchItem(const ItemRec &item)
{
    puzzle_.ws.ScratchItem = item;
}

void Document::placeItem(int slot, int x, int y, const ItemRec &item)
{
    kwe::placeItem(puzzle_.ws.question, slot, x, y, item);
    emit cellsChanged(onMap(x, y));
}

void Document::deleteItem(int slot, int x, int y)
{
    kwe::deleteItem(puzzle_.ws.question, slot, x, y);
    emit cellsChanged(onMap(x, y));
}

void Document::setTrap(int x, int y, int16_t code)
{
    kwe::setTrap(puzzle_.ws.question, x, y, code);
    emit cellsChanged(onMap(x, y));
}

void Document::removeTrap(int x, int y)
{
    kwe::removeTrap(puzzle_.ws.question, x, y);
    emit cellsChanged(onMap(x, y));
}

ShiftCheck Document::shift(int dx, int dy)
{
    const ShiftCheck result = shiftQuestion(puzzle_.ws.question, dx, dy);
    if (result == ShiftCheck::Allowed) {
        emit questionChanged();
        emit roomsChanged(RoomsChange::Shifted, -1);
    }
    return result;
}

void Document::setTitle(const std::u16string &title)
{
    puzzle_.ws.question.Title = title;
    emit headerChanged(TitleField);
}

void Document::setClearCondition(int16_t condition)
{
    puzzle_.ws.question.ClearCondition = condition;
    emit headerChanged(ClearConditionField);
}

void Document::setTurnLimit(int16_t turnLimit)
{
    puzzle_.ws.question.TurnLimit = turnLimit;
    emit headerChanged(TurnLimitField);
}

void Document::setDifficulty(int16_t difficulty)
{
    puzzle_.ws.question.Difficulty = difficulty;
    emit headerChanged(DifficultyField);
}

void Document::switchQuestion(int slot)
{
    if (slot < 0 || slot >= kQuestionCount)
        return;
    puzzle_.StoreQuestion(puzzle_.ws.CurrentQuestion);
    puzzle_.ws.CurrentQuestion = static_cast<int16_t>(slot);
    puzzle_.RecallQuestion(slot);
    wholeQuestionChanged(RoomsChange::Recalled);
    emit currentQuestionChanged(slot);
}

void Document::transferQuestion(int slot)
{
    if (slot >= 0 && slot < kQuestionCount)
        puzzle_.TransferQuestion(slot);
}

void Document::callQuestion(int slot)
{
    if (slot < 0 || slot >= kQuestionCount)
        return;
    puzzle_.CallQuestion(slot);
    wholeQuestionChanged(RoomsChange::Recalled);
}

void Document::clearQuestion()
{
    ClearQuestion(puzzle_.ws.question);
    wholeQuestionChanged(RoomsChange::Cleared);
    puzzle_.StoreQuestion(puzzle_.ws.CurrentQuestion);
}

void Document::storeCurrentQuestion()
{
    puzzle_.StoreQuestion(puzzle_.ws.CurrentQuestion);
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
    emit setReplaced();
}

void Document::replaceSet(QuestionBank loaded)
{
    puzzle_.ReplaceBank(std::move(loaded));
    wholeQuestionChanged(RoomsChange::Recalled);
    emit setReplaced();
}

void Document::refreshCells(const CellList &cells)
{
    emit cellsChanged(cells);
}

} // namespace kwe
