#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace hoplark {

/// Wakes one waiting thread: a signal given while nobody waits is kept for the next wait, and each wait takes it
/// back. Two signals before a wait wake it once. For any thread.
class AutoResetEvent {
public:
    explicit AutoResetEvent(bool signalled = false) : signalled_(signalled) {}

    void Set();
    void Wait();
    /// False when the time ran out first.
    bool WaitFor(std::chrono::milliseconds timeout);

private:
    std::mutex mutex_;
    std::condition_variable woken_;
    bool signalled_;
};

}  // namespace hoplark
