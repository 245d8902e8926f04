#pragma once

#include <condition_variable>
#include <mutex>

#include "platform/BusyCount.h"

namespace hoplark {

/// What the worker sleeps on between its passes. Any number of signals during a pass ask for one more pass.
/// From the signal to the end of that pass the worker counts as busy.
class WakeUp {
public:
    explicit WakeUp(BusyCount& busy) : busy_(busy) {}

    void Signal();
    /// The worker has done all that was asked for.
    bool IsResting() const;

    void Sleep(std::chrono::milliseconds longest);
    /// Between these two there is a worker to be woken, and it begins as woken.
    void Open();
    void Close();

private:
    BusyCount& busy_;
    mutable std::mutex mutex_;
    std::condition_variable woken_;
    bool open_ = false;
    bool signalled_ = false;
    BusyCount::Token working_;
};

}  // namespace hoplark
