/*
 * Fills the tables of names that the editor looks up by number: clear conditions, monster kinds
 * and levels, items and traps. InitCatalogues runs one step per table, and the monster, item and
 * trap steps store their entries through the Define methods. The position of a name is its code,
 * so reordering a list changes what a code means. The free functions at the end take apart glyph
 * strings and labels, leading from text back to such numbers.
 */
#include "model/catalogues.h"

namespace kwe {

// Indexed by the category numbers that InitItems passes: 0 is weapons and 10 is money. Category
// 11, defined there too, gets no name here.
const std::array<std::u16string, kOfferedCategories> CategoryNames = {
    u"武器", u"盾", u"指輪", u"矢", u"弾", u"食糧", u"薬", u"巻物", u"杖", u"ステッキ", u"お金",
};

void Catalogues::InitCatalogues()
{
    // The steps do not read each other's tables, so their order is free.
    InitClearConditions();
    InitMonsterKinds();
    InitMonsters();
    InitItems();
    InitTraps();
}

void Catalogues::InitClearConditions()
{
    ClearConditions[0] = u"階段にたどり着く";
    ClearConditions[1] = u"敵を全滅させる";
}

// The index is the place of the label's leading letter in the alphabet, A being 1 and X 24, which
// is what kindOfLabel computes. Letters without a monster, such as C (3) and I (9), are not
// assigned here. A label must keep its plain ASCII letter in front, or kindOfLabel no longer leads
// back to its index.
void Catalogues::InitMonsterKinds()
{
    MonsterKinds[1] = u"A 弓兵";
    MonsterKinds[2] = u"B ビビリダマ";
    // The text after the letter is not always the level 1 name: kinds 4 and 22 carry their level 2
    // name.
    MonsterKinds[4] = u"D ドラゴン";
    MonsterKinds[5] = u"E ブラックアイ";
    MonsterKinds[6] = u"F フルート";
    MonsterKinds[7] = u"G ゴブリン";
    MonsterKinds[8] = u"H ヘルゴースト";
    MonsterKinds[10] = u"J グリーンジェル";
    MonsterKinds[11] = u"K ゼニガネ";
    MonsterKinds[13] = u"M マウス";
    MonsterKinds[14] = u"N ぬすりん";
    MonsterKinds[15] = u"O オコリウシ";
    MonsterKinds[17] = u"Q Ｍｒ．Ｑｎ’";
    MonsterKinds[18] = u"R ロック";
    MonsterKinds[20] = u"T トロール";
    MonsterKinds[22] = u"V バンパイア";
    MonsterKinds[23] = u"W ウィルオーウィスプ";
    MonsterKinds[24] = u"X パルテノフＸ";
}

// Each kind labelled in InitMonsterKinds gets three levels, counted from 1. A new kind needs its
// entries in both methods.
void Catalogues::InitMonsters()
{
    DefineMonster(1, 1, u"弓兵");
    DefineMonster(1, 2, u"弩兵");
    DefineMonster(1, 3, u"超弩兵");
    DefineMonster(2, 1, u"ビビリダマ");
    DefineMonster(2, 2, u"ビビルオーブ");
    DefineMonster(2, 3, u"ビビロード");
    DefineMonster(4, 1, u"コドモドラゴン");
    DefineMonster(4, 2, u"ドラゴン");
    DefineMonster(4, 3, u"キングドラゴン");
    DefineMonster(5, 1, u"ブラックアイ");
    DefineMonster(5, 2, u"イクリプスアイ");
    DefineMonster(5, 3, u"バニッシュアイ");
    DefineMonster(6, 1, u"フルート");
    DefineMonster(6, 2, u"フロート");
    DefineMonster(6, 3, u"フラート");
    DefineMonster(7, 1, u"ゴブリン");
    DefineMonster(7, 2, u"ホブゴブリン");
    DefineMonster(7, 3, u"ゴルゴブリン");
    DefineMonster(8, 1, u"ヘルゴースト");
    DefineMonster(8, 2, u"ヘルロード");
    DefineMonster(8, 3, u"死神");
    DefineMonster(10, 1, u"グリーンジェル");
    DefineMonster(10, 2, u"アシッドジェル");
    DefineMonster(10, 3, u"ダーティージェル");
    DefineMonster(11, 1, u"ゼニガネ");
    DefineMonster(11, 2, u"カネール");
    DefineMonster(11, 3, u"カネックス");
    DefineMonster(13, 1, u"マウス");
    DefineMonster(13, 2, u"シリアルマウス");
    DefineMonster(13, 3, u"バスマウス");
    DefineMonster(14, 1, u"ぬすりん");
    DefineMonster(14, 2, u"ぬすり～の ");
    DefineMonster(14, 3, u"ぬすりみっくす");
    DefineMonster(15, 1, u"オコリウシ");
    DefineMonster(15, 2, u"アバレウシ");
    DefineMonster(15, 3, u"クルイウシ");
    DefineMonster(17, 1, u"Ｍｒ．Ｑｎ’");
    DefineMonster(17, 2, u"Ｍｒ．ＺＱｎ’");
    DefineMonster(17, 3, u"Ｍｒ．ＤｏＱｎ’");
    DefineMonster(18, 1, u"ロック");
    DefineMonster(18, 2, u"ハードロック");
    DefineMonster(18, 3, u"メタルロック");
    DefineMonster(20, 1, u"トロール");
    DefineMonster(20, 2, u"メガトロール");
    DefineMonster(20, 3, u"テラトロール");
    DefineMonster(22, 1, u"バンピー");
    DefineMonster(22, 2, u"バンパイア");
    DefineMonster(22, 3, u"ノーライフキング");
    DefineMonster(23, 1, u"ウィルオーウィスプ");
    DefineMonster(23, 2, u"ウィルオーキング");
    DefineMonster(23, 3, u"ウィルオーマスター");
    DefineMonster(24, 1, u"パルテノフＸ");
    DefineMonster(24, 2, u"パルテノフＹ");
    DefineMonster(24, 3, u"パルテノフＺ");
}

// Within each list the position is the item's index, from 0: in category 6 the third potion, 回復の薬,
// is item 2. Append new names at the end, since one inserted earlier shifts the index of all that
// follow.
void Catalogues::InitItems()
{
    const std::u16string weapons[] = {u"つるはし", u"木刀", u"銅の剣", u"鋼鉄の剣", u"ブラッドソード", u"諸刃の剣"};
    const std::u16string shields[] = {u"木甲の盾", u"青銅の盾", u"鋼鉄の盾", u"使い捨ての盾"};
    const std::u16string rings[] = {u"手加減の指輪", u"命の指輪", u"遠投の指輪", u"ワナ抜けの指輪", u"流星の指輪"};
    const std::u16string arrows[] = {u"木の矢", u"鉄の矢", u"魔法の矢"};
    const std::u16string bullets[] = {u"手榴弾", u"爆裂弾", u"デスボール"};
    const std::u16string food[] = {u"りんご", u"パン", u"大きいパン", u"巨大なパン"};
    const std::u16string potions[] = {
        u"空きビン", u"水",       u"回復の薬",   u"超回復の薬", u"壁抜けの薬", u"青汁",
        u"眠り薬",   u"混乱の薬", u"力水",       u"守りの水",   u"命の水",     u"爆水",
        u"幸せの水", u"不幸の水", u"韋駄天の薬", u"のろまの薬", u"無敵薬",     u"龍の水",
    };
    const std::u16string scrolls[] = {
        u"破呪の巻物",   u"吸い込みの巻物",     u"聖域の巻物",       u"ヘパイストスの巻物", u"ガイアの巻物",
        u"大部屋の巻物", u"ジェノサイドの巻物", u"かまいたちの巻物", u"パワーアップの巻物", u"眠りの雲の巻物",
    };
    const std::u16string staffs[] = {
        u"ワープの杖",   u"不幸の杖",     u"幸せの杖",     u"マヒの杖",     u"場所替えの杖", u"吹き飛ばしの杖",
        u"肩代わりの杖", u"必殺の杖",     u"韋駄天の杖",   u"のろまの杖",   u"眠りの杖",     u"混乱の杖",
        u"封印の杖",     u"Ｕターンの杖", u"やまびこの杖", u"ドラゴンの杖", u"自爆の杖",
    };
    const std::u16string sticks[] = {u"分裂のステッキ", u"強化のステッキ", u"弱化のステッキ", u"金化のステッキ",
                                     u"破壊のステッキ"};

    // The list is taken by reference so that it stays an array of known length; passed by value it
    // would decay to a pointer, and the range-based loop would not compile.
    auto defineAll = [this](int category, const auto &names) {
        int index = 0;
        for (const auto &name : names)
            DefineItem(category, index++, name);
    };
    defineAll(0, weapons);
    defineAll(1, shields);
    defineAll(2, rings);
    defineAll(3, arrows);
    defineAll(4, bullets);
    defineAll(5, food);
    defineAll(6, potions);
    defineAll(7, scrolls);
    // The listed scrolls take indices 0 to 9; this one stands apart at 19, and 10 to 18 are not
    // assigned here.
    DefineItem(7, 19, u"パラノイアの巻物");
    defineAll(8, staffs);
    defineAll(9, sticks);
    DefineItem(10, 0, u"ゴールド袋");
    DefineItem(11, 0, u"嘘アイテム");
}

// Each trap has a code, a name and the single character that stands for it. The characters all
// differ, so that traps can be told apart by them.
void Catalogues::InitTraps()
{
    DefineTrap(0, u"ハラヘリスイッチ", u"腹");
    DefineTrap(1, u"超ハラヘリスイッチ", u"飢");
    DefineTrap(2, u"バネのワナ", u"飛");
    DefineTrap(3, u"アラーム", u"警");
    DefineTrap(4, u"子守唄", u"眠");
    DefineTrap(5, u"電磁波", u"麻");
    DefineTrap(6, u"回転板", u"乱");
    DefineTrap(7, u"浮遊装置", u"浮");
    DefineTrap(8, u"地雷", u"地");
    DefineTrap(9, u"装備解除", u"装");
    DefineTrap(10, u"まきびし", u"鈍");
    DefineTrap(11, u"金だらい", u"盥");
    DefineTrap(12, u"カタパルト", u"吹");
    DefineTrap(13, u"火柱", u"火");
    DefineTrap(14, u"落とし穴", u"穴");
    DefineTrap(15, u"時計", u"時");
    DefineTrap(16, u"不幸のスイッチ", u"弱");
    DefineTrap(17, u"超不幸のスイッチ", u"衰");
    DefineTrap(18, u"ワープポイント", u"転");
}

void Catalogues::DefineMonster(int kind, int level, const std::u16string &name)
{
    // Levels count from 1 but are stored from 0. A level of 0 becomes a huge index after the cast,
    // so at() throws instead of writing outside the table.
    MonsterCatalog.at(static_cast<size_t>(kind)).at(static_cast<size_t>(level - 1)).Name = name;
}

void Catalogues::DefineItem(int category, int index, const std::u16string &name)
{
    ItemCatalog.at(static_cast<size_t>(category)).at(static_cast<size_t>(index)).Name = name;
}

void Catalogues::DefineTrap(int code, const std::u16string &name, const std::u16string &glyph)
{
    // Replaces the whole record, where DefineMonster and DefineItem set just the name.
    TrapCatalog.at(static_cast<size_t>(code)) = TrapDef{name, glyph};
}

// Positions count from 1, in UTF-16 units: position 2 of 腹飢飛 gives 飢. Position 0, a negative one
// or one past the end gives an empty string.
std::u16string glyphAt(const std::u16string &glyphs, int position)
{
    if (position < 1 || position > static_cast<int>(glyphs.size()))
        return {};
    return glyphs.substr(static_cast<size_t>(position - 1), 1);
}

// The first character alone decides: its place in CategoryKeys is the category, so the order of
// the keys must match the category numbers. An empty name or an unlisted character gives -1, which
// must not be used as an index.
int categoryOfName(const std::u16string &name)
{
    if (name.empty())
        return -1;
    const auto pos = CategoryKeys.find(name.front());
    return pos == std::u16string::npos ? -1 : static_cast<int>(pos);
}

// "B ビビリダマ" gives 66 - 64 = 2, its index in MonsterKinds. An empty label gives -64, as a character
// of code 0 would. The result is not limited to the table: a leading space gives -32, so check the
// range before indexing with it.
int kindOfLabel(const std::u16string &label)
{
    return label.empty() ? -64 : static_cast<int>(label.front()) - 64;
}

} // namespace kwe
