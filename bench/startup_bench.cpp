// Start-up of the whole program, from nothing to the shown main window with
// the empty set, and the resident memory afterwards.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "bench_support.h"
#include "shell/editor.h"
#include "shell/main_window.h"

namespace kwe::bench {
namespace {

void BM_StartUp(benchmark::State &state)
{
    AgreeingDialogs dialogs;
    for (auto _ : state) {
        auto editor = std::make_unique<Editor>(dialogs);
        editor->start();
        QApplication::processEvents();
        benchmark::DoNotOptimize(editor->form11->isVisible());
        // Shutting down is not part of start-up.
        state.PauseTiming();
        editor.reset();
        state.ResumeTiming();
    }
}

// Resident set size in megabytes, from the kernel's account of this process.
double residentMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

} // namespace
} // namespace kwe::bench

int main(int argc, char **argv)
{
    auto app = kwe::bench::makeApplication(argc, argv);
    {
        // Memory after the first start-up, before the repeated runs below.
        kwe::bench::AgreeingDialogs dialogs;
        kwe::Editor editor(dialogs);
        editor.start();
        QApplication::processEvents();
        std::printf("resident memory after start-up: %.1f MB (goal: at most 50 MB)\n", kwe::bench::residentMegabytes());
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("BM_StartUp", kwe::bench::BM_StartUp)->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
