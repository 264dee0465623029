#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>

namespace kwe {

// Map size in cells; the grids add a border ring of one cell on every side.
inline constexpr int kMapColumns = 36;
inline constexpr int kMapRows = 24;
inline constexpr int kGridColumns = kMapColumns + 2; // x = 0..37
inline constexpr int kGridRows = kMapRows + 2;       // y = 0..25

inline constexpr int kMonsterEntries = 20; // entry 0 is the player
inline constexpr int kMaxMonsters = 19;
inline constexpr int kMaxItems = 127;
inline constexpr int kMaxRooms = 33;
inline constexpr int kQuestionCount = 10;

inline constexpr int16_t kTerrainSpace = 0;
inline constexpr int16_t kTerrainWater = 1;
inline constexpr int16_t kTerrainWall = 2;
inline constexpr int16_t kNoTrap = -1;
inline constexpr int16_t kEmptyKind = -1;
inline constexpr int16_t kPlayerKind = 0;
inline constexpr int16_t kFreeItem = 11;

// Flags hold -1 for true and 0 for false, as the question file and the
// dialogs expect.
inline constexpr int16_t kTrue = -1;
inline constexpr int16_t kFalse = 0;

inline bool isMapCell(int x, int y)
{
    return x >= 1 && x <= kMapColumns && y >= 1 && y <= kMapRows;
}

inline bool isGridCell(int x, int y)
{
    return x >= 0 && x < kGridColumns && y >= 0 && y < kGridRows;
}

struct MonsterRec {
    int16_t Kind = 0;
    int16_t Level = 0;
    int16_t X = 0;
    int16_t Y = 0;
    int16_t DirX = 0;
    int16_t DirY = 0;
    int16_t Waiting = 0;
    int16_t Order = 0;
    bool operator==(const MonsterRec &) const = default;
};

struct ItemRec {
    int16_t Category = 0;
    int16_t Index = 0;
    int16_t Value = 0;
    int16_t Cursed = 0;
    bool operator==(const ItemRec &) const = default;
};

struct RoomRec {
    int16_t X1 = 0;
    int16_t Y1 = 0;
    int16_t X2 = 0;
    int16_t Y2 = 0;
    bool operator==(const RoomRec &) const = default;
};

// A cell grid with its border ring, indexed (x, y) with x 0..37, y 0..25.
class CellGrid
{
public:
    int16_t &operator()(int x, int y)
    {
        assert(isGridCell(x, y));
        return cells_[static_cast<size_t>(x * kGridRows + y)];
    }
    int16_t operator()(int x, int y) const
    {
        assert(isGridCell(x, y));
        return cells_[static_cast<size_t>(x * kGridRows + y)];
    }
    void fill(int16_t value) { cells_.fill(value); }
    bool operator==(const CellGrid &) const = default;

private:
    std::array<int16_t, kGridColumns * kGridRows> cells_{};
};

} // namespace kwe
