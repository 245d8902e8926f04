#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Ref.h"

namespace hoplark {

/// A list of handlers that a lower layer calls without knowing them. Handlers run in the order they were connected, and
/// one whose owner was destroyed is dropped. One connected during a call is first called the next time.
template <class... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;

    Signal() = default;
    /// Handlers listen to one signal only, so a copied object starts with none.
    Signal(const Signal&) {}
    Signal& operator=(const Signal&) { return *this; }

    void Connect(const SceneObject& owner, Handler handler) {
        slots_.push_back(std::make_shared<Slot>(Slot{AnyRef(&owner), std::move(handler)}));
    }

    /// Removes all the handlers of this owner.
    void Disconnect(const SceneObject& owner) {
        for (const auto& slot : slots_) {
            if (slot->owner.Target() == &owner) slot->owner = {};
        }
    }

    void Emit(Args... args) {
        std::erase_if(slots_, [](const auto& slot) { return !slot->owner; });
        for (const auto& slot : std::vector(slots_)) {
            if (slot->owner) slot->handler(args...);
        }
    }

private:
    struct Slot {
        AnyRef owner;
        Handler handler;
    };
    std::vector<std::shared_ptr<Slot>> slots_;
};

}  // namespace hoplark
