/*
 * Hands out tokens whose deleter lowers a shared count, and wakes the waiting threads when it
 * reaches zero.
 */
#include "platform/BusyCount.h"

namespace hoplark {

BusyCount::Token BusyCount::Hold() {
    const std::scoped_lock lock(state_->mutex);
    ++state_->count;
    // The deleter holds its own share of the state, so a token may outlive the BusyCount.
    return Token(state_.get(), [state = state_](void*) {
        const std::scoped_lock releasing(state->mutex);
        if (--state->count == 0) state->idle.notify_all();
    });
}

bool BusyCount::IsBusy() const {
    const std::scoped_lock lock(state_->mutex);
    return state_->count > 0;
}

bool BusyCount::WaitUntilIdle(std::chrono::milliseconds limit) const {
    std::unique_lock lock(state_->mutex);
    return state_->idle.wait_for(lock, limit, [&] { return state_->count == 0; });
}

}  // namespace hoplark
