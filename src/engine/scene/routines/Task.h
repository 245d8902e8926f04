#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/routines/Routine.h"

namespace hoplark {

class Component;

/// The scheduler's record of one routine or timed call.
struct Task {
    Component* owner = nullptr;  ///< valid until the task has ended, which destroying the owner brings about
    bool ended = false;
    bool executing = false;

    Wait wait{Wait::Kind::Frame};
    int64_t sinceFrame = 0;  ///< when the wait began
    uint64_t sincePass = 0;
    double due = 0;  ///< on the clock that the wait counts by

    Routine routine;
    std::coroutine_handle<> next;  ///< the innermost coroutine, which goes on when the wait is over
    bool waiting = false;
    std::vector<std::weak_ptr<Task>> waiters;

    std::function<void()> call;
    float period = 0;  ///< seconds between repeats of the call; 0 for a single call
    bool isCall = false;

    /// Ends the task. Its coroutines and captures go at once, unless it is the one that is executing.
    void End();
};

}  // namespace hoplark
