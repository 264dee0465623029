#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

#include "model/map_edits.h"
#include "model/trap_edits.h"

namespace kwe {
namespace {

TEST(MapEdits, PaintTerrainWritesOneMapCellOnly)
{
    struct Case {
        int x, y;
        CellList touched;
    };
    const Case cases[] = {
        {5, 7, {{5, 7}}}, {1, 1, {{1, 1}}}, {36, 24, {{36, 24}}}, {0, 5, {}}, {37, 5, {}}, {5, 25, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        Question q = emptyQuestion();
        const Question before = q;
        EXPECT_EQ(paintTerrain(q, c.x, c.y, kTerrainWater), c.touched);
        if (c.touched.empty()) {
            EXPECT_EQ(q, before); // the border ring stays wall
        } else {
            EXPECT_EQ(q.Terrain(c.x, c.y), kTerrainWater);
        }
    }
}

TEST(MapEdits, StairsAndPlayerTouchTheirOldCellThenTheNewOne)
{
    Question q = emptyQuestion();
    EXPECT_EQ(placeStairs(q, 4, 4), (CellList{{4, 4}})); // no old stairs
    EXPECT_EQ(placeStairs(q, 9, 2), (CellList{{4, 4}, {9, 2}}));
    EXPECT_EQ(q.StairsX, 9);
    EXPECT_EQ(q.StairsY, 2);
    EXPECT_EQ(removeStairs(q), (CellList{{9, 2}}));
    EXPECT_EQ(q.StairsX, 0);
    EXPECT_EQ(q.StairsY, 0);
    EXPECT_EQ(removeStairs(q), CellList{});

    EXPECT_EQ(placePlayer(q, 3, 8), (CellList{{1, 1}, {3, 8}}));
    EXPECT_EQ(q.Monsters[0].X, 3);
    EXPECT_EQ(q.Monsters[0].Y, 8);
}

TEST(MapEdits, PositionsOffTheMapAreNeverTouched)
{
    // A file may bring the player or the stairs from off the map.
    Question q = emptyQuestion();
    q.StairsX = 40;
    q.StairsY = -3;
    q.Monsters[0].X = 0;
    EXPECT_EQ(placeStairs(q, 2, 2), (CellList{{2, 2}}));
    EXPECT_EQ(placePlayer(q, 5, 5), (CellList{{5, 5}}));
    q.StairsX = 99;
    EXPECT_EQ(removeStairs(q), CellList{});
    EXPECT_EQ(q.StairsX, 0);
}

TEST(MapEdits, PlayerHitPointsAreAtLeastOne)
{
    const struct {
        int16_t typed, stored;
    } cases[] = {{25, 25}, {1, 1}, {0, 1}, {-7, 1}, {32767, 32767}, {-32768, 1}};
    for (const auto &c : cases) {
        Question q = emptyQuestion();
        setPlayerMaxHP(q, c.typed);
        EXPECT_EQ(q.PlayerMaxHP, c.stored) << c.typed;
    }
}

TEST(TrapEdits, SetAndRemoveOnMapCellsOnly)
{
    Question q = emptyQuestion();
    setTrap(q, 3, 3, 18);
    EXPECT_EQ(q.TrapAt(3, 3), 18);
    removeTrap(q, 3, 3);
    EXPECT_EQ(q.TrapAt(3, 3), kNoTrap);
    setTrap(q, 0, 3, 4);
    EXPECT_EQ(q.TrapAt(0, 3), kNoTrap);
}

} // namespace
} // namespace kwe

namespace kwe {
namespace {

TEST(MapEdits, LinesRunCellByCellFromOneEndToTheOther)
{
    struct Case {
        Cell from, to;
        CellList line;
    };
    const Case cases[] = {
        {{5, 5}, {5, 5}, {{5, 5}}},
        {{3, 10}, {7, 10}, {{3, 10}, {4, 10}, {5, 10}, {6, 10}, {7, 10}}},
        {{8, 4}, {8, 1}, {{8, 4}, {8, 3}, {8, 2}, {8, 1}}},
        {{1, 1}, {4, 4}, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        {{6, 2}, {3, 5}, {{6, 2}, {5, 3}, {4, 4}, {3, 5}}},
        // Two columns for each row; a cell half off the line goes the way the
        // line goes, seen from its start.
        {{1, 1}, {5, 3}, {{1, 1}, {2, 2}, {3, 2}, {4, 3}, {5, 3}}},
        {{5, 3}, {1, 1}, {{5, 3}, {4, 2}, {3, 2}, {2, 1}, {1, 1}}},
        {{10, 20},
         {11, 10},
         {{10, 20},
          {10, 19},
          {10, 18},
          {10, 17},
          {10, 16},
          {11, 15},
          {11, 14},
          {11, 13},
          {11, 12},
          {11, 11},
          {11, 10}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.x << "," << c.from.y << " to " << c.to.x << "," << c.to.y);
        EXPECT_EQ(cellsOnLine(c.from, c.to), c.line);
    }
}

TEST(MapEdits, EveryLineAcrossTheMapIsUnbrokenAndStraight)
{
    // From every corner and the middle to every cell of the map.
    const Cell starts[] = {{1, 1}, {36, 1}, {1, 24}, {36, 24}, {18, 12}};
    for (const Cell from : starts) {
        for (int y = 1; y <= kMapRows; ++y) {
            for (int x = 1; x <= kMapColumns; ++x) {
                const Cell to{x, y};
                const CellList line = cellsOnLine(from, to);
                const int dx = to.x - from.x, dy = to.y - from.y;
                const int steps = std::max(std::abs(dx), std::abs(dy));
                ASSERT_EQ(line.size(), static_cast<size_t>(steps) + 1);
                ASSERT_EQ(line.front(), from);
                ASSERT_EQ(line.back(), to);
                for (size_t i = 0; i < line.size(); ++i) {
                    // Within half a cell of the ideal line, on the map.
                    const double t = steps == 0 ? 0 : static_cast<double>(i) / steps;
                    ASSERT_LE(std::abs(line[i].x - (from.x + t * dx)), 0.5);
                    ASSERT_LE(std::abs(line[i].y - (from.y + t * dy)), 0.5);
                    ASSERT_TRUE(isMapCell(line[i].x, line[i].y));
                    if (i > 0) {
                        ASSERT_LE(std::abs(line[i].x - line[i - 1].x), 1);
                        ASSERT_LE(std::abs(line[i].y - line[i - 1].y), 1);
                        ASSERT_NE(line[i], line[i - 1]);
                    }
                }
            }
        }
    }
}

} // namespace
} // namespace kwe
