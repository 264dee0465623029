#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "document/command.h"
#include "model/monster_edits.h"

namespace kwe {

// One of the monster dialog's edits of the monster list.
struct MonsterEdit {
    enum class Kind : uint8_t { PresetFacing, Facing, Set, Delete };
    Kind kind = Kind::Set;
    int16_t entry = 0;
    int16_t x = 0; // Set: the cell; Facing: the steps
    int16_t y = 0;
    MonsterChoice choice; // Set
};

// Edits of the monster list: one, or all that a monster dialog made from its
// opening to its closing, which merge while its Edit is open. A redo does
// them in their order; an undo puts the list back as it was before the first.
// Whether they change the set is judged by the placed monsters: the facing a
// free entry keeps for the next new monster is no change of the set.
class MonsterCommand final : public QuestionCommand
{
public:
    MonsterCommand(Document &document, const MonsterEdit &edit);

    int id() const override { return MonsterCommandId; }
    bool changesSet(const Puzzle &puzzle) const override;

protected:
    Change edit(Question &q) const override;
    Change apply(Puzzle &puzzle) override;
    Change restore(Puzzle &puzzle) override;
    void absorb(const Command &later, const Puzzle &puzzle) override;

private:
    void nameAfter(const Question &q);

    std::vector<MonsterEdit> edits_;
    std::array<MonsterRec, kMonsterEntries> before_;
    int16_t countBefore_;
};

// An item placed into a pool slot on a cell, or taken off it.
class ItemCommand final : public QuestionCommand
{
public:
    // An item to place, or none to delete the slot's item.
    ItemCommand(Document &document, int slot, int x, int y, std::optional<ItemRec> item);

protected:
    Change edit(Question &q) const override;
    Change restore(Puzzle &puzzle) override;

private:
    int16_t slot_;
    uint8_t x_;
    uint8_t y_;
    std::optional<ItemRec> item_;
    ItemRec itemBefore_;
    int16_t itemAtBefore_;
};

// The trap of one cell placed, changed or removed.
class TrapCommand final : public QuestionCommand
{
public:
    // A trap code, or none to remove the trap.
    TrapCommand(Document &document, int x, int y, std::optional<int16_t> code);

protected:
    Change edit(Question &q) const override;
    Change restore(Puzzle &puzzle) override;

private:
    uint8_t x_;
    uint8_t y_;
    std::optional<int16_t> code_;
    int16_t before_;
};

} // namespace kwe
