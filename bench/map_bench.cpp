// Map painting: a whole-map repaint of a busy question against plain cell
// fills on the same image, and one cell with its screen update.
#include <benchmark/benchmark.h>
#include <cstdio>

#include <QAction>

#include "bench_support.h"
#include "map/map_painter.h"
#include "platform/drawing_surface.h"
#include "shell/editor.h"
#include "shell/main_window.h"
#include "timing_reporter.h"

namespace kwe::bench {
namespace {

Editor *gEditor = nullptr;

// Every cell shows a glyph: monsters of three levels, items, traps and stairs
// over terrain of all three kinds.
void makeBusy(Workspace &ws)
{
    for (int y = 1; y <= kMapRows; ++y) {
        for (int x = 1; x <= kMapColumns; ++x) {
            ws.Terrain(x, y) = static_cast<int16_t>((x + y) % 3);
            ws.TrapAt(x, y) = static_cast<int16_t>((x * 7 + y) % 19);
        }
    }
    int slot = 1;
    for (int y = 1; y <= kMapRows && slot <= kMaxItems; y += 2) {
        for (int x = 1; x <= kMapColumns && slot <= kMaxItems; x += 3) {
            ws.Items[slot] = ItemRec{static_cast<int16_t>(slot % 11), 0, 0, 0};
            ws.ItemAt(x, y) = static_cast<int16_t>(slot++);
        }
    }
    for (int m = 1; m <= kMaxMonsters; ++m)
        ws.Monsters[m] = MonsterRec{
            static_cast<int16_t>(m), static_cast<int16_t>(m % 3 + 1), static_cast<int16_t>(m + 5), 12, 0, 1, 0,
            static_cast<int16_t>(m)};
    ws.MonsterCount = kMaxMonsters;
    ws.StairsX = 36;
    ws.StairsY = 24;
}

void setGrid(bool on)
{
    gEditor->form11->mnuGrid->setChecked(on);
}

void BM_RedrawMap(benchmark::State &state)
{
    setGrid(state.range(0) != 0);
    for (auto _ : state)
        gEditor->PutE->RedrawMap();
    setGrid(false);
}
BENCHMARK(BM_RedrawMap)->Arg(0)->Arg(1)->ArgNames({"grid"});

void BM_PlainCellFills(benchmark::State &state)
{
    DrawingSurface &surface = *gEditor->form11->Picture1;
    for (auto _ : state) {
        for (int y = 0; y < kMapRows; ++y)
            for (int x = 0; x < kMapColumns; ++x)
                surface.fillBox(x * 16, y * 16, x * 16 + 15, y * 16 + 15, qRgb(x * 7, y * 10, 0));
    }
}
BENCHMARK(BM_PlainCellFills);

void BM_PutCellAndScreenUpdate(benchmark::State &state)
{
    DrawingSurface &surface = *gEditor->form11->Picture1;
    for (auto _ : state) {
        gEditor->PutE->PutCell(12, 12);
        surface.repaint(QRect(11 * 16, 11 * 16, 16, 16));
    }
}
BENCHMARK(BM_PutCellAndScreenUpdate);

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

    benchmark::Initialize(&argc, argv);
    kwe::bench::TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("RedrawMap / 864 plain fills: grid off %.2f, grid on %.2f (goal: at most 2)\n",
                reporter.ratio("BM_RedrawMap/grid:0", "BM_PlainCellFills"),
                reporter.ratio("BM_RedrawMap/grid:1", "BM_PlainCellFills"));
    benchmark::Shutdown();
    return 0;
}
