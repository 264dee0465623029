/*
 * Turns requests from the user interface into commands, runs them on the undo history and sends
 * the signals that tell the views what changed. An edit typically checks its target, builds a
 * command and hands it to run(), which makes it a step, merges it into one, holds it or leaves it
 * unrecorded. The command works on puzzle_ and reports back through publish(). Group numbers
 * decide what may merge: commands made in one open Edit share a number until seal() changes it.
 * Switching questions and replacing the set bypass run(), so they call seal() themselves and are
 * no steps to undo.
 */
#include "document/document.h"

#include <utility>

#include "document/command.h"
#include "document/header_commands.h"
#include "document/map_commands.h"
#include "document/placement_commands.h"
#include "document/question_commands.h"
#include "document/room_commands.h"
#include "model/item_edits.h"
#include "model/room_edits.h"

namespace kwe {

namespace {

// Sent apart from the command's own change: redo() publishes that one while the history is still
// pushing, and this notice follows once the history has settled.
Change editedNotice()
{
    Change change;
    change.edited = true;
    return change;
}

// For a Facing edit x and y carry the direction, not a cell. The narrowing to int16_t happens
// here, so that callers can pass plain ints.
MonsterEdit monsterEdit(MonsterEdit::Kind kind, int entry, int x = 0, int y = 0, const MonsterChoice &choice = {})
{
    return MonsterEdit{kind, static_cast<int16_t>(entry), static_cast<int16_t>(x), static_cast<int16_t>(y), choice};
}

} // namespace

Document::Document(QObject *parent) : QObject(parent) {}

// Defined here because held_ is a unique_ptr to Command, which the header only declares; deleting
// it needs the complete type.
Document::~Document() = default;

// ---- Telling the views --------------------------------------------------------

void Document::publish(const Change &change)
{
    if (change.header != 0)
        emit headerChanged(change.header);
    // A repaint of the whole map covers any listed cells, so only one of the two signals goes out.
    if (change.wholeMap)
        emit questionChanged();
    else if (!change.cells.empty())
        emit cellsChanged(change.cells);
    if (change.cornerMarked)
        emit roomCornerMarked(change.cornerMarked->x, change.cornerMarked->y);
    if (change.rooms)
        emit roomsChanged(change.rooms->change, change.rooms->entry);
    // Tested as an optional, not against 0, because 0 is a real slot: question 1.
    if (change.currentQuestion)
        emit currentQuestionChanged(*change.currentQuestion);
    if (change.setReplaced)
        emit setReplaced();
    if (change.edited)
        emit edited();
}

// ---- Running commands -----------------------------------------------------------

void Document::run(std::unique_ptr<Command> command)
{
    // A command held by the Edit that this one does not join is done with:
    // what it changed stays, as no step.
    if (held_ && !held_->joins(*command))
        held_.reset();
    // Asked before anything is done, since it compares the edit's result with the question as it
    // stands now. After redo() the answer would be lost.
    const bool step = command->changesSet(puzzle_);
    // Say a preset facing is held and setMonster() follows in the same Edit. The second command is
    // done and merged into the first, then the pair is undone and pushed as one step, so that a
    // single undo takes back the facing too. If the second changes nothing of the set either, the
    // merged command simply stays held.
    if (held_) {
        command->redo();
        held_->mergeWith(command.get());
        if (!step)
            return;
        // Now the Edit makes a step. It is taken back and pushed, so that the
        // history does it as it does every step, from what stood before.
        held_->undo();
        history_.push(held_.release());
        publish(editedNotice());
        return;
    }
    if (!step) {
        // Done all the same: such an edit may still reorder the monsters,
        // repaint its cells or leave a facing for the next new monster.
        command->redo();
        // Held only while the Edit has no step yet: its first step must be able to go back to the
        // state before this command. Without an open Edit there is nothing to wait for, and the
        // command is dropped after it was done.
        if (openEdit_ != 0 && !editHasStep())
            held_ = std::move(command);
        return;
    }
    // The push does the edit, or merges it into the step the Edit is making.
    history_.push(command.release());
    publish(editedNotice());
}

// Leaves an open Edit open but gives it a new group number. Commands made from now on differ in
// group from those before, so joins() refuses them and the next one starts a step of its own.
void Document::seal()
{
    held_.reset();
    group_ = ++groups_;
}

int Document::openEdit()
{
    seal();
    openEdit_ = ++edits_;
    return openEdit_;
}

void Document::closeEdit(int number)
{
    // An Edit that was replaced by a newer one still calls this when it dies; its number no longer
    // matches, so the newer Edit goes on undisturbed.
    if (openEdit_ != number)
        return;
    openEdit_ = 0;
    seal();
}

// Lone commands and Edits draw from one counter, so their numbers do not collide. If an Edit has
// group 5, its commands all get 5; closing it seals to 6, and the next command outside an Edit
// gets 7 and can join nothing.
int Document::groupOfNewCommand()
{
    return openEdit_ != 0 ? group_ : ++groups_;
}

bool Document::editHasStep() const
{
    // index() counts the steps that are done, so the top one is at index() - 1; with none done
    // this is -1 and the answer is false. The cast holds because run() pushes nothing but
    // Commands.
    const int top = history_.index() - 1;
    return top >= 0 && static_cast<const Command *>(history_.command(top))->group() == group_;
}

void Document::showQuestion(int slot)
{
    // The test is more than a shortcut: switchQuestion() seals, so switching to the question
    // already shown would break up the open Edit each time a command is done.
    if (puzzle_.ws.CurrentQuestion != slot)
        switchQuestion(slot);
}

void Document::editWholeQuestion(const QString &name, std::function<Change(Question &)> edit)
{
    run(std::make_unique<QuestionEditCommand>(*this, name, std::move(edit)));
}

// ---- Start-up, whole sets and the history ---------------------------------------------

void Document::fillCatalogues()
{
    puzzle_.catalogues.InitCatalogues();
}

void Document::startWithEmptySet()
{
    puzzle_.ws.question.Monsters[0].Kind = kPlayerKind;
    puzzle_.ws.CurrentQuestion = 0;
    puzzle_.ClearAllQuestions();
    // Sealing drops a held command along with the history; both belong to the set that is now
    // gone.
    seal();
    history_.clear();
    Change change = Change::ofWholeQuestion(RoomsChange::Cleared);
    change.currentQuestion = 0;
    publish(change);
}

void Document::newSet()
{
    puzzle_.ClearAllQuestions();
    publish(Change::ofWholeQuestion(RoomsChange::Cleared));
    // Question 1 again; moving there from another question stores and
    // recalls it, as a switch by the selector does.
    if (puzzle_.ws.CurrentQuestion != 0) {
        // Set directly and not through switchQuestion(), which would first store into the slot
        // being left. Here the cleared workspace goes into slot 0 and is read back from there.
        puzzle_.ws.CurrentQuestion = 0;
        puzzle_.StoreQuestion(0);
        puzzle_.RecallQuestion(0);
        publish(Change::ofWholeQuestion(RoomsChange::Replaced));
    }
    seal();
    history_.clear();
    Change change;
    change.currentQuestion = 0;
    change.setReplaced = true;
    publish(change);
}

void Document::replaceSet(QuestionBank loaded)
{
    puzzle_.ReplaceBank(std::move(loaded));
    seal();
    history_.clear();
    Change change = Change::ofWholeQuestion(RoomsChange::Replaced);
    change.setReplaced = true;
    publish(change);
}

void Document::loadSet(QuestionBank bank, Question question, int current)
{
    // A slot out of range leaves the old set and its history as they were, and no signal is sent.
    if (current < 0 || current >= kQuestionCount)
        return;
    puzzle_.bank = std::move(bank);
    puzzle_.ws.question = std::move(question);
    puzzle_.ws.CurrentQuestion = static_cast<int16_t>(current);
    seal();
    history_.clear();
    Change change = Change::ofWholeQuestion(RoomsChange::Replaced);
    change.currentQuestion = current;
    change.setReplaced = true;
    publish(change);
}

void Document::storeCurrentQuestion()
{
    storeQuestionInto(puzzle_.bank[static_cast<size_t>(puzzle_.ws.CurrentQuestion)], puzzle_.ws.question);
}

void Document::undo()
{
    // Sealed first so that nothing done later in an open Edit merges into the steps from before
    // the undo, and again afterwards to drop whatever a handler of the signals left held
    // meanwhile.
    seal();
    // Read before the call, which changes it; with nothing to undo, no edit is announced.
    const bool steps = history_.canUndo();
    history_.undo();
    seal();
    if (steps)
        publish(editedNotice());
}

void Document::redo()
{
    seal();
    const bool steps = history_.canRedo();
    history_.redo();
    seal();
    if (steps)
        publish(editedNotice());
}

void Document::markSaved()
{
    // The undo stack does not merge a pushed command into the step at its clean mark, so painting
    // on after a save in the same stroke starts a new step.
    history_.setClean();
}

// ---- The map ----------------------------------------------------------------------

void Document::paintTerrain(int x, int y, int16_t terrain)
{
    if (isMapCell(x, y))
        run(std::make_unique<PaintCommand>(*this, x, y, terrain));
}

void Document::placeStairs(int x, int y)
{
    if (isMapCell(x, y))
        run(std::make_unique<PositionCommand>(*this, PositionCommand::Of::Stairs, Cell{x, y}));
}

void Document::removeStairs()
{
    // Column 0 means that there are no stairs, as map columns count from 1. The empty position
    // passed below asks for the removal.
    if (puzzle_.ws.question.StairsX != 0)
        run(std::make_unique<PositionCommand>(*this, PositionCommand::Of::Stairs, std::nullopt));
}

void Document::placePlayer(int x, int y)
{
    if (isMapCell(x, y))
        run(std::make_unique<PositionCommand>(*this, PositionCommand::Of::Player, Cell{x, y}));
}

void Document::setPlayerMaxHP(int16_t hp)
{
    run(std::make_unique<ValueCommand>(*this, ValueCommand::Of::HitPoints, hp));
}

// ---- Rooms ------------------------------------------------------------------------

RoomPress Document::pressRoomsTool(int x, int y)
{
    Workspace &ws = puzzle_.ws;
    if (!isMapCell(x, y))
        return RoomPress::CornerMarked;
    // The first press only notes the corner in the workspace. That is no content of the question,
    // so it is published directly and makes no step.
    if (ws.RoomStartX == 0) {
        ws.RoomStartX = static_cast<int16_t>(x);
        ws.RoomStartY = static_cast<int16_t>(y);
        Change change;
        change.cornerMarked = Cell{x, y};
        publish(change);
        return RoomPress::CornerMarked;
    }
    auto command = std::make_unique<RoomAddCommand>(*this, x, y);
    // Asked here although run() asks again: run() returns nothing, so the caller could not be told
    // of the refusal. The pending corner stays for another try.
    if (!command->changesSet(puzzle_))
        return RoomPress::TooManyRooms;
    run(std::move(command));
    return RoomPress::RoomAdded;
}

void Document::giveUpRoomCorner()
{
    Workspace &ws = puzzle_.ws;
    if (ws.RoomStartX == 0)
        return;
    Change change;
    // The cell is taken down before the corner is zeroed, and the signal goes out after it, so
    // that a view repainting the cell finds no corner pending.
    if (isMapCell(ws.RoomStartX, ws.RoomStartY))
        change.cells.push_back({ws.RoomStartX, ws.RoomStartY});
    ws.RoomStartX = 0;
    ws.RoomStartY = 0;
    publish(change);
}

void Document::moveRoom(int entry, RoomRec corners)
{
    if (isRoomEntry(puzzle_.ws.question, entry))
        run(std::make_unique<RoomMoveCommand>(*this, entry, corners));
}

void Document::deleteRoom(int entry)
{
    if (isRoomEntry(puzzle_.ws.question, entry))
        run(std::make_unique<RoomDeleteCommand>(*this, entry));
}

// ---- Monsters, items and traps --------------------------------------------------------

void Document::presetNewMonsterFacing(int entry)
{
    run(std::make_unique<MonsterCommand>(*this, monsterEdit(MonsterEdit::Kind::PresetFacing, entry)));
}

void Document::setMonsterFacing(int entry, int dirX, int dirY)
{
    run(std::make_unique<MonsterCommand>(*this, monsterEdit(MonsterEdit::Kind::Facing, entry, dirX, dirY)));
}

void Document::setMonster(int entry, int x, int y, const MonsterChoice &choice)
{
    run(std::make_unique<MonsterCommand>(*this, monsterEdit(MonsterEdit::Kind::Set, entry, x, y, choice)));
}

void Document::deleteMonster(int entry)
{
    run(std::make_unique<MonsterCommand>(*this, monsterEdit(MonsterEdit::Kind::Delete, entry)));
}

void Document::placeItem(int slot, int x, int y, const ItemRec &item)
{
    if (isPoolSlot(slot) && isMapCell(x, y))
        run(std::make_unique<ItemCommand>(*this, slot, x, y, item));
}

void Document::deleteItem(int slot, int x, int y)
{
    // An item command without an item is a deletion; the trap commands below use an empty code in
    // the same way.
    if (isPoolSlot(slot) && isMapCell(x, y))
        run(std::make_unique<ItemCommand>(*this, slot, x, y, std::nullopt));
}

void Document::setTrap(int x, int y, int16_t code)
{
    if (isMapCell(x, y))
        run(std::make_unique<TrapCommand>(*this, x, y, code));
}

void Document::removeTrap(int x, int y)
{
    if (isMapCell(x, y))
        run(std::make_unique<TrapCommand>(*this, x, y, std::nullopt));
}

// ---- The whole question -------------------------------------------------------------------

ShiftCheck Document::shift(int dx, int dy)
{
    // CheckShift() is asked only about a real step. Any refusal returns before a command is made,
    // so the history and the views stay as they are.
    const ShiftCheck check = isShiftStep(dx, dy) ? CheckShift(puzzle_.ws.question, dx, dy) : ShiftCheck::NotAStep;
    if (check != ShiftCheck::Allowed)
        return check;
    editWholeQuestion(QStringLiteral("シフト"), [dx, dy](Question &q) {
        shiftQuestion(q, dx, dy);
        Change change;
        change.wholeMap = true;
        change.rooms = Change::Rooms{RoomsChange::Shifted};
        return change;
    });
    return check;
}

void Document::setTitle(const std::u16string &title)
{
    run(std::make_unique<TitleCommand>(*this, title));
}

void Document::setClearCondition(int16_t condition)
{
    run(std::make_unique<ValueCommand>(*this, ValueCommand::Of::ClearCondition, condition));
}

void Document::setTurnLimit(int16_t turnLimit)
{
    run(std::make_unique<ValueCommand>(*this, ValueCommand::Of::TurnLimit, turnLimit));
}

void Document::setDifficulty(int16_t difficulty)
{
    run(std::make_unique<ValueCommand>(*this, ValueCommand::Of::Difficulty, difficulty));
}

void Document::switchQuestion(int slot)
{
    if (slot < 0 || slot >= kQuestionCount)
        return;
    seal();
    // The order matters: the workspace must go into its old slot before CurrentQuestion changes
    // and RecallQuestion() brings in the new slot's content.
    puzzle_.StoreQuestion(puzzle_.ws.CurrentQuestion);
    puzzle_.ws.CurrentQuestion = static_cast<int16_t>(slot);
    puzzle_.RecallQuestion(slot);
    Change change = Change::ofWholeQuestion(RoomsChange::Replaced);
    change.currentQuestion = slot;
    publish(change);
}

void Document::transferQuestion(int slot)
{
    if (slot >= 0 && slot < kQuestionCount)
        run(std::make_unique<TransferCommand>(*this, slot));
}

void Document::callQuestion(int slot)
{
    if (slot < 0 || slot >= kQuestionCount)
        return;
    run(std::make_unique<StoredQuestionCommand>(
        *this, QStringLiteral("呼び出し"), [slot](Puzzle &p) { p.CallQuestion(slot); }, RoomsChange::Replaced));
}

void Document::clearQuestion()
{
    run(std::make_unique<StoredQuestionCommand>(
        *this, QStringLiteral("この問題の初期化"),
        [](Puzzle &p) {
            ClearQuestion(p.ws.question);
            // Stored at once, so that the slot in the bank is emptied too and not just the
            // workspace.
            p.StoreQuestion(p.ws.CurrentQuestion);
        },
        RoomsChange::Cleared));
}

void Document::swapQuestions(int first, int second)
{
    if (first < 0 || first >= kQuestionCount || second < 0 || second >= kQuestionCount)
        return;
    const int current = currentQuestion();
    // With question 2 current, swapping 2 and 5 moves the workspace along; swapping 3 and 5, or 2
    // with itself, leaves it where it is.
    const bool moves = first != second && (current == first || current == second);
    // The current slot is listed even when it is not swapped, because the question being edited is
    // stored into it first.
    run(std::make_unique<SlotsCommand>(
        *this, QStringLiteral("問題の入れ替え"), std::vector<int>{first, second, current},
        [first, second](Puzzle &p) { p.SwapQuestions(first, second); },
        moves ? SlotsCommand::Workspace::MovesSlot : SlotsCommand::Workspace::Stays));
}

void Document::copyQuestion(int from, int to)
{
    if (from < 0 || from >= kQuestionCount || to < 0 || to >= kQuestionCount)
        return;
    const int current = currentQuestion();
    // Only the target counts: with slot 4 current, copying 1 to 4 replaces the question being
    // edited, copying 4 to 1 does not.
    const bool replaces = from != to && to == current;
    run(std::make_unique<SlotsCommand>(
        *this, QStringLiteral("問題のコピー"), std::vector<int>{to, current},
        [from, to](Puzzle &p) { p.CopyQuestion(from, to); },
        replaces ? SlotsCommand::Workspace::Replaced : SlotsCommand::Workspace::Stays));
}

} // namespace kwe
