/*
 * Makes blank regions and checks filled ones, since a Region's size, cells and positions are plain
 * fields that can disagree.
 */
#include "model/region.h"

#include <algorithm>

namespace kwe {

int Region::itemCount() const
{
    return static_cast<int>(std::count_if(cells.begin(), cells.end(), [](const RegionCell &c) { return c.item; }));
}

Region blankRegion(int width, int height)
{
    Region region;
    region.width = width;
    region.height = height;
    // A size of zero or less gets no cells; a negative one converted to size_t would ask for a
    // huge vector.
    if (width > 0 && height > 0)
        region.cells.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    return region;
}

bool isWellFormed(const Region &r)
{
    if (r.width < 1 || r.width > kMapColumns || r.height < 1 || r.height > kMapRows)
        return false;
    // at() indexes without a check, so the cell count must match exactly. The limits above keep
    // the product at 864 or less.
    if (r.cells.size() != static_cast<size_t>(r.width * r.height))
        return false;
    const bool roomsInside = std::all_of(r.rooms.begin(), r.rooms.end(), [&](const RoomRec &room) {
        return r.contains(room.X1, room.Y1) && r.contains(room.X2, room.Y2);
    });
    const bool monstersInside = std::all_of(r.monsters.begin(), r.monsters.end(), [&](const MonsterRec &m) {
        return m.Kind != kEmptyKind && r.contains(m.X, m.Y);
    });
    // Absent stairs or an absent player pass.
    const auto insideIfAny = [&](const std::optional<Cell> &c) { return !c || r.contains(c->x, c->y); };
    return roomsInside && monstersInside && insideIfAny(r.stairs) && insideIfAny(r.player);
}

} // namespace kwe
