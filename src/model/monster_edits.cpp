/*
 * Edits a question's monster list, which has no gaps: MonsterCount alone separates placed entries
 * from free ones. monsterTargetAt turns a cell into an entry, and setMonster fills it and counts a
 * new one. Facings go straight into the record through their own functions, so setMonster leaves
 * DirX and DirY alone.
 */
#include "model/monster_edits.h"

#include <algorithm>

namespace kwe {

namespace {

int placedCount(const Question &q)
{
    // Keeps a stored count outside the list from leading an index astray: 25 counts as 19, -3 as
    // 0.
    return std::clamp<int>(q.MonsterCount, 0, kMaxMonsters);
}

} // namespace

MonsterTarget monsterTargetAt(const Question &q, int x, int y)
{
    const int count = placedCount(q);
    for (int j = 1; j <= count; ++j)
        if (q.Monsters[static_cast<size_t>(j)].X == x && q.Monsters[static_cast<size_t>(j)].Y == y)
            return {j, false};
    if (count >= kMaxMonsters)
        return {0, true};
    return {count + 1, true};
}

void presetNewMonsterFacing(Question &q, int entry)
{
    if (!isMonsterEntry(entry))
        return;
    MonsterRec &m = q.Monsters[static_cast<size_t>(entry)];
    if (m.DirX == 0 && m.DirY == 0)
        m.DirY = 1;
}

void setMonsterFacing(Question &q, int entry, int dirX, int dirY)
{
    if (!isMonsterEntry(entry))
        return;
    MonsterRec &m = q.Monsters[static_cast<size_t>(entry)];
    m.DirX = static_cast<int16_t>(std::clamp(dirX, -1, 1));
    m.DirY = static_cast<int16_t>(std::clamp(dirY, -1, 1));
}

void setMonster(Question &q, int entry, int x, int y, const MonsterChoice &choice)
{
    if (!isMonsterEntry(entry))
        return;
    // The count rises by one only, so a new entry must directly follow the last: with 3 placed,
    // entry 4 makes 4.
    if (entry > q.MonsterCount)
        ++q.MonsterCount;
    MonsterRec &m = q.Monsters[static_cast<size_t>(entry)];
    m.X = static_cast<int16_t>(x);
    m.Y = static_cast<int16_t>(y);
    if (choice.kind)
        m.Kind = *choice.kind;
    if (choice.level)
        m.Level = *choice.level;
    m.Order = choice.order;
    m.Waiting = choice.waiting ? kTrue : kFalse;
}

void deleteMonster(Question &q, int entry)
{
    const int count = placedCount(q);
    if (!isMonsterEntry(entry) || entry > count)
        return;
    // Read before the shift below overwrites the entry.
    const int16_t dirX = q.Monsters[static_cast<size_t>(entry)].DirX;
    const int16_t dirY = q.Monsters[static_cast<size_t>(entry)].DirY;
    for (int i = entry; i < kMaxMonsters; ++i)
        q.Monsters[static_cast<size_t>(i)] = q.Monsters[static_cast<size_t>(i + 1)];
    // With 3 placed and entry 1 deleted, old 2 and 3 now sit in 1 and 2, so entry 3 is the freed
    // one.
    MonsterRec &freed = q.Monsters[static_cast<size_t>(count)];
    freed.Kind = kEmptyKind;
    freed.DirX = dirX;
    freed.DirY = dirY;
    q.MonsterCount = static_cast<int16_t>(count - 1);
}

} // namespace kwe
