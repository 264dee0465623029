#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <string>

#include "model/item_edits.h"
#include "model/region_edits.h"

namespace kwe {
namespace {

// The first rule of a whole question that `q` breaks, or nothing.
std::string brokenInvariant(const Question &q)
{
    for (int x = 0; x < kGridColumns; ++x) {
        for (int y = 0; y < kGridRows; ++y) {
            if (isMapCell(x, y))
                continue;
            if (q.Terrain(x, y) != kTerrainWall || q.ItemAt(x, y) != 0 || q.TrapAt(x, y) != kNoTrap)
                return "border ring changed at " + std::to_string(x) + "," + std::to_string(y);
        }
    }
    const MonsterRec &player = q.Monsters[0];
    if (player.Kind != kPlayerKind || !isMapCell(player.X, player.Y))
        return "player entry";
    if (q.MonsterCount < 0 || q.MonsterCount > kMaxMonsters)
        return "monster count";
    for (int j = 1; j <= kMaxMonsters; ++j) {
        const MonsterRec &m = q.Monsters[static_cast<size_t>(j)];
        if (j <= q.MonsterCount && (m.Kind == kEmptyKind || !isMapCell(m.X, m.Y)))
            return "placed monster " + std::to_string(j);
        if (j > q.MonsterCount && m.Kind != kEmptyKind)
            return "empty monster entry " + std::to_string(j);
    }
    std::array<int, kMaxItems + 1> naming{};
    for (int x = 1; x <= kMapColumns; ++x) {
        for (int y = 1; y <= kMapRows; ++y) {
            const int slot = q.ItemAt(x, y);
            if (slot == 0)
                continue;
            if (!isPoolSlot(slot) || q.Items[static_cast<size_t>(slot)].Category == kFreeItem)
                return "cell names a free slot at " + std::to_string(x) + "," + std::to_string(y);
            ++naming[static_cast<size_t>(slot)];
        }
    }
    for (int s = 1; s <= kMaxItems; ++s) {
        const bool used = q.Items[static_cast<size_t>(s)].Category != kFreeItem;
        if (used != (naming[static_cast<size_t>(s)] == 1) || naming[static_cast<size_t>(s)] > 1)
            return "pool slot " + std::to_string(s);
    }
    if (q.StairsX != 0 && !isMapCell(q.StairsX, q.StairsY))
        return "stairs";
    if (q.StairsX == 0 && q.StairsY != 0)
        return "no stairs but a row";
    if (q.RoomCount < 0 || q.RoomCount > kMaxRooms)
        return "room count";
    for (int i = 0; i < q.RoomCount; ++i) {
        const RoomRec &r = q.Rooms[static_cast<size_t>(i)];
        if (!isMapCell(r.X1, r.Y1) || !isMapCell(r.X2, r.Y2) || r.X1 > r.X2 || r.Y1 > r.Y2)
            return "room " + std::to_string(i);
    }
    return {};
}

MonsterRec monster(int kind, int level, int x, int y, int dirX, int dirY, int16_t waiting, int order)
{
    return {static_cast<int16_t>(kind),
            static_cast<int16_t>(level),
            static_cast<int16_t>(x),
            static_cast<int16_t>(y),
            static_cast<int16_t>(dirX),
            static_cast<int16_t>(dirY),
            waiting,
            static_cast<int16_t>(order)};
}

void addMonster(Question &q, const MonsterRec &m)
{
    q.Monsters[static_cast<size_t>(++q.MonsterCount)] = m;
}

void addRoomRecord(Question &q, RoomRec room)
{
    q.Rooms[static_cast<size_t>(q.RoomCount++)] = room;
}

void putItem(Question &q, int slot, int x, int y, ItemRec item)
{
    q.Items[static_cast<size_t>(slot)] = item;
    q.ItemAt(x, y) = static_cast<int16_t>(slot);
}

Cell playerCell(const Question &q)
{
    return {q.Monsters[0].X, q.Monsters[0].Y};
}

// The cells of a rectangle, row by row.
CellList cellsOf(CellRect r)
{
    CellList cells;
    for (int y = r.top; y <= r.bottom(); ++y)
        for (int x = r.left; x <= r.right(); ++x)
            cells.push_back({x, y});
    return cells;
}

// The source of the copies: the rectangle x 5..10, y 4..8 holds the player,
// the stairs, room A, two monsters, two items and a trap; around it stand a
// room that reaches into it, one outside it, a monster, an item and a trap.
const CellRect kSource{5, 4, 6, 5};

const ItemRec kArrows{3, 2, 15, kFalse};
const ItemRec kCursedSword{0, 1, 0, kTrue};
const ItemRec kGold{10, 0, 300, kFalse};
const MonsterRec kWaitingC = monster(3, 2, 8, 6, 1, -1, kTrue, 4);
const MonsterRec kOutsideE = monster(5, 1, 20, 20, 0, 1, kFalse, 2);
const MonsterRec kCornerZ = monster(26, 3, 10, 8, -1, 0, kFalse, 1);

Question sourceQuestion()
{
    Question q = emptyQuestion();
    q.PlayerMaxHP = 9;
    q.Monsters[0].X = 6;
    q.Monsters[0].Y = 5;
    q.StairsX = 9;
    q.StairsY = 7;
    for (const RoomRec &room : {RoomRec{5, 4, 7, 6}, RoomRec{9, 8, 12, 9}, RoomRec{1, 1, 2, 2}}) {
        addRoomRecord(q, room);
        for (int x = room.X1; x <= room.X2; ++x)
            for (int y = room.Y1; y <= room.Y2; ++y)
                q.Terrain(x, y) = kTerrainSpace;
    }
    q.Terrain(8, 5) = kTerrainWater;
    addMonster(q, kWaitingC);
    addMonster(q, kOutsideE);
    addMonster(q, kCornerZ);
    putItem(q, 7, 5, 4, kArrows);
    putItem(q, 2, 10, 8, kCursedSword);
    putItem(q, 1, 30, 3, kGold);
    q.TrapAt(7, 7) = 4;
    q.TrapAt(11, 4) = 2;
    return q;
}

// What taking kSource out of sourceQuestion() gives, written out.
Region sourceRegion()
{
    const Question q = sourceQuestion();
    Region r = blankRegion(6, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x)
            r.at(x, y).terrain = q.Terrain(5 + x, 4 + y);
    r.at(0, 0).item = kArrows;
    r.at(5, 4).item = kCursedSword;
    r.at(2, 3).trap = 4;
    r.rooms = {{0, 0, 2, 2}};
    r.monsters = {monster(3, 2, 3, 2, 1, -1, kTrue, 4), monster(26, 3, 5, 4, -1, 0, kFalse, 1)};
    r.stairs = Cell{4, 3};
    r.player = Cell{1, 1};
    return r;
}

TEST(RegionEdits, TakeCopiesWhatTheRectangleHolds)
{
    const Question q = sourceQuestion();
    ASSERT_EQ(brokenInvariant(q), "");
    const std::optional<Region> region = takeRegion(q, kSource);
    ASSERT_TRUE(region);
    EXPECT_EQ(*region, sourceRegion());
    EXPECT_EQ(takeRegion(q, {-3, -3, 9, 8}), takeRegion(q, {1, 1, 5, 4})); // the part on the map
    EXPECT_FALSE(takeRegion(q, {37, 1, 3, 3}));
    EXPECT_FALSE(takeRegion(q, {5, 5, 0, 3}));
}

TEST(RegionEdits, TakeFindsARoomWhoseCornersAFileGaveInReverse)
{
    Question q = emptyQuestion();
    addRoomRecord(q, {6, 6, 4, 4});
    const std::optional<Region> region = takeRegion(q, {4, 4, 3, 3});
    ASSERT_TRUE(region);
    EXPECT_EQ(region->rooms, (std::vector<RoomRec>{{2, 2, 0, 0}}));
}

TEST(RegionEdits, CopyThenPlaceIntoAnotherQuestion)
{
    // The target holds, in the rectangle x 20..25, y 10..14 where the region
    // goes: a room wholly inside, the first corner of a room reaching out, a
    // monster, an item and a trap. The player and the stairs stand outside.
    Question target = emptyQuestion();
    addRoomRecord(target, {21, 11, 22, 12});
    addRoomRecord(target, {24, 13, 27, 15});
    addMonster(target, monster(1, 1, 22, 12, 0, 1, kFalse, 1));
    addMonster(target, monster(2, 1, 2, 2, 0, 1, kFalse, 2));
    putItem(target, 1, 3, 3, kGold);
    putItem(target, 2, 21, 10, kArrows);
    target.TrapAt(25, 14) = 7;
    target.TrapAt(26, 14) = 8;
    target.StairsX = 30;
    target.StairsY = 20;
    ASSERT_EQ(brokenInvariant(target), "");

    const Question source = sourceQuestion();
    const Region region = *takeRegion(source, kSource);
    Question q = target;
    const RegionPlaced placed = placeRegion(q, region, {20, 10});
    ASSERT_TRUE(placed.placed());

    Question expected = target;
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 6; ++x) {
            expected.Terrain(20 + x, 10 + y) = source.Terrain(5 + x, 4 + y);
            expected.ItemAt(20 + x, 10 + y) = 0;
            expected.TrapAt(20 + x, 10 + y) = kNoTrap;
        }
    }
    expected.TrapAt(22, 13) = 4;
    // The target's item slot 2 is freed and taken again, row by row.
    expected.Items[2] = kArrows;
    expected.ItemAt(20, 10) = 2;
    expected.Items[3] = kCursedSword;
    expected.ItemAt(25, 14) = 3;
    // Kept rooms and monsters first, those placed after them.
    expected.Rooms[0] = {24, 13, 27, 15};
    expected.Rooms[1] = {20, 10, 22, 12};
    expected.RoomCount = 2;
    expected.Monsters[1] = monster(2, 1, 2, 2, 0, 1, kFalse, 2);
    expected.Monsters[2] = monster(3, 2, 23, 12, 1, -1, kTrue, 4);
    expected.Monsters[3] = monster(26, 3, 25, 14, -1, 0, kFalse, 1);
    expected.MonsterCount = 3;
    expected.StairsX = 24;
    expected.StairsY = 13;
    expected.Monsters[0].X = 21;
    expected.Monsters[0].Y = 11;
    // The hit points are the target's own.
    EXPECT_EQ(q, expected);
    EXPECT_EQ(q.PlayerMaxHP, 5);
    EXPECT_EQ(brokenInvariant(q), "");

    CellList cells = cellsOf({20, 10, 6, 5});
    cells.push_back({30, 20}); // the stairs' old cell
    cells.push_back({1, 1});   // the player's old cell
    EXPECT_EQ(placed.cells, cells);

    // Taken again, the region is the same.
    EXPECT_EQ(takeRegion(q, {20, 10, 6, 5}), region);
}

TEST(RegionEdits, CutClearsTheRectangleAndKeepsThePlayer)
{
    Question q = sourceQuestion();
    const CellList cells = clearRegion(q, kSource);
    EXPECT_EQ(cells, cellsOf(kSource));

    Question expected = sourceQuestion();
    for (const Cell &c : cellsOf(kSource)) {
        expected.Terrain(c.x, c.y) = kTerrainWall;
        expected.ItemAt(c.x, c.y) = 0;
        expected.TrapAt(c.x, c.y) = kNoTrap;
    }
    expected.Items[7].Category = kFreeItem;
    expected.Items[2].Category = kFreeItem;
    // Room A goes; the room reaching in stays with its cells inside walled.
    expected.Rooms[0] = {9, 8, 12, 9};
    expected.Rooms[1] = {1, 1, 2, 2};
    expected.Rooms[2] = {5, 4, 7, 6};
    expected.RoomCount = 2;
    // The removed monsters' records stay behind the kept one, as empty
    // entries.
    expected.Monsters[1] = kOutsideE;
    expected.Monsters[2] = kWaitingC;
    expected.Monsters[2].Kind = kEmptyKind;
    expected.Monsters[3] = kCornerZ;
    expected.Monsters[3].Kind = kEmptyKind;
    expected.MonsterCount = 1;
    expected.StairsX = 0;
    expected.StairsY = 0;
    EXPECT_EQ(q, expected);
    EXPECT_EQ(playerCell(q), (Cell{6, 5}));
    EXPECT_EQ(brokenInvariant(q), "");
    EXPECT_EQ(freeItemSlot(q), 2);
}

TEST(RegionEdits, ClearOffTheMapChangesNothing)
{
    Question q = sourceQuestion();
    const Question before = q;
    EXPECT_EQ(clearRegion(q, {37, 0, 5, 5}), CellList{});
    EXPECT_EQ(clearRegion(q, {3, 3, -2, 4}), CellList{});
    EXPECT_EQ(q, before);
    // Partly off the map: only its map cells.
    EXPECT_EQ(clearRegion(q, {35, 23, 4, 4}), cellsOf({35, 23, 2, 2}));
    EXPECT_EQ(brokenInvariant(q), "");
}

// A small scene for moves: on space, a monster on (10, 10), an item on
// (11, 10), a trap on (10, 11) and water on (11, 11); the rectangle of those
// four cells is moved.
const ItemRec kPotion{6, 3, 0, kFalse};
const MonsterRec kMover = monster(7, 2, 10, 10, 0, -1, kTrue, 3);

Question spaceQuestion()
{
    Question q = emptyQuestion();
    for (const Cell &c : cellsOf({1, 1, kMapColumns, kMapRows}))
        q.Terrain(c.x, c.y) = kTerrainSpace;
    q.Monsters[0].X = 30;
    q.Monsters[0].Y = 20;
    return q;
}

// Space with the player and the stairs on the cells given.
Question spaceQuestion(Cell player, Cell stairs)
{
    Question q = spaceQuestion();
    q.Monsters[0].X = static_cast<int16_t>(player.x);
    q.Monsters[0].Y = static_cast<int16_t>(player.y);
    q.StairsX = static_cast<int16_t>(stairs.x);
    q.StairsY = static_cast<int16_t>(stairs.y);
    return q;
}

// The scene with its top-left cell on (x, y), on top of what `q` holds, as
// the edits' result should show it.
void drawScene(Question &q, int x, int y, int itemSlot)
{
    MonsterRec m = kMover;
    m.X = static_cast<int16_t>(x);
    m.Y = static_cast<int16_t>(y);
    q.Monsters[1] = m;
    q.MonsterCount = 1;
    putItem(q, itemSlot, x + 1, y, kPotion);
    q.TrapAt(x, y + 1) = 5;
    q.Terrain(x + 1, y + 1) = kTerrainWater;
}

TEST(RegionEdits, MovesOverlappingOrNotLeaveWallBehind)
{
    struct Case {
        int dx, dy;
    };
    const Case cases[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {5, -3}, {0, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        Question q = spaceQuestion();
        drawScene(q, 10, 10, 1);
        const RegionPlaced moved = moveRegion(q, {10, 10, 2, 2}, {10 + c.dx, 10 + c.dy});
        ASSERT_TRUE(moved.placed());

        Question expected = spaceQuestion();
        for (const Cell &cell : cellsOf({10, 10, 2, 2}))
            expected.Terrain(cell.x, cell.y) = kTerrainWall;
        for (const Cell &cell : cellsOf({10 + c.dx, 10 + c.dy, 2, 2}))
            expected.Terrain(cell.x, cell.y) = kTerrainSpace;
        drawScene(expected, 10 + c.dx, 10 + c.dy, 1);
        EXPECT_EQ(q, expected);
        EXPECT_EQ(brokenInvariant(q), "");

        // Every cell left or covered, each once.
        CellList cells = moved.cells;
        std::sort(cells.begin(), cells.end());
        CellList wanted = cellsOf({10, 10, 2, 2});
        for (const Cell &cell : cellsOf({10 + c.dx, 10 + c.dy, 2, 2}))
            if (std::find(wanted.begin(), wanted.end(), cell) == wanted.end())
                wanted.push_back(cell);
        std::sort(wanted.begin(), wanted.end());
        EXPECT_EQ(cells, wanted);
    }
}

TEST(RegionEdits, MoveTakesThePlayerAndTheStairsAlong)
{
    Question q = spaceQuestion({4, 4}, {5, 4});
    ASSERT_TRUE(moveRegion(q, {4, 4, 2, 1}, {4, 5}).placed());
    EXPECT_EQ(playerCell(q), (Cell{4, 5}));
    EXPECT_EQ(q.StairsX, 5);
    EXPECT_EQ(q.StairsY, 5);
    EXPECT_EQ(q.Terrain(4, 4), kTerrainWall);
    EXPECT_EQ(brokenInvariant(q), "");
}

TEST(RegionEdits, MovePastAnEdgeClipsItsContentsAway)
{
    Question q = spaceQuestion();
    drawScene(q, 35, 10, 1);
    ASSERT_TRUE(moveRegion(q, {35, 10, 2, 2}, {36, 10}).placed());
    // The monster and the trap come to column 36; the item and the water
    // fall off the map.
    Question expected = spaceQuestion();
    expected.Terrain(35, 10) = expected.Terrain(35, 11) = kTerrainWall;
    expected.Monsters[1] = kMover;
    expected.Monsters[1].X = 36;
    expected.MonsterCount = 1;
    expected.TrapAt(36, 11) = 5;
    expected.Items[1] = kPotion;
    expected.Items[1].Category = kFreeItem;
    EXPECT_EQ(q, expected);
    EXPECT_EQ(brokenInvariant(q), "");
}

// A 3 x 3 region of space with something in every corner: a monster on the
// top-left and the bottom-right, an item on the top-right and the
// bottom-left, a trap in the middle; one-cell rooms in the top-left and the
// bottom-right and a room over the whole; the stairs on the top-right, the
// player on the bottom-left.
Region cornersRegion()
{
    Region r = blankRegion(3, 3);
    for (RegionCell &cell : r.cells)
        cell.terrain = kTerrainSpace;
    r.monsters = {monster(1, 1, 0, 0, 0, 1, kFalse, 1), monster(2, 1, 2, 2, 0, 1, kFalse, 2)};
    r.at(2, 0).item = kGold;
    r.at(0, 2).item = kArrows;
    r.at(1, 1).trap = 3;
    r.rooms = {{0, 0, 0, 0}, {2, 2, 2, 2}, {0, 0, 2, 2}};
    r.stairs = Cell{2, 0};
    r.player = Cell{0, 2};
    return r;
}

TEST(RegionEdits, PlacingAtEachEdgeKeepsOnlyWhatLandsOnTheMap)
{
    const Cell corners[] = {{35, 5}, {-1, 5}, {10, -1}, {10, 23}, {-1, -1}, {35, 23}, {37, 5}, {10, -2}};
    for (const Cell &at : corners) {
        SCOPED_TRACE(testing::Message() << at.x << "," << at.y);
        Question q = emptyQuestion();
        q.Monsters[0].X = 18; // the player's cell lies outside every target
        q.Monsters[0].Y = 12;
        const Question before = q;
        const RegionPlaced placed = placeRegion(q, cornersRegion(), at);
        ASSERT_TRUE(placed.placed());
        EXPECT_EQ(brokenInvariant(q), "");

        const auto lands = [&](int rx, int ry) { return isMapCell(at.x + rx, at.y + ry); };
        const CellRect target = clippedToMap({at.x, at.y, 3, 3});
        EXPECT_EQ(placedRect(cornersRegion(), at), target);
        for (const Cell &c : cellsOf({at.x, at.y, 3, 3})) {
            if (isMapCell(c.x, c.y)) {
                EXPECT_EQ(q.Terrain(c.x, c.y), kTerrainSpace);
            }
        }
        EXPECT_EQ(q.MonsterCount, (lands(0, 0) ? 1 : 0) + (lands(2, 2) ? 1 : 0));
        EXPECT_EQ(q.ItemAt(std::clamp(at.x + 2, 0, 37), std::clamp(at.y, 0, 25)) != 0, lands(2, 0));
        int items = 0;
        for (int s = 1; s <= kMaxItems; ++s)
            items += q.Items[static_cast<size_t>(s)].Category != kFreeItem ? 1 : 0;
        EXPECT_EQ(items, (lands(2, 0) ? 1 : 0) + (lands(0, 2) ? 1 : 0));
        // A room comes only whole; the big one needs all three columns and
        // rows.
        EXPECT_EQ(q.RoomCount, (lands(0, 0) ? 1 : 0) + (lands(2, 2) ? 1 : 0) + (lands(0, 0) && lands(2, 2) ? 1 : 0));
        EXPECT_EQ(q.StairsX != 0, lands(2, 0));
        EXPECT_EQ(playerCell(q), lands(0, 2) ? (Cell{at.x, at.y + 2}) : (Cell{18, 12}));
        // Nothing but the target's cells, the stairs' and the player's.
        for (const Cell &c : placed.cells)
            EXPECT_TRUE(target.contains(c.x, c.y) || c == (Cell{18, 12})) << c.x << "," << c.y;
        if (target.empty()) {
            EXPECT_EQ(q, before);
        }
    }
}

TEST(RegionEdits, ThePlayerAndTheStairsRules)
{
    // A region without a player or stairs over a target holding both: the
    // player stays on its cell, the stairs go.
    Question q = spaceQuestion({11, 11}, {12, 12});
    ASSERT_TRUE(placeRegion(q, blankRegion(3, 3), {10, 10}).placed());
    EXPECT_EQ(playerCell(q), (Cell{11, 11}));
    EXPECT_EQ(q.StairsX, 0);
    EXPECT_EQ(q.StairsY, 0);
    EXPECT_EQ(brokenInvariant(q), "");

    // Stairs that fall off the map leave the question's own stairs outside
    // the target where they are.
    q.StairsX = 2;
    q.StairsY = 2;
    Region stairs = blankRegion(2, 1);
    stairs.stairs = Cell{1, 0};
    const RegionPlaced placed = placeRegion(q, stairs, {36, 5});
    ASSERT_TRUE(placed.placed());
    EXPECT_EQ(placed.cells, (CellList{{36, 5}}));
    EXPECT_EQ(q.StairsX, 2);
    EXPECT_EQ(q.StairsY, 2);

    // Stairs that land move the question's.
    ASSERT_TRUE(placeRegion(q, stairs, {30, 5}).placed());
    EXPECT_EQ(q.StairsX, 31);
    EXPECT_EQ(q.StairsY, 5);

    // Take sees the stairs and the player only inside its rectangle.
    const Region taken = *takeRegion(q, {30, 5, 2, 7});
    EXPECT_EQ(taken.stairs, (Cell{1, 0}));
    EXPECT_FALSE(taken.player);
}

// `count` cells in the top rows, from (1, 1) on, never in column 30 or
// beyond: outside the target of the capacity cases.
CellList outsideCells(int count)
{
    CellList cells;
    for (int i = 0; i < count; ++i)
        cells.push_back({1 + i % 29, 1 + i / 29});
    return cells;
}

TEST(RegionEdits, PastingPastACapacityIsRefusedWhole)
{
    struct Case {
        const char *name;
        int monsters, items, rooms;       // the question's own, outside the target
        int monstersIn, itemsIn, roomsIn; // the question's own, inside the target
        int regionMonsters, regionItems, regionRooms;
        PlaceCheck expected;
    };
    const Case cases[] = {
        {"monsters", 18, 0, 0, 0, 0, 0, 2, 0, 0, PlaceCheck::TooManyMonsters},
        {"monsters up to the limit", 16, 0, 0, 3, 0, 0, 3, 0, 0, PlaceCheck::Allowed},
        {"items", 0, 126, 0, 0, 0, 0, 0, 2, 0, PlaceCheck::TooManyItems},
        {"items up to the limit", 0, 125, 0, 0, 2, 0, 0, 2, 0, PlaceCheck::Allowed},
        {"rooms", 0, 0, 33, 0, 0, 0, 0, 0, 1, PlaceCheck::TooManyRooms},
        {"rooms up to the limit", 0, 0, 32, 0, 0, 1, 0, 0, 1, PlaceCheck::Allowed},
        {"monsters before items before rooms", 19, 127, 33, 0, 0, 0, 1, 1, 1, PlaceCheck::TooManyMonsters},
        {"items before rooms", 0, 127, 33, 0, 0, 0, 0, 1, 1, PlaceCheck::TooManyItems},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Question q = spaceQuestion();
        int slot = 1;
        for (const Cell &cell : outsideCells(c.monsters))
            addMonster(q, monster(1, 1, cell.x, cell.y, 0, 1, kFalse, 1));
        for (const Cell &cell : outsideCells(c.items))
            putItem(q, slot++, cell.x, cell.y, kGold);
        for (const Cell &cell : outsideCells(c.rooms))
            addRoomRecord(q, {static_cast<int16_t>(cell.x), static_cast<int16_t>(cell.y), static_cast<int16_t>(cell.x),
                              static_cast<int16_t>(cell.y)});
        // Inside the target x 32..36, y 10..15.
        for (int i = 0; i < c.monstersIn; ++i)
            addMonster(q, monster(2, 1, 32 + i, 10, 0, 1, kFalse, 1));
        for (int i = 0; i < c.itemsIn; ++i)
            putItem(q, slot++, 32 + i, 11, kArrows);
        for (int i = 0; i < c.roomsIn; ++i)
            addRoomRecord(q, {static_cast<int16_t>(32 + i), 12, static_cast<int16_t>(32 + i), 12});
        ASSERT_EQ(brokenInvariant(q), "");

        Region region = blankRegion(6, 6);
        for (int i = 0; i < c.regionMonsters; ++i)
            region.monsters.push_back(monster(3, 1, i, 0, 0, 1, kFalse, 1));
        for (int i = 0; i < c.regionItems; ++i)
            region.at(i, 1).item = kPotion;
        for (int i = 0; i < c.regionRooms; ++i)
            region.rooms.push_back({static_cast<int16_t>(i), 2, static_cast<int16_t>(i), 2});
        // What falls off the map is not counted: a copy of everything one
        // column beyond the right edge.
        region.monsters.push_back(monster(3, 1, 5, 5, 0, 1, kFalse, 1));
        region.at(5, 4).item = kPotion;
        region.rooms.push_back({5, 3, 5, 3});
        region.rooms.push_back({4, 3, 5, 3}); // partly on the map

        const Question before = q;
        EXPECT_EQ(checkPlaceRegion(q, region, {32, 10}), c.expected);
        const RegionPlaced placed = placeRegion(q, region, {32, 10});
        EXPECT_EQ(placed.check, c.expected);
        if (c.expected != PlaceCheck::Allowed) {
            EXPECT_EQ(q, before);
            EXPECT_EQ(placed.cells, CellList{});
        } else {
            EXPECT_EQ(brokenInvariant(q), "");
        }
    }
}

TEST(RegionEdits, ARegionThatIsNotWellFormedIsRefused)
{
    struct Case {
        const char *name;
        void (*spoil)(Region &);
    };
    const Case cases[] = {
        {"too wide", [](Region &r) { r = blankRegion(37, 1); }},
        {"no cells", [](Region &r) { r.cells.clear(); }},
        {"a monster outside", [](Region &r) { r.monsters.push_back(monster(1, 1, 3, 0, 0, 1, kFalse, 1)); }},
        {"an empty monster entry", [](Region &r) { r.monsters.push_back(monster(-1, 1, 0, 0, 0, 1, kFalse, 1)); }},
        {"a room outside",
         [](Region &r) {
             r.rooms.push_back({0, 0, 0, 3});
         }},
        {"the stairs outside",
         [](Region &r) {
             r.stairs = Cell{-1, 0};
         }},
        {"the player outside",
         [](Region &r) {
             r.player = Cell{0, 3};
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Region region = blankRegion(3, 3);
        c.spoil(region);
        EXPECT_FALSE(isWellFormed(region));
        Question q = sourceQuestion();
        const Question before = q;
        EXPECT_EQ(placeRegion(q, region, {2, 2}).check, PlaceCheck::NotARegion);
        EXPECT_EQ(q, before);
    }
    EXPECT_TRUE(isWellFormed(cornersRegion()));
}

TEST(RegionEdits, EveryEditKeepsTheQuestionWhole)
{
    // Cut, paste and move over one another across a busy question.
    Question q = sourceQuestion();
    const Region region = *takeRegion(q, kSource);
    const CellRect rects[] = {{1, 1, 36, 24}, {8, 5, 10, 10}, {33, 20, 4, 5}, {5, 4, 1, 1}};
    const Cell places[] = {{1, 1}, {7, 6}, {34, 22}, {-4, -2}, {20, 3}};
    for (const CellRect &rect : rects) {
        for (const Cell &at : places) {
            SCOPED_TRACE(testing::Message() << rect.left << "," << rect.top << " to " << at.x << "," << at.y);
            // Pastes pile up monsters and items; a refused one changes
            // nothing.
            Question before = q;
            if (!placeRegion(q, region, at).placed()) {
                ASSERT_EQ(q, before);
            }
            ASSERT_EQ(brokenInvariant(q), "");
            before = q;
            if (!moveRegion(q, rect, at).placed()) {
                ASSERT_EQ(q, before);
            }
            ASSERT_EQ(brokenInvariant(q), "");
            clearRegion(q, {at.x + 2, at.y + 1, 3, 3});
            ASSERT_EQ(brokenInvariant(q), "");
        }
    }
}

} // namespace
} // namespace kwe
