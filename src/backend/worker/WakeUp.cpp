/*
 * A flag under the mutex carries each request to the sleeping worker, and a busy token is held
 * from the signal until a later Sleep finds no new one.
 */
#include "backend/worker/WakeUp.h"

namespace hoplark {

void WakeUp::Signal() {
    const std::scoped_lock lock(mutex_);
    if (!open_) return;
    signalled_ = true;
    if (!working_) working_ = busy_.Hold();
    woken_.notify_one();
}

bool WakeUp::IsResting() const {
    const std::scoped_lock lock(mutex_);
    return !working_;
}

void WakeUp::Sleep(std::chrono::milliseconds longest) {
    std::unique_lock lock(mutex_);
    // A signal that came during the pass keeps the token, so the busy count does not dip between
    // two passes.
    if (!signalled_) working_.reset();
    woken_.wait_for(lock, longest, [&] { return signalled_; });
    signalled_ = false;
    if (!working_) working_ = busy_.Hold();
}

void WakeUp::Open() {
    const std::scoped_lock lock(mutex_);
    open_ = signalled_ = true;
    working_ = busy_.Hold();
}

void WakeUp::Close() {
    const std::scoped_lock lock(mutex_);
    open_ = false;
    working_.reset();
}

}  // namespace hoplark
