/*
 * Checks moving a whole question by one cell, and which reason is given when the move is refused.
 * The table test arranges a question, asks CheckShift for the verdict, then has shiftQuestion act
 * on the same question and expects the same verdict. The other tests follow the contents of one
 * question right and back left, and move a question without stairs down. They start from
 * openQuestion, whose player stands well inside the map.
 */
#include <gtest/gtest.h>

#include "model/shift.h"

namespace kwe {
namespace {

// A question with the player moved off the edges, so that only what a case
// adds can block a shift.
Question openQuestion()
{
    Question q = emptyQuestion();
    q.Monsters[0].X = 18;
    q.Monsters[0].Y = 12;
    return q;
}

TEST(Shift, TheFirstFailingTestDecides)
{
    struct Case {
        const char *name;
        void (*arrange)(Question &);
        int dx, dy;
        ShiftCheck expected;
    };
    // Map cells run from (1, 1) to (36, 24), so contents pushed to column 37 or row 0 would leave
    // the map. Terrain on the edge does not block. A trap number of 0 is a trap and does block,
    // whereas an item number of 0 is an empty cell.
    const Case cases[] = {
        {"nothing in the way", [](Question &) {}, 1, 0, ShiftCheck::Allowed},
        {"player on (1, 1) up", [](Question &q) { q.Monsters[0].X = q.Monsters[0].Y = 1; }, 0, -1,
         ShiftCheck::EdgeOccupied},
        {"player on (1, 1) down", [](Question &q) { q.Monsters[0].X = q.Monsters[0].Y = 1; }, 0, 1,
         ShiftCheck::Allowed},
        {"room on the top row",
         [](Question &q) {
             q.Rooms[0] = {3, 1, 5, 2}, q.RoomCount = 1;
         },
         0, -1, ShiftCheck::RoomLeaves},
        {"room reaching column 36",
         [](Question &q) {
             q.Rooms[0] = {30, 3, 36, 4}, q.RoomCount = 1;
         },
         1, 0, ShiftCheck::RoomLeaves},
        {"monster in column 36 beats an item there",
         [](Question &q) {
             // Two reasons hold at once: the monster would go to column 37, and the item in (36,
             // 9) stands on the edge. MonsterLeaves must win. The player in Monsters[0] is not
             // counted, so a count of 1 takes in Monsters[1].
             q.Monsters[1] = {1, 1, 36, 3, 0, 1, 0, 0};
             q.MonsterCount = 1;
             q.ItemAt(36, 9) = 1;
             q.Items[1] = {5, 0, 0, 0};
         },
         1, 0, ShiftCheck::MonsterLeaves},
        {"room beats monster",
         [](Question &q) {
             q.Monsters[1] = {1, 1, 36, 3, 0, 1, 0, 0};
             q.MonsterCount = 1;
             q.Rooms[0] = {36, 20, 36, 20};
             q.RoomCount = 1;
         },
         1, 0, ShiftCheck::RoomLeaves},
        {"item in (36, 24) down", [](Question &q) { q.ItemAt(36, 24) = 1; }, 0, 1, ShiftCheck::EdgeOccupied},
        {"trap in (36, 24) right", [](Question &q) { q.TrapAt(36, 24) = 0; }, 1, 0, ShiftCheck::EdgeOccupied},
        {"stairs in row 1 up", [](Question &q) { q.StairsX = 9, q.StairsY = 1; }, 0, -1, ShiftCheck::EdgeOccupied},
        {"water on the edge", [](Question &q) { q.Terrain(1, 5) = kTerrainWater; }, -1, 0, ShiftCheck::Allowed},
        {"a monster beyond the count", [](Question &q) { q.Monsters[2] = {1, 1, 36, 3, 0, 1, 0, 0}; }, 1, 0,
         ShiftCheck::Allowed},
        {"not a unit step", [](Question &) {}, 1, 1, ShiftCheck::NotAStep},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Question q = openQuestion();
        c.arrange(q);
        if (c.expected != ShiftCheck::NotAStep) {
            EXPECT_EQ(CheckShift(q, c.dx, c.dy), c.expected);
        }
        // CheckShift has run by now, and a refused shift must leave the question equal to this
        // copy, with nothing half moved.
        const Question before = q;
        EXPECT_EQ(shiftQuestion(q, c.dx, c.dy), c.expected);
        if (c.expected != ShiftCheck::Allowed) {
            EXPECT_EQ(q, before);
        }
    }
}

TEST(Shift, EverythingMovesTogetherAndTheVacatedLineComesFromTheBorder)
{
    Question q = openQuestion();
    q.Terrain(1, 4) = kTerrainWater;
    // Open space in the last column is pushed off by the step right. The step back refills column
    // 36 from the border, so the cell ends as wall and the expected question below does not set
    // it.
    q.Terrain(36, 4) = kTerrainSpace;
    q.ItemAt(5, 6) = 3;
    q.Items[3] = {8, 2, 4, kFalse};
    q.TrapAt(7, 8) = 11;
    q.Rooms[0] = {2, 2, 4, 4};
    q.RoomCount = 1;
    q.Monsters[1] = {7, 2, 9, 9, 0, 1, 0, 1};
    q.MonsterCount = 1;
    q.StairsX = 20;
    q.StairsY = 20;

    ASSERT_EQ(shiftQuestion(q, 1, 0), ShiftCheck::Allowed);
    EXPECT_EQ(q.Terrain(2, 4), kTerrainWater);
    EXPECT_EQ(q.Terrain(1, 4), kTerrainWall); // from the border column 0
    EXPECT_EQ(q.ItemAt(6, 6), 3);
    EXPECT_EQ(q.ItemAt(5, 6), 0);
    EXPECT_EQ(q.Items[3], (ItemRec{8, 2, 4, kFalse})); // items keep their slot
    EXPECT_EQ(q.TrapAt(8, 8), 11);
    EXPECT_EQ(q.Rooms[0], (RoomRec{3, 2, 5, 4}));
    EXPECT_EQ(q.Monsters[1].X, 10);
    EXPECT_EQ(q.Monsters[0].X, 19);
    EXPECT_EQ(q.StairsX, 21);

    // Back again: the same question, but column 36's terrain was lost.
    ASSERT_EQ(shiftQuestion(q, -1, 0), ShiftCheck::Allowed);
    Question expected = openQuestion();
    expected.Terrain(1, 4) = kTerrainWater;
    expected.ItemAt(5, 6) = 3;
    expected.Items[3] = {8, 2, 4, kFalse};
    expected.TrapAt(7, 8) = 11;
    expected.Rooms[0] = {2, 2, 4, 4};
    expected.RoomCount = 1;
    expected.Monsters[1] = {7, 2, 9, 9, 0, 1, 0, 1};
    expected.MonsterCount = 1;
    expected.StairsX = 20;
    expected.StairsY = 20;
    EXPECT_EQ(q, expected);
    for (int x = 0; x < kGridColumns; ++x) {
        EXPECT_EQ(q.Terrain(x, 0), kTerrainWall);
        EXPECT_EQ(q.ItemAt(x, 25), 0);
    }
}

TEST(Shift, NoStairsStayNoStairs)
{
    // Stairs at (0, 0) mean there are none. A plain addition would turn them into (0, 1).
    Question q = openQuestion();
    ASSERT_EQ(shiftQuestion(q, 0, 1), ShiftCheck::Allowed);
    EXPECT_EQ(q.StairsX, 0);
    EXPECT_EQ(q.StairsY, 0);
}

} // namespace
} // namespace kwe
