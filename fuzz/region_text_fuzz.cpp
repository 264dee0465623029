// Fuzz target for the reader of a region's clipboard text, which comes from
// any program that puts bytes on the clipboard. Any bytes must read without
// a fault; a refused text names its line and leaves no region; a region that
// reads must write, and read again, to the same region and bytes; and
// placing and moving it in a busy question must never leave the question's
// arrays.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "file/format/region_text.h"
#include "model/question.h"
#include "model/region_edits.h"

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

// Every cell holds an item, a trap and water; the monsters, rooms and item
// pool are full, so that every paste meets the limits.
kwe::Question busyQuestion()
{
    using namespace kwe;
    Question q = emptyQuestion();
    for (int j = 1; j <= kMaxMonsters; ++j)
        q.Monsters[static_cast<size_t>(j)] = {1, 1, static_cast<int16_t>(j), 1, 0, 1, kFalse, 1};
    q.MonsterCount = kMaxMonsters;
    for (int i = 0; i < kMaxRooms; ++i)
        q.Rooms[static_cast<size_t>(i)] = {static_cast<int16_t>(1 + i), 5, static_cast<int16_t>(1 + i), 6};
    q.RoomCount = kMaxRooms;
    for (int s = 1; s <= kMaxItems; ++s) {
        q.Items[static_cast<size_t>(s)] = {5, 0, 0, kFalse};
        q.ItemAt(1 + (s - 1) % kMapColumns, 10 + (s - 1) / kMapColumns) = static_cast<int16_t>(s);
    }
    for (int x = 1; x <= kMapColumns; ++x)
        for (int y = 1; y <= kMapRows; ++y)
            q.TrapAt(x, y) = 2, q.Terrain(x, y) = kTerrainWater;
    q.StairsX = 30;
    q.StairsY = 20;
    return q;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace kwe;
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const RegionTextRead read = decodeRegionText(bytes);
    if (!read.region) {
        require(read.error.line >= 1 && read.error.fault != RegionTextFault::None);
        return 0;
    }
    const Region &region = *read.region;
    require(isWellFormed(region));

    const std::optional<std::string> written = encodeRegionText(region);
    require(written.has_value());
    const RegionTextRead again = decodeRegionText(*written);
    require(again.region && *again.region == region);
    require(encodeRegionText(*again.region) == written);

    // The first bytes choose where it goes, off the map included.
    const Cell at{static_cast<int>(data[0] % 48) - 6, static_cast<int>(size % 36) - 6};
    for (Question q : {emptyQuestion(), busyQuestion()}) {
        const Question before = q;
        const RegionPlaced placed = placeRegion(q, region, at);
        require(placed.placed() || q == before);
        moveRegion(q, {at.x, at.y, region.width, region.height}, {at.y, at.x});
        clearRegion(q, {at.y, at.x, region.height, region.width});
        require(q.MonsterCount >= 0 && q.MonsterCount <= kMaxMonsters);
        require(q.RoomCount >= 0 && q.RoomCount <= kMaxRooms);
    }
    return 0;
}
