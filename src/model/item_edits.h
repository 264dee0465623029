#pragma once

#include "model/question.h"

namespace kwe {

// The edits of the item tool and dialog. Pool slots are 1..127.

// The first free pool slot, lowest number first, or 0 when all are in use. A
// slot that a cell names is never free, even if a file marked it so: two
// cells would share one item.
int freeItemSlot(const Question &q);

// Puts `item` into pool slot `slot` lying on cell (x, y).
void placeItem(Question &q, int slot, int x, int y, const ItemRec &item);

// Takes the item of slot `slot` off cell (x, y) and frees the slot.
void deleteItem(Question &q, int slot, int x, int y);

inline bool isPoolSlot(int slot)
{
    return slot >= 1 && slot <= kMaxItems;
}

} // namespace kwe
