/*
 * Keeps the tasks of routines and timed calls and moves each one on when its wait is over. Start
 * and Schedule add a task that both the owner and the scheduler hold. BeginWait records what a
 * task waits for, and Run asks IsDue in each pass before it resumes a coroutine or makes a call.
 * Ended tasks stay listed until the pass is through, so nothing shifts under the loop.
 */
#include "engine/scene/routines/Scheduler.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/scene/routines/Task.h"

namespace hoplark {
namespace {

/// Seconds. Without it 0.1f, which is a hair more than a tenth, would take seven frames.
constexpr double kSlack = 1e-4;

}  // namespace

std::shared_ptr<Task> Scheduler::Add(Component& owner) {
    auto task = std::make_shared<Task>();
    task->owner = &owner;
    std::erase_if(owner.tasks_, [](const auto& old) { return old->ended; });
    owner.tasks_.push_back(task);
    tasks_.push_back(task);
    return task;
}

Running Scheduler::Start(Component& owner, Routine routine) {
    if (!routine.handle_) return {};
    const auto task = Add(owner);
    // The coroutine finds its task through the promise at its first co_await, so this must be set
    // before Resume.
    routine.handle_.promise().task = task.get();
    task->next = routine.handle_;
    task->routine = std::move(routine);
    Resume(*task);
    return Running(task);
}

Running Scheduler::Schedule(Component& owner, float delay, float period, std::function<void()> call) {
    const auto task = Add(owner);
    task->isCall = true;
    task->call = std::move(call);
    task->period = period;
    BeginWait(*task, Seconds(delay));
    return Running(task);
}

void Scheduler::BeginWait(Task& task, Wait wait) {
    task.waiting = true;
    task.sinceFrame = clock_.Frame;
    task.sincePass = passes_;
    task.due = (wait.kind == Wait::Kind::RealSeconds ? clock_.Real() : clock_.Scaled) + wait.seconds;
    if (wait.awaited && !task.ended) {
        const auto& own = task.owner->tasks_;
        wait.awaited->waiters.push_back(*std::ranges::find(own, &task, &std::shared_ptr<Task>::get));
    }
    task.wait = std::move(wait);
}

void Scheduler::Run(Pass pass) {
    ++passes_;
    // A task may add others, which can move the vector but not the Tasks behind the pointers; the
    // fixed count leaves newcomers for a later pass.
    for (size_t i = 0, count = tasks_.size(); i < count; ++i) {
        Task& task = *tasks_[i];
        if (task.ended || task.sincePass == passes_ || !IsDue(task, pass)) continue;
        if (task.isCall) {
            Call(task);
        } else {
            Resume(task);
        }
    }
    std::erase_if(tasks_, [](const auto& task) { return task->ended; });
}

bool Scheduler::IsDue(Task& task, Pass pass) const {
    const bool laterFrame = pass == Pass::Frame && clock_.Frame > task.sinceFrame;
    switch (task.wait.kind) {
        case Wait::Kind::Frame: return laterFrame;
        case Wait::Kind::EndOfFrame: return pass == Pass::EndOfFrame;
        case Wait::Kind::PhysicsStep: return pass == Pass::PhysicsStep;
        case Wait::Kind::Seconds: return laterFrame && clock_.Scaled + kSlack >= task.due;
        case Wait::Kind::RealSeconds: return laterFrame && clock_.Real() + kSlack >= task.due;
        case Wait::Kind::Condition: break;
    }
    if (pass != Pass::Frame) return false;
    bool holds = false;
    // While this is set, End only raises the flag, so a condition that stops its own task isn't
    // destroyed while it runs.
    task.executing = true;
    const bool tested = task.owner->Guard("a routine's condition", [&] { holds = task.wait.condition(); });
    task.executing = false;
    if (!tested || task.ended) task.End();
    return holds && !task.ended;
}

void Scheduler::Resume(Task& task) {
    task.executing = true;
    task.waiting = false;
    // Each round runs one coroutine until it suspends. After that, next names a routine it called,
    // or the caller of a finished one, and is null once the outermost has finished.
    do {
        task.next.resume();
    } while (task.next && !task.waiting && !task.ended);
    task.executing = false;
    if (task.next && !task.ended) return;

    if (!task.next) task.owner->Guard("a routine", [&] { task.routine.await_resume(); });
    task.End();
    // Whoever waits for this routine goes on in the same frame, even if it stands earlier in the list.
    for (const auto& weak : std::exchange(task.waiters, {})) {
        const auto waiter = weak.lock();
        if (waiter && !waiter->ended && !waiter->executing && waiter->wait.awaited.get() == &task) Resume(*waiter);
    }
}

void Scheduler::Call(Task& task) {
    task.ended = task.period <= 0;
    // With due at 2.0 and a period of 0.5, a call made at 2.1 is next due at 2.5, but one made at
    // 4.0 is due at 4.0 again: missed repeats are dropped, not caught up.
    task.due = std::max(task.due + task.period, clock_.Scaled);
    if (task.owner->Owner().IsActive()) {
        task.executing = true;
        task.owner->Guard("a timed call", task.call);
        task.executing = false;
    }
    if (task.ended) task.End();
}

}  // namespace hoplark
