// What the user waits for in the shapes, the selection and the region edits:
// each interaction as the map surface receives it (a press, a move, a
// release, a key), until the surface has painted it, with its paints counted.
// Each is set against a whole-map repaint of the same question with its
// screen update, measured in the same run (goal: at most twice that):
//
// - a fill of the whole map (a question with a glyph on every cell and one
//   terrain), alternately water and space;
// - the release of a rectangle over the whole map;
// - the press that places a floating whole-map region, alternately of two
//   busy questions, into a busy question;
// - the arrow key that moves a selection of 35 x 24 cells holding 19
//   monsters, 127 items and a trap on every cell by one column, and back;
// - one step of the pointer while a rectangle, a selection, a move of that
//   selection or a floating whole-map paste is dragged.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include "bench_support.h"
#include "busiest_set.h"
#include "editing/editor_state.h"
#include "map/map_painter.h"
#include "map/map_tools.h"
#include "map/palette_window.h"
#include "model/region_edits.h"
#include "placement/rooms_window.h"
#include "platform/controls.h"
#include "platform/drawing_surface.h"
#include "screen_steps.h"
#include "screen_support.h"
#include "shell/editor.h"
#include "shell/main_window.h"
#include "timing_reporter.h"

namespace kwe::bench {
namespace {

// Question 1 is the busiest; question 2 the same with other values, for the
// second region pasted; question 3 is question 1 with open space everywhere,
// for the fill; question 10 holds everything in columns 1..35.
constexpr int kBusyQuestion = 1;
constexpr int kOtherBusyQuestion = 2;
constexpr int kFillQuestion = 3;
constexpr int kMovableQuestion = 10;
constexpr CellRect kMovable{1, 1, kMapColumns - 1, kMapRows};
constexpr CellRect kWholeMap{1, 1, kMapColumns, kMapRows};

Editor *gEditor = nullptr;
PaintCounter *gPaints = nullptr;
QuestionBank gSet;

Form11 &mainWindow()
{
    return gEditor->mainWindow();
}

EditorState &editorState()
{
    return gEditor->state();
}

DrawingSurface &surface()
{
    return *mainWindow().Picture1;
}

QPointF centreOf(Cell cell)
{
    const int c = gEditor->cellPixels();
    return QPointF((cell.x - 1) * c + c / 2.0, (cell.y - 1) * c + c / 2.0);
}

void sendMouse(QEvent::Type type, Cell cell, Qt::MouseButton button, Qt::MouseButtons held)
{
    const QPointF at = centreOf(cell);
    QMouseEvent event(type, at, surface().mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(&surface(), &event);
}

void press(Cell cell)
{
    sendMouse(QEvent::MouseButtonPress, cell, Qt::LeftButton, Qt::LeftButton);
}

void release(Cell cell)
{
    sendMouse(QEvent::MouseButtonRelease, cell, Qt::LeftButton, Qt::NoButton);
}

void moveHeld(Cell cell, Qt::MouseButtons held = Qt::LeftButton)
{
    sendMouse(QEvent::MouseMove, cell, Qt::NoButton, held);
}

void keyPress(Qt::Key key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&surface(), &event);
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

// Brings a question on view, the pencil of the map-parts tool chosen and
// nothing selected, and waits until the screen shows it.
bool showQuestion(benchmark::State &state, int question)
{
    Form11 &main = mainWindow();
    main.Option1->setChecked(true);
    editorState().setShape(MapShape::Point);
    main.HScroll1->setValue(question);
    const int before = gPaints->count();
    gEditor->painter().RedrawMap();
    if (!processEventsUntilPainted(*gPaints, before) || gEditor->document().currentQuestion() != question - 1) {
        state.SkipWithError("the question did not come on view");
        return false;
    }
    return true;
}

void choose(MapShape shape, int16_t terrain)
{
    mainWindow().Option1->setChecked(true);
    editorState().setShape(shape);
    OptionButton *button = terrain == kTerrainSpace   ? gEditor->palette().Option1
                           : terrain == kTerrainWater ? gEditor->palette().Option2
                                                      : gEditor->palette().Option3;
    button->setChecked(true);
}

void select(const CellRect &rect)
{
    editorState().setTool(MapTool::Selection);
    editorState().setSelection(rect);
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
    ->Arg(kFillQuestion)
    ->Arg(kMovableQuestion)
    ->MeasureProcessCPUTime();

// A press of the fill on a map of one terrain: all 864 cells change.
void BM_FillWholeMap(benchmark::State &state)
{
    if (!showQuestion(state, kFillQuestion))
        return;
    ScreenSteps steps(state);
    bool water = true;
    for (auto _ : state) {
        state.PauseTiming();
        choose(MapShape::Fill, water ? kTerrainWater : kTerrainSpace);
        state.ResumeTiming();
        if (!steps.run([] {
                press({18, 12});
                release({18, 12});
            }))
            break;
        water = !water;
    }
    // Leave the question as it was found.
    if (!water) {
        choose(MapShape::Fill, kTerrainSpace);
        press({18, 12});
        release({18, 12});
    }
}
BENCHMARK(BM_FillWholeMap)->MeasureProcessCPUTime();

// The release of a rectangle from corner to corner of the map of question 3.
void BM_RectangleWholeMap(benchmark::State &state)
{
    if (!showQuestion(state, kFillQuestion))
        return;
    ScreenSteps steps(state);
    bool water = true;
    for (auto _ : state) {
        untimed(state, [water] {
            choose(MapShape::Rectangle, water ? kTerrainWater : kTerrainSpace);
            press({1, 1});
            moveHeld({36, 24});
        });
        if (!steps.run([] { release({36, 24}); }))
            break;
        water = !water;
    }
    if (!water) {
        choose(MapShape::Rectangle, kTerrainSpace);
        press({1, 1});
        release({36, 24});
    }
}
BENCHMARK(BM_RectangleWholeMap)->MeasureProcessCPUTime();

// The press that places a whole-map region into question 1.
void BM_PasteWholeMap(benchmark::State &state)
{
    if (!showQuestion(state, kBusyQuestion))
        return;
    const Region regions[] = {*takeRegion(gSet[kOtherBusyQuestion - 1], kWholeMap),
                              *takeRegion(gSet[kBusyQuestion - 1], kWholeMap)};
    ScreenSteps steps(state);
    int i = 0;
    for (auto _ : state) {
        untimed(state, [&] {
            editorState().setTool(MapTool::Selection);
            editorState().setFloating(FloatingRegion{regions[i++ % 2], {1, 1}, std::nullopt});
        });
        if (!steps.run([] {
                press({1, 1});
                release({1, 1});
            }))
            break;
        if (editorState().floating()) {
            state.SkipWithError("the paste was refused");
            break;
        }
    }
}
BENCHMARK(BM_PasteWholeMap)->MeasureProcessCPUTime();

// The arrow key that moves the contents of 35 x 24 cells by one column,
// right and then back left.
void BM_MoveBusyRegion(benchmark::State &state)
{
    if (!showQuestion(state, kMovableQuestion))
        return;
    select(kMovable);
    surface().setFocus();
    ScreenSteps steps(state);
    bool right = true;
    for (auto _ : state) {
        if (!steps.run([right] { keyPress(right ? Qt::Key_Right : Qt::Key_Left); }))
            break;
        right = !right;
    }
    if (!right)
        keyPress(Qt::Key_Left);
    if (editorState().selection() != kMovable)
        state.SkipWithError("the contents did not come back");
    editorState().setSelection(std::nullopt);
}
BENCHMARK(BM_MoveBusyRegion)->MeasureProcessCPUTime();

// One step of the pointer during a drag, between two neighbouring cells.
enum class Dragged { Rectangle, Selection, Move, Paste };

void BM_DragStep(benchmark::State &state)
{
    const auto dragged = static_cast<Dragged>(state.range(0));
    if (!showQuestion(state, dragged == Dragged::Move ? kMovableQuestion : kBusyQuestion))
        return;
    Cell a{35, 23}, b{36, 24};
    switch (dragged) {
    case Dragged::Rectangle:
        choose(MapShape::Rectangle, kTerrainWater);
        press({1, 1});
        break;
    case Dragged::Selection:
        editorState().setTool(MapTool::Selection);
        press({1, 1});
        break;
    case Dragged::Move:
        select(kMovable);
        press({18, 12});
        a = {18, 12};
        b = {19, 12};
        break;
    case Dragged::Paste:
        editorState().setTool(MapTool::Selection);
        editorState().setFloating(
            FloatingRegion{*takeRegion(gSet[kOtherBusyQuestion - 1], kWholeMap), {1, 1}, std::nullopt});
        a = {1, 1};
        b = {2, 1};
        break;
    }
    const Qt::MouseButtons held = dragged == Dragged::Paste ? Qt::NoButton : Qt::LeftButton;
    ScreenSteps steps(state);
    bool there = true;
    for (auto _ : state) {
        if (!steps.run([&] { moveHeld(there ? b : a, held); }))
            break;
        there = !there;
    }
    // Given up, so that nothing changes.
    gEditor->mapTools().areaTools().escape();
    release(a);
    editorState().setSelection(std::nullopt);
    editorState().setFloating(std::nullopt);
    processEventsUntilPainted(*gPaints, gPaints->count());
}
BENCHMARK(BM_DragStep)
    ->ArgName("dragged")
    ->Arg(static_cast<int>(Dragged::Rectangle))
    ->Arg(static_cast<int>(Dragged::Selection))
    ->Arg(static_cast<int>(Dragged::Move))
    ->Arg(static_cast<int>(Dragged::Paste))
    ->MeasureProcessCPUTime();

std::string redrawOf(int question)
{
    return "BM_RedrawMapOnScreen/question:" + std::to_string(question);
}

std::string dragOf(Dragged dragged)
{
    return "BM_DragStep/dragged:" + std::to_string(static_cast<int>(dragged));
}

void printStep(const TimingReporter &reporter, const char *what, const std::string &name)
{
    printScreenStep(reporter, what, name, 40);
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

    gSet = busiestSet();
    kwe::Question &fill = gSet[kFillQuestion - 1];
    fill = gSet[kBusyQuestion - 1];
    for (int x = 1; x <= kwe::kMapColumns; ++x)
        for (int y = 1; y <= kwe::kMapRows; ++y)
            fill.Terrain(x, y) = kwe::kTerrainSpace;
    gSet[kMovableQuestion - 1] = busiestShiftableQuestion();
    editor.document().replaceSet(gSet);
    editor.palette().hide();
    editor.roomsWindow().hide();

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

    std::printf("CPU time per interaction with its screen update, median over the repetitions:\n");
    printStep(reporter, "RedrawMap, question 1 (busiest)", redrawOf(kBusyQuestion));
    printStep(reporter, "RedrawMap, question 3 (open, busy)", redrawOf(kFillQuestion));
    printStep(reporter, "RedrawMap, question 10 (movable)", redrawOf(kMovableQuestion));
    printStep(reporter, "fill of the whole map", "BM_FillWholeMap");
    printStep(reporter, "rectangle over the whole map", "BM_RectangleWholeMap");
    printStep(reporter, "paste of a whole-map region", "BM_PasteWholeMap");
    printStep(reporter, "move of 19 monsters, 127 items", "BM_MoveBusyRegion");
    printStep(reporter, "rectangle preview step", dragOf(Dragged::Rectangle));
    printStep(reporter, "selection step", dragOf(Dragged::Selection));
    printStep(reporter, "move preview step", dragOf(Dragged::Move));
    printStep(reporter, "floating paste step", dragOf(Dragged::Paste));
    printGoal("fill of the whole map / RedrawMap", reporter.ratio("BM_FillWholeMap", redrawOf(kFillQuestion)), 2.0);
    printGoal("rectangle / RedrawMap", reporter.ratio("BM_RectangleWholeMap", redrawOf(kFillQuestion)), 2.0);
    printGoal("paste of a whole-map region / RedrawMap", reporter.ratio("BM_PasteWholeMap", redrawOf(kBusyQuestion)),
              2.0);
    printGoal("move of 19 monsters and 127 items / RedrawMap",
              reporter.ratio("BM_MoveBusyRegion", redrawOf(kMovableQuestion)), 2.0);
    printGoal("rectangle preview step / RedrawMap", reporter.ratio(dragOf(Dragged::Rectangle), redrawOf(kBusyQuestion)),
              2.0);
    printGoal("selection step / RedrawMap", reporter.ratio(dragOf(Dragged::Selection), redrawOf(kBusyQuestion)), 2.0);
    printGoal("move preview step / RedrawMap", reporter.ratio(dragOf(Dragged::Move), redrawOf(kMovableQuestion)), 2.0);
    printGoal("floating paste step / RedrawMap", reporter.ratio(dragOf(Dragged::Paste), redrawOf(kBusyQuestion)), 2.0);
    benchmark::Shutdown();
    return 0;
}
