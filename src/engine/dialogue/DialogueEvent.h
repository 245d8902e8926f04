#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace hoplark {

/// One kind of dialogue event. Handlers are called at once, in the order in which they subscribed; one that
/// unsubscribes during a call is not called after that, and one that subscribes during a call waits for the next.
template <class... Args>
class DialogueEvent {
public:
    using Handler = std::function<void(Args...)>;

    /// Gives the number to unsubscribe with.
    int Subscribe(Handler handler) {
        slots_.push_back(std::make_shared<Slot>(Slot{++lastId_, std::move(handler)}));
        return lastId_;
    }

    void Unsubscribe(int id) {
        std::erase_if(slots_, [&](const auto& slot) {
            if (slot->id != id) return false;
            slot->live = false;
            return true;
        });
    }

    void Emit(const Args&... args) const {
        for (const auto& slot : std::vector(slots_)) {
            if (slot->live) slot->handler(args...);
        }
    }

private:
    struct Slot {
        int id;
        Handler handler;
        bool live = true;
    };
    std::vector<std::shared_ptr<Slot>> slots_;
    int lastId_ = 0;
};

}  // namespace hoplark
