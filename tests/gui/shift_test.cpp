/*
 * Builds small questions, shifts them one cell through the Shift menu items and compares the
 * working question, the map picture and the recorded messages with what was there before. A test
 * sets its scene with `arrange`, usually through the fixture's add and move helpers, takes a
 * `Snapshot`, triggers `shift`, then checks the working question cell by cell or snapshot against
 * snapshot. A refused shift must leave the snapshot unchanged and record a single message. The
 * recorded prompts pile up in the shared `dialogs` object, so loops clear them before each shift.
 */
#include <QLineEdit>
#include <QScrollBar>

#include "map/map_painter.h"
#include "placement/rooms_window.h"
#include "support/editor_fixture.h"
#include "support/gui_helpers.h"

namespace kwe::test {
namespace {

const QString kRoomLeaves = QStringLiteral("部屋がはみ出すのでシフトできません。");
const QString kMonsterLeaves = QStringLiteral("モンスターがはみ出すのでシフトできません。");
const QString kEdgeOccupied = QStringLiteral("はみ出すものがあるのでシフトできません。");

// The values index the action array in `shift`, so the order here and the order there must stay
// the same.
enum Direction { Up, Down, Left, Right };

// What a shift may change, to compare before and after.
struct Snapshot {
    // Held by value, so a shift after the snapshot cannot change what was recorded.
    CellGrid terrain, itemAt, trapAt;
    std::array<MonsterRec, kMonsterEntries> monsters;
    std::array<ItemRec, kMaxItems + 1> items;
    std::array<RoomRec, kMaxRooms> rooms;
    int16_t stairsX, stairsY;
    bool operator==(const Snapshot &) const = default;
};

class ShiftTest : public EditorTest
{
protected:
    // Triggers the menu's own action, so refusal messages and repainting are exercised together
    // with the move.
    void shift(Direction d)
    {
        QAction *const items[] = {main().mnuShiftUp, main().mnuShiftDown, main().mnuShiftLeft, main().mnuShiftRight};
        items[d]->trigger();
    }

    Snapshot snapshot()
    {
        const Question &w = ws();
        // The values fill the fields by position and must follow their declaration order; two
        // neighbours of the same type, such as ItemAt and TrapAt, would swap without a compile
        // error.
        return {w.Terrain, w.ItemAt, w.TrapAt, w.Monsters, w.Items, w.Rooms, w.StairsX, w.StairsY};
    }

    static void movePlayer(Question &q, int x, int y)
    {
        // Entry 0 of Monsters is the player, which is why added monsters start at 1.
        q.Monsters[0].X = static_cast<int16_t>(x);
        q.Monsters[0].Y = static_cast<int16_t>(y);
    }

    static void addMonster(Question &q, int kind, int level, int x, int y)
    {
        // Incremented before use: with MonsterCount 0 the first monster lands in entry 1 and
        // leaves the player's entry alone. The record's last field gets the same number.
        const int j = ++q.MonsterCount;
        q.Monsters[j] = MonsterRec{static_cast<int16_t>(kind),
                                   static_cast<int16_t>(level),
                                   static_cast<int16_t>(x),
                                   static_cast<int16_t>(y),
                                   1,
                                   0,
                                   0,
                                   static_cast<int16_t>(j)};
    }

    static void addItem(Question &q, int slot, ItemRec item, int x, int y)
    {
        // An item lives in two places: its record in the pool and its slot number in the cell. A
        // cell value of 0 means no item, so `slot` must be at least 1.
        q.Items[slot] = item;
        q.ItemAt(x, y) = static_cast<int16_t>(slot);
    }

    static void addRoom(Question &q, int x1, int y1, int x2, int y2)
    {
        // Incremented after use, unlike the monsters: the first room goes into Rooms[0].
        q.Rooms[static_cast<size_t>(q.RoomCount++)] = RoomRec{static_cast<int16_t>(x1), static_cast<int16_t>(y1),
                                                              static_cast<int16_t>(x2), static_cast<int16_t>(y2)};
        // Both corners belong to the room. This overwrites the terrain beneath, so rooms must be
        // added after any terrain pattern.
        for (int x = x1; x <= x2; ++x)
            for (int y = y1; y <= y2; ++y)
                q.Terrain(x, y) = kTerrainSpace;
    }

    // A question with something of every kind, clear of the left and right
    // edges; `more` changes it further before it is loaded.
    void fillBusyQuestion(const std::function<void(Question &)> &more = nullptr)
    {
        arrange([&more](Question &q) {
            // 3y adds nothing modulo 3 and 7x leaves x, so the value is x % 3: column 10 gives 1,
            // column 11 gives 2, column 12 gives 0. Neighbouring columns differ outside the rooms,
            // so a sideways shift shows in the terrain.
            for (int x = 1; x <= kMapColumns; ++x)
                for (int y = 1; y <= kMapRows; ++y)
                    q.Terrain(x, y) = static_cast<int16_t>((x * 7 + y * 3) % 3);
            addRoom(q, 3, 3, 8, 6);
            addRoom(q, 20, 12, 30, 20);
            addMonster(q, 4, 1, 5, 5);
            addMonster(q, 10, 3, 25, 15);
            addItem(q, 1, ItemRec{0, 2, 0, 0}, 4, 10);
            // This item stands in the last row and the one in slot 12 in the first, so a vertical
            // shift needs the one on its leaving edge removed through `more`.
            addItem(q, 7, ItemRec{2, 5, 3, kTrue}, 34, 24);
            addItem(q, 12, ItemRec{9, 1, 250, kFalse}, 18, 1);
            q.TrapAt(10, 20) = 4;
            // Trap 0 is a real trap; an empty cell holds kNoTrap instead.
            q.TrapAt(33, 2) = 0;
            q.StairsX = 12;
            q.StairsY = 12;
            movePlayer(q, 2, 22);
            // Runs last, so it can override anything placed above.
            if (more)
                more(q);
        });
    }
};

// A cleared question has the player at (1,1), on the edge that Up and Left push out.
TEST_F(ShiftTest, AfterAResetOnlyDownAndRightWork)
{
    struct Case {
        Direction direction;
        bool refused;
        int playerX, playerY;
    };
    const Case cases[] = {
        {Up, true, 1, 1},
        {Left, true, 1, 1},
        {Down, false, 1, 2},
        {Right, false, 2, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.direction);
        // Cleared again for each case, because an accepted shift has moved the player.
        arrange([](Question &q) { ClearQuestion(q); });
        dialogs.prompts.clear();
        shift(c.direction);
        if (c.refused) {
            ASSERT_EQ(dialogs.prompts.size(), 1u);
            EXPECT_EQ(dialogs.prompts[0].text, kEdgeOccupied);
            EXPECT_EQ(dialogs.prompts[0].title, QStringLiteral("ＫＷＥ"));
            EXPECT_EQ(dialogs.prompts[0].buttons, MessageButtons::Ok);
        } else {
            EXPECT_TRUE(dialogs.prompts.empty());
        }
        EXPECT_EQ(ws().Monsters[0].X, c.playerX);
        EXPECT_EQ(ws().Monsters[0].Y, c.playerY);
        // Stairs at (0,0) mean there are none. They must stay there and not be moved along to
        // (0,1) or (1,0).
        EXPECT_EQ(ws().StairsX, 0);
        EXPECT_EQ(ws().StairsY, 0);
    }
}

TEST_F(ShiftTest, ARoomReachingTheLeavingEdgeBlocks)
{
    struct Case {
        Direction direction;
        int x1, y1, x2, y2;
    };
    // Each room touches just the edge it would be pushed over: the first spans rows 1 to 4 and is
    // shifted up.
    const Case cases[] = {
        {Up, 5, 1, 8, 4},
        {Left, 1, 5, 4, 8},
        {Down, 5, 20, 8, 24},
        {Right, 30, 5, 36, 8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.direction);
        arrange([&c](Question &q) {
            ClearQuestion(q);
            // Away from all edges, so the room is the only thing that can block.
            movePlayer(q, 10, 10);
            addRoom(q, c.x1, c.y1, c.x2, c.y2);
        });
        const Snapshot before = snapshot();
        dialogs.prompts.clear();
        shift(c.direction);
        EXPECT_EQ(dialogs.messages(), std::vector<QString>{kRoomLeaves});
        EXPECT_TRUE(snapshot() == before);
    }
}

// All three obstacles stand in column 36 at once. Each step expects the first remaining one to be
// reported, then pulls it clear so that the next shift meets the following one.
TEST_F(ShiftTest, RefusalsComeInTheOrderRoomMonsterEdge)
{
    arrange([](Question &q) {
        movePlayer(q, 10, 10);
        addRoom(q, 30, 5, 36, 8);
        addMonster(q, 3, 1, 36, 12);
        addItem(q, 1, ItemRec{0, 0, 0, 0}, 36, 20);
    });

    struct Step {
        QString message;
        std::function<void()> clearIt;
    };
    const Step steps[] = {
        {kRoomLeaves, [this] { arrange([](Question &q) {
                                   // `arrange` edits the question as it stands, so the monster and
                                   // the item are still in the way after the room is narrowed to
                                   // column 35.
                                   q.Rooms[0] = RoomRec{30, 5, 35, 8};
                               }); }},
        {kMonsterLeaves, [this] { arrange([](Question &q) { q.Monsters[1].X = 35; }); }},
        {kEdgeOccupied, [this] { arrange([](Question &q) { q.ItemAt(36, 20) = 0; }); }},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.message.toStdString());
        const Snapshot before = snapshot();
        // A deep copy, so that nothing painted during the shift can reach the picture it is
        // compared with.
        const QImage image = mapImage().copy();
        dialogs.prompts.clear();
        shift(Right);
        EXPECT_EQ(dialogs.messages(), std::vector<QString>{step.message});
        EXPECT_TRUE(snapshot() == before);
        EXPECT_EQ(mapImage(), image);
        step.clearIt();
    }
    dialogs.prompts.clear();
    shift(Right);
    EXPECT_TRUE(dialogs.prompts.empty());
    // Reaching the edge is allowed: the monster and the room's right side go from column 35 to 36.
    EXPECT_EQ(ws().Monsters[1].X, 36);
    EXPECT_EQ(ws().Rooms[0], (RoomRec{31, 5, 36, 8}));
}

TEST_F(ShiftTest, ThingsOnTheLeavingEdgeBlock)
{
    struct Case {
        const char *what;
        std::function<void(Question &)> place;
        Direction direction;
        bool refused;
    };
    // The corner cell lies in both the last row and the last column, so Down and Right refuse
    // while Up does not.
    const auto itemInCorner = [](Question &w) {
        w.Items[1] = ItemRec{0, 0, 0, 0};
        w.ItemAt(36, 24) = 1;
    };
    const auto trapInCorner = [](Question &w) { w.TrapAt(36, 24) = 0; };
    const auto stairsInRow1 = [](Question &w) {
        w.StairsX = 20;
        w.StairsY = 1;
    };
    const auto playerInColumn36 = [](Question &w) { w.Monsters[0].X = 36; };
    // Stairs that are absent have StairsY 0, which must not count as standing on the leaving row.
    const auto nothing = [](Question &) {};
    // Terrain never blocks. Water or open space on the leaving edge is simply pushed out.
    const auto waterOnEdge = [](Question &w) {
        for (int y = 1; y <= kMapRows; ++y)
            w.Terrain(1, y) = kTerrainWater;
        w.Terrain(20, 1) = kTerrainSpace;
    };
    const Case cases[] = {
        {"item at (36,24)", itemInCorner, Down, true},
        {"item at (36,24)", itemInCorner, Right, true},
        {"item at (36,24)", itemInCorner, Up, false},
        {"trap at (36,24)", trapInCorner, Down, true},
        {"trap at (36,24)", trapInCorner, Right, true},
        {"trap at (36,24)", trapInCorner, Left, false},
        {"stairs in row 1", stairsInRow1, Up, true},
        {"stairs in row 1", stairsInRow1, Down, false},
        {"player in column 36", playerInColumn36, Right, true},
        {"no stairs", nothing, Up, false},
        {"water on the edges", waterOnEdge, Left, false},
        {"water on the edges", waterOnEdge, Up, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.what << ", direction " << c.direction);
        arrange([&c](Question &q) {
            ClearQuestion(q);
            // Moved before `place` runs, so a case can still put the player on an edge: column 36
            // with row 10 kept.
            movePlayer(q, 10, 10);
            c.place(q);
        });
        dialogs.prompts.clear();
        shift(c.direction);
        if (c.refused)
            EXPECT_EQ(dialogs.messages(), std::vector<QString>{kEdgeOccupied});
        else
            EXPECT_TRUE(dialogs.prompts.empty());
    }
}

TEST_F(ShiftTest, RightThenLeftRestoresAllButTheLastColumn)
{
    fillBusyQuestion();
    const Snapshot before = snapshot();
    // Shifting works on the working question; the bank's stored copy must stay as it was.
    const Question slot = bank()[0];

    shift(Right);
    ASSERT_TRUE(dialogs.prompts.empty());
    shift(Left);
    ASSERT_TRUE(dialogs.prompts.empty());

    // Column 36 held open space, as 36 % 3 is 0. The right shift pushes it out and the left shift
    // fills the column with wall.
    Snapshot expected = before;
    for (int y = 1; y <= kMapRows; ++y)
        expected.terrain(kMapColumns, y) = kTerrainWall;
    EXPECT_TRUE(snapshot() == expected);
    EXPECT_TRUE(bank()[0] == slot);
}

TEST_F(ShiftTest, ShiftRightMovesEverythingAndWallsColumnOne)
{
    fillBusyQuestion();
    const Snapshot before = snapshot();
    shift(Right);
    ASSERT_TRUE(dialogs.prompts.empty());

    for (int y = 1; y <= kMapRows; ++y) {
        EXPECT_EQ(ws().Terrain(1, y), kTerrainWall) << y;
        EXPECT_EQ(ws().ItemAt(1, y), 0) << y;
        EXPECT_EQ(ws().TrapAt(1, y), kNoTrap) << y;
        EXPECT_EQ(cellPixel(1, y, 5, 5), kWall) << y;
        // Starts at 2 because column 1 has no left neighbour on the map and was checked as the
        // newly opened column.
        for (int x = 2; x <= kMapColumns; ++x) {
            EXPECT_EQ(ws().Terrain(x, y), before.terrain(x - 1, y));
            EXPECT_EQ(ws().ItemAt(x, y), before.itemAt(x - 1, y));
            EXPECT_EQ(ws().TrapAt(x, y), before.trapAt(x - 1, y));
        }
    }
    // The border ring is never written.
    for (int y = 0; y < kGridRows; ++y) {
        EXPECT_EQ(ws().Terrain(0, y), kTerrainWall);
        EXPECT_EQ(ws().Terrain(kMapColumns + 1, y), kTerrainWall);
    }
    // The pool keeps its slots, values and curses; only the cells moved.
    EXPECT_EQ(ws().Items, before.items);
    // Placed at (34,24), so the last row does not hinder a sideways shift.
    EXPECT_EQ(ws().ItemAt(35, 24), 7);
    EXPECT_EQ(ws().Items[7], (ItemRec{2, 5, 3, kTrue}));

    EXPECT_EQ(ws().Rooms[0], (RoomRec{4, 3, 9, 6}));
    EXPECT_EQ(ws().Rooms[1], (RoomRec{21, 12, 31, 20}));
    EXPECT_EQ(ws().Monsters[1].X, 6);
    EXPECT_EQ(ws().Monsters[2].X, 26);
    EXPECT_EQ(ws().Monsters[2].Y, 15);
    EXPECT_EQ(ws().Monsters[0].X, 3);
    EXPECT_EQ(ws().Monsters[0].Y, 22);
    EXPECT_EQ(ws().StairsX, 13);
    EXPECT_EQ(ws().StairsY, 12);
}

TEST_F(ShiftTest, ShiftDownMovesRowsAndWallsRowOne)
{
    fillBusyQuestion([](Question &q) { q.ItemAt(34, 24) = 0; }); // off the leaving row
    const Snapshot before = snapshot();
    shift(Down);
    ASSERT_TRUE(dialogs.prompts.empty());
    for (int x = 1; x <= kMapColumns; ++x) {
        EXPECT_EQ(ws().Terrain(x, 1), kTerrainWall);
        for (int y = 2; y <= kMapRows; ++y)
            EXPECT_EQ(ws().Terrain(x, y), before.terrain(x, y - 1));
    }
    // The item from (18,1), one row down with its slot number unchanged.
    EXPECT_EQ(ws().ItemAt(18, 2), 12);
    EXPECT_EQ(ws().Monsters[0].Y, 23);
    EXPECT_EQ(ws().StairsY, 13);
    EXPECT_EQ(ws().Rooms[0], (RoomRec{3, 4, 8, 7}));
}

TEST_F(ShiftTest, MapImageShowsTheShiftedQuestion)
{
    fillBusyQuestion();
    shift(Right);
    const QImage shifted = mapImage().copy();
    // Every cell was repainted with its new content: a full redraw agrees.
    editor->painter().RedrawMap();
    EXPECT_EQ(shifted, mapImage());

    EXPECT_EQ(cellPixel(1, 5, 5, 5), kWall);
    const QRgb colours[] = {kSpace, kWater, kWall};
    // Cell (11,7) now shows what (10,7) held: (70 + 21) % 3 = 1, which picks water. The array is
    // indexed by terrain value.
    EXPECT_EQ(cellPixel(11, 7, 0, 0), colours[(10 * 7 + 7 * 3) % 3]);
    EXPECT_TRUE(cellHasGlyph(6, 5));   // the first monster, moved
    EXPECT_TRUE(cellHasGlyph(13, 12)); // the stairs, moved
}

TEST_F(ShiftTest, RoomsWindowFollowsTheShiftedRoom)
{
    fillBusyQuestion();
    Form13 &rooms = editor->roomsWindow();
    // The scroll bar counts from 1, so 2 shows Rooms[1], whose columns go from 20 and 30 to 21 and
    // 31.
    rooms.HScroll1->setValue(2);
    shift(Right);
    ASSERT_TRUE(dialogs.prompts.empty());
    EXPECT_EQ(rooms.HScroll1->value(), 2);
    EXPECT_EQ(rooms.Label1->text(), QStringLiteral("部屋 2"));
    EXPECT_EQ(rooms.Text1->text(), QStringLiteral("21"));
    EXPECT_EQ(rooms.Text2->text(), QStringLiteral("12"));
    EXPECT_EQ(rooms.Text3->text(), QStringLiteral("31"));
    EXPECT_EQ(rooms.Text4->text(), QStringLiteral("20"));
}

TEST_F(ShiftTest, QuestionWithoutRoomsOrMonstersShifts)
{
    arrange([](Question &q) {
        movePlayer(q, 10, 10);
        q.Terrain(5, 5) = kTerrainWater;
    });
    // The four directions cancel out: the water goes (5,5), (5,4), (4,4), (4,5) and back to (5,5),
    // and only wall is lost at the edges.
    for (Direction d : {Up, Left, Down, Right}) {
        SCOPED_TRACE(d);
        shift(d);
        EXPECT_TRUE(dialogs.prompts.empty());
    }
    EXPECT_EQ(ws().Monsters[0].X, 10);
    EXPECT_EQ(ws().Monsters[0].Y, 10);
    EXPECT_EQ(ws().Terrain(5, 5), kTerrainWater);
}

} // namespace
} // namespace kwe::test
