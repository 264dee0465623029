/*
 * Checks the display name composed from an item's category, index and value. A table runs through
 * the form that takes a record, and a second test uses the form that takes a puzzle and a slot
 * number. Depending on the category the value becomes a count, a number in brackets, a signed
 * bonus, a trap name or nothing.
 */
#include <gtest/gtest.h>
#include <string>

#include "model/item_names.h"
#include "model/puzzle.h"

namespace kwe {
namespace {

// A row has no curse field, as the curse plays no part in the name. An unknown index keeps its
// category's decoration: {0, 21, 2} gives ？+2.
struct NameCase {
    int16_t category;
    int16_t index;
    int16_t value;
    std::u16string name;
};

// The game's own examples first, then the edges of each rule and records
// that only a file can bring.
const NameCase kNames[] = {
    {3, 0, 5, u"5本の木の矢"},
    {3, 0, 1, u"木の矢"},
    {4, 1, 12, u"12発の爆裂弾"},
    {0, 0, 3, u"つるはし[3]"},
    {0, 2, 2, u"銅の剣+2"},
    {0, 2, -1, u"銅の剣-1"},
    {8, 0, 4, u"ワープの杖[4]"},
    {10, 0, 300, u"ゴールド袋(300G)"},
    {7, 1, -1, u"吸い込みの巻物"},
    {7, 1, 8, u"吸込：地雷"},
    {0, 2, 0, u"銅の剣"},
    {3, 2, 2, u"2本の魔法の矢"},
    {4, 0, 0, u"手榴弾"},
    {0, 0, 0, u"つるはし[0]"},
    {0, 0, -2, u"つるはし[-2]"},
    {1, 3, 1, u"使い捨ての盾+1"},
    {1, 0, -3, u"木甲の盾-3"},
    {2, 1, 5, u"命の指輪"},
    {8, 16, -1, u"自爆の杖[-1]"},
    {10, 0, 0, u"ゴールド袋(0G)"},
    {6, 17, 7, u"龍の水"},
    {7, 0, 5, u"破呪の巻物"},
    {7, 19, 0, u"パラノイアの巻物"},
    {7, 1, 0, u"吸込：ハラヘリスイッチ"},
    {7, 1, 18, u"吸込：ワープポイント"},
    {7, 1, 19, u"吸込：？"},
    {7, 1, 25, u"吸込：？"},
    {7, 1, -2, u"吸込：？"},
    {11, 0, 0, u"嘘アイテム"},
    {7, 12, 0, u"？"},
    {12, 30, 5, u"？"},
    {-1, -1, 0, u"？"},
    {0, 21, 2, u"？+2"},
    {3, 40, 9, u"9本の？"},
    {8, 32767, 32767, u"？[32767]"},
};

TEST(ItemDisplayNameTest, ComposesNamesByCategory)
{
    Catalogues catalogues;
    catalogues.InitCatalogues();
    for (const NameCase &c : kNames) {
        EXPECT_EQ(ItemDisplayName(catalogues, ItemRec{c.category, c.index, c.value, kFalse}), c.name)
            << "item " << c.category << "," << c.index << "," << c.value;
    }
}

TEST(ItemDisplayNameTest, IgnoresTheCurseAndReadsAnySlot)
{
    Puzzle puzzle;
    puzzle.catalogues.InitCatalogues();
    puzzle.ws.question.Items[5] = ItemRec{2, 4, 0, kTrue};
    EXPECT_EQ(ItemDisplayName(puzzle, 5), u"流星の指輪");
    // One step outside the pool at either end gives ？ and must not read the array.
    EXPECT_EQ(ItemDisplayName(puzzle, -1), u"？");
    EXPECT_EQ(ItemDisplayName(puzzle, kMaxItems + 1), u"？");
}

} // namespace
} // namespace kwe
