#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kwe::bench {

// Passes everything to the usual display and keeps the real time per
// iteration of each benchmark (by its name with arguments), for the ratios
// the programs print: the median when repetitions were asked for, else the
// single run. Times are in each benchmark's own unit.
class TimingReporter : public benchmark::BenchmarkReporter
{
public:
    bool ReportContext(const Context &context) override { return display_->ReportContext(context); }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.error_occurred)
                continue;
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                median_[name] = run.GetAdjustedRealTime();
            else if (run.run_type == Run::RT_Iteration)
                single_[name] = run.GetAdjustedRealTime();
        }
        display_->ReportRuns(runs);
    }

    void Finalize() override { display_->Finalize(); }

    // 0 when the benchmark did not run.
    double time(const std::string &name) const
    {
        if (const auto median = median_.find(name); median != median_.end())
            return median->second;
        const auto single = single_.find(name);
        return single != single_.end() ? single->second : 0.0;
    }

    double ratio(const std::string &name, const std::string &reference) const
    {
        const double a = time(name), b = time(reference);
        return a > 0 && b > 0 ? a / b : 0.0;
    }

private:
    std::unique_ptr<benchmark::BenchmarkReporter> display_{benchmark::CreateDefaultDisplayReporter()};
    std::map<std::string, double> median_;
    std::map<std::string, double> single_;
};

} // namespace kwe::bench
