/*
 * Runs the benchmarks named on the command line, or the table when there are none. Every name is
 * checked before the first run, so a misspelt one costs no waiting. An unknown name or an
 * exception ends the program with 1.
 */
#include <fmt/format.h>

#include <algorithm>
#include <span>

#include "bench/Benchmarks.h"

namespace hoplark {
namespace {

struct Benchmark {
    std::string_view name;
    void (*run)();
};

/// The first is the table of the whole game, which runs when none is named.
constexpr Benchmark kBenchmarks[] = {
    {"table", BenchTable},
    {"crowd", BenchCrowd},
    {"dressing", BenchDressing},
    {"showroom", BenchShowroom},
    {"transactions", BenchTransactions},
};

}  // namespace
}  // namespace hoplark

int main(int argc, char** argv) {
    using namespace hoplark;
    const std::vector<std::string_view> wanted(argv + 1, argv + argc);
    for (const std::string_view name : wanted) {
        // "--help" is no benchmark either, so it reaches the usage text like a misspelt name, but
        // exits with 0.
        if (std::ranges::count(kBenchmarks, name, &Benchmark::name) > 0) continue;
        fmt::print(stderr, "usage: hoplark-bench");
        for (const Benchmark& benchmark : kBenchmarks) fmt::print(stderr, " [{}]", benchmark.name);
        fmt::print(stderr, "\n");
        return name == "--help" ? 0 : 1;
    }
    try {
        if (wanted.empty()) kBenchmarks[0].run();
        // Runs follow the order of kBenchmarks, and a name given twice runs once: "showroom crowd
        // crowd" runs the crowd, then the showroom.
        for (const auto& [name, run] : kBenchmarks) {
            if (std::ranges::count(wanted, name) > 0) run();
        }
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "hoplark-bench: {}\n", error.what());
        return 1;
    }
}
