#pragma once

#include "model/records.h"

namespace kwe {

// The two items with rules of their own in the item dialog and their names.
inline bool isPickaxe(const ItemRec &item)
{
    return item.Category == 0 && item.Index == 0;
}

inline bool isSuctionScroll(const ItemRec &item)
{
    return item.Category == 7 && item.Index == 1;
}

// Weapons, shields and rings can be cursed; nothing else can.
inline bool canBeCursed(int category)
{
    return category >= 0 && category <= 2;
}

// The item as the item dialog's OK stores it: the value brought into the
// range its category allows (the first matching rule decides) and the curse
// cleared where the category carries none.
ItemRec itemAsStored(const ItemRec &item);

} // namespace kwe
