#pragma once

#include "engine/math/Geometry.h"
#include "engine/scene/Ref.h"

// What the mini-game base asks of the parts of a game scene that are built on it, without knowing their classes.
namespace hoplark {

class Node;

/// The avatar's jump controller, as the base drives it through the intro, the start of play and the end jump.
class MiniGameAvatar {
public:
    /// Before the intro: standing still, enabled, controls unlocked.
    virtual void ReadyForIntro() = 0;
    /// Play has begun: the avatar starts bouncing.
    virtual void StartJumping() = 0;
    /// The end jump to a point, turned to `eulerDegrees`, not direct. The controller calls `MiniGame::DoingEndJump`.
    virtual void JumpToEnd(Vec3 position, Vec3 eulerDegrees) = 0;
    /// The game is over: no more moves.
    virtual void StandStill() = 0;
    /// The end jump has landed.
    virtual bool ReachedEndPosition() const = 0;
    /// Which cheer the avatar plays at the end: 0, 1 or 2 by the result.
    virtual void SetEndCheer(int scoreId) = 0;
    virtual Vec3 AvatarCentre() const = 0;
    virtual Ref<Node> AvatarRoot() const = 0;

protected:
    ~MiniGameAvatar() = default;
};

/// The court's grid of cells, in row-major order.
class MiniGameCourt {
public:
    virtual int CellCount() const = 0;
    virtual Vec3 CellPosition(int index) const = 0;

protected:
    ~MiniGameCourt() = default;
};

/// A spectator that cheers with the player's success.
class CheeringSpectator {
public:
    /// `scorePercent` from 0 to 100 sets how wildly.
    virtual void DoCheer(float scorePercent) = 0;

protected:
    ~CheeringSpectator() = default;
};

}  // namespace hoplark
