/*
 * Checks the edits of terrain, stairs, player and traps on a fresh emptyQuestion. Painting,
 * placing and removing stairs, and placing the player return the cells they touched, the old cell
 * before the new one, with positions off the map left out. The trap edits are checked by the
 * cell's trap code.
 */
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
        // The list the edit should return; an empty one marks a refused cell.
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

    // The player of an empty question stands on (1, 1), so that cell is reported as the old one.
    EXPECT_EQ(placePlayer(q, 3, 8), (CellList{{1, 1}, {3, 8}}));
    EXPECT_EQ(q.Monsters[0].X, 3);
    EXPECT_EQ(q.Monsters[0].Y, 8);
}

TEST(MapEdits, PositionsOffTheMapAreNeverTouched)
{
    // A file may bring the player or the stairs from off the map.
    Question q = emptyQuestion();
    // Both old positions are off the map, the player's by its column 0, so each placement below
    // reports its new cell alone.
    q.StairsX = 40;
    q.StairsY = -3;
    q.Monsters[0].X = 0;
    EXPECT_EQ(placeStairs(q, 2, 2), (CellList{{2, 2}}));
    EXPECT_EQ(placePlayer(q, 5, 5), (CellList{{5, 5}}));
    q.StairsX = 99;
    EXPECT_EQ(removeStairs(q), CellList{});
    // The position is cleared even though there was no map cell to report.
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
    // Column 0 belongs to the border, so this trap must not be written.
    setTrap(q, 0, 3, 4);
    EXPECT_EQ(q.TrapAt(0, 3), kNoTrap);
}

} // namespace
} // namespace kwe
