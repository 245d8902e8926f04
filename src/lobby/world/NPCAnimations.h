#pragma once

#include "core/logging/DebugBehaviour.h"

namespace hoplark {

class Animator;
class NavigationAgent;

/// A character that walks the lobby by the navigation mesh: turns it along its course and moves its legs to match.
class NPCAnimations : public DebugBehaviour {
public:
    float AngleLerpFactor = 7.5f;  ///< degrees a frame

    static void Describe(Schema<NPCAnimations>& type);

    void OnCreate() override;
    void OnFrame() override;

private:
    Ref<NavigationAgent> agent_;
    Ref<Animator> animator_;
};

}  // namespace hoplark
