/*
 * Checks, case by case, the text that cellContentsText gives for one map cell. Each row of
 * kCellCases carries a function that changes a fresh emptyQuestion, the cell to ask about and the
 * exact text expected; one test runs the whole table with filled catalogues. Two more tests check
 * facingWord on its own and sweep the map of a cleared question. Parts of an entry are split by
 * full-width spaces and entries by a newline, so the spacing is compared too.
 */
#include <functional>
#include <gtest/gtest.h>
#include <string>

#include "model/catalogues.h"
#include "model/cell_contents.h"

namespace kwe {
namespace {

// The count goes up first and is then used as the index, so the first monster added to an empty
// question lands in entry 1 and entry 0, the player, stays as it is.
void addMonster(Question &q, MonsterRec m)
{
    ++q.MonsterCount;
    q.Monsters[static_cast<size_t>(q.MonsterCount)] = m;
}

// Writes both halves of a placed item: the record in the pool and the slot number on the cell. A
// cell holding 0 has no item, so the slot has to be 1 or more.
void addItem(Question &q, int x, int y, int16_t slot, ItemRec item)
{
    q.Items[static_cast<size_t>(slot)] = item;
    q.ItemAt(x, y) = slot;
}

// A goblin of level 1 facing down, action order 3, not waiting.
MonsterRec goblin(int16_t x, int16_t y)
{
    // The fields run kind, level, x, y, facing x, facing y, waiting, order.
    return MonsterRec{7, 1, x, y, 0, 1, kFalse, 3};
}

struct CellCase {
    const char *name;
    std::function<void(Question &)> change; // applied to an all-wall question
    Cell cell;
    std::u16string expected;
};

// The question starts all wall, the player on (1, 1) with 5 hit points and no
// stairs, as a reset leaves it.
const CellCase kCellCases[] = {
    // Nothing to name.
    {"an empty wall cell", [](Question &) {}, {9, 9}, u""},
    {"an empty open cell", [](Question &q) { q.Terrain(9, 9) = kTerrainSpace; }, {9, 9}, u""},
    {"an empty water vein", [](Question &q) { q.Terrain(9, 9) = kTerrainWater; }, {9, 9}, u""},
    {"a cell off the map", [](Question &q) { q.Monsters[0].X = 0; }, {0, 1}, u""},
    {"an empty monster entry left on the cell",
     [](Question &q) { q.Monsters[4] = MonsterRec{kEmptyKind, 2, 9, 9, 1, 1, kTrue, 5}; },
     {9, 9},
     u""},
    {"a free item slot and no trap",
     [](Question &q) {
         // No cell names slot 5, and the cell's trap code is still the kNoTrap of the reset, so
         // neither list adds a line.
         q.Items[5] = ItemRec{kFreeItem, 0, 0, kFalse};
     },
     {9, 9},
     u""},

    // The player and the stairs.
    {"the player", [](Question &) {}, {1, 1}, u"プレイヤー　最大HP 5"},
    {"the player with many hit points", [](Question &q) { q.PlayerMaxHP = 9999; }, {1, 1}, u"プレイヤー　最大HP 9999"},
    {"the stairs",
     [](Question &q) {
         q.StairsX = 9;
         q.StairsY = 9;
     },
     {9, 9},
     u"階段"},

    // Monsters: name of kind and level, level, facing, order, waiting.
    {"a monster",
     [](Question &q) { addMonster(q, goblin(9, 9)); },
     {9, 9},
     u"モンスター名　ゴブリン　Lv 1　向き 下　行動順位 3"},
    {"a waiting monster of level 3 facing up-left",
     [](Question &q) {
         // Facing (-1, -1) is up-left because y grows downwards. The order keeps its minus sign,
         // and kTrue adds the last word.
         addMonster(q, MonsterRec{22, 3, 9, 9, -1, -1, kTrue, -7});
     },
     {9, 9},
     u"モンスター名　ノーライフキング　Lv 3　向き 左上　行動順位 -7　待機"},
    {"a name with a trailing space",
     [](Question &q) {
         // The catalogue name itself ends in an ordinary space, which has to survive in front of
         // the full-width separator.
         addMonster(q, MonsterRec{14, 2, 9, 9, 1, 0, kFalse, 1});
     },
     {9, 9},
     u"モンスター名　ぬすり～の 　Lv 2　向き 右　行動順位 1"},
    {"a kind without a name",
     [](Question &q) {
         // Kind 3 has no name, so ？ stands in for it while the level, facing and order still
         // print.
         addMonster(q, MonsterRec{3, 1, 9, 9, 0, 1, kFalse, 1});
     },
     {9, 9},
     u"モンスター名　？　Lv 1　向き 下　行動順位 1"},
    {"kinds and levels outside the catalogue",
     [](Question &q) {
         // A negative kind, a level 4 of the goblin's kind and a kind far past the list all miss
         // the catalogue. The name turns into ？, but the level is printed as stored, down to the
         // lowest int16_t.
         addMonster(q, MonsterRec{-5, 1, 9, 9, 0, 1, kFalse, 1});
         addMonster(q, MonsterRec{7, 4, 9, 9, 0, 1, kFalse, 2});
         addMonster(q, MonsterRec{300, -32768, 9, 9, 0, 1, kFalse, 3});
     },
     {9, 9},
     u"モンスター名　？　Lv 1　向き 下　行動順位 1\n"
     u"モンスター名　？　Lv 4　向き 下　行動順位 2\n"
     u"モンスター名　？　Lv -32768　向き 下　行動順位 3"},
    {"no facing, and facings no dialog makes",
     [](Question &q) {
         // (0, 0) points nowhere, and a step of 2 or -32768 is not one of the eight directions.
         addMonster(q, MonsterRec{7, 1, 9, 9, 0, 0, kFalse, 1});
         addMonster(q, MonsterRec{7, 1, 9, 9, 2, 0, kFalse, 2});
         addMonster(q, MonsterRec{7, 1, 9, 9, 0, -32768, kFalse, 3});
     },
     {9, 9},
     u"モンスター名　ゴブリン　Lv 1　向き ？　行動順位 1\n"
     u"モンスター名　ゴブリン　Lv 1　向き ？　行動順位 2\n"
     u"モンスター名　ゴブリン　Lv 1　向き ？　行動順位 3"},
    {"a waiting flag other than -1 is not waiting",
     [](Question &q) {
         // A plain test for nonzero would take this flag of 1 as waiting; the text must not.
         addMonster(q, MonsterRec{7, 1, 9, 9, 0, 1, 1, 1});
     },
     {9, 9},
     u"モンスター名　ゴブリン　Lv 1　向き 下　行動順位 1"},
    {"two monsters on one cell, in list order",
     [](Question &q) {
         addMonster(q, MonsterRec{1, 2, 9, 9, 1, 1, kFalse, 2});
         addMonster(q, goblin(9, 9));
     },
     {9, 9},
     u"モンスター名　弩兵　Lv 2　向き 右下　行動順位 2\nモンスター名　ゴブリン　Lv 1　向き 下　行動順位 3"},
    {"a monster under the player",
     [](Question &q) { addMonster(q, goblin(1, 1)); },
     {1, 1},
     u"プレイヤー　最大HP 5\nモンスター名　ゴブリン　Lv 1　向き 下　行動順位 3"},
    {"a monster beyond the count, as the map shows it",
     [](Question &q) { q.Monsters[6] = goblin(9, 9); },
     {9, 9},
     u"モンスター名　ゴブリン　Lv 1　向き 下　行動順位 3"},

    // Items by their display name, with their value and curse.
    {"arrows",
     [](Question &q) {
         // The item fields run category, index, value, curse. Arrows show the value as a count
         // before the name, and it appears again after 値.
         addItem(q, 9, 9, 1, ItemRec{3, 0, 5, kFalse});
     },
     {9, 9},
     u"アイテム名　5本の木の矢　値 5"},
    {"a cursed sword",
     [](Question &q) {
         // Slot 127 is the last one in the pool, so this also covers the upper edge of the slot
         // range.
         addItem(q, 9, 9, 127, ItemRec{0, 2, 2, kTrue});
     },
     {9, 9},
     u"アイテム名　銅の剣+2　値 2　呪い"},
    {"a filled suction scroll",
     [](Question &q) {
         // The value of a filled scroll is a trap code: 8 gives 地雷, as it does for a trap on the
         // cell.
         addItem(q, 9, 9, 3, ItemRec{7, 1, 8, kFalse});
     },
     {9, 9},
     u"アイテム名　吸込：地雷　値 8"},
    {"gold",
     [](Question &q) {
         addItem(q, 9, 9, 3, ItemRec{10, 0, 300, kFalse});
     },
     {9, 9},
     u"アイテム名　ゴールド袋(300G)　値 300"},
    {"an item no catalogue names",
     [](Question &q) {
         addItem(q, 9, 9, 3, ItemRec{12, -4, 0, kFalse});
     },
     {9, 9},
     u"アイテム名　？　値 0"},
    {"a suction scroll with a trap no catalogue names",
     [](Question &q) {
         // Trap codes end at 18. The scroll itself is known, so ？ replaces the trap's name alone.
         addItem(q, 9, 9, 3, ItemRec{7, 1, 19, kFalse});
     },
     {9, 9},
     u"アイテム名　吸込：？　値 19"},
    {"a free slot named by a cell", [](Question &q) { q.ItemAt(9, 9) = 100; }, {9, 9}, u"アイテム名　嘘アイテム　値 0"},
    {"a slot beyond the pool", [](Question &q) { q.ItemAt(9, 9) = 128; }, {9, 9}, u"アイテム名　？"},
    {"a negative slot", [](Question &q) { q.ItemAt(9, 9) = -32768; }, {9, 9}, u"アイテム名　？"},

    // Traps.
    {"a trap", [](Question &q) { q.TrapAt(9, 9) = 8; }, {9, 9}, u"ワナ　地雷"},
    {"the last trap", [](Question &q) { q.TrapAt(9, 9) = 18; }, {9, 9}, u"ワナ　ワープポイント"},
    {"trap codes no catalogue names", [](Question &q) { q.TrapAt(9, 9) = 19; }, {9, 9}, u"ワナ　？"},
    {"a negative trap code", [](Question &q) { q.TrapAt(9, 9) = -2; }, {9, 9}, u"ワナ　？"},

    // Rooms, numbered as the rooms window shows them.
    {"a room's corner",
     [](Question &q) {
         // Both corners belong to the room, so (12, 10) is still inside.
         q.RoomCount = 1;
         q.Rooms[0] = RoomRec{9, 9, 12, 10};
     },
     {12, 10},
     u"部屋 1"},
    {"just outside a room",
     [](Question &q) {
         q.RoomCount = 1;
         q.Rooms[0] = RoomRec{9, 9, 12, 10};
     },
     {13, 10},
     u""},
    {"overlapping rooms",
     [](Question &q) {
         // Numbers start at 1. (9, 9) lies in Rooms[0], which spans 1 to 10 both ways, and in the
         // one-cell Rooms[2], but not in Rooms[1], hence 1 and 3.
         q.RoomCount = 3;
         q.Rooms[0] = RoomRec{1, 1, 10, 10};
         q.Rooms[1] = RoomRec{20, 20, 30, 22};
         q.Rooms[2] = RoomRec{9, 9, 9, 9};
     },
     {9, 9},
     u"部屋 1、3"},
    {"rooms beyond the count and a room with its corners the wrong way round",
     [](Question &q) {
         // Rooms[0] runs from 12 down to 5 and its corners are not put in order, so it holds no
         // cell. Rooms[1] covers the whole map but lies past the count of 1.
         q.RoomCount = 1;
         q.Rooms[0] = RoomRec{12, 12, 5, 5};
         q.Rooms[1] = RoomRec{1, 1, 36, 24};
     },
     {9, 9},
     u""},
    {"a room count beyond the list",
     [](Question &q) {
         // The count has to be cut to the 33 records of the list, or the search would read past
         // its end. Index 32 is the last record and shows as room 33.
         q.RoomCount = 500;
         q.Rooms[32] = RoomRec{9, 9, 9, 9};
     },
     {9, 9},
     u"部屋 33"},

    // Everything at once, in the order the map shows it first.
    {"everything on one cell",
     [](Question &q) {
         // The player is moved here so that all kinds of content share one cell. Trap code 0 is a
         // real trap, not an empty cell, and the first room ends at (3, 3), which leaves room 2.
         q.Monsters[0].X = 9;
         q.Monsters[0].Y = 9;
         addMonster(q, goblin(9, 9));
         addItem(q, 9, 9, 2, ItemRec{8, 0, 4, kFalse});
         q.TrapAt(9, 9) = 0;
         q.StairsX = 9;
         q.StairsY = 9;
         q.RoomCount = 2;
         q.Rooms[0] = RoomRec{1, 1, 3, 3};
         q.Rooms[1] = RoomRec{8, 8, 10, 10};
     },
     {9, 9},
     u"プレイヤー　最大HP 5\n"
     u"モンスター名　ゴブリン　Lv 1　向き 下　行動順位 3\n"
     u"アイテム名　ワープの杖[4]　値 4\n"
     u"ワナ　ハラヘリスイッチ\n"
     u"階段\n"
     u"部屋 2"},
    {"an item, a trap and the stairs in a wall",
     [](Question &q) {
         // The terrain stays wall, which must not hide what lies on the cell.
         addItem(q, 9, 9, 2, ItemRec{5, 0, 0, kFalse});
         q.TrapAt(9, 9) = 14;
         q.StairsX = 9;
         q.StairsY = 9;
     },
     {9, 9},
     u"アイテム名　りんご　値 0\nワナ　落とし穴\n階段"},
};

TEST(CellContents, NamesEverythingOnTheCell)
{
    Catalogues catalogues;
    // Names are looked up in the catalogues, so they are filled before the first case.
    catalogues.InitCatalogues();
    for (const CellCase &c : kCellCases) {
        SCOPED_TRACE(c.name);
        // A new question for each row keeps one row's change from reaching the next.
        Question q = emptyQuestion();
        c.change(q);
        EXPECT_EQ(cellContentsText(q, catalogues, c.cell), c.expected);
    }
}

TEST(CellContents, NamesEachOfTheEightFacings)
{
    struct Facing {
        int dirX;
        int dirY;
        const char16_t *word;
    };
    const Facing facings[] = {
        {-1, -1, u"左上"}, {0, -1, u"上"},   {1, -1, u"右上"}, {-1, 0, u"左"},
        {1, 0, u"右"},     {-1, 1, u"左下"}, {0, 1, u"下"},    {1, 1, u"右下"},
    };
    for (const Facing &f : facings) {
        SCOPED_TRACE(testing::Message() << f.dirX << ", " << f.dirY);
        EXPECT_EQ(facingWord(f.dirX, f.dirY), f.word);
    }
    // Besides (0, 0), these pairs have a step longer than one, up to the ends of int16_t, and must
    // give ？ too.
    for (const auto &[x, y] : {std::pair{0, 0}, std::pair{2, 0}, std::pair{0, -2}, std::pair{-32768, 32767}})
        EXPECT_EQ(facingWord(x, y), u"？");
}

// A question as a reset leaves it, the one the editor starts with: only the
// player's cell has anything to name, whatever the leftovers of the lists.
TEST(CellContents, AClearedQuestionNamesOnlyThePlayer)
{
    Catalogues catalogues;
    catalogues.InitCatalogues();
    Question q = emptyQuestion();
    // The three leftovers are a monster with an empty kind, an item with a free category and a
    // room past a count of 0. Their other fields are filled, so a lookup that trusted those would
    // show text.
    q.Monsters[7] = MonsterRec{kEmptyKind, 1, 5, 5, 1, 0, kTrue, 2};
    q.Items[9] = ItemRec{kFreeItem, 3, 50, kTrue};
    q.Rooms[0] = RoomRec{1, 1, 36, 24};
    for (int x = 1; x <= kMapColumns; ++x)
        for (int y = 1; y <= kMapRows; ++y)
            EXPECT_EQ(cellContentsText(q, catalogues, Cell{x, y}), x == 1 && y == 1 ? u"プレイヤー　最大HP 5" : u"")
                << x << ", " << y;
}

} // namespace
} // namespace kwe
