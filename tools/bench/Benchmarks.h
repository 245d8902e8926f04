#pragma once

#include <chrono>
#include <string_view>
#include <vector>

// Measurements of what the game must do quickly. They are for people to read: no test depends on them.
namespace hoplark {

/// Prints a row of the table. With a `target` above 0, a figure that is not under it is marked.
void Report(std::string_view what, double figure, std::string_view unit, double target = 0);

template <class Work>
double Milliseconds(Work&& work) {
    const auto begin = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
}

double Percentile(std::vector<double> figures, double percent);

void BenchCrowd();
void BenchDressing();
void BenchShowroom();
void BenchTable();
void BenchTransactions();

}  // namespace hoplark
