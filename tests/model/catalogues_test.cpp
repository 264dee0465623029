/*
 * Pins the built-in catalogues of monsters, items, traps and categories to literal tables of
 * expected text, and checks the small lookup functions that read them. The expected rows come
 * first, and the tests walk them against both the raw arrays and the range-checked accessors, so a
 * fault in either shows. Further tests count the filled entries, look for repeated names and probe
 * the positions just outside the tables. The catalogue arrays are filled by InitCatalogues before
 * each fixture test, while the glyph and key strings and the free functions need no such call and
 * are tested without the fixture.
 */
#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

#include "model/catalogues.h"

namespace kwe {
namespace {

// GoogleTest builds a new fixture for each TEST_F, so every test starts from freshly filled
// catalogues and cannot be affected by the one before it.
class CataloguesTest : public ::testing::Test
{
protected:
    void SetUp() override { cat.InitCatalogues(); }
    Catalogues cat;
};

// One expected row per monster kind. The names are stored by level minus 1, so names[0] belongs to
// level 1 and names[2] to level 3. The glyph is the full-width letter, whereas the label begins
// with the ASCII one.
struct KindCase {
    int kind;
    std::u16string glyph;
    std::u16string label;
    std::u16string names[3];
};

// Every kind 1..26 with its map letter, its label and its three level names;
// kinds without monsters have an empty label and empty names.
const KindCase kKinds[] = {
    {1, u"Ａ", u"A 弓兵", {u"弓兵", u"弩兵", u"超弩兵"}},
    {2, u"Ｂ", u"B ビビリダマ", {u"ビビリダマ", u"ビビルオーブ", u"ビビロード"}},
    {3, u"Ｃ", u"", {u"", u"", u""}},
    {4, u"Ｄ", u"D ドラゴン", {u"コドモドラゴン", u"ドラゴン", u"キングドラゴン"}},
    {5, u"Ｅ", u"E ブラックアイ", {u"ブラックアイ", u"イクリプスアイ", u"バニッシュアイ"}},
    {6, u"Ｆ", u"F フルート", {u"フルート", u"フロート", u"フラート"}},
    {7, u"Ｇ", u"G ゴブリン", {u"ゴブリン", u"ホブゴブリン", u"ゴルゴブリン"}},
    {8, u"Ｈ", u"H ヘルゴースト", {u"ヘルゴースト", u"ヘルロード", u"死神"}},
    {9, u"Ｉ", u"", {u"", u"", u""}},
    {10, u"Ｊ", u"J グリーンジェル", {u"グリーンジェル", u"アシッドジェル", u"ダーティージェル"}},
    {11, u"Ｋ", u"K ゼニガネ", {u"ゼニガネ", u"カネール", u"カネックス"}},
    {12, u"Ｌ", u"", {u"", u"", u""}},
    {13, u"Ｍ", u"M マウス", {u"マウス", u"シリアルマウス", u"バスマウス"}},
    {14, u"Ｎ", u"N ぬすりん", {u"ぬすりん", u"ぬすり～の ", u"ぬすりみっくす"}},
    {15, u"Ｏ", u"O オコリウシ", {u"オコリウシ", u"アバレウシ", u"クルイウシ"}},
    {16, u"Ｐ", u"", {u"", u"", u""}},
    {17, u"Ｑ", u"Q Ｍｒ．Ｑｎ’", {u"Ｍｒ．Ｑｎ’", u"Ｍｒ．ＺＱｎ’", u"Ｍｒ．ＤｏＱｎ’"}},
    {18, u"Ｒ", u"R ロック", {u"ロック", u"ハードロック", u"メタルロック"}},
    {19, u"Ｓ", u"", {u"", u"", u""}},
    {20, u"Ｔ", u"T トロール", {u"トロール", u"メガトロール", u"テラトロール"}},
    {21, u"Ｕ", u"", {u"", u"", u""}},
    {22, u"Ｖ", u"V バンパイア", {u"バンピー", u"バンパイア", u"ノーライフキング"}},
    {23, u"Ｗ", u"W ウィルオーウィスプ", {u"ウィルオーウィスプ", u"ウィルオーキング", u"ウィルオーマスター"}},
    {24, u"Ｘ", u"X パルテノフＸ", {u"パルテノフＸ", u"パルテノフＹ", u"パルテノフＺ"}},
    {25, u"Ｙ", u"", {u"", u"", u""}},
    {26, u"Ｚ", u"", {u"", u"", u""}},
};

// Category and index are used directly as array subscripts when the expected table is built, so
// both must stay inside kItemCategoryCount and kItemIndexCount.
struct ItemCase {
    int category;
    int index;
    std::u16string name;
};

// Every named item; all other (category, index) entries are empty.
const ItemCase kItems[] = {
    {0, 0, u"つるはし"},
    {0, 1, u"木刀"},
    {0, 2, u"銅の剣"},
    {0, 3, u"鋼鉄の剣"},
    {0, 4, u"ブラッドソード"},
    {0, 5, u"諸刃の剣"},
    {1, 0, u"木甲の盾"},
    {1, 1, u"青銅の盾"},
    {1, 2, u"鋼鉄の盾"},
    {1, 3, u"使い捨ての盾"},
    {2, 0, u"手加減の指輪"},
    {2, 1, u"命の指輪"},
    {2, 2, u"遠投の指輪"},
    {2, 3, u"ワナ抜けの指輪"},
    {2, 4, u"流星の指輪"},
    {3, 0, u"木の矢"},
    {3, 1, u"鉄の矢"},
    {3, 2, u"魔法の矢"},
    {4, 0, u"手榴弾"},
    {4, 1, u"爆裂弾"},
    {4, 2, u"デスボール"},
    {5, 0, u"りんご"},
    {5, 1, u"パン"},
    {5, 2, u"大きいパン"},
    {5, 3, u"巨大なパン"},
    {6, 0, u"空きビン"},
    {6, 1, u"水"},
    {6, 2, u"回復の薬"},
    {6, 3, u"超回復の薬"},
    {6, 4, u"壁抜けの薬"},
    {6, 5, u"青汁"},
    {6, 6, u"眠り薬"},
    {6, 7, u"混乱の薬"},
    {6, 8, u"力水"},
    {6, 9, u"守りの水"},
    {6, 10, u"命の水"},
    {6, 11, u"爆水"},
    {6, 12, u"幸せの水"},
    {6, 13, u"不幸の水"},
    {6, 14, u"韋駄天の薬"},
    {6, 15, u"のろまの薬"},
    {6, 16, u"無敵薬"},
    {6, 17, u"龍の水"},
    {7, 0, u"破呪の巻物"},
    {7, 1, u"吸い込みの巻物"},
    {7, 2, u"聖域の巻物"},
    {7, 3, u"ヘパイストスの巻物"},
    {7, 4, u"ガイアの巻物"},
    {7, 5, u"大部屋の巻物"},
    {7, 6, u"ジェノサイドの巻物"},
    {7, 7, u"かまいたちの巻物"},
    {7, 8, u"パワーアップの巻物"},
    {7, 9, u"眠りの雲の巻物"},
    {7, 19, u"パラノイアの巻物"},
    {8, 0, u"ワープの杖"},
    {8, 1, u"不幸の杖"},
    {8, 2, u"幸せの杖"},
    {8, 3, u"マヒの杖"},
    {8, 4, u"場所替えの杖"},
    {8, 5, u"吹き飛ばしの杖"},
    {8, 6, u"肩代わりの杖"},
    {8, 7, u"必殺の杖"},
    {8, 8, u"韋駄天の杖"},
    {8, 9, u"のろまの杖"},
    {8, 10, u"眠りの杖"},
    {8, 11, u"混乱の杖"},
    {8, 12, u"封印の杖"},
    {8, 13, u"Ｕターンの杖"},
    {8, 14, u"やまびこの杖"},
    {8, 15, u"ドラゴンの杖"},
    {8, 16, u"自爆の杖"},
    {9, 0, u"分裂のステッキ"},
    {9, 1, u"強化のステッキ"},
    {9, 2, u"弱化のステッキ"},
    {9, 3, u"金化のステッキ"},
    {9, 4, u"破壊のステッキ"},
    {10, 0, u"ゴールド袋"},
    {11, 0, u"嘘アイテム"},
};

// The code is also the subscript into TrapCatalog, which counts from 0, unlike the glyph strings,
// whose positions count from 1.
struct TrapCase {
    int code;
    std::u16string name;
    std::u16string glyph;
};

// Codes 19 and 20 have no row here because the catalogue leaves them blank; the trap test checks
// those two separately.
const TrapCase kTraps[] = {
    {0, u"ハラヘリスイッチ", u"腹"},
    {1, u"超ハラヘリスイッチ", u"飢"},
    {2, u"バネのワナ", u"飛"},
    {3, u"アラーム", u"警"},
    {4, u"子守唄", u"眠"},
    {5, u"電磁波", u"麻"},
    {6, u"回転板", u"乱"},
    {7, u"浮遊装置", u"浮"},
    {8, u"地雷", u"地"},
    {9, u"装備解除", u"装"},
    {10, u"まきびし", u"鈍"},
    {11, u"金だらい", u"盥"},
    {12, u"カタパルト", u"吹"},
    {13, u"火柱", u"火"},
    {14, u"落とし穴", u"穴"},
    {15, u"時計", u"時"},
    {16, u"不幸のスイッチ", u"弱"},
    {17, u"超不幸のスイッチ", u"衰"},
    {18, u"ワープポイント", u"転"},
};

// The key is the first character of the name, by which categoryOfName finds the category again;
// the symbol is a different character and serves as the glyph.
struct CategoryCase {
    int category;
    std::u16string name;
    std::u16string key;
    std::u16string symbol;
};

// Category 11, the fake item, has no row: it has a glyph but no key, so the checks of name and key
// below could not hold for it.
const CategoryCase kCategories[] = {
    {0, u"武器", u"武", u"＋"}, {1, u"盾", u"盾", u"□"},        {2, u"指輪", u"指", u"＝"},  {3, u"矢", u"矢", u"←"},
    {4, u"弾", u"弾", u"・"},   {5, u"食糧", u"食", u"％"},     {6, u"薬", u"薬", u"！"},    {7, u"巻物", u"巻", u"？"},
    {8, u"杖", u"杖", u"／"},   {9, u"ステッキ", u"ス", u"＊"}, {10, u"お金", u"お", u"＄"},
};

TEST_F(CataloguesTest, ClearConditionsHoldTheTwoTextsInIndexOrder)
{
    EXPECT_EQ(cat.ClearConditions[0], u"階段にたどり着く");
    EXPECT_EQ(cat.ClearConditions[1], u"敵を全滅させる");
}

TEST_F(CataloguesTest, EveryKindHasItsLabelNamesAndMapLetter)
{
    EXPECT_EQ(cat.MonsterKinds[0], u"");
    // Glyph positions count from 1 and kind 0 is the player, so a kind's glyph stands at kind + 1:
    // the player at 1, kind 1 at 2 and kind 26 at 27.
    EXPECT_EQ(glyphAt(KindGlyphs, 1), u"＠");
    for (int level = 1; level <= 3; ++level)
        EXPECT_EQ(cat.MonsterCatalog[0][static_cast<size_t>(level - 1)].Name, u"") << "player level " << level;

    for (const auto &c : kKinds) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(cat.MonsterKinds[static_cast<size_t>(c.kind)], c.label);
        // The accessor must agree with the array entry checked just above, for kinds with and
        // without monsters alike.
        EXPECT_EQ(cat.monsterKindLabel(c.kind), c.label);
        EXPECT_EQ(glyphAt(KindGlyphs, c.kind + 1), c.glyph);
        for (int level = 1; level <= 3; ++level) {
            EXPECT_EQ(cat.MonsterCatalog[static_cast<size_t>(c.kind)][static_cast<size_t>(level - 1)].Name,
                      c.names[level - 1])
                << "level " << level;
            EXPECT_EQ(cat.monsterName(c.kind, level), c.names[level - 1]) << "level " << level;
        }
    }
}

TEST_F(CataloguesTest, NonEmptyKindLabelsAreTheEighteenKindsWithMonsters)
{
    // Collected in array order, so the first and last labels and the string of initials below
    // check the order of the kinds as well as their number.
    std::vector<std::u16string> labels;
    for (const auto &label : cat.MonsterKinds) {
        if (!label.empty())
            labels.push_back(label);
    }
    // An ASSERT, since front() and back() on an empty vector would be undefined behaviour. Of the
    // 26 kinds, 8 have no monsters, which leaves 18.
    ASSERT_EQ(labels.size(), 18u);
    EXPECT_EQ(labels.front(), u"A 弓兵");
    EXPECT_EQ(labels.back(), u"X パルテノフＸ");

    std::u16string letters;
    for (const auto &label : labels)
        letters += label.front();
    EXPECT_EQ(letters, u"ABDEFGHJKMNOQRTVWX");
}

TEST_F(CataloguesTest, KindLabelsBeginWithAsciiLetterAndSpaceAndMapBackToTheirKind)
{
    // Starts at 1 because kind 0, the player, has an empty label and no letter.
    for (int kind = 1; kind < kMonsterKindCount; ++kind) {
        const std::u16string label = cat.monsterKindLabel(kind);
        if (label.empty())
            continue;
        SCOPED_TRACE(kind);
        // Stops the test before label[1] is read from a string that is too short. Three characters
        // are the least that hold a letter, a space and some name.
        ASSERT_GE(label.size(), 3u);
        // Kind 7, for example, gives 'A' + 7 - 1 = 'G'.
        EXPECT_EQ(label[0], static_cast<char16_t>(u'A' + kind - 1));
        EXPECT_EQ(label[1], u' ');
        EXPECT_EQ(kindOfLabel(label), kind);
    }
}

TEST(KindOfLabel, GivesTheCodeOfTheFirstCharacterMinus64)
{
    // 'A' is code 65 and gives 1, 'Q' is 81 and gives 17. The bare "Z" shows that neither a space
    // nor a name need follow, and that a kind without monsters still gets its number.
    const struct {
        std::u16string label;
        int kind;
    } cases[] = {
        {u"A 弓兵", 1}, {u"G ゴブリン", 7}, {u"Q Ｍｒ．Ｑｎ’", 17}, {u"X パルテノフＸ", 24}, {u"Z", 26},
    };
    for (const auto &c : cases)
        EXPECT_EQ(kindOfLabel(c.label), c.kind);
}

TEST_F(CataloguesTest, SecondLevelOfKindNEndsWithAnAsciiSpace)
{
    // Kind 14 at level 2, since levels are stored from 0. The trailing space is part of the name,
    // so trimming it, in the catalogue or in the expected row, would break the comparison.
    const std::u16string &name = cat.MonsterCatalog[14][1].Name;
    EXPECT_EQ(name, u"ぬすり\uFF5Eの ");
    EXPECT_EQ(name.size(), 6u);
    // The full-width tilde U+FF5E looks much like the wave dash U+301C. The escape shows which one
    // is meant, whatever the font or input method.
    EXPECT_EQ(name[3], u'\uFF5E');
    EXPECT_EQ(name.back(), u' ');
}

TEST_F(CataloguesTest, KindQLabelAndNamesEndWithRightSingleQuotationMark)
{
    // U+2019 is easily confused with the ASCII apostrophe, hence the escape. The label and all
    // three level names must end with it.
    EXPECT_EQ(cat.MonsterKinds[17].back(), u'\u2019');
    for (const auto &def : cat.MonsterCatalog[17]) {
        // back() must not be called on an empty string, so an empty name ends the test here.
        ASSERT_FALSE(def.Name.empty());
        EXPECT_EQ(def.Name.back(), u'\u2019') << "name size " << def.Name.size();
    }
}

TEST_F(CataloguesTest, FiftyFourMonsterNamesAndSeventyEightItemNames)
{
    int monsters = 0;
    // Counting over the whole array also catches a name in a slot where none belongs. The total is
    // 18 kinds with 3 levels each, 54; the player's entries are blank and add nothing.
    for (const auto &levels : cat.MonsterCatalog)
        monsters += static_cast<int>(
            std::count_if(levels.begin(), levels.end(), [](const MonsterDef &d) { return !d.Name.empty(); }));
    EXPECT_EQ(monsters, 54);

    int items = 0;
    for (const auto &entries : cat.ItemCatalog)
        items += static_cast<int>(
            std::count_if(entries.begin(), entries.end(), [](const ItemDef &d) { return !d.Name.empty(); }));
    EXPECT_EQ(items, 78);
}

TEST_F(CataloguesTest, EveryItemEntryHoldsItsNameOrNothing)
{
    // Starts out as empty strings, so any slot that kItems does not fill is expected to be blank.
    // That makes the loop below check the gaps as strictly as the names.
    std::u16string expected[kItemCategoryCount][kItemIndexCount];
    for (const auto &c : kItems)
        expected[c.category][c.index] = c.name;
    for (int category = 0; category < kItemCategoryCount; ++category) {
        for (int index = 0; index < kItemIndexCount; ++index) {
            SCOPED_TRACE(testing::Message() << "category " << category << " index " << index);
            EXPECT_EQ(cat.ItemCatalog[static_cast<size_t>(category)][static_cast<size_t>(index)].Name,
                      expected[category][index]);
            EXPECT_EQ(cat.itemName(category, index), expected[category][index]);
        }
    }
}

TEST_F(CataloguesTest, NoTwoNamesOfOneTableAreEqual)
{
    // insert() reports false in second when the name is already there. Items are compared across
    // all categories, while traps get a set of their own, so an item and a trap could share a
    // name. Blank entries are skipped because they repeat.
    std::set<std::u16string> items;
    for (const auto &entries : cat.ItemCatalog) {
        for (const auto &def : entries) {
            if (!def.Name.empty()) {
                EXPECT_TRUE(items.insert(def.Name).second) << "item name repeated, size " << def.Name.size();
            }
        }
    }
    std::set<std::u16string> traps;
    for (const auto &def : cat.TrapCatalog) {
        if (!def.Name.empty()) {
            EXPECT_TRUE(traps.insert(def.Name).second) << "trap name repeated, size " << def.Name.size();
        }
    }
}

// Category 7 fills indices 0 to 9 and then 19, which makes 11 names. Code that takes the first
// blank entry as the end of the list would miss the last scroll.
TEST_F(CataloguesTest, ScrollListEndsWithParanoiaAtIndex19)
{
    std::vector<int> indices;
    for (int index = 0; index < kItemIndexCount; ++index) {
        if (!cat.ItemCatalog[7][static_cast<size_t>(index)].Name.empty())
            indices.push_back(index);
    }
    ASSERT_EQ(indices.size(), 11u);
    EXPECT_EQ(indices.back(), 19);
    EXPECT_EQ(cat.ItemCatalog[7][19].Name, u"パラノイアの巻物");
    EXPECT_EQ(cat.ItemCatalog[7][10].Name, u"");
}

TEST_F(CataloguesTest, FakeItemIsOnlyInCategory11)
{
    for (int category = 0; category < kOfferedCategories; ++category) {
        for (const auto &def : cat.ItemCatalog[static_cast<size_t>(category)])
            EXPECT_NE(def.Name, u"嘘アイテム") << "category " << category;
    }
    EXPECT_EQ(cat.ItemCatalog[11][0].Name, u"嘘アイテム");
    // Category 11 reads position 12, the last character of CategoryGlyphs.
    EXPECT_EQ(glyphAt(CategoryGlyphs, 11 + 1), u"嘘");
}

TEST_F(CataloguesTest, TrapCodes0To18AreNamedWithOneCharacterGlyphs)
{
    for (const auto &c : kTraps) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(cat.TrapCatalog[static_cast<size_t>(c.code)].Name, c.name);
        EXPECT_EQ(cat.TrapCatalog[static_cast<size_t>(c.code)].Glyph, c.glyph);
        EXPECT_EQ(cat.trapName(c.code), c.name);
        EXPECT_EQ(cat.trapGlyph(c.code), c.glyph);
        // Checks the expected row itself; with the equality above, it follows that the catalogue's
        // glyph is one UTF-16 unit long.
        EXPECT_EQ(c.glyph.size(), 1u);
    }
    // These codes lie inside the table but are unused, so the array can be indexed directly.
    for (int code : {19, 20}) {
        EXPECT_EQ(cat.TrapCatalog[static_cast<size_t>(code)].Name, u"") << code;
        EXPECT_EQ(cat.TrapCatalog[static_cast<size_t>(code)].Glyph, u"") << code;
    }
}

TEST(CategoryStrings, HaveTheirLengths)
{
    // 27 is the player's glyph plus 26 letters. CategoryGlyphs is one longer than CategoryKeys
    // because the fake item has a symbol but no key.
    EXPECT_EQ(KindGlyphs.size(), 27u);
    EXPECT_EQ(CategoryGlyphs.size(), 12u);
    EXPECT_EQ(CategoryKeys.size(), 11u);
    EXPECT_EQ(CategoryKeys, u"武盾指矢弾食薬巻杖スお");
    EXPECT_EQ(CategoryGlyphs, u"＋□＝←・％！？／＊＄嘘");
}

TEST(CategoryStrings, EachOfferedCategoryHasNameKeyAndSymbol)
{
    for (const auto &c : kCategories) {
        SCOPED_TRACE(c.category);
        EXPECT_EQ(CategoryNames[static_cast<size_t>(c.category)], c.name);
        EXPECT_EQ(glyphAt(CategoryKeys, c.category + 1), c.key);
        EXPECT_EQ(glyphAt(CategoryGlyphs, c.category + 1), c.symbol);
        // Closes the circle: the name stored for a category must lead back to the same category
        // number.
        EXPECT_EQ(categoryOfName(c.name), c.category);
    }
}

TEST(CategoryOfName, RefusesNamesWhoseFirstCharacterIsNoKey)
{
    // The cases cover no first character at all, the fake item, an ASCII word, a category's symbol
    // in place of its key, and a leading space, which is not skipped even though a valid name
    // follows.
    for (const std::u16string name : {u"", u"嘘アイテム", u"Weapon", u"＋", u" 武器"})
        EXPECT_EQ(categoryOfName(name), -1) << "name size " << name.size();
}

TEST_F(CataloguesTest, RangeCheckedLookupsGiveEmptyTextOutsideTheTables)
{
    // Each pair takes the nearest bad value on either side: kinds run from 0 to 26, levels from 1
    // to 3, categories from 0 to 11, item indices and trap codes from 0 to 20. Kind 24 and
    // category 7 are used because they hold names, so an empty result comes from the level or
    // index being refused.
    const struct {
        const char *what;
        std::u16string value;
    } cases[] = {
        {"kind -1", cat.monsterKindLabel(-1)},    {"kind 27", cat.monsterKindLabel(27)},
        {"name kind -1", cat.monsterName(-1, 1)}, {"name kind 27", cat.monsterName(27, 1)},
        {"level 0", cat.monsterName(24, 0)},      {"level 4", cat.monsterName(24, 4)},
        {"category -1", cat.itemName(-1, 0)},     {"category 12", cat.itemName(12, 0)},
        {"index -1", cat.itemName(0, -1)},        {"index 21", cat.itemName(7, 21)},
        {"trap name -1", cat.trapName(-1)},       {"trap name 21", cat.trapName(21)},
        {"trap glyph -1", cat.trapGlyph(-1)},     {"trap glyph 21", cat.trapGlyph(21)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.value, u"") << c.what;

    // The last entry inside each range is still read.
    EXPECT_EQ(cat.monsterName(24, 3), u"パルテノフＺ");
    EXPECT_EQ(cat.itemName(11, 0), u"嘘アイテム");
    // Index 20 is in range but blank, so callers cannot tell an unused entry from a refused one by
    // the text alone.
    EXPECT_EQ(cat.itemName(7, 20), u"");
    // Code 18 is the last trap with a name, so this shows that the range check does not cut off
    // the end of the named codes.
    EXPECT_EQ(cat.trapName(18), u"ワープポイント");
}

TEST(GlyphAt, GivesEmptyTextForPositionsOutsideTheString)
{
    // The positions lie on both sides of each end: 1 and 27 are read from the 27 kind glyphs,
    // while 0, 28 and -1 give nothing. A position used as a plain subscript would be off by one
    // here.
    const struct {
        const std::u16string *glyphs;
        int position;
        std::u16string expected;
    } cases[] = {
        {&KindGlyphs, 1, u"＠"},    {&KindGlyphs, 27, u"Ｚ"},   {&KindGlyphs, 0, u""},
        {&KindGlyphs, 28, u""},     {&KindGlyphs, -1, u""},     {&CategoryGlyphs, 12, u"嘘"},
        {&CategoryGlyphs, 13, u""}, {&CategoryKeys, 11, u"お"}, {&CategoryKeys, 12, u""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(glyphAt(*c.glyphs, c.position), c.expected) << "position " << c.position;
    EXPECT_EQ(glyphAt(u"", 1), u"");
}

} // namespace
} // namespace kwe
