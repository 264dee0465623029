// The whole-map shift of a busy question against one full redraw of the same
// question: a shift copies and repaints every cell once and then brings the
// surface up to date on screen, so it should cost little more than a redraw.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>

#include "bench_support.h"
#include "map/map_painter.h"
#include "map/map_shift.h"
#include "placement/rooms_window.h"
#include "shell/editor.h"
#include "timing_reporter.h"

namespace kwe::bench {
namespace {

Editor *gEditor = nullptr;

// Glyphs on every cell of columns 1..35 (monsters, items, traps, the player
// and the stairs over all three terrains), 33 rooms and 19 monsters. Column 36
// stays free, since anything there would refuse the shift right; after a
// shift right column 1 is the free one, and a shift left returns to this.
void makeBusy(Workspace &ws)
{
    constexpr int kBusyColumns = kMapColumns - 1;
    int slot = 1;
    for (int x = 1; x <= kBusyColumns; ++x) {
        for (int y = 1; y <= kMapRows; ++y) {
            ws.Terrain(x, y) = static_cast<int16_t>((x + y) % 3);
            if ((x + y) % 2 == 0 && slot <= kMaxItems) {
                ws.Items[slot] = ItemRec{static_cast<int16_t>(slot % 11), 0, 0, 0};
                ws.ItemAt(x, y) = static_cast<int16_t>(slot++);
            } else {
                ws.TrapAt(x, y) = static_cast<int16_t>((x * 7 + y) % 19);
            }
        }
    }
    for (int m = 1; m <= kMaxMonsters; ++m)
        ws.Monsters[m] = MonsterRec{
            static_cast<int16_t>(m), static_cast<int16_t>(m % 3 + 1), static_cast<int16_t>(m + 5), 12, 0, 1, 0,
            static_cast<int16_t>(m)};
    ws.MonsterCount = kMaxMonsters;
    ws.Monsters[0].X = 2;
    ws.Monsters[0].Y = 2;
    ws.StairsX = 30;
    ws.StairsY = 20;

    ws.Rooms.clear();
    for (int r = 0; r < kMaxRooms; ++r) {
        const auto x = static_cast<int16_t>(r + 2);
        ws.Rooms.push_back(RoomRec{x, static_cast<int16_t>(3 + r % 5), x, static_cast<int16_t>(10 + r % 7)});
    }
    ws.RoomCount = kMaxRooms;
}

void BM_ShiftMap(benchmark::State &state)
{
    MapShift &shift = *gEditor->mapShift;
    bool right = true;
    for (auto _ : state) {
        shift.ShiftMap(right ? 1 : -1, 0);
        right = !right;
    }
    // Leave the question as it was found when the count was odd.
    if (!right)
        shift.ShiftMap(-1, 0);
}
BENCHMARK(BM_ShiftMap);

void BM_RedrawMap(benchmark::State &state)
{
    for (auto _ : state)
        gEditor->PutE->RedrawMap();
}
BENCHMARK(BM_RedrawMap);

} // namespace
} // namespace kwe::bench

int main(int argc, char **argv)
{
    auto app = kwe::bench::makeApplication(argc, argv);
    kwe::bench::AgreeingDialogs dialogs;
    kwe::Editor editor(dialogs);
    editor.start();
    kwe::bench::gEditor = &editor;
    kwe::bench::makeBusy(editor.puzzle.ws);
    editor.PutE->RedrawMap();
    editor.form13->RoomCheck();
    // A refused shift would only measure a message: make sure both run.
    if (editor.mapShift->CheckShift(1, 0) != kwe::MapShift::kShiftAllowed) {
        std::fprintf(stderr, "the busy question cannot be shifted right\n");
        return 1;
    }

    benchmark::Initialize(&argc, argv);
    kwe::bench::TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("ShiftMap / RedrawMap: %.2f (goal: at most 1.5)\n", reporter.ratio("BM_ShiftMap", "BM_RedrawMap"));
    benchmark::Shutdown();
    return 0;
}
