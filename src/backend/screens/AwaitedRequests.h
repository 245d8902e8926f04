#pragma once

#include "engine/scene/Signal.h"

namespace hoplark {

/// The requests that keep a player waiting, such as for high scores or a card's code, so that the connection display
/// can say when one is stuck. A world's service.
class AwaitedRequests {
public:
    /// For as long as `client` exists. `isStuck`: its request is unfinished, will not give up by itself, and the
    /// network has failed.
    void Watch(const SceneObject& client, std::function<bool()> isStuck, std::function<void()> cancel) {
        asked_.Connect(client, [isStuck](bool& any) { any = any || isStuck(); });
        cancelled_.Connect(client, std::move(cancel));
    }

    bool AnyStuck() {
        bool any = false;
        asked_.Emit(any);
        return any;
    }

    void CancelAll() { cancelled_.Emit(); }

private:
    Signal<bool&> asked_;
    Signal<> cancelled_;
};

}  // namespace hoplark
