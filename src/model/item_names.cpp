/*
 * Builds an item's name from its category, index and value: a count in front, the catalogue name,
 * then a suffix chosen by category. The slot overload fetches the item from the workspace and
 * passes it on.
 */
#include "model/item_names.h"

#include "model/common.h"
#include "model/item_rules.h"
#include "model/puzzle.h"

namespace kwe {

namespace {

const std::u16string kUnknownName = u"？";

// Returns a reference to its argument or to the constant, so nothing is copied.
const std::u16string &orUnknown(const std::u16string &name)
{
    return name.empty() ? kUnknownName : name;
}

} // namespace

std::u16string ItemDisplayName(const Catalogues &catalogues, const ItemRec &item)
{
    // A filled suction scroll is named by its trap alone.
    if (isSuctionScroll(item) && item.Value != -1)
        return u"吸込：" + orUnknown(catalogues.trapName(item.Value));

    const std::u16string number = formatPlain(item.Value);
    std::u16string text;
    // A single piece shows no count: in category 3 a value of 5 puts "5本の" before the name, a
    // value of 1 nothing.
    if (item.Category == 3 && item.Value >= 2)
        text += number + u"本の";
    else if (item.Category == 4 && item.Value >= 2)
        text += number + u"発の";

    text += orUnknown(catalogues.itemName(item.Category, item.Index));

    switch (item.Category) {
    case 0:
    case 1:
        // The minus sign comes with the number, so only positive values need one added: 3 gives
        // "+3", -2 gives "-2", 0 nothing.
        if (isPickaxe(item))
            text += u"[" + number + u"]"; // the pickaxe shows its value whatever it is
        else if (item.Value > 0)
            text += u"+" + number;
        else if (item.Value < 0)
            text += number;
        break;
    case 8:
        text += u"[" + number + u"]";
        break;
    case 10:
        text += u"(" + number + u"G)";
        break;
    default:
        break;
    }
    return text;
}

std::u16string ItemDisplayName(const Puzzle &puzzle, int slot)
{
    if (slot < 0 || slot > kMaxItems)
        return kUnknownName;
    return ItemDisplayName(puzzle.catalogues, puzzle.ws.question.Items[static_cast<size_t>(slot)]);
}

} // namespace kwe
