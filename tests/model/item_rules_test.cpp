#include <gtest/gtest.h>

#include "model/item_rules.h"

namespace kwe {
namespace {

// Each rule at the edges of its range, and the rows that an earlier rule
// must win over (the pickaxe before the other weapons, the suction scroll
// before the other scrolls).
TEST(ItemAsStored, CorrectsTheValueByTheFirstMatchingRule)
{
    const struct {
        int16_t category;
        int16_t index;
        int16_t value;
        int16_t stored;
    } cases[] = {
        {0, 0, 0, 1},   {0, 0, -5, 1},     {0, 0, 1, 1},           {0, 0, 9999, 9999}, // pickaxe: at least 1
        {0, 2, 3, 0},   {0, 2, -1, 0},     {1, 0, 2, 0},                               // other weapons, shields
        {3, 0, 0, 1},   {3, 0, 1, 1},      {3, 1, 99, 99},         {3, 2, 150, 99},    // arrows 1..99
        {4, 0, -3, 1},  {4, 2, 100, 99},   {4, 1, 12, 12},                             // bullets 1..99
        {7, 1, -1, -1}, {7, 1, 0, 0},      {7, 1, 18, 18},                             // suction scroll -1..18
        {7, 1, 19, -1}, {7, 1, -2, -1},    {7, 0, 5, 0},           {7, 19, -1, 0},     // other scrolls: 0
        {8, 0, -1, 0},  {8, 0, 0, 0},      {8, 16, 4, 4},                              // staffs 0 or more
        {10, 0, -1, 0}, {10, 0, 300, 300},                                             // gold 0 or more
        {2, 1, 5, 0},   {5, 0, 1, 0},      {6, 17, 7, 0},          {9, 4, 2, 0},       // always 0
        {11, 0, 5, 0},  {-1, 0, 5, 0},     {8, -32768, -32768, 0},                     // no catalogue entry
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "item " << c.category << "," << c.index << "," << c.value);
        const ItemRec item{c.category, c.index, c.value, kFalse};
        const ItemRec stored = itemAsStored(item);
        EXPECT_EQ(stored.Value, c.stored);
        EXPECT_EQ(stored.Category, c.category);
        EXPECT_EQ(stored.Index, c.index);
    }
}

TEST(ItemAsStored, KeepsTheCurseOnlyOnWeaponsShieldsAndRings)
{
    for (int16_t category = -1; category <= 11; ++category) {
        SCOPED_TRACE(category);
        const ItemRec stored = itemAsStored(ItemRec{category, 0, 1, kTrue});
        EXPECT_EQ(stored.Cursed, category >= 0 && category <= 2 ? kTrue : kFalse);
        EXPECT_EQ(itemAsStored(ItemRec{category, 0, 1, kFalse}).Cursed, kFalse);
    }
}

} // namespace
} // namespace kwe
