/*
 * Brings an item's value into the range its kind allows and clears the curse flag where the
 * category cannot be cursed, working on a copy.
 */
#include "model/item_rules.h"

#include <algorithm>

namespace kwe {

namespace {

int16_t storedValue(const ItemRec &item)
{
    const int16_t v = item.Value;
    // Tested ahead of the final return, which would turn a pickaxe's value into 0.
    if (isPickaxe(item))
        return std::max<int16_t>(v, 1);
    if (item.Category == 3 || item.Category == 4)
        return std::clamp<int16_t>(v, 1, 99);
    // Trap codes 0..18 and -1, for a scroll holding no trap, are kept; 25 becomes -1.
    if (isSuctionScroll(item))
        return v < -1 || v > 18 ? int16_t{-1} : v;
    if (item.Category == 8 || item.Category == 10)
        return std::max<int16_t>(v, 0);
    return 0; // every other item, the other weapons and shields included
}

} // namespace

ItemRec itemAsStored(const ItemRec &item)
{
    ItemRec stored = item;
    stored.Value = storedValue(item);
    if (!canBeCursed(item.Category))
        stored.Cursed = kFalse;
    return stored;
}

} // namespace kwe
