/*
 * Starts the running test program a second time and follows it through a pipe. The child writes a
 * byte for each step, and the parent waits for these bytes or for the pipe's end. The destructor
 * only closes the pipe: ending the child and collecting its status is left to `Kill` and
 * `AwaitEnd`.
 */
#include "support/TestChild.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <stdexcept>

namespace hoplark {

TestChild::TestChild(const std::string& filter, std::vector<std::string> environment,
                     const std::filesystem::path& errors) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
    reports_ = ends[0];
    std::string program = std::filesystem::read_symlink("/proc/self/exe");
    std::string only = "--gtest_filter=" + filter;
    std::vector<char*> pointers;
    // These point into the strings of `environment`, which must stay unchanged until the child is
    // spawned.
    for (std::string& entry : environment) pointers.push_back(entry.data());
    pointers.push_back(nullptr);
    char* arguments[] = {program.data(), only.data(), nullptr};
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // The copy lacks the close-on-exec flag of the original ends, so it alone stays open in the
    // child's program.
    posix_spawn_file_actions_adddup2(&files, ends[1], kReportPipe);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (!errors.empty()) {
        posix_spawn_file_actions_addopen(&files, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    }
    const int failed = posix_spawn(&id_, program.c_str(), &files, nullptr, arguments, pointers.data());
    posix_spawn_file_actions_destroy(&files);
    // If the parent kept its writing end, `read` would never see the end of the pipe after the
    // child's death.
    close(ends[1]);
    if (failed) {
        close(reports_);
        throw std::runtime_error("the child did not start");
    }
}

TestChild::~TestChild() {
    close(reports_);
}

void TestChild::Report() {
    if (write(kReportPipe, "+", 1) != 1) std::abort();
}

bool TestChild::AwaitReport() const {
    char byte = 0;
    return read(reports_, &byte, 1) == 1;
}

bool TestChild::AwaitReport(std::chrono::milliseconds within) const {
    pollfd wait{.fd = reports_, .events = POLLIN, .revents = 0};
    char byte = 0;
    // `poll` also returns 1 when the child has closed the pipe; `read` then gives 0, which counts
    // as no report.
    return poll(&wait, 1, static_cast<int>(within.count())) == 1 && read(reports_, &byte, 1) == 1;
}

void TestChild::Kill() const {
    kill(id_, SIGKILL);
}

int TestChild::AwaitEnd() const {
    int status = 0;
    waitpid(id_, &status, 0);
    return status;
}

}  // namespace hoplark
