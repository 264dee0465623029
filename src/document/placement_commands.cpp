/*
 * Undo steps for the monsters, items and traps of the question being edited. The item and trap
 * commands keep the values they overwrite, while the monster command keeps the whole monster array
 * and its count, since one command can gather many edits. Edits run through the model functions
 * and undos write the kept values back; both return the cells concerned. A monster step gets its
 * name from the count its edits lead to, so the name is set after the edit and again after a
 * merge.
 */
#include "document/placement_commands.h"

#include <algorithm>

#include "model/item_edits.h"
#include "model/trap_edits.h"

namespace kwe {

namespace {

// The names are literals, so that a step holds no copy of its name.
QString monsterName(int countBefore, int countAfter)
{
    // From 3 monsters, 4 is a placement, 2 a deletion and 3 a change. Merged edits are named by
    // the total, so a placement followed by a deletion reads as a change.
    if (countAfter > countBefore)
        return QStringLiteral("モンスターの配置");
    return countAfter < countBefore ? QStringLiteral("モンスターの削除") : QStringLiteral("モンスターの変更");
}

QString itemName(int16_t itemAtBefore, bool deletes)
{
    // The value 0 at the cell is tested first, so it gives the name of a placement whatever
    // `deletes` says.
    if (itemAtBefore == 0)
        return QStringLiteral("アイテムの配置");
    return deletes ? QStringLiteral("アイテムの削除") : QStringLiteral("アイテムの変更");
}

QString trapName(int16_t before, int16_t after)
{
    if (before == kNoTrap)
        return QStringLiteral("ワナの配置");
    return after == kNoTrap ? QStringLiteral("ワナの削除") : QStringLiteral("ワナの変更");
}

// Whether the placed monsters (the ones a file holds) differ.
bool placedMonstersDiffer(const std::array<MonsterRec, kMonsterEntries> &a, int16_t countA, const Question &b)
{
    if (countA != b.MonsterCount)
        return true;
    // Entry 0 is left out: with a count of 3, entries 1 to 3 are compared. The clamp bounds the
    // range for a count that is negative or above the maximum.
    const int count = std::clamp<int>(countA, 0, kMaxMonsters);
    return !std::equal(a.begin() + 1, a.begin() + 1 + count, b.Monsters.begin() + 1);
}

void doMonsterEdit(Question &q, const MonsterEdit &e)
{
    switch (e.kind) {
    case MonsterEdit::Kind::PresetFacing:
        presetNewMonsterFacing(q, e.entry);
        break;
    case MonsterEdit::Kind::Facing:
        setMonsterFacing(q, e.entry, e.x, e.y);
        break;
    case MonsterEdit::Kind::Set:
        setMonster(q, e.entry, e.x, e.y, e.choice);
        break;
    case MonsterEdit::Kind::Delete:
        deleteMonster(q, e.entry);
        break;
    }
}

} // namespace

// ---- MonsterCommand ---------------------------------------------------------

// Named once done, by what it did to the count of monsters.
MonsterCommand::MonsterCommand(Document &document, const MonsterEdit &edit)
    : QuestionCommand(document, QString()), edits_{edit}, before_(document.question().Monsters),
      countBefore_(document.question().MonsterCount)
{
}

bool MonsterCommand::changesSet(const Puzzle &puzzle) const
{
    const Question &q = puzzle.ws.question;
    // The edits work in place, so they are tried on a copy. Their kind alone does not tell the
    // answer: a Set may write what the entry holds already.
    Question probe = q;
    edit(probe);
    return placedMonstersDiffer(q.Monsters, q.MonsterCount, probe);
}

Change MonsterCommand::edit(Question &q) const
{
    // Copied before the edits overwrite it, as the cells to show anew depend on the list before
    // and after.
    const auto before = q.Monsters;
    for (const MonsterEdit &e : edits_)
        doMonsterEdit(q, e);
    return Change::ofCells(monsterCells(before, q.Monsters));
}

Change MonsterCommand::apply(Puzzle &puzzle)
{
    Change change = edit(puzzle.ws.question);
    // The count after the edit is known only now, which is why the constructor gives an empty
    // name.
    nameAfter(puzzle.ws.question);
    return change;
}

Change MonsterCommand::restore(Puzzle &puzzle)
{
    Question &q = puzzle.ws.question;
    const auto now = q.Monsters;
    // The whole array goes back, entries beyond the count included, so a facing kept in a free
    // entry returns too.
    q.Monsters = before_;
    q.MonsterCount = countBefore_;
    return Change::ofCells(monsterCells(now, q.Monsters));
}

void MonsterCommand::absorb(const Command &later, const Puzzle &puzzle)
{
    // The later command's edits are already done on the puzzle here. They are only appended for a
    // redo, and its own copy of the list is dropped, since the undo goes back to the list before
    // the first edit.
    const auto &edits = static_cast<const MonsterCommand &>(later).edits_;
    edits_.insert(edits_.end(), edits.begin(), edits.end());
    nameAfter(puzzle.ws.question);
    // A dialog that ends with the placed monsters it began with leaves no step.
    setObsolete(!placedMonstersDiffer(before_, countBefore_, puzzle.ws.question));
}

void MonsterCommand::nameAfter(const Question &q)
{
    setText(monsterName(countBefore_, q.MonsterCount));
}

// ---- ItemCommand ------------------------------------------------------------

ItemCommand::ItemCommand(Document &document, int slot, int x, int y, std::optional<ItemRec> item)
    : QuestionCommand(document, itemName(document.question().ItemAt(x, y), !item)), slot_(static_cast<int16_t>(slot)),
      x_(static_cast<uint8_t>(x)), y_(static_cast<uint8_t>(y)), item_(item),
      itemBefore_(document.question().Items[static_cast<size_t>(slot)]), itemAtBefore_(document.question().ItemAt(x, y))
{
}

Change ItemCommand::edit(Question &q) const
{
    if (item_)
        placeItem(q, slot_, x_, y_, *item_);
    else
        deleteItem(q, slot_, x_, y_);
    return Change::ofCells({{x_, y_}});
}

Change ItemCommand::restore(Puzzle &puzzle)
{
    Question &q = puzzle.ws.question;
    // The slot's record and the value at the cell are held apart, and the edit may write both, so
    // both go back.
    q.Items[static_cast<size_t>(slot_)] = itemBefore_;
    q.ItemAt(x_, y_) = itemAtBefore_;
    return Change::ofCells({{x_, y_}});
}

// ---- TrapCommand ------------------------------------------------------------

TrapCommand::TrapCommand(Document &document, int x, int y, std::optional<int16_t> code)
    : QuestionCommand(document, trapName(document.question().TrapAt(x, y), code.value_or(kNoTrap))),
      x_(static_cast<uint8_t>(x)), y_(static_cast<uint8_t>(y)), code_(code), before_(document.question().TrapAt(x, y))
{
}

Change TrapCommand::edit(Question &q) const
{
    if (code_)
        setTrap(q, x_, y_, *code_);
    else
        removeTrap(q, x_, y_);
    return Change::ofCells({{x_, y_}});
}

Change TrapCommand::restore(Puzzle &puzzle)
{
    // The kept value may be kNoTrap, so this one write undoes a placement as well as a change or a
    // removal.
    puzzle.ws.question.TrapAt(x_, y_) = before_;
    return Change::ofCells({{x_, y_}});
}

} // namespace kwe
