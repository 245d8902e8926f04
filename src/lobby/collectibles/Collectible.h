#pragma once

#include <string>

#include "core/logging/DebugBehaviour.h"
#include "lobby/collectibles/CollectibleType.h"

namespace hoplark {

class Animator;

/// One pick-up of the lobby's missions: a piece of litter that the avatar walks into, or a floating letter that the
/// player taps in first-person view. It hands itself to the missions and plays its "Collect" clip, which ends hidden.
class Collectible : public DebugBehaviour {
public:
    CollectibleType Type = CollectibleType::Litter;
    std::string audioID = "LitterCollect";  ///< the pick-up sound of a litter piece

    static void Describe(Schema<Collectible>& type);

    /// The name of the first mesh in its tree, without its folder: "H", "O", "P" ... for a letter; " " without one.
    std::string Letter();

    void Collect();
    void Hide();

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace hoplark
