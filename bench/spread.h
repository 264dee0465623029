#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace kwe::bench {

// The median of repeated measurements with their interquartile range and
// their extremes.
struct Spread {
    double median = 0;
    double lowerQuartile = 0;
    double upperQuartile = 0;
    double min = 0;
    double max = 0;
    size_t count = 0;
};

// Quartiles interpolate linearly between the sorted values.
inline Spread spreadOf(std::vector<double> values)
{
    Spread s;
    s.count = values.size();
    if (values.empty())
        return s;
    std::sort(values.begin(), values.end());
    const auto quantile = [&values](double q) {
        const double at = q * static_cast<double>(values.size() - 1);
        const auto below = static_cast<size_t>(at);
        const size_t above = std::min(below + 1, values.size() - 1);
        return values[below] + (values[above] - values[below]) * (at - static_cast<double>(below));
    };
    s.median = quantile(0.5);
    s.lowerQuartile = quantile(0.25);
    s.upperQuartile = quantile(0.75);
    s.min = values.front();
    s.max = values.back();
    return s;
}

// "1.23x (IQR 1.20..1.25, range 1.18..1.30, n 15)"
inline std::string describeRatio(const Spread &s)
{
    char text[160];
    std::snprintf(text, sizeof text, "%.2fx (IQR %.2f..%.2f, range %.2f..%.2f, n %zu)", s.median, s.lowerQuartile,
                  s.upperQuartile, s.min, s.max, s.count);
    return text;
}

// A ratio with its goal, as one line: "<what>: 1.23x (...)  goal <= 1.5: met".
inline void printGoal(const char *what, const Spread &ratio, double goal)
{
    if (ratio.count == 0) {
        std::printf("%s: not measured  goal <= %.1f\n", what, goal);
        return;
    }
    std::printf("%s: %s  goal <= %.1f: %s\n", what, describeRatio(ratio).c_str(), goal,
                ratio.median <= goal ? "met" : "MISSED");
}

} // namespace kwe::bench
