#pragma once

#include <vector>

#include "core/logging/DebugBehaviour.h"
#include "core/motion/BouncePoint.h"
#include "minigame/spawning/BounceBallPeers.h"

namespace hoplark {

class PlayerThrowController;

/// A ball of the dodge-ball game that lies on the court, or rolls across it, for the avatar to catch. A thrown ball
/// that bounces leaves one behind, which sets off along a path of hops off the walls worked out at once: every hop
/// half as fast as the one before, until one comes down on a trampoline, where the ball stays.
class DodgeBallPickup : public DebugBehaviour, public ReboundPickup {
public:
    static constexpr float kSnapAngle = 30;   ///< degrees: the angles from a wall that a ball leaves it at
    static constexpr int kMostSegments = 12;  ///< hops of a path at most; a court that keeps a ball bouncing ends it
    static constexpr float kLeastSpeed = 1;   ///< units a second
    static constexpr float kMostSpeed = 200;

    int playerLayer = -1;  ///< the layer "Avatar"; found when it first runs
    std::vector<BouncePoint> bouncePoints;
    float tick = -1;  ///< seconds into the current hop; -1 while still
    int at = 0;       ///< the current hop

    static void Describe(Schema<DodgeBallPickup>& type);

    void Rebound(Vec3 direction, float speed) override;
    /// Adds the next hop from `position` along `direction`, and moves both on past a wall bounce. True once the path
    /// is complete.
    bool CalculatePath(Vec3& position, Vec3& direction, float speed);
    /// `v` turned so that its angle to the wall's `normal` is a multiple of `snapAngle` other than 90 degrees; straight
    /// up or down, at the length of `v`, within half a snap of the normal or its opposite.
    Vec3 SnapTo(Vec3 v, Vec3 normal, float snapAngle) const;
    void Hide();

    bool Rolling() const { return tick > -1; }

    void OnStart() override;
    void OnFrame() override;
    void OnTriggerEnter(Collider& other) override;

private:
    /// A path that ends off the court, against a wall or where no wall was found, hops on to the nearest bed, so that
    /// no ball is left hanging where the avatar cannot reach it.
    void SettleOnCourt(Vec3 from);
    /// No net stands between the court's middle and `position`.
    bool WithinTheNets(Vec3 position) const;
    Ref<PlayerThrowController> CatcherOf(Node& touched) const;
    /// Turns the ball as it goes.
    void Spin(Vec3 moved);

    bool onTrampoline_ = false;  ///< the path's last hop comes down on a trampoline
};

}  // namespace hoplark
