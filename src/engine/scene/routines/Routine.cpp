#include "engine/scene/routines/Routine.h"

#include "engine/scene/World.h"
#include "engine/scene/routines/Scheduler.h"
#include "engine/scene/routines/Task.h"

namespace hoplark {

bool Wait::Begin(Task& task, std::coroutine_handle<> routine) {
    if (kind == Kind::Condition && !task.ended && condition()) return false;
    task.next = routine;
    World::Current().Routines().BeginWait(task, *this);  // a copy, as a loop may await this one again
    return true;
}

// Coroutines never resume each other: they name the one to go on with and return to the scheduler's loop. That keeps
// the stack flat however the compiler optimises.
std::suspend_always Routine::promise_type::final_suspend() noexcept {
    task->next = caller;
    return {};
}

void Routine::await_suspend(Handle caller) {
    promise_type& promise = handle_.promise();
    promise.task = caller.promise().task;
    promise.caller = caller;
    promise.task->next = handle_;
}

void Routine::await_resume() const {
    if (handle_ && handle_.promise().failure) std::rethrow_exception(handle_.promise().failure);
}

void Task::End() {
    ended = true;
    if (executing) return;
    wait = NextFrame();
    routine = Routine();
    call = nullptr;
}

bool Running::IsRunning() const {
    return task_ && !task_->ended;
}

void Running::Stop() {
    // This handle may be a local of the routine that it ends.
    if (const auto task = task_) task->End();
}

Wait Running::operator co_await() const {
    Wait wait([task = task_.get()] { return !task || task->ended; });
    wait.awaited = task_;
    return wait;
}

}  // namespace hoplark
