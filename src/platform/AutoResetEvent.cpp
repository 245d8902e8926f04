/*
 * Keeps one flag under a mutex: Set raises it and wakes one waiter, and the waiter that finds it
 * raised lowers it again before letting go of the mutex.
 */
#include "platform/AutoResetEvent.h"

namespace hoplark {

void AutoResetEvent::Set() {
    {
        const std::scoped_lock lock(mutex_);
        signalled_ = true;
    }
    woken_.notify_one();
}

void AutoResetEvent::Wait() {
    std::unique_lock lock(mutex_);
    woken_.wait(lock, [this] { return signalled_; });
    signalled_ = false;
}

bool AutoResetEvent::WaitFor(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    if (!woken_.wait_for(lock, timeout, [this] { return signalled_; })) return false;
    signalled_ = false;
    return true;
}

}  // namespace hoplark
