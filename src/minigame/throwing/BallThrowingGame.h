#pragma once

#include "engine/scene/Ref.h"

namespace hoplark {

class Node;

/// What the avatar's throw controller asks of the game it is played in: the camera's swoop to the aiming pose as a
/// ball is caught, and word of each throw, after which the game may end the throwing.
class BallThrowingGame {
public:
    /// The game camera goes to the node's pose.
    virtual void SwoopCamera(const Ref<Node>& pose) = 0;
    /// A ball has just left the avatar's hand.
    virtual void BallThrown() = 0;

protected:
    ~BallThrowingGame() = default;
};

}  // namespace hoplark
