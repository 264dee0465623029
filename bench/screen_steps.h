#pragma once

#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>

#include "screen_support.h"
#include "timing_reporter.h"

namespace kwe::bench {

// Runs timed steps and processes events until a widget has painted what
// each changed, counting its paints; the count per iteration is the
// benchmark's "paints".
class PaintedSteps
{
public:
    PaintedSteps(benchmark::State &state, const PaintCounter &paints) : state_(state), paints_(paints) {}
    ~PaintedSteps() { state_.counters["paints"] = benchmark::Counter(painted_, benchmark::Counter::kAvgIterations); }
    PaintedSteps(const PaintedSteps &) = delete;
    PaintedSteps &operator=(const PaintedSteps &) = delete;

    // False, with the benchmark failed, when the widget did not paint.
    template <typename Step> bool run(Step step)
    {
        const int before = paints_.count();
        step();
        if (!processEventsUntilPainted(paints_, before)) {
            state_.SkipWithError("the map surface did not paint");
            return false;
        }
        painted_ += paints_.count() - before;
        return true;
    }

private:
    benchmark::State &state_;
    const PaintCounter &paints_;
    int painted_ = 0;
};

// An untimed step, brought on screen all the same.
template <typename Step> void untimedOnScreen(benchmark::State &state, const PaintCounter &paints, Step step)
{
    state.PauseTiming();
    const int before = paints.count();
    step();
    processEventsUntilPainted(paints, before);
    state.ResumeTiming();
}

// One line of a step's time and paints, its name in a column of `width`.
inline void printScreenStep(const TimingReporter &reporter, const char *what, const std::string &name, int width)
{
    const Spread time = reporter.time(name), paints = reporter.counter(name, "paints");
    if (time.count == 0) {
        std::printf("  %-*s not measured\n", width, what);
        return;
    }
    std::printf("  %-*s %8.1f us (IQR %.1f..%.1f)  paints per iteration %.2f (least %.2f)%s\n", width, what,
                time.median / 1e3, time.lowerQuartile / 1e3, time.upperQuartile / 1e3, paints.median, paints.min,
                paints.min <= 0 ? "  NO PAINTS" : "");
}

} // namespace kwe::bench
