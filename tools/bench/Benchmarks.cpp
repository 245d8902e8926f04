/*
 * Prints the rows of the benchmarks' table and picks percentiles from their samples.
 */
#include "bench/Benchmarks.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>

namespace hoplark {

void Report(std::string_view what, double figure, std::string_view unit, double target) {
    const std::string verdict = target <= 0 ? "" : fmt::format("{} {:g}", figure < target ? "under" : "MISSES", target);
    fmt::print("{:<64} {:>10.{}f} {:<4} {}\n", what, figure, unit.empty() ? 0 : 2, unit, verdict);
    std::fflush(stdout);
}

// Takes a sample as it is, without interpolation: of 1,200 figures, the 99th percentile is at 1199
// * 0.99 = 1187.01, so index 1187.
double Percentile(std::vector<double> figures, double percent) {
    std::ranges::sort(figures);
    return figures.at(static_cast<size_t>(static_cast<double>(figures.size() - 1) * percent / 100));
}

}  // namespace hoplark
