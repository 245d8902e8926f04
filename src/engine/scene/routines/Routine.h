#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

// Routines spread an action over frames:
//
//     Routine Blink(float seconds) {
//         Lamp->SetActive(true);
//         co_await Seconds(seconds);
//         Lamp->SetActive(false);
//     }
//     ... Start(Blink(0.5f));
//
// A routine outlives the call that made it, so it takes its parameters by value and is never a capturing lambda.
namespace hoplark {

struct Task;

/// What a routine can `co_await`. Made by the functions at the end of this file.
struct Wait {
    enum class Kind { Frame, EndOfFrame, PhysicsStep, Seconds, RealSeconds, Condition };

    explicit Wait(Kind kind, float seconds = 0) : kind(kind), seconds(seconds) {}
    explicit Wait(std::function<bool()> condition) : kind(Kind::Condition), condition(std::move(condition)) {}

    bool await_ready() const { return false; }
    template <class Promise>
    bool await_suspend(std::coroutine_handle<Promise> routine) {
        return Begin(*routine.promise().task, routine);
    }
    void await_resume() const {}

    /// False when there is nothing to wait for.
    bool Begin(Task& task, std::coroutine_handle<> routine);

    Kind kind;
    float seconds = 0;
    std::function<bool()> condition;
    std::shared_ptr<Task> awaited;  ///< the routine whose end is the condition, if that is what it is
};

/// The result of calling a coroutine. Nothing has run yet: give it to `Component::Start`, or `co_await` it to run it as
/// a part of the calling routine, which then also gets its exceptions.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        Task* task = nullptr;
        std::coroutine_handle<> caller;
        std::exception_ptr failure;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept;
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine other) noexcept {
        std::swap(handle_, other.handle_);
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    bool await_ready() const { return !handle_; }
    void await_suspend(Handle caller);
    void await_resume() const;

private:
    friend class Scheduler;
    explicit Routine(Handle handle) : handle_(handle) {}

    Handle handle_;
};

/// A started routine or a timed call. Dropping the handle does not stop it; `co_await` waits for its end.
class Running {
public:
    Running() = default;
    explicit Running(std::shared_ptr<Task> task) : task_(std::move(task)) {}

    bool IsRunning() const;
    /// A routine that stops itself goes on as far as its next wait.
    void Stop();
    Wait operator co_await() const;

private:
    std::shared_ptr<Task> task_;
};

inline Wait NextFrame() {
    return Wait(Wait::Kind::Frame);
}
/// After this frame has been drawn.
inline Wait EndOfFrame() {
    return Wait(Wait::Kind::EndOfFrame);
}
inline Wait NextPhysicsStep() {
    return Wait(Wait::Kind::PhysicsStep);
}
/// Scaled seconds, and always at least until the next frame.
inline Wait Seconds(float seconds) {
    return Wait(Wait::Kind::Seconds, seconds);
}
inline Wait RealSeconds(float seconds) {
    return Wait(Wait::Kind::RealSeconds, seconds);
}

/// Tests the condition now and then once a frame; a true one costs no frame.
template <class Condition>
Wait Until(Condition condition) {
    // GCC 12 destroys the captures of a lambda inside a co_await twice. The routine's locals outlive the wait anyway.
    static_assert(std::is_trivially_destructible_v<Condition>, "capture by reference: Until([&] { ... })");
    return Wait(condition);
}

}  // namespace hoplark
