/*
 * Keeps two halves in step: a map cell holds a slot number, and that pool slot holds the item. A
 * caller gets a slot from freeItemSlot and hands it to placeItem; deleteItem undoes both halves.
 */
#include "model/item_edits.h"

#include <array>

namespace kwe {

int freeItemSlot(const Question &q)
{
    // Indexed by slot number, so entry 0 stays unused.
    std::array<bool, kMaxItems + 1> named{};
    for (int y = 1; y <= kMapRows; ++y)
        for (int x = 1; x <= kMapColumns; ++x)
            if (const int s = q.ItemAt(x, y); isPoolSlot(s))
                named[static_cast<size_t>(s)] = true;
    for (int j = 1; j <= kMaxItems; ++j)
        if (q.Items[static_cast<size_t>(j)].Category == kFreeItem && !named[static_cast<size_t>(j)])
            return j;
    return 0;
}

void placeItem(Question &q, int slot, int x, int y, const ItemRec &item)
{
    // The 0 that freeItemSlot gives for a full pool stops here, leaving map and pool unchanged.
    if (!isPoolSlot(slot) || !isMapCell(x, y))
        return;
    q.Items[static_cast<size_t>(slot)] = item;
    q.ItemAt(x, y) = static_cast<int16_t>(slot);
}

void deleteItem(Question &q, int slot, int x, int y)
{
    if (!isPoolSlot(slot) || !isMapCell(x, y))
        return;
    q.ItemAt(x, y) = 0;
    // Only the category marks a slot free; the other fields keep their old contents until
    // placeItem overwrites the record.
    q.Items[static_cast<size_t>(slot)].Category = kFreeItem;
}

} // namespace kwe
