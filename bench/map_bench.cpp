// Map painting into the image alone, without the screen: a whole-map repaint
// of a question with a glyph on every cell against its floor, the same 864
// cells copied from cached 16 x 16 tiles into a 576 x 384 image in one pass;
// the first paint of glyph tiles, for information; and the set checker
// beside the repaint, over the whole set and over the question painted.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <QAction>

#include "bench_support.h"
#include "busiest_set.h"
#include "file/format/question_file.h"
#include "map/map_painter.h"
#include "model/catalogues.h"
#include "model/set_checker.h"
#include "platform/canvas.h"
#include "platform/drawing_surface.h"
#include "shell/editor.h"
#include "shell/main_window.h"
#include "timing_reporter.h"

namespace kwe::bench {
namespace {

constexpr int kCell = 16;

// The painting under test, behind the calls the benchmarks make, so that
// another painter can stand in for the editor's.
class MapUnderTest
{
public:
    explicit MapUnderTest(Editor &editor) : editor_(editor) {}

    // The question on view in the workspace, painted once.
    void show(const Question &question)
    {
        QuestionBank bank;
        bank.fill(question);
        editor_.document().replaceSet(bank);
    }
    void setGrid(bool on) { editor_.mainWindow().mnuGrid->setChecked(on); }
    void redraw() { editor_.painter().RedrawMap(); }
    const QImage &image() const { return editor_.mainWindow().Picture1->image(); }

private:
    Editor &editor_;
};

MapUnderTest *gMap = nullptr;

// The cells of the painted map as cached tiles: each distinct 16 x 16 block
// once, and for every cell the tile it shows.
struct TileCache {
    std::vector<QImage> tiles;
    std::vector<const uchar *> cellTiles; // row by row

    explicit TileCache(const QImage &map)
    {
        std::map<std::string, size_t> seen;
        for (int y = 0; y < kMapRows; ++y) {
            for (int x = 0; x < kMapColumns; ++x) {
                const QImage tile = map.copy(x * kCell, y * kCell, kCell, kCell);
                const std::string key(reinterpret_cast<const char *>(tile.constBits()),
                                      static_cast<size_t>(tile.sizeInBytes()));
                if (seen.emplace(key, tiles.size()).second)
                    tiles.push_back(tile);
            }
        }
        for (int y = 0; y < kMapRows; ++y) {
            for (int x = 0; x < kMapColumns; ++x) {
                const QImage tile = map.copy(x * kCell, y * kCell, kCell, kCell);
                const std::string key(reinterpret_cast<const char *>(tile.constBits()),
                                      static_cast<size_t>(tile.sizeInBytes()));
                cellTiles.push_back(tiles[seen.at(key)].constBits());
            }
        }
    }
};

// The floor of a repaint: every cell's tile copied into the image.
void copyTiles(const TileCache &cache, QImage &image)
{
    uchar *const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    constexpr size_t kTileLine = kCell * sizeof(QRgb);
    const uchar *const *tile = cache.cellTiles.data();
    for (int y = 0; y < kMapRows; ++y) {
        for (int x = 0; x < kMapColumns; ++x, ++tile) {
            uchar *to = bits + y * kCell * stride + x * static_cast<qsizetype>(kTileLine);
            for (int line = 0; line < kCell; ++line)
                std::memcpy(to + line * stride, *tile + line * kTileLine, kTileLine);
        }
    }
}

void BM_RedrawMap(benchmark::State &state)
{
    gMap->setGrid(state.range(0) != 0);
    for (auto _ : state)
        gMap->redraw();
    gMap->setGrid(false);
}
BENCHMARK(BM_RedrawMap)->ArgName("grid")->Arg(0)->Arg(1)->MeasureProcessCPUTime();

void BM_TileFloor(benchmark::State &state)
{
    gMap->setGrid(false);
    gMap->redraw();
    const TileCache cache(gMap->image());
    QImage image(gMap->image().size(), QImage::Format_RGB32);
    for (auto _ : state) {
        copyTiles(cache, image);
        benchmark::DoNotOptimize(image.constBits());
        benchmark::ClobberMemory();
    }
    if (image != gMap->image())
        state.SkipWithError("the tiles do not make the painted map");
    state.counters["tiles"] = static_cast<double>(cache.tiles.size());
}
BENCHMARK(BM_TileFloor)->MeasureProcessCPUTime();

// The first paint of a glyph in new colours builds its tile: 128 new tiles
// per iteration, on a surface whose glyph masks are already made.
void BM_NewGlyphTiles(benchmark::State &state)
{
    constexpr int kTiles = 128;
    const std::u16string glyphs = KindGlyphs + CategoryGlyphs;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Canvas surface(kMapColumns * kCell, kMapRows * kCell);
        for (char16_t glyph : glyphs)
            surface.drawGlyph(QChar(glyph), 0, 0, MapPainter::kWhite);
        ++round;
        state.ResumeTiming();
        for (int i = 0; i < kTiles; ++i) {
            const QChar glyph(glyphs[static_cast<size_t>(i) % glyphs.size()]);
            const QRgb back = qRgb(i, round & 0xFF, 0);
            surface.drawGlyphCell(glyph, (i % kMapColumns) * kCell, (i / kMapColumns) * kCell, kCell,
                                  MapPainter::kWhite, back,
                                  i % 2 ? std::optional<QRgb>(MapPainter::kGridColor) : std::nullopt);
        }
        benchmark::DoNotOptimize(surface.image().constBits());
    }
    state.SetItemsProcessed(state.iterations() * kTiles);
}
BENCHMARK(BM_NewGlyphTiles)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

const Catalogues *gCatalogues = nullptr;

// The set checker over the busiest set: every rule, the way to the stairs
// of all ten questions included.
void BM_CheckSet(benchmark::State &state)
{
    const QuestionBank set = busiestSet();
    size_t findings = 0;
    for (auto _ : state) {
        const std::vector<Finding> found = checkSet(set, *gCatalogues, titleFitsFile);
        findings = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(BM_CheckSet)->MeasureProcessCPUTime();

// The checker over the question on view alone, as the map above paints it:
// what one question's findings cost beside one repaint of that question.
void BM_CheckQuestion(benchmark::State &state)
{
    const Question question = busiestSet()[0];
    size_t findings = 0;
    for (auto _ : state) {
        const std::vector<Finding> found = checkQuestion(1, question, *gCatalogues, titleFitsFile);
        findings = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(BM_CheckQuestion)->MeasureProcessCPUTime();

} // namespace
} // namespace kwe::bench

int main(int argc, char **argv)
{
    using namespace kwe::bench;
    auto app = makeApplication(argc, argv);
    AgreeingDialogs dialogs;
    kwe::Editor editor(dialogs);
    editor.start();
    MapUnderTest map(editor);
    map.show(busiestSet()[0]);
    gMap = &map;
    gCatalogues = &editor.document().catalogues();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const auto us = [&](const char *name) { return reporter.time(name).median / 1e3; };
    std::printf("CPU time, median over the repetitions: RedrawMap %.1f us (grid on %.1f us), tile floor %.1f us "
                "(%.0f distinct tiles), a new glyph tile %.2f us\n",
                us("BM_RedrawMap/grid:0"), us("BM_RedrawMap/grid:1"), us("BM_TileFloor"),
                reporter.counter("BM_TileFloor", "tiles").median, us("BM_NewGlyphTiles") / 128);
    printGoal("RedrawMap of a glyph on every cell, image only / tile floor",
              reporter.ratio("BM_RedrawMap/grid:0", "BM_TileFloor"), 1.3);
    // The lines come with the tiles: drawing them is not a second pass.
    printGoal("RedrawMap with the grid on / with the grid off",
              reporter.ratio("BM_RedrawMap/grid:1", "BM_RedrawMap/grid:0"), 1.5);
    std::printf("the same with the grid on / tile floor (for information): %s\n",
                describeRatio(reporter.ratio("BM_RedrawMap/grid:1", "BM_TileFloor")).c_str());
    std::printf("set checker over the busiest set: %.1f us, %.0f findings; over its first question: %.1f us, "
                "%.0f findings\n",
                us("BM_CheckSet"), reporter.counter("BM_CheckSet", "findings").median, us("BM_CheckQuestion"),
                reporter.counter("BM_CheckQuestion", "findings").median);
    // The whole set against one repaint: stricter than a question against
    // its own repaint, and what 問題のチェック runs.
    printGoal("set checker over the whole busiest set / RedrawMap of one question",
              reporter.ratio("BM_CheckSet", "BM_RedrawMap/grid:0"), 5);
    std::printf("the checker over one question / RedrawMap of the same question (for information): %s\n",
                describeRatio(reporter.ratio("BM_CheckQuestion", "BM_RedrawMap/grid:0")).c_str());
    benchmark::Shutdown();
    return 0;
}
