#pragma once

#include <string>

#include "engine/scene/Scenes.h"

namespace hoplark {

/// The parks of the chain as the score boards name them: the player's home park, and the park the player is at. The
/// lobby's park locator fills it in; the boards, a folder lower, find it in the loaded scenes.
class PlayerParks {
public:
    virtual ~PlayerParks() = default;

    /// The name of the player's home park; "" while the player has none, or its id is no park of the chain.
    virtual std::string HomeParkName() const = 0;
    /// The name of the park the player is at; "" while none is set.
    virtual std::string CurrentParkName() const = 0;

    /// The loaded scenes' park locator, or null. The pointer must not be kept beyond the call at hand.
    static const PlayerParks* Find() {
        const PlayerParks* parks = nullptr;
        Scenes::FindWhere([&](Node& node) {
            for (const Ref<Component>& component : node.GetAll()) {
                if (const PlayerParks* found = component->As<PlayerParks>()) parks = found;
            }
            return parks != nullptr;
        });
        return parks;
    }
};

}  // namespace hoplark
