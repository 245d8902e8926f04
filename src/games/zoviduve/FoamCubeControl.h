#pragma once

#include <vector>

#include "minigame/throwing/ThrowableManager.h"

namespace hoplark {

class Animator;

/// The hand of the foam-cube game: it serves good and damaged cubes at the throw point, in the share of damaged ones
/// that the level asks for, and lets a finger that taps a flying cube bounce it up.
class FoamCubeControl : public ThrowableManager {
public:
    static constexpr float kTapBounce = 15;  ///< metres a second upward that a tap adds to a flying cube, each step

    Ref<Node> throwPoint;                  ///< where a cube is shown, turned as the cube in hand turns
    std::vector<Ref<Node>> goodBlocks;     ///< templates of good cubes, put away at start
    std::vector<Ref<Node>> badBlocks;      ///< templates of damaged cubes, put away at start
    std::vector<Ref<Node>> damagedBlocks;  ///< the pool of damaged cubes; good ones use the hand's own pool
    int badPercentage = 10;                ///< a cube is damaged when a roll of 0 to 100 falls below it
    Ref<Animator> server;                  ///< the figure that hands the cubes up: trigger "Serve" for each one

    static void Describe(Schema<FoamCubeControl>& type);

    void PrepareThrowable() override;
    void ReturnThrowable(Node& oldObject) override;

    void OnStart() override;
    void OnFrame() override;
    void OnPhysicsStep() override;

private:
    /// A pooled cube of the kind, or a new copy of one of its templates.
    Ref<Node> TakeCube(std::vector<Ref<Node>>& pool, const std::vector<Ref<Node>>& templates);
    void BounceTappedCubes();
};

}  // namespace hoplark
