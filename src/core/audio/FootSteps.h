#pragma once

#include <deque>

#include "core/audio/SeasonSource.h"
#include "engine/scene/Component.h"

namespace hoplark {

class Animator;
class MeshRenderer;

/// Leaves the season's footprints behind the walking avatar, each with its sound. It sits beside the animator.
class FootSteps : public Component {
public:
    static constexpr int MAXFEET = 30;  ///< beyond this the oldest print is used again

    Ref<Node> footTemplate;  ///< a right foot's print, whose first child has the renderer
    bool placeFootsteps = false;

    static void Describe(Schema<FootSteps>& type);

    void MakeFoot(bool left);

    void OnStart() override;
    void OnFrame() override;

private:
    Routine WaitForSeason();
    void FollowWalk();
    Ref<Node> NewPrint() const;
    Ref<Node> ReuseOldestPrint();

    SeasonSounds season_;
    Ref<Animator> animator;
    std::deque<Ref<Node>> feet;  ///< oldest first
    bool leftFoot = true;        ///< the foot of a walk cycle's first half
    bool zero = true;            ///< this cycle's first half has yet to be printed
    bool wait = false;           ///< the one standing print has been placed
    Ref<MeshRenderer> lastFoot;  ///< the print that is fading
    float fadeTick = 1;
};

}  // namespace hoplark
