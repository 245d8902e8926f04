#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Time.h"
#include "engine/scene/routines/Routine.h"

namespace hoplark {

class Component;

/// Runs a world's routines and timed calls, in the order in which they were started.
class Scheduler {
public:
    enum class Pass { Frame, PhysicsStep, EndOfFrame };

    explicit Scheduler(const FrameClock& clock) : clock_(clock) {}

    /// Runs the routine as far as its first wait.
    Running Start(Component& owner, Routine routine);
    Running Schedule(Component& owner, float delay, float period, std::function<void()> call);
    void BeginWait(Task& task, Wait wait);
    void Run(Pass pass);

private:
    std::shared_ptr<Task> Add(Component& owner);
    bool IsDue(Task& task, Pass pass) const;
    void Resume(Task& task);
    void Call(Task& task);

    const FrameClock& clock_;
    std::vector<std::shared_ptr<Task>> tasks_;
    uint64_t passes_ = 0;
};

}  // namespace hoplark
