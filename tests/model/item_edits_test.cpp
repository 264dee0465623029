#include <gtest/gtest.h>

#include "model/item_edits.h"

namespace kwe {
namespace {

TEST(ItemEdits, FreeSlotIsTheLowestFreeOneThatNoCellNames)
{
    Question q = emptyQuestion();
    EXPECT_EQ(freeItemSlot(q), 1);
    placeItem(q, 1, 2, 2, ItemRec{6, 2, 0, 0});
    placeItem(q, 2, 3, 2, ItemRec{6, 3, 0, 0});
    EXPECT_EQ(freeItemSlot(q), 3);
    deleteItem(q, 1, 2, 2);
    EXPECT_EQ(freeItemSlot(q), 1); // a freed slot is reused first

    // A file marked slot 1 free although a cell names it.
    q.ItemAt(9, 9) = 1;
    EXPECT_EQ(freeItemSlot(q), 3);
}

TEST(ItemEdits, NoFreeSlotWhenAllAreInUse)
{
    Question q = emptyQuestion();
    for (int k = 1; k <= kMaxItems; ++k)
        placeItem(q, k, 1 + (k - 1) % kMapColumns, 1 + (k - 1) / kMapColumns, ItemRec{5, 0, 0, 0});
    EXPECT_EQ(freeItemSlot(q), 0);
}

TEST(ItemEdits, PlaceAndDeleteWriteThePoolAndTheCell)
{
    Question q = emptyQuestion();
    placeItem(q, 4, 6, 7, ItemRec{3, 1, 50, 0});
    EXPECT_EQ(q.Items[4], (ItemRec{3, 1, 50, 0}));
    EXPECT_EQ(q.ItemAt(6, 7), 4);
    deleteItem(q, 4, 6, 7);
    EXPECT_EQ(q.ItemAt(6, 7), 0);
    EXPECT_EQ(q.Items[4].Category, kFreeItem);
    EXPECT_EQ(q.Items[4].Value, 50); // a free slot keeps its other fields

    const Question before = q;
    placeItem(q, 0, 6, 7, ItemRec{});
    placeItem(q, 128, 6, 7, ItemRec{});
    placeItem(q, 5, 0, 7, ItemRec{});
    deleteItem(q, 5, 37, 1);
    EXPECT_EQ(q, before);
}

} // namespace
} // namespace kwe
