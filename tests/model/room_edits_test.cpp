/*
 * Exercises adding, moving and deleting rooms on a question, checking the terrain, the room
 * records and the list of changed cells that a call returns. The cases start from emptyQuestion(),
 * whose cells read as wall here, and build their rooms with addRoom, so the move and delete cases
 * depend on adding. Refused adds and moves are checked by comparing the whole question with a copy
 * taken before the call.
 */
#include <gtest/gtest.h>

#include "model/room_edits.h"

namespace kwe {
namespace {

// The terrain of a row of cells, as digits, for compact expectations.
std::string terrainRow(const Question &q, int y, int fromX, int toX)
{
    // In the expected strings 0 is open, 1 is water and 2 is wall. A value gives one digit only
    // while it is below 10.
    std::string row;
    for (int x = fromX; x <= toX; ++x)
        row += static_cast<char>('0' + q.Terrain(x, y));
    return row;
}

TEST(RoomEdits, AddOrdersTheCornersAndOpensEveryCellColumnByColumn)
{
    struct Case {
        int x1, y1, x2, y2;
    };
    for (const Case &c : {Case{4, 3, 5, 4}, Case{5, 4, 4, 3}, Case{5, 3, 4, 4}}) {
        Question q = emptyQuestion();
        // Opening a room replaces water too: the rows below expect 0 at (4, 3).
        q.Terrain(4, 3) = kTerrainWater;
        const RoomAdded added = addRoom(q, c.x1, c.y1, c.x2, c.y2);
        ASSERT_TRUE(added.added);
        EXPECT_EQ(added.cells, (CellList{{4, 3}, {4, 4}, {5, 3}, {5, 4}}));
        EXPECT_EQ(q.RoomCount, 1);
        EXPECT_EQ(q.Rooms[0], (RoomRec{4, 3, 5, 4}));
        EXPECT_EQ(terrainRow(q, 3, 3, 6), "2002");
        EXPECT_EQ(terrainRow(q, 4, 3, 6), "2002");
    }
}

TEST(RoomEdits, OneCellRoomAndTheThirtyFourthRoomRefused)
{
    Question q = emptyQuestion();
    const RoomAdded one = addRoom(q, 7, 7, 7, 7);
    EXPECT_TRUE(one.added);
    EXPECT_EQ(one.cells, (CellList{{7, 7}}));
    // Rooms may repeat the same cell; each still takes a record of its own.
    for (int i = 1; i < kMaxRooms; ++i)
        ASSERT_TRUE(addRoom(q, 1, 1, 1, 1).added);
    EXPECT_EQ(q.RoomCount, kMaxRooms);
    const Question full = q;
    const RoomAdded refused = addRoom(q, 2, 2, 3, 3);
    EXPECT_FALSE(refused.added);
    EXPECT_TRUE(refused.cells.empty());
    EXPECT_EQ(q, full);
}

TEST(RoomEdits, MoveWallsWhatTheRoomGivesUpAndOpensWhatItGains)
{
    Question q = emptyQuestion();
    addRoom(q, 2, 2, 4, 4);
    q.Terrain(3, 3) = kTerrainWater; // survives: inside both rectangles
    // Columns 3 and 4 lie in both rectangles, so column 2 becomes wall, column 5 opens, and the
    // list holds just those six cells.
    const CellList cells = moveRoom(q, 0, RoomRec{3, 2, 5, 4});
    EXPECT_EQ(cells, (CellList{{2, 2}, {2, 3}, {2, 4}, {5, 2}, {5, 3}, {5, 4}}));
    EXPECT_EQ(terrainRow(q, 3, 1, 6), "221002");
    EXPECT_EQ(q.Rooms[0], (RoomRec{3, 2, 5, 4}));
}

TEST(RoomEdits, MoveWithUnchangedCornersTouchesNothing)
{
    Question q = emptyQuestion();
    addRoom(q, 2, 2, 4, 4);
    const Question before = q;
    EXPECT_TRUE(moveRoom(q, 0, RoomRec{2, 2, 4, 4}).empty());
    EXPECT_EQ(q, before);
}

TEST(RoomEdits, ShrinkingWallsCellsOfAnOverlappingRoomToo)
{
    Question q = emptyQuestion();
    addRoom(q, 1, 1, 4, 1);
    addRoom(q, 3, 1, 6, 1);
    // Cells (3, 1) and (4, 1) still belong to the second room, yet become wall: only the moved
    // room's old and new rectangles count.
    moveRoom(q, 0, RoomRec{1, 1, 2, 1});
    EXPECT_EQ(terrainRow(q, 1, 1, 7), "0022002");
}

TEST(RoomEdits, MoveOrdersCornersAndRefusesCornersOffTheMapOrAMissingRoom)
{
    Question q = emptyQuestion();
    addRoom(q, 5, 5, 6, 6);
    EXPECT_EQ(orderedCorners(RoomRec{10, 10, 5, 5}), (RoomRec{5, 5, 10, 10}));
    moveRoom(q, 0, RoomRec{10, 10, 5, 5});
    EXPECT_EQ(q.Rooms[0], (RoomRec{5, 5, 10, 10}));

    const Question before = q;
    // Each rectangle has one coordinate just outside columns 1 to 36 or rows 1 to 24.
    for (const RoomRec corners : {RoomRec{0, 5, 6, 6}, RoomRec{5, 5, 37, 6}, RoomRec{5, 5, 6, 25}}) {
        EXPECT_TRUE(moveRoom(q, 0, corners).empty());
        EXPECT_EQ(q, before);
    }
    EXPECT_TRUE(moveRoom(q, 1, RoomRec{1, 1, 2, 2}).empty());
    EXPECT_TRUE(moveRoom(q, -1, RoomRec{1, 1, 2, 2}).empty());
    EXPECT_EQ(q, before);
}

TEST(RoomEdits, DeleteWallsTheRoomAndMovesTheLaterRoomsDown)
{
    Question q = emptyQuestion();
    addRoom(q, 1, 1, 2, 1);
    addRoom(q, 4, 1, 5, 2);
    addRoom(q, 8, 1, 8, 1);
    const CellList cells = deleteRoom(q, 1);
    EXPECT_EQ(cells, (CellList{{4, 1}, {4, 2}, {5, 1}, {5, 2}}));
    EXPECT_EQ(q.RoomCount, 2);
    EXPECT_EQ(q.Rooms[0], (RoomRec{1, 1, 2, 1}));
    EXPECT_EQ(q.Rooms[1], (RoomRec{8, 1, 8, 1}));
    EXPECT_EQ(terrainRow(q, 1, 1, 9), "002222202");
    // Index 2 was valid before the deletion; with two rooms left it is past the end.
    EXPECT_TRUE(deleteRoom(q, 2).empty());
}

} // namespace
} // namespace kwe
