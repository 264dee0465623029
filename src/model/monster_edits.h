#pragma once

#include <cstdint>
#include <optional>

#include "model/question.h"

namespace kwe {

// The edits of the monster tool and dialog. Entries are places in the
// question's monster list: 1..MonsterCount are placed monsters, entry 0 is
// the player and is never touched here.

struct MonsterTarget {
    int entry = 0;      // the entry the dialog edits; 0 when refused
    bool isNew = false; // no monster stands on the cell: the next free entry
};

// The entry a press on (x, y) edits: the first placed monster on the cell,
// else the entry after the last one. Refused (entry 0) when the cell holds
// no monster and the list is full.
MonsterTarget monsterTargetAt(const Question &q, int x, int y);

// A new monster starts from the facing left in its entry; an entry without
// one (0, 0) faces down.
void presetNewMonsterFacing(Question &q, int entry);

// A facing pick, stored at once.
void setMonsterFacing(Question &q, int entry, int dirX, int dirY);

// What OK stores. A kind or level the dialog could not show (a record from a
// file) keeps the stored value.
struct MonsterChoice {
    std::optional<int16_t> kind;
    std::optional<int16_t> level;
    int16_t order = 0;
    bool waiting = false;
};

// Stores the dialog's choice into `entry` on cell (x, y); an entry past the
// last placed monster becomes a new one.
void setMonster(Question &q, int entry, int x, int y, const MonsterChoice &choice);

// Deletes a placed monster: the later ones move down in their order, and the
// freed entry keeps the deleted monster's facing for the next new monster.
// An entry that holds no placed monster changes nothing.
void deleteMonster(Question &q, int entry);

// Whether an entry is one of the nineteen monster places.
inline bool isMonsterEntry(int entry)
{
    return entry >= 1 && entry <= kMaxMonsters;
}

} // namespace kwe
