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
// check alone. The questions are those of the busiest set (a glyph on every
// cell, long titles); the shift runs on the busiest question that can still
// be shifted.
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

    kwe::QuestionBank set = busiestSet();
    for (int q = 0; q < 2; ++q) {
        kwe::Question &shortTitled = set[static_cast<size_t>(kShortTitledQuestion - 1 + q)];
        shortTitled = set[static_cast<size_t>(kBusyQuestion - 1 + q)];
        shortTitled.Title.resize(kShortTitle);
    }
    set[kShiftableQuestion - 1] = busiestShiftableQuestion();
    editor.document().replaceSet(set);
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
