#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace kwe {

struct MonsterDef {
    std::u16string Name;
};

struct ItemDef {
    std::u16string Name;
};

struct TrapDef {
    std::u16string Name;
    std::u16string Glyph;
};

inline constexpr int kMonsterKindCount = 27; // 0 (player) .. 26 (Z)
inline constexpr int kMonsterLevels = 3;
inline constexpr int kItemCategoryCount = 12; // 0..10 offered, 11 free slot
inline constexpr int kOfferedCategories = 11;
inline constexpr int kItemIndexCount = 21;
inline constexpr int kTrapEntries = 21; // codes 0..18 filled, 19..20 empty
inline constexpr int kTrapKinds = 19;

// Map letters by kind (position kind + 1, 1-based), "＠" for the player.
inline const std::u16string KindGlyphs = u"＠ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ";
// Map symbols by item category (position category + 1).
inline const std::u16string CategoryGlyphs = u"＋□＝←・％！？／＊＄嘘";
// First characters of the category names the item dialog offers.
inline const std::u16string CategoryKeys = u"武盾指矢弾食薬巻杖スお";

// The names the item dialog's category list shows, category 0 first.
extern const std::array<std::u16string, kOfferedCategories> CategoryNames;

// The game's fixed vocabulary. Filled once by InitCatalogues and only read
// afterwards; indices are the numbers questions and files hold.
struct Catalogues {
    std::array<std::u16string, 2> ClearConditions;
    std::array<std::u16string, kMonsterKindCount> MonsterKinds;
    std::array<std::array<MonsterDef, kMonsterLevels>, kMonsterKindCount> MonsterCatalog;
    std::array<std::array<ItemDef, kItemIndexCount>, kItemCategoryCount> ItemCatalog;
    std::array<TrapDef, kTrapEntries> TrapCatalog;

    void InitCatalogues();
    void InitClearConditions();
    void InitMonsterKinds();
    void InitMonsters();
    void InitItems();
    void InitTraps();

    void DefineMonster(int kind, int level, const std::u16string &name);
    void DefineItem(int category, int index, const std::u16string &name);
    void DefineTrap(int code, const std::u16string &name, const std::u16string &glyph);

    // Range-checked lookups: values a file brings may have no entry. They
    // give the empty text instead of reading outside a table, and copy
    // nothing, so that a check over thousands of cells costs no allocation.
    const std::u16string &monsterKindLabel(int kind) const
    {
        return kind >= 0 && kind < kMonsterKindCount ? MonsterKinds[static_cast<size_t>(kind)] : kNoEntry;
    }
    const std::u16string &monsterName(int kind, int level) const
    {
        if (kind < 0 || kind >= kMonsterKindCount || level < 1 || level > kMonsterLevels)
            return kNoEntry;
        return MonsterCatalog[static_cast<size_t>(kind)][static_cast<size_t>(level - 1)].Name;
    }
    const std::u16string &itemName(int category, int index) const
    {
        if (category < 0 || category >= kItemCategoryCount || index < 0 || index >= kItemIndexCount)
            return kNoEntry;
        return ItemCatalog[static_cast<size_t>(category)][static_cast<size_t>(index)].Name;
    }
    const std::u16string &trapName(int code) const
    {
        return code >= 0 && code < kTrapEntries ? TrapCatalog[static_cast<size_t>(code)].Name : kNoEntry;
    }
    const std::u16string &trapGlyph(int code) const
    {
        return code >= 0 && code < kTrapEntries ? TrapCatalog[static_cast<size_t>(code)].Glyph : kNoEntry;
    }

private:
    static inline const std::u16string kNoEntry;
};

// The character at 1-based position `position` of `glyphs`, or the empty text
// when the position lies outside the string.
std::u16string glyphAt(const std::u16string &glyphs, int position);

// Category of a category name through CategoryKeys, or -1 when its first
// character is not a key.
int categoryOfName(const std::u16string &name);

// Kind number of a kind label: the code of its first character minus 64.
int kindOfLabel(const std::u16string &label);

} // namespace kwe
