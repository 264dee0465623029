#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "spread.h"

namespace kwe::bench {

// Shows the aggregates of every benchmark on the usual display and keeps, for
// the ratios the programs print, the CPU time per iteration and the counters
// of each repetition, by the benchmark's name with its arguments.
//
// A ratio pairs the repetitions of two benchmarks by their number; run with
// --benchmark_enable_random_interleaving, so that the repetitions of all
// benchmarks take turns and a pair shares the machine's state of the moment.
class TimingReporter : public benchmark::BenchmarkReporter
{
public:
    bool ReportContext(const Context &context) override { return display_->ReportContext(context); }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        std::vector<Run> shown;
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Aggregate || run.repetitions <= 1)
                shown.push_back(run);
            if (run.error_occurred || run.run_type != Run::RT_Iteration)
                continue;
            Measured &m = measured_[nameOf(run)];
            m.nanoseconds.push_back(run.GetAdjustedCPUTime() * nanosecondsPer(run.time_unit));
            for (const auto &[name, counter] : run.counters)
                m.counters[name].push_back(counter.value);
        }
        if (!shown.empty())
            display_->ReportRuns(shown);
    }

    void Finalize() override { display_->Finalize(); }

    // CPU nanoseconds per iteration over the repetitions; empty when the
    // benchmark did not run or failed.
    Spread time(const std::string &name) const
    {
        const auto m = measured_.find(name);
        return m != measured_.end() ? spreadOf(m->second.nanoseconds) : Spread{};
    }

    // A counter's value over the repetitions, as the benchmark reported it.
    Spread counter(const std::string &name, const std::string &counter) const
    {
        const auto m = measured_.find(name);
        if (m == measured_.end())
            return {};
        const auto c = m->second.counters.find(counter);
        return c != m->second.counters.end() ? spreadOf(c->second) : Spread{};
    }

    // name / reference, repetition by repetition.
    Spread ratio(const std::string &name, const std::string &reference) const
    {
        const auto a = measured_.find(name), b = measured_.find(reference);
        if (a == measured_.end() || b == measured_.end())
            return {};
        std::vector<double> ratios;
        for (size_t i = 0; i < a->second.nanoseconds.size() && i < b->second.nanoseconds.size(); ++i)
            ratios.push_back(a->second.nanoseconds[i] / b->second.nanoseconds[i]);
        return spreadOf(ratios);
    }

private:
    // The function and its arguments, without the timing's own suffixes.
    static std::string nameOf(const Run &run)
    {
        const std::string &args = run.run_name.args;
        return run.run_name.function_name + (args.empty() ? "" : "/" + args);
    }

    static double nanosecondsPer(benchmark::TimeUnit unit)
    {
        switch (unit) {
        case benchmark::kSecond:
            return 1e9;
        case benchmark::kMillisecond:
            return 1e6;
        case benchmark::kMicrosecond:
            return 1e3;
        case benchmark::kNanosecond:
            break;
        }
        return 1;
    }

    struct Measured {
        std::vector<double> nanoseconds;
        std::map<std::string, std::vector<double>> counters;
    };

    std::unique_ptr<benchmark::BenchmarkReporter> display_{benchmark::CreateDefaultDisplayReporter()};
    std::map<std::string, Measured> measured_;
};

} // namespace kwe::bench
