#include "model/question.h"

namespace kwe {

Question emptyQuestion()
{
    Question q;
    q.Difficulty = 1;
    q.Terrain.fill(kTerrainWall);
    q.ItemAt.fill(0);
    q.TrapAt.fill(kNoTrap);
    q.Monsters[0].Kind = kPlayerKind;
    q.Monsters[0].X = 1;
    q.Monsters[0].Y = 1;
    for (int i = 1; i < kMonsterEntries; ++i)
        q.Monsters[i].Kind = kEmptyKind;
    q.PlayerMaxHP = 5;
    for (int k = 1; k <= kMaxItems; ++k)
        q.Items[k].Category = kFreeItem;
    return q;
}

} // namespace kwe
