/*
 * Takes rectangles out of a question as regions, clears them, and places or moves regions.
 * takeRegion makes positions relative to the rectangle's top-left cell; placeRegion turns them
 * back through Landing and drops what lands off the map. It asks checkPlaceRegion before changing
 * anything, then empties the target with clearCells and appends the region's records behind those
 * that stay. The check and the clear must agree on what stays, above all on item slots, or the
 * appends could run past the fixed arrays.
 */
#include "model/region_edits.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>

#include "model/item_edits.h"

namespace kwe {

namespace {

int monsterCount(const Question &q)
{
    // Bounds the loops and iterators below even when the stored count is out of range.
    return std::clamp<int>(q.MonsterCount, 0, kMaxMonsters);
}

int roomCount(const Question &q)
{
    return std::clamp<int>(q.RoomCount, 0, kMaxRooms);
}

// A room record read from a file may hold its corners in either order.
bool liesWhollyIn(const RoomRec &room, const CellRect &rect)
{
    // Sorting the corners first means a room stored as (5, 7) to (2, 3) is tested by (2, 3) and
    // (5, 7). Both inside the rectangle puts the whole room inside.
    return rect.contains(std::min(room.X1, room.X2), std::min(room.Y1, room.Y2)) &&
           rect.contains(std::max(room.X1, room.X2), std::max(room.Y1, room.Y2));
}

bool standsIn(const MonsterRec &m, const CellRect &rect)
{
    return rect.contains(m.X, m.Y);
}

// Where a cell of a region comes to lie, worked out in 64 bits: a top-left
// cell far off the map must not overflow.
struct Landing {
    // May lie off the map, while target holds only the part that is on it.
    Cell topLeft;
    CellRect target;

    bool onTarget(int rx, int ry) const
    {
        const int64_t x = int64_t{topLeft.x} + rx, y = int64_t{topLeft.y} + ry;
        // Right and bottom are inclusive. With topLeft.x 34, column 2 of a region lands on 36, the
        // last map column, and column 3 is dropped.
        return x >= target.left && x <= target.right() && y >= target.top && y <= target.bottom();
    }
    // Only for cells on the target, whose positions are map cells.
    int16_t x(int rx) const { return static_cast<int16_t>(topLeft.x + rx); }
    int16_t y(int ry) const { return static_cast<int16_t>(topLeft.y + ry); }
};

// Which pool slots the map cells name, inside and outside a rectangle.
struct NamedSlots {
    // A slot can be marked in both arrays when several cells name it.
    std::array<bool, kMaxItems + 1> inside{};
    std::array<bool, kMaxItems + 1> outside{};
};

NamedSlots namedSlots(const Question &q, const CellRect &rect)
{
    NamedSlots named;
    for (int y = 1; y <= kMapRows; ++y)
        for (int x = 1; x <= kMapColumns; ++x)
            if (const int s = q.ItemAt(x, y); isPoolSlot(s))
                (rect.contains(x, y) ? named.inside : named.outside)[static_cast<size_t>(s)] = true;
    return named;
}

// Clears a rectangle of map cells; returns its cells row by row. A slot that
// a cell outside still names stays in use, for that cell's item.
CellList clearCells(Question &q, const CellRect &rect, const NamedSlots &named)
{
    CellList cells;
    cells.reserve(static_cast<size_t>(rect.width) * static_cast<size_t>(rect.height));
    for (int y = rect.top; y <= rect.bottom(); ++y) {
        for (int x = rect.left; x <= rect.right(); ++x) {
            q.Terrain(x, y) = kTerrainWall;
            if (const int slot = q.ItemAt(x, y); isPoolSlot(slot) && !named.outside[static_cast<size_t>(slot)])
                q.Items[static_cast<size_t>(slot)].Category = kFreeItem;
            q.ItemAt(x, y) = 0;
            q.TrapAt(x, y) = kNoTrap;
            cells.push_back({x, y});
        }
    }

    // The rooms and monsters that stay keep their order; the removed records
    // go behind them, so the entry a new monster fills keeps a facing as a
    // deleted one leaves it.
    const int rooms = roomCount(q);
    // With rooms A, B, C and only B inside, the list becomes A, C, B and the count 2. A room only
    // partly covered stays.
    const auto keptRooms = std::stable_partition(q.Rooms.begin(), q.Rooms.begin() + rooms,
                                                 [&](const RoomRec &room) { return !liesWhollyIn(room, rect); });
    // The count is written only when a room went, so a clear that removes none leaves even an
    // out-of-range stored count as it was.
    if (keptRooms != q.Rooms.begin() + rooms)
        q.RoomCount = static_cast<int16_t>(keptRooms - q.Rooms.begin());

    const int monsters = monsterCount(q);
    // Starts behind entry 0, so the player stays even when standing in the rectangle.
    const auto first = q.Monsters.begin() + 1;
    const auto keptMonsters =
        std::stable_partition(first, first + monsters, [&](const MonsterRec &m) { return !standsIn(m, rect); });
    // Only Kind is reset; the facing stays for presetNewMonsterFacing to find.
    for (auto removed = keptMonsters; removed != first + monsters; ++removed)
        removed->Kind = kEmptyKind;
    if (keptMonsters != first + monsters)
        q.MonsterCount = static_cast<int16_t>(keptMonsters - first);

    if (q.StairsX != 0 && rect.contains(q.StairsX, q.StairsY)) {
        q.StairsX = 0;
        q.StairsY = 0;
    }
    return cells;
}

void addIfOnMapOutside(CellList &cells, int x, int y, const CellRect &rect)
{
    // Cells inside the rectangle are already in the list from the clear and would appear twice.
    if (isMapCell(x, y) && !rect.contains(x, y))
        cells.push_back({x, y});
}

} // namespace

std::optional<Region> takeRegion(const Question &q, CellRect rect)
{
    // Relative positions count from the clipped corner: a rectangle starting at x = -2 gives a
    // region whose column 0 is map column 1.
    const CellRect r = clippedToMap(rect);
    if (r.empty())
        return std::nullopt;
    Region region = blankRegion(r.width, r.height);
    for (int y = r.top; y <= r.bottom(); ++y) {
        for (int x = r.left; x <= r.right(); ++x) {
            RegionCell &cell = region.at(x - r.left, y - r.top);
            cell.terrain = q.Terrain(x, y);
            cell.trap = q.TrapAt(x, y);
            // The record is copied, not the slot number, so two cells sharing a slot become two
            // separate items in the region.
            if (const int slot = q.ItemAt(x, y); isPoolSlot(slot))
                cell.item = q.Items[static_cast<size_t>(slot)];
        }
    }
    const auto relativeX = [&](int x) { return static_cast<int16_t>(x - r.left); };
    const auto relativeY = [&](int y) { return static_cast<int16_t>(y - r.top); };
    for (int i = 0; i < roomCount(q); ++i) {
        const RoomRec &room = q.Rooms[static_cast<size_t>(i)];
        // The corners keep their stored order, swapped or not.
        if (liesWhollyIn(room, r))
            region.rooms.push_back({relativeX(room.X1), relativeY(room.Y1), relativeX(room.X2), relativeY(room.Y2)});
    }
    for (int j = 1; j <= monsterCount(q); ++j) {
        MonsterRec m = q.Monsters[static_cast<size_t>(j)];
        if (m.Kind == kEmptyKind || !standsIn(m, r))
            continue;
        m.X = relativeX(m.X);
        m.Y = relativeY(m.Y);
        region.monsters.push_back(m);
    }
    if (q.StairsX != 0 && r.contains(q.StairsX, q.StairsY))
        region.stairs = Cell{q.StairsX - r.left, q.StairsY - r.top};
    const MonsterRec &player = q.Monsters[0];
    if (r.contains(player.X, player.Y))
        region.player = Cell{player.X - r.left, player.Y - r.top};
    return region;
}

CellList clearRegion(Question &q, CellRect rect)
{
    const CellRect r = clippedToMap(rect);
    if (r.empty())
        return {};
    // The player is not removed, and the returned cells are those of the clipped rectangle.
    return clearCells(q, r, namedSlots(q, r));
}

CellRect placedRect(const Region &region, Cell topLeft)
{
    return clippedToMap({topLeft.x, topLeft.y, region.width, region.height});
}

PlaceCheck checkPlaceRegion(const Question &q, const Region &region, Cell topLeft)
{
    if (!isWellFormed(region))
        return PlaceCheck::NotARegion;
    const Landing landing{topLeft, placedRect(region, topLeft)};
    const CellRect &target = landing.target;

    // Monsters standing in the target will be replaced and do not count. With 15 outside, 4 in the
    // target and 5 landing, the sum is 20, over the limit of 19.
    int monsters = 0;
    for (int j = 1; j <= monsterCount(q); ++j)
        monsters += standsIn(q.Monsters[static_cast<size_t>(j)], target) ? 0 : 1;
    for (const MonsterRec &m : region.monsters)
        monsters += landing.onTarget(m.X, m.Y) ? 1 : 0;
    if (monsters > kMaxMonsters)
        return PlaceCheck::TooManyMonsters;

    // A slot stays taken when a cell outside the target names it, or when it
    // is in use and no cell of the target names it.
    const NamedSlots named = namedSlots(q, target);
    int items = 0;
    for (int s = 1; s <= kMaxItems; ++s) {
        const auto i = static_cast<size_t>(s);
        // A slot in use that no map cell names counts too, because clearCells frees only slots
        // found on cells. A slot named outside counts even if its record is marked free, as
        // takeSlot passes over it as well.
        items += named.outside[i] || (q.Items[i].Category != kFreeItem && !named.inside[i]) ? 1 : 0;
    }
    for (int y = 0; y < region.height; ++y)
        for (int x = 0; x < region.width; ++x)
            items += region.at(x, y).item && landing.onTarget(x, y) ? 1 : 0;
    if (items > kMaxItems)
        return PlaceCheck::TooManyItems;

    int rooms = 0;
    for (int i = 0; i < roomCount(q); ++i)
        rooms += liesWhollyIn(q.Rooms[static_cast<size_t>(i)], target) ? 0 : 1;
    // Both corners must land, so a room cut by the map edge is neither counted here nor placed
    // later.
    for (const RoomRec &room : region.rooms)
        rooms += landing.onTarget(room.X1, room.Y1) && landing.onTarget(room.X2, room.Y2) ? 1 : 0;
    if (rooms > kMaxRooms)
        return PlaceCheck::TooManyRooms;
    return PlaceCheck::Allowed;
}

RegionPlaced placeRegion(Question &q, const Region &region, Cell topLeft)
{
    RegionPlaced result;
    // Runs before the first write, so a refusal leaves the question untouched.
    result.check = checkPlaceRegion(q, region, topLeft);
    if (result.check != PlaceCheck::Allowed)
        return result;
    const Landing landing{topLeft, placedRect(region, topLeft)};
    const CellRect &target = landing.target;
    // A region wholly off the map is allowed but changes nothing and returns no cells.
    if (target.empty())
        return result;

    const NamedSlots named = namedSlots(q, target);
    result.cells = clearCells(q, target, named);
    // clearCells may leave a stored count out of range when it removes nothing. The appends below
    // use both counts as indexes, so they are brought into range first.
    q.MonsterCount = static_cast<int16_t>(monsterCount(q));
    q.RoomCount = static_cast<int16_t>(roomCount(q));

    // The slots free after the clear, lowest first, as the item tool hands
    // them out; the check above leaves enough of them.
    int nextSlot = 1;
    // nextSlot only moves forward, so no slot is handed out twice and the pool is scanned once for
    // the whole placement. With 1 and 3 taken it gives 2, then 4; 0 means none is left.
    const auto takeSlot = [&] {
        while (nextSlot <= kMaxItems && (q.Items[static_cast<size_t>(nextSlot)].Category != kFreeItem ||
                                         named.outside[static_cast<size_t>(nextSlot)]))
            ++nextSlot;
        return nextSlot <= kMaxItems ? nextSlot++ : 0;
    };
    for (int y = target.top; y <= target.bottom(); ++y) {
        for (int x = target.left; x <= target.right(); ++x) {
            // Skips the cut-off part of the region: with topLeft.x = -1, map column 1 takes region
            // column 2.
            const RegionCell &cell = region.at(x - topLeft.x, y - topLeft.y);
            q.Terrain(x, y) = cell.terrain;
            q.TrapAt(x, y) = cell.trap;
            // A cell without an item needs no write, as the clear has already set ItemAt to 0.
            if (const int slot = cell.item ? takeSlot() : 0; slot != 0) {
                q.Items[static_cast<size_t>(slot)] = *cell.item;
                q.ItemAt(x, y) = static_cast<int16_t>(slot);
            }
        }
    }

    for (const RoomRec &room : region.rooms) {
        if (!landing.onTarget(room.X1, room.Y1) || !landing.onTarget(room.X2, room.Y2))
            continue;
        // Rooms count from 0, so the old count is the free index: with 2 rooms, Rooms[2] is
        // filled.
        q.Rooms[static_cast<size_t>(q.RoomCount++)] = {landing.x(room.X1), landing.y(room.Y1), landing.x(room.X2),
                                                       landing.y(room.Y2)};
    }
    for (MonsterRec m : region.monsters) {
        if (!landing.onTarget(m.X, m.Y))
            continue;
        m.X = landing.x(m.X);
        m.Y = landing.y(m.Y);
        // Monsters start at entry 1, so the count is raised first: with 2 placed, entry 3 is
        // filled.
        q.Monsters[static_cast<size_t>(++q.MonsterCount)] = m;
    }
    if (region.stairs && landing.onTarget(region.stairs->x, region.stairs->y)) {
        // Stairs in the target are gone by now, so a position left here lies outside it, and its
        // cell changes too. A region without stairs leaves such outer stairs in place.
        if (q.StairsX != 0)
            addIfOnMapOutside(result.cells, q.StairsX, q.StairsY, target);
        q.StairsX = landing.x(region.stairs->x);
        q.StairsY = landing.y(region.stairs->y);
    }
    if (region.player && landing.onTarget(region.player->x, region.player->y)) {
        // Only the position changes; the player's facing and other fields stay.
        MonsterRec &player = q.Monsters[0];
        addIfOnMapOutside(result.cells, player.X, player.Y, target);
        player.X = landing.x(region.player->x);
        player.Y = landing.y(region.player->y);
    }
    return result;
}

RegionPlaced moveRegion(Question &q, CellRect rect, Cell topLeft)
{
    RegionPlaced result;
    const std::optional<Region> region = takeRegion(q, rect);
    if (!region)
        return result;
    // Worked on a copy, so that a refusal leaves the question as it was.
    Question moved = q;
    // Clearing before placing lets the target overlap the source, and what is moved does not count
    // twice against the limits: 19 monsters in the rectangle can all move.
    const CellList left = clearRegion(moved, rect);
    result = placeRegion(moved, *region, topLeft);
    if (!result.placed())
        return result;
    q = std::move(moved);

    // The cells left, then those placed, each once.
    std::array<bool, kGridColumns * kGridRows> seen{};
    CellList cells;
    cells.reserve(left.size() + result.cells.size());
    // The cast gives both pointers the same const type, which the braced list needs for its
    // element type to be deduced.
    for (const CellList *list : {&left, static_cast<const CellList *>(&result.cells)}) {
        for (const Cell &c : *list) {
            // Numbers cells as CellGrid does: (2, 3) is 2 * 26 + 3 = 55.
            bool &was = seen[static_cast<size_t>(c.x * kGridRows + c.y)];
            if (!was)
                cells.push_back(c);
            was = true;
        }
    }
    result.cells = std::move(cells);
    return result;
}

} // namespace kwe
