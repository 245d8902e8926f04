#pragma once

#include "minigame/crowd/BaseCharacter.h"
#include "minigame/game/GameParticipants.h"

namespace hoplark {

class LookAt;

/// A spectator by the court. It mostly stands where it was put and keeps turned to the avatar; told by the game to
/// cheer, it waits a moment, so that the crowd ripples, and then cheers the harder the fuller the cheer meter is.
class CheerCharacter : public BaseCharacter, public CheeringSpectator {
public:
    int CheeringLevels = 4;           ///< intensities above 0
    int SubCheerLevels = 2;           ///< variants of each intensity
    float CheerAnimationTime = 2.2f;  ///< seconds a cheer lasts before the next may begin
    Vec2 WaitRange{0.5f, 1.5f};       ///< seconds of delay before a cheer, from and to
    bool isDirectedToCheer = false;   ///< a cheer is asked for and has not begun
    int CheerIntensity = 0;           ///< 0 to `CheeringLevels`

    static void Describe(Schema<CheerCharacter>& type);

    /// `ScoreProcentage` from 0 to 100: 0 asks for nothing, anything above for a cheer of its share of the levels.
    void DoCheer(float ScoreProcentage) override;
    /// Turns the head toward `target`, if the spectator has a head that looks.
    void LookAt(const Ref<Node>& target);

    void AnimationObserver() override;
    void OnEnable() override;
    void OnStart() override;

private:
    Routine Cheering();

    Running cheering_;
    Ref<hoplark::LookAt> headLook_;
};

}  // namespace hoplark
