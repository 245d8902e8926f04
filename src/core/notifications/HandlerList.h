#pragma once

#include <algorithm>
#include <any>
#include <functional>
#include <mutex>
#include <vector>

namespace hoplark {

/// One event of the notification bus. A handler is an object and one of its operations, and must be removed before the
/// object goes. For any thread; a change made during a raise counts from the next one.
template <class... Args>
class HandlerList {
public:
    template <class T>
    using Operation = void (T::*)(Args...);

    template <class T>
    void Add(std::type_identity_t<T>& target, Operation<T> operation) {
        const std::scoped_lock lock(mutex_);
        handlers_.push_back({&target, operation, std::bind_front(operation, &target)});
    }

    /// Of a handler that was added twice, the later one goes.
    template <class T>
    void Remove(std::type_identity_t<T>& target, Operation<T> operation) {
        const std::scoped_lock lock(mutex_);
        const auto found = std::find_if(handlers_.rbegin(), handlers_.rend(), [&](const Handler& handler) {
            const auto* added = std::any_cast<Operation<T>>(&handler.operation);
            return handler.target == &target && added && *added == operation;
        });
        if (found != handlers_.rend()) handlers_.erase(std::prev(found.base()));
    }

    /// An exception from a handler ends the raise and reaches the caller.
    void Raise(Args... args) const {
        std::unique_lock lock(mutex_);
        const std::vector<Handler> handlers = handlers_;
        lock.unlock();
        for (const Handler& handler : handlers) handler.call(args...);
    }

private:
    struct Handler {
        const void* target;
        std::any operation;
        std::function<void(Args...)> call;
    };

    mutable std::mutex mutex_;
    std::vector<Handler> handlers_;
};

}  // namespace hoplark
