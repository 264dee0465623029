#pragma once

#include "model/question.h"

namespace kwe::test {

// A question the set checker has nothing to say about: all open space
// inside the wall ring, the player on (2, 2) and the stairs three steps east
// of it on (5, 2).
inline Question cleanQuestion()
{
    Question q = emptyQuestion();
    q.Title = u"練習";
    q.Difficulty = 3;
    for (int x = 1; x <= kMapColumns; ++x)
        for (int y = 1; y <= kMapRows; ++y)
            q.Terrain(x, y) = kTerrainSpace;
    q.Monsters[0].X = 2;
    q.Monsters[0].Y = 2;
    q.StairsX = 5;
    q.StairsY = 2;
    return q;
}

} // namespace kwe::test
