#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace hoplark {

/// This test program started again as a child that plays a part, for tests that kill a player and look at what it
/// left. The child learns its part from its environment, runs only the tests of `filter`, and tells of its progress
/// by writing a byte to `kReportPipe`, which `Report` does.
class TestChild {
public:
    static constexpr int kReportPipe = 3;

    /// `environment` holds the child's whole environment, as "NAME=VALUE"; its output goes nowhere and its errors
    /// into `errors`, or nowhere too when that is empty.
    TestChild(const std::string& filter, std::vector<std::string> environment,
              const std::filesystem::path& errors = {});
    ~TestChild();
    TestChild(const TestChild&) = delete;
    TestChild& operator=(const TestChild&) = delete;

    /// In the child: one step of progress told.
    static void Report();

    /// False once the child has ended and all its reports are read.
    bool AwaitReport() const;
    /// Whether the child reported within the time given.
    bool AwaitReport(std::chrono::milliseconds within) const;
    void Kill() const;
    /// The status that waitpid gives.
    int AwaitEnd() const;

private:
    pid_t id_ = 0;
    int reports_ = -1;
};

}  // namespace hoplark
