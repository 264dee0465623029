// What the user waits for after each interaction with the map: the step and
// its screen update. The main window is shown on the offscreen platform and
// events are processed until it is exposed; each iteration then runs the step
// and processes events until the map surface has painted. The paint events of
// the surface are counted and printed per iteration.
//
// Grid on, grid off, a switch of questions and a shift are each set against a
// whole-map repaint of the same question with its screen update, measured in
// the same run; a cell update (a press of the terrain tool), a switch between
// questions with short titles and the Open of the set are printed for
// information. Opening the check window on the busiest set, its thousands of
// findings listed and painted, is set against one frame and against the
// check alone. The overview (問題一覧) is set against one frame too: its
// opening with all ten tiles made, a switch by a click on a tile, and a cell
// update while it is open, until its tile is made again and painted. The
// questions are those of the busiest set (a glyph on every cell, long
// titles); the shift runs on the busiest question that can still be shifted.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTemporaryDir>

#include "bench_support.h"
#include "busiest_set.h"
#include "file/file_commands.h"
#include "file/format/question_file.h"
#include "map/map_painter.h"
#include "platform/controls.h"
#include "platform/drawing_surface.h"
#include "screen_steps.h"
#include "screen_support.h"
#include "shell/check_window.h"
#include "shell/editor.h"
#include "shell/main_window.h"
#include "shell/overview_window.h"
#include "timing_reporter.h"

namespace kwe::bench {
namespace {

// Questions 1 and 2 show a glyph on every cell and have long titles; 3 and 4
// are the same with short titles; question 10 is the shiftable one.
constexpr int kBusyQuestion = 1;
constexpr int kShortTitledQuestion = 3;
constexpr int kShiftableQuestion = 10;
constexpr size_t kShortTitle = 20;

Editor *gEditor = nullptr;
PaintCounter *gPaints = nullptr;
// The set the benchmarks run on, and the same with one cell of every
// question changed, so that a tile made of one is no tile of the other.
QuestionBank gSet;
QuestionBank gVariantSet;

Form11 &mainWindow()
{
    return gEditor->mainWindow();
}

// Timed steps, and untimed ones, until the map surface has painted.
class ScreenSteps : public PaintedSteps
{
public:
    explicit ScreenSteps(benchmark::State &state) : PaintedSteps(state, *gPaints) {}
};

template <typename Step> void untimed(benchmark::State &state, Step step)
{
    untimedOnScreen(state, *gPaints, step);
}

// Brings a question on view with the grid off, the way the user does, and
// waits until the screen shows it.
bool showQuestion(benchmark::State &state, int question)
{
    Form11 &main = mainWindow();
    if (main.mnuGrid->isChecked())
        main.mnuGrid->trigger();
    main.HScroll1->setValue(question);
    const int before = gPaints->count();
    gEditor->painter().RedrawMap();
    if (!processEventsUntilPainted(*gPaints, before) || gEditor->document().currentQuestion() != question - 1) {
        state.SkipWithError("the question did not come on view");
        return false;
    }
    return true;
}

void BM_RedrawMapOnScreen(benchmark::State &state)
{
    if (!showQuestion(state, static_cast<int>(state.range(0))))
        return;
    ScreenSteps steps(state);
    for (auto _ : state) {
        if (!steps.run([] { gEditor->painter().RedrawMap(); }))
            break;
    }
}
BENCHMARK(BM_RedrawMapOnScreen)
    ->ArgName("question")
    ->Arg(kBusyQuestion)
    ->Arg(kShiftableQuestion)
    ->MeasureProcessCPUTime();

void BM_GridOn(benchmark::State &state)
{
    if (!showQuestion(state, kBusyQuestion))
        return;
    ScreenSteps steps(state);
    QAction &grid = *mainWindow().mnuGrid;
    for (auto _ : state) {
        if (!steps.run([&] { grid.trigger(); }))
            break;
        untimed(state, [&] { grid.trigger(); });
    }
}
BENCHMARK(BM_GridOn)->MeasureProcessCPUTime();

void BM_GridOff(benchmark::State &state)
{
    if (!showQuestion(state, kBusyQuestion))
        return;
    ScreenSteps steps(state);
    QAction &grid = *mainWindow().mnuGrid;
    for (auto _ : state) {
        untimed(state, [&] { grid.trigger(); });
        if (!steps.run([&] { grid.trigger(); }))
            break;
    }
}
BENCHMARK(BM_GridOff)->MeasureProcessCPUTime();

// One step of the question scroll bar, forth and back between two busy
// questions, starting from the one given.
void BM_SwitchQuestion(benchmark::State &state)
{
    const int first = static_cast<int>(state.range(0));
    if (!showQuestion(state, first))
        return;
    ScreenSteps steps(state);
    QScrollBar &scroll = *mainWindow().HScroll1;
    bool forth = true;
    for (auto _ : state) {
        if (!steps.run([&] {
                scroll.triggerAction(forth ? QAbstractSlider::SliderSingleStepAdd
                                           : QAbstractSlider::SliderSingleStepSub);
            }))
            break;
        forth = !forth;
    }
    if (gEditor->document().currentQuestion() != first - 1 && gEditor->document().currentQuestion() != first)
        state.SkipWithError("the scroll bar left the two questions");
}
BENCHMARK(BM_SwitchQuestion)->ArgName("from")->Arg(kBusyQuestion)->Arg(kShortTitledQuestion)->MeasureProcessCPUTime();

// Shift right, then left, through the Edit menu.
void BM_Shift(benchmark::State &state)
{
    if (!showQuestion(state, kShiftableQuestion))
        return;
    ScreenSteps steps(state);
    Form11 &main = mainWindow();
    bool right = true;
    for (auto _ : state) {
        const int16_t playerWasAt = gEditor->document().question().Monsters[0].X;
        if (!steps.run([&] { (right ? main.mnuShiftRight : main.mnuShiftLeft)->trigger(); }))
            break;
        if (gEditor->document().question().Monsters[0].X == playerWasAt) {
            state.SkipWithError("the shift was refused");
            break;
        }
        right = !right;
    }
    // Leave the question as it was found.
    if (!right)
        main.mnuShiftLeft->trigger();
}
BENCHMARK(BM_Shift)->MeasureProcessCPUTime();

// A press of the terrain tool on a cell, alternately on two cells.
void BM_CellUpdate(benchmark::State &state)
{
    if (!showQuestion(state, kBusyQuestion))
        return;
    mainWindow().Option1->setChecked(true);
    ScreenSteps steps(state);
    DrawingSurface &surface = *mainWindow().Picture1;
    int i = 0;
    for (auto _ : state) {
        const QPointF at(8 + 16 * (11 + i++ % 2), 8 + 16 * 11);
        QMouseEvent press(QEvent::MouseButtonPress, at, surface.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, surface.mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        if (!steps.run([&] {
                QApplication::sendEvent(&surface, &press);
                QApplication::sendEvent(&surface, &release);
            }))
            break;
    }
}
BENCHMARK(BM_CellUpdate)->MeasureProcessCPUTime();

// Open through the File menu, of the set the benchmarks run on, from a file
// that the page cache holds.
void BM_OpenSet(benchmark::State &state)
{
    if (!showQuestion(state, kBusyQuestion))
        return;
    ScreenSteps steps(state);
    for (auto _ : state) {
        if (!steps.run([] { mainWindow().mnuLoadFile->trigger(); }))
            break;
    }
    if (gEditor->fileCommands().currentFileName().isEmpty())
        state.SkipWithError("the set was not opened");
}
BENCHMARK(BM_OpenSet)->MeasureProcessCPUTime();

// 問題のチェック from the Edit menu, until the list of findings has painted;
// the window is hidden again between the steps.
void BM_OpenCheckWindow(benchmark::State &state)
{
    Form11 &main = mainWindow();
    main.mnuCheck->trigger();
    CheckWindow &window = *gEditor->checkWindow();
    PaintCounter paints(*window.findingList->viewport());
    if (!processEventsUntilPainted(paints, 0)) {
        state.SkipWithError("the check window did not paint");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        window.hide();
        QCoreApplication::processEvents();
        const int before = paints.count();
        state.ResumeTiming();
        main.mnuCheck->trigger();
        if (!processEventsUntilPainted(paints, before)) {
            state.SkipWithError("the check window did not paint");
            break;
        }
    }
    state.counters["findings"] = static_cast<double>(window.findings().size());
}
BENCHMARK(BM_OpenCheckWindow)->MeasureProcessCPUTime();

// The same check without a window: what the window adds is its list.
void BM_CheckAlone(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(checkDocument(gEditor->document()));
}
BENCHMARK(BM_CheckAlone)->MeasureProcessCPUTime();

// The overview shown and painted, its tiles current.
OverviewWindow *shownOverview(benchmark::State &state)
{
    if (OverviewWindow *open = gEditor->overviewWindow())
        open->hide();
    mainWindow().mnuOverview->trigger();
    OverviewWindow *window = gEditor->overviewWindow();
    PaintCounter paints(*window->tileGrid());
    if (!processEventsUntil([&] { return paints.count() > 0 && !window->refreshPending(); })) {
        state.SkipWithError("the overview did not paint");
        return nullptr;
    }
    return window;
}

// 問題一覧 from the 表示 menu until its tiles have painted. Before each
// opening the window is hidden and the set replaced by its variant or back,
// so that every opening makes all ten tiles.
void BM_OpenOverview(benchmark::State &state)
{
    OverviewWindow *window = shownOverview(state);
    if (!window)
        return;
    PaintCounter paints(*window->tileGrid());
    bool variant = true;
    int made = 0, painted = 0;
    for (auto _ : state) {
        untimed(state, [&] {
            window->hide();
            gEditor->document().replaceSet(variant ? gVariantSet : gSet);
            variant = !variant;
        });
        const int before = paints.count(), madeBefore = window->tilesMade();
        mainWindow().mnuOverview->trigger();
        if (!processEventsUntilPainted(paints, before)) {
            state.SkipWithError("the overview did not paint");
            break;
        }
        made += window->tilesMade() - madeBefore;
        painted += paints.count() - before;
    }
    // The set as the other benchmarks know it.
    const int mapBefore = gPaints->count();
    gEditor->document().replaceSet(gSet);
    processEventsUntilPainted(*gPaints, mapBefore);
    state.counters["tiles"] = benchmark::Counter(made, benchmark::Counter::kAvgIterations);
    state.counters["paints"] = benchmark::Counter(painted, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OpenOverview)->MeasureProcessCPUTime();

// A click on a tile of the overview, forth and back between two busy
// questions, until the map surface has painted the question.
void BM_SwitchFromOverview(benchmark::State &state)
{
    if (!showQuestion(state, kBusyQuestion))
        return;
    OverviewWindow *window = shownOverview(state);
    if (!window)
        return;
    QWidget &grid = *window->tileGrid();
    ScreenSteps steps(state);
    bool forth = true;
    for (auto _ : state) {
        // Slot 1 is question 2, slot 0 question 1.
        const QPointF at = window->tileRect(forth ? kBusyQuestion : kBusyQuestion - 1).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, grid.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, grid.mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        if (!steps.run([&] {
                QApplication::sendEvent(&grid, &press);
                QApplication::sendEvent(&grid, &release);
            }))
            break;
        forth = !forth;
    }
    window->hide();
}
BENCHMARK(BM_SwitchFromOverview)->MeasureProcessCPUTime();

// A press of the terrain tool with the overview open, until the map has
// painted the cell and the overview the tile it made again a moment later.
// The press changes the cell each time: to water where it is space, else to
// space.
void BM_CellUpdateWithOverview(benchmark::State &state)
{
    if (!showQuestion(state, kBusyQuestion))
        return;
    OverviewWindow *window = shownOverview(state);
    if (!window)
        return;
    mainWindow().Option1->setChecked(true);
    PaintCounter tilePaints(*window->tileGrid());
    DrawingSurface &surface = *mainWindow().Picture1;
    const QPointF at(8 + 16 * 11, 8 + 16 * 11);
    int made = 0, painted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const bool space = gEditor->document().question().Terrain(12, 12) == kTerrainSpace;
        gEditor->state().setTerrain(space ? kTerrainWater : kTerrainSpace);
        state.ResumeTiming();
        const int mapBefore = gPaints->count(), tilesBefore = tilePaints.count(), madeBefore = window->tilesMade();
        QMouseEvent press(QEvent::MouseButtonPress, at, surface.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, surface.mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(&surface, &press);
        QApplication::sendEvent(&surface, &release);
        if (!processEventsUntil([&] { return gPaints->count() > mapBefore && tilePaints.count() > tilesBefore; })) {
            state.SkipWithError("the map or the overview did not paint");
            break;
        }
        made += window->tilesMade() - madeBefore;
        painted += gPaints->count() - mapBefore + tilePaints.count() - tilesBefore;
    }
    window->hide();
    state.counters["tiles"] = benchmark::Counter(made, benchmark::Counter::kAvgIterations);
    state.counters["paints"] = benchmark::Counter(painted, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CellUpdateWithOverview)->MeasureProcessCPUTime();

// A step against one frame of 16.7 ms, with its spread and paints.
void printFrameGoal(const TimingReporter &reporter, const char *what, const std::string &name)
{
    const Spread time = reporter.time(name), paints = reporter.counter(name, "paints");
    if (time.count == 0) {
        std::printf("%s: not measured  goal < one frame, 16.7 ms\n", what);
        return;
    }
    std::printf("%s: %.2f ms (IQR %.2f..%.2f, range %.2f..%.2f, n %zu)  paints per iteration %.2f  goal < one frame, "
                "16.7 ms: %s\n",
                what, time.median / 1e6, time.lowerQuartile / 1e6, time.upperQuartile / 1e6, time.min / 1e6,
                time.max / 1e6, time.count, paints.median, time.median < 16.7e6 ? "met" : "MISSED");
}

std::string redrawOf(int question)
{
    return "BM_RedrawMapOnScreen/question:" + std::to_string(question);
}

void printStep(const TimingReporter &reporter, const char *what, const std::string &name)
{
    printScreenStep(reporter, what, name, 34);
}

} // namespace
} // namespace kwe::bench

int main(int argc, char **argv)
{
    using namespace kwe::bench;
    auto app = makeApplication(argc, argv);
    AgreeingDialogs dialogs;
    kwe::Editor editor(dialogs);
    editor.start();
    gEditor = &editor;

    kwe::QuestionBank &set = gSet;
    set = busiestSet();
    for (int q = 0; q < 2; ++q) {
        kwe::Question &shortTitled = set[static_cast<size_t>(kShortTitledQuestion - 1 + q)];
        shortTitled = set[static_cast<size_t>(kBusyQuestion - 1 + q)];
        shortTitled.Title.resize(kShortTitle);
    }
    set[kShiftableQuestion - 1] = busiestShiftableQuestion();
    editor.document().replaceSet(set);
    gVariantSet = set;
    for (kwe::Question &q : gVariantSet)
        q.Terrain(1, 1) = static_cast<int16_t>((q.Terrain(1, 1) + 1) % 3);
    QTemporaryDir files;
    dialogs.openPath = files.filePath(QStringLiteral("busiest.kw"));
    {
        QFile file(dialogs.openPath);
        const std::string bytes = kwe::encodeQuestionFile(set).bytes;
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), static_cast<qint64>(bytes.size())) < 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(dialogs.openPath));
            return 1;
        }
    }

    PaintCounter paints(*editor.mainWindow().Picture1);
    gPaints = &paints;
    if (!processEventsUntilExposed(editor.mainWindow()) || !processEventsUntilPainted(paints, 0)) {
        std::fprintf(stderr, "the main window was not shown\n");
        return 1;
    }

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("CPU time per step with its screen update, median over the repetitions:\n");
    printStep(reporter, "RedrawMap, question 1", redrawOf(kBusyQuestion));
    printStep(reporter, "RedrawMap, question 10 (shiftable)", redrawOf(kShiftableQuestion));
    printStep(reporter, "grid on", "BM_GridOn");
    printStep(reporter, "grid off", "BM_GridOff");
    printStep(reporter, "switch of questions", "BM_SwitchQuestion/from:1");
    printStep(reporter, "switch, titles of 20 characters", "BM_SwitchQuestion/from:3");
    printStep(reporter, "shift", "BM_Shift");
    printStep(reporter, "cell update (terrain tool press)", "BM_CellUpdate");
    printStep(reporter, "Open of the set, read included", "BM_OpenSet");
    const Spread opening = reporter.time("BM_OpenCheckWindow");
    if (opening.count == 0)
        std::printf("check window opened: not measured\n");
    else
        std::printf("check window opened, %.0f findings: %.1f ms (IQR %.1f..%.1f)  goal < one frame, 16.7 ms: %s\n",
                    reporter.counter("BM_OpenCheckWindow", "findings").median, opening.median / 1e6,
                    opening.lowerQuartile / 1e6, opening.upperQuartile / 1e6,
                    opening.median < 16.7e6 ? "met" : "MISSED");
    std::printf("check window opened / the check alone (for information): %s\n",
                describeRatio(reporter.ratio("BM_OpenCheckWindow", "BM_CheckAlone")).c_str());
    const Spread tiles = reporter.counter("BM_OpenOverview", "tiles");
    std::printf("overview opened: %.1f tiles made per opening\n", tiles.median);
    printFrameGoal(reporter, "overview opened, ten tiles made and painted", "BM_OpenOverview");
    printFrameGoal(reporter, "switch by a click in the overview", "BM_SwitchFromOverview");
    printFrameGoal(reporter, "cell update with the overview open, its tile made", "BM_CellUpdateWithOverview");
    std::printf("overview opened / RedrawMap on screen (for information): %s\n",
                describeRatio(reporter.ratio("BM_OpenOverview", redrawOf(kBusyQuestion))).c_str());
    std::printf("switch from the overview / switch by the scroll bar (for information): %s\n",
                describeRatio(reporter.ratio("BM_SwitchFromOverview", "BM_SwitchQuestion/from:1")).c_str());
    std::printf("cell update with the overview / without it (for information): %s\n",
                describeRatio(reporter.ratio("BM_CellUpdateWithOverview", "BM_CellUpdate")).c_str());
    printGoal("grid on / RedrawMap, both on screen", reporter.ratio("BM_GridOn", redrawOf(kBusyQuestion)), 3.0);
    printGoal("grid off / RedrawMap, both on screen", reporter.ratio("BM_GridOff", redrawOf(kBusyQuestion)), 3.0);
    printGoal("switch of questions / RedrawMap, both on screen",
              reporter.ratio("BM_SwitchQuestion/from:1", redrawOf(kBusyQuestion)), 3.0);
    std::printf("the same with titles of %zu characters instead of 300 (for information): %s\n", kShortTitle,
                describeRatio(reporter.ratio("BM_SwitchQuestion/from:3", redrawOf(kBusyQuestion))).c_str());
    printGoal("shift / RedrawMap of its question, both on screen",
              reporter.ratio("BM_Shift", redrawOf(kShiftableQuestion)), 3.0);
    benchmark::Shutdown();
    return 0;
}
