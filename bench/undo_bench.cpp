// Undo and redo against the edits they take back, in the same run and in CPU
// time: a shift of a busy question against one ShiftMap, a 100-cell drag
// against 100 PutCell calls, each until the map has painted on the screen;
// and the heap that 1,000 steps of each kind hold (a clear or a transfer
// comes after a press of the map-parts tool, so that it changes the set; what
// the press holds is taken off).
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QUndoStack>

#include "bench_support.h"
#include "document/document.h"
#include "map/map_painter.h"
#include "platform/drawing_surface.h"
#include "shell/editor.h"
#include "shell/main_window.h"

namespace kwe::bench {
namespace {

Editor *gEditor = nullptr;

Document &document()
{
    return gEditor->document();
}

// Counts the paints the map surface receives.
class PaintCounter : public QObject
{
public:
    long paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

PaintCounter *gPaints = nullptr;

// What the user waits for: the events that bring the map on the screen.
void untilPainted()
{
    QCoreApplication::processEvents();
}

void countPaints(benchmark::State &state, long paintsBefore)
{
    state.counters["paints"] =
        benchmark::Counter(static_cast<double>(gPaints->paints - paintsBefore), benchmark::Counter::kAvgIterations);
}

// A glyph on every cell of columns 1..35 (monsters, items, traps, the player
// and the stairs over all three terrains), 33 rooms and 19 monsters. Column 36
// stays free so that the question shifts right, and back left.
void makeBusy(Question &q)
{
    constexpr int kBusyColumns = kMapColumns - 1;
    int slot = 1;
    for (int x = 1; x <= kBusyColumns; ++x) {
        for (int y = 1; y <= kMapRows; ++y) {
            q.Terrain(x, y) = static_cast<int16_t>((x + y) % 3);
            if ((x + y) % 2 == 0 && slot <= kMaxItems) {
                q.Items[static_cast<size_t>(slot)] = ItemRec{static_cast<int16_t>(slot % 11), 0, 0, 0};
                q.ItemAt(x, y) = static_cast<int16_t>(slot++);
            } else {
                q.TrapAt(x, y) = static_cast<int16_t>((x * 7 + y) % 19);
            }
        }
    }
    for (int m = 1; m <= kMaxMonsters; ++m)
        q.Monsters[static_cast<size_t>(m)] = MonsterRec{
            static_cast<int16_t>(m), static_cast<int16_t>(m % 3 + 1), static_cast<int16_t>(m + 5), 12, 0, 1, 0,
            static_cast<int16_t>(m)};
    q.MonsterCount = kMaxMonsters;
    q.Monsters[0].X = 2;
    q.Monsters[0].Y = 2;
    q.StairsX = 30;
    q.StairsY = 20;
    for (int r = 0; r < kMaxRooms; ++r) {
        const auto x = static_cast<int16_t>(r + 2);
        q.Rooms[static_cast<size_t>(r)] =
            RoomRec{x, static_cast<int16_t>(3 + r % 5), x, static_cast<int16_t>(10 + r % 7)};
    }
    q.RoomCount = kMaxRooms;
}

void undo()
{
    gEditor->mainWindow().mnuUndo->trigger();
}

void redo()
{
    gEditor->mainWindow().mnuRedo->trigger();
}

// The whole map one cell right or left, through the Edit menu.
void shiftMap(int dx)
{
    (dx > 0 ? gEditor->mainWindow().mnuShiftRight : gEditor->mainWindow().mnuShiftLeft)->trigger();
}

// ---- A shift --------------------------------------------------------------------

void BM_ShiftMap(benchmark::State &state)
{
    const long paints = gPaints->paints;
    bool right = true;
    for (auto _ : state) {
        shiftMap(right ? 1 : -1);
        untilPainted();
        right = !right;
    }
    countPaints(state, paints);
    // Leave the question as it was found.
    if (!right)
        shiftMap(-1);
}
BENCHMARK(BM_ShiftMap);

void BM_UndoShift(benchmark::State &state)
{
    shiftMap(1);
    untilPainted();
    long paints = 0;
    for (auto _ : state) {
        const long before = gPaints->paints;
        undo();
        untilPainted();
        paints += gPaints->paints - before;
        state.PauseTiming();
        redo();
        untilPainted();
        state.ResumeTiming();
    }
    state.counters["paints"] = benchmark::Counter(static_cast<double>(paints), benchmark::Counter::kAvgIterations);
    undo();
}
BENCHMARK(BM_UndoShift);

void BM_RedoShift(benchmark::State &state)
{
    shiftMap(1);
    untilPainted();
    long paints = 0;
    for (auto _ : state) {
        state.PauseTiming();
        undo();
        untilPainted();
        state.ResumeTiming();
        const long before = gPaints->paints;
        redo();
        untilPainted();
        paints += gPaints->paints - before;
    }
    state.counters["paints"] = benchmark::Counter(static_cast<double>(paints), benchmark::Counter::kAvgIterations);
    undo();
}
BENCHMARK(BM_RedoShift);

// ---- A 100-cell drag ------------------------------------------------------------

// Columns 1..25 of rows 1..4.
Cell dragCell(int i)
{
    return {1 + i % 25, 1 + i / 25};
}

void BM_UndoDrag100(benchmark::State &state)
{
    Document &d = document();
    {
        const Document::Edit stroke(d);
        for (int i = 0; i < 100; ++i) {
            const Cell c = dragCell(i);
            d.paintTerrain(c.x, c.y, static_cast<int16_t>((d.question().Terrain(c.x, c.y) + 1) % 3));
        }
    }
    untilPainted();
    long paints = 0;
    for (auto _ : state) {
        const long before = gPaints->paints;
        undo();
        untilPainted();
        paints += gPaints->paints - before;
        state.PauseTiming();
        redo();
        untilPainted();
        state.ResumeTiming();
    }
    state.counters["paints"] = benchmark::Counter(static_cast<double>(paints), benchmark::Counter::kAvgIterations);
    undo();
}
BENCHMARK(BM_UndoDrag100);

void BM_PutCell100(benchmark::State &state)
{
    MapPainter &painter = gEditor->painter();
    const long paints = gPaints->paints;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            const Cell c = dragCell(i);
            painter.PutCell(c.x, c.y);
        }
        untilPainted();
    }
    countPaints(state, paints);
}
BENCHMARK(BM_PutCell100);

// ---- Memory ---------------------------------------------------------------------

// Every heap byte in use, Qt's own allocations included.
long long heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long long>(info.uordblks + info.hblkhd);
}

struct StepKind {
    const char *name;
    // Makes step i; each changes the set.
    std::function<void(Document &, int)> make;
    int steps = 1000;
    int cellsPerStep = 0; // for paint steps: bytes per cell as well
    bool wholeQuestion = false;
    // A press of the map-parts tool made before each step, so that the step
    // changes the set; the bytes such a press holds are taken off.
    bool afterAPress = false;
};

// The press that comes before each step of a kind made after a press: one
// cell, painted space and water in turns.
void pressBefore(Document &d, int i)
{
    d.paintTerrain(36, 1, i % 2 ? kTerrainSpace : kTerrainWater);
}

const MonsterChoice kChoice{int16_t{7}, int16_t{1}, 1, false};

std::vector<StepKind> stepKinds()
{
    const auto paintCells = [](Document &d, int i, int cells) {
        const Document::Edit stroke(d);
        for (int c = 0; c < cells; ++c) {
            const Cell cell{1 + (i * cells + c) % kMapColumns, 1 + ((i * cells + c) / kMapColumns) % kMapRows};
            d.paintTerrain(cell.x, cell.y, static_cast<int16_t>((d.question().Terrain(cell.x, cell.y) + 1) % 3));
        }
    };
    return {
        {"map parts, one press", [=](Document &d, int i) { paintCells(d, i, 1); }, 1000, 1},
        {"map parts, 10-cell drag", [=](Document &d, int i) { paintCells(d, i, 10); }, 1000, 10},
        {"map parts, 100-cell drag", [=](Document &d, int i) { paintCells(d, i, 100); }, 1000, 100},
        {"stairs", [](Document &d, int i) { d.placeStairs(1 + i % 30, 5); }},
        {"player", [](Document &d, int i) { d.placePlayer(1 + i % 30, 6); }},
        {"maximum HP", [](Document &d, int i) { d.setPlayerMaxHP(static_cast<int16_t>(10 + i % 2)); }},
        {"room, 4 x 3, drawn (33 in each of 10 questions)",
         [](Document &d, int i) {
             if (i % kMaxRooms == 0)
                 d.switchQuestion(i / kMaxRooms);
             const int x = 1 + (i % kMaxRooms) % 8 * 4, y = 1 + (i % kMaxRooms) / 8 * 4;
             d.pressRoomsTool(x, y);
             d.pressRoomsTool(x + 3, y + 2);
         },
         kMaxRooms * kQuestionCount},
        {"room, 4 x 3, moved",
         [](Document &d, int i) {
             d.moveRoom(0, RoomRec{static_cast<int16_t>(3 - i % 2), 2, 5, 4});
         }},
        {"monster, placed or deleted",
         [](Document &d, int i) {
             if (i % 2 == 0) {
                 const Document::Edit dialog(d);
                 d.setMonster(d.question().MonsterCount + 1, 20, 20, kChoice);
             } else {
                 d.deleteMonster(d.question().MonsterCount);
             }
         }},
        {"item, placed or deleted",
         [](Document &d, int i) {
             if (i % 2 == 0)
                 d.placeItem(1, 20, 21, ItemRec{3, 0, 5, 0});
             else
                 d.deleteItem(1, 20, 21);
         }},
        {"trap", [](Document &d, int i) { d.setTrap(20, 22, static_cast<int16_t>(i % 2)); }},
        {"title",
         [](Document &d, int i) {
             const Document::Edit typing(d);
             d.setTitle(i % 2 ? u"小さな迷宮" : u"大きな迷宮の奥");
         }},
        {"difficulty", [](Document &d, int i) { d.setDifficulty(static_cast<int16_t>(2 + i % 2)); }},
        {"shift, busy question", [](Document &d, int i) { d.shift(i % 2 ? -1 : 1, 0); }, 1000, 0, true},
        {"clear, busy question", [](Document &d, int) { d.clearQuestion(); }, 1000, 0, true, true},
        {"call, busy question", [](Document &d, int i) { d.callQuestion(i % 2 ? 3 : 4); }, 1000, 0, true},
        {"transfer, busy question", [](Document &d, int) { d.transferQuestion(5); }, 1000, 0, true, true},
    };
}

// A busy question in every slot, with room for the steps below: no items,
// ten monsters, one room (none for the rooms tool), slots 4 and 5 apart.
void arrangeForSteps(bool roomsTool)
{
    Question q = document().question();
    makeBusy(q);
    for (int x = 1; x <= kMapColumns; ++x)
        for (int y = 1; y <= kMapRows; ++y)
            q.ItemAt(x, y) = 0;
    for (int k = 1; k <= kMaxItems; ++k)
        q.Items[static_cast<size_t>(k)].Category = kFreeItem;
    q.TrapAt(20, 22) = kNoTrap;
    q.MonsterCount = 10;
    for (int m = 11; m <= kMaxMonsters; ++m)
        q.Monsters[static_cast<size_t>(m)].Kind = kEmptyKind;
    q.Rooms[0] = RoomRec{2, 2, 5, 4};
    q.RoomCount = roomsTool ? 0 : 1;
    QuestionBank bank;
    bank.fill(q);
    bank[3].Title = u"三";
    bank[4].Title = u"四";
    // A set of its own: the history starts anew.
    document().loadSet(bank, q, 0);
    untilPainted();
}

// Each kind twice: once to fill every cache the edits reach, once measured.
void reportStepMemory()
{
    std::printf("\nMemory held by the history (heap in use, Qt's own included):\n");
    bool goalsMet = true;
    double bytesPerPress = 0;
    for (const StepKind &kind : stepKinds()) {
        long long held = 0;
        int made = 0;
        for (int pass = 0; pass < 2; ++pass) {
            arrangeForSteps(std::string(kind.name).rfind("room, 4 x 3, drawn", 0) == 0);
            const long long before = heapInUse();
            for (int i = 0; i < kind.steps; ++i) {
                if (kind.afterAPress)
                    pressBefore(document(), i);
                kind.make(document(), i);
            }
            untilPainted();
            held = heapInUse() - before;
            made = document().history().count();
        }
        const int presses = kind.afterAPress ? kind.steps : 0;
        if (made != kind.steps + presses) {
            std::printf("  %-48s made %d steps of %d\n", kind.name, made - presses, kind.steps);
            goalsMet = false;
            continue;
        }
        const double perStep = (static_cast<double>(held) - presses * bytesPerPress) / kind.steps;
        if (kind.cellsPerStep == 1)
            bytesPerPress = perStep;
        if (kind.cellsPerStep > 0) {
            const double perCell = perStep / kind.cellsPerStep;
            std::printf("  %-48s %8.0f bytes per step, %6.1f bytes per cell%s\n", kind.name, perStep, perCell,
                        kind.cellsPerStep >= 10 ? " (goal: at most 64)" : " (the fixed cost of a step)");
            if (kind.cellsPerStep >= 10 && perCell > 64)
                goalsMet = false;
        } else if (kind.wholeQuestion) {
            std::printf("  %-48s %8.0f bytes per step (%.1f KB; goal: at most 16 KB)\n", kind.name, perStep,
                        perStep / 1024);
            if (perStep > 16 * 1024)
                goalsMet = false;
        } else {
            std::printf("  %-48s %8.0f bytes per step\n", kind.name, perStep);
        }
    }
    std::printf("  memory goals %s\n", goalsMet ? "met" : "NOT met");
    arrangeForSteps(false);
}

// ---- Ratios ---------------------------------------------------------------------

// Keeps the CPU time of each benchmark, its median over the repetitions and
// their standard deviation, and passes everything on to the usual display.
class CpuTimeReporter : public benchmark::BenchmarkReporter
{
public:
    bool ReportContext(const Context &context) override { return display_->ReportContext(context); }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.error_occurred)
                continue;
            Timing &t = timings_[run.run_name.str()];
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                t.median = run.GetAdjustedCPUTime();
            else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "stddev")
                t.stddev = run.GetAdjustedCPUTime();
            else if (run.run_type == Run::RT_Iteration && t.median == 0)
                t.single = run.GetAdjustedCPUTime();
        }
        display_->ReportRuns(runs);
    }

    void Finalize() override { display_->Finalize(); }

    // The ratio of two medians, with the spread the two deviations give it.
    void printRatio(const char *label, const std::string &subject, const std::string &reference, double goal) const
    {
        const auto a = timings_.find(subject), b = timings_.find(reference);
        if (a == timings_.end() || b == timings_.end() || a->second.time() <= 0 || b->second.time() <= 0) {
            std::printf("%-36s not measured\n", label);
            return;
        }
        const double ratio = a->second.time() / b->second.time();
        const double spread =
            ratio * std::hypot(a->second.stddev / a->second.time(), b->second.stddev / b->second.time());
        std::printf("%-36s %.2f ± %.2f (goal: at most %.1f) %s\n", label, ratio, spread, goal,
                    ratio <= goal ? "met" : "NOT met");
    }

private:
    struct Timing {
        double median = 0, stddev = 0, single = 0;
        double time() const { return median > 0 ? median : single; }
    };
    std::unique_ptr<benchmark::BenchmarkReporter> display_{benchmark::CreateDefaultDisplayReporter()};
    std::map<std::string, Timing> timings_;
};

} // namespace
} // namespace kwe::bench

int main(int argc, char **argv)
{
    // Repetitions unless asked otherwise, for the spread of each ratio.
    std::vector<char *> args(argv, argv + argc);
    bool repetitions = false;
    for (char *arg : args)
        repetitions = repetitions || std::string(arg).rfind("--benchmark_repetitions", 0) == 0;
    static char kRepetitions[] = "--benchmark_repetitions=9";
    static char kAggregates[] = "--benchmark_report_aggregates_only=true";
    if (!repetitions) {
        args.push_back(kRepetitions);
        args.push_back(kAggregates);
    }
    int count = static_cast<int>(args.size());

    auto app = kwe::bench::makeApplication(count, args.data());
    kwe::bench::AgreeingDialogs dialogs;
    kwe::Editor editor(dialogs);
    editor.start();
    kwe::bench::gEditor = &editor;
    kwe::bench::PaintCounter paints;
    kwe::bench::gPaints = &paints;
    editor.mainWindow().Picture1->installEventFilter(&paints);

    kwe::Question busy = editor.document().question();
    kwe::bench::makeBusy(busy);
    editor.document().loadSet(editor.document().bank(), busy, 0);
    kwe::bench::untilPainted();
    if (kwe::CheckShift(editor.document().question(), 1, 0) != kwe::ShiftCheck::Allowed) {
        std::fprintf(stderr, "the busy question cannot be shifted right\n");
        return 1;
    }

    benchmark::Initialize(&count, args.data());
    kwe::bench::CpuTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nCPU time, median of the repetitions, with the spread of their deviations:\n");
    reporter.printRatio("undo of a shift / ShiftMap:", "BM_UndoShift", "BM_ShiftMap", 1.5);
    reporter.printRatio("redo of a shift / ShiftMap:", "BM_RedoShift", "BM_ShiftMap", 1.5);
    reporter.printRatio("undo of a 100-cell drag / 100 PutCell:", "BM_UndoDrag100", "BM_PutCell100", 2.0);
    kwe::bench::reportStepMemory();
    benchmark::Shutdown();
    return 0;
}
