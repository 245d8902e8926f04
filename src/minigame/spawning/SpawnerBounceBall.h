#pragma once

#include "engine/scene/Layers.h"
#include "minigame/spawning/SpawnerBall.h"

namespace hoplark {

/// A dodge ball of the throwing games: whatever it meets, it bounces off the next wall back the way it came and
/// leaves there a ball for the avatar to pick up and throw. It warns the avatar's throw controller as it closes in.
class SpawnerBounceBall : public SpawnerBall {
public:
    Ref<Node> bounceBall;  ///< the template of the ball left where it bounced
    LayerMask avatarLayer{0};
    LayerMask wallLayer{0};

    static void Describe(Schema<SpawnerBounceBall>& type);

    /// The speed that the ball left behind rolls off at, by the kind of this one.
    static float ReboundSpeed(DodgeBall kind);

    void OnStart() override;
    void OnFrame() override;
    void OnTriggerEnter(Collider& other) override;

private:
    void WarnAvatar();
    /// The node whose listeners hear that the ball closes in on `shape`: the shape's parent where it has any, else
    /// the controller of the game's avatar when the shape is the avatar's.
    Ref<Node> WatcherOf(Node& shape);
    void Bounce();
};

}  // namespace hoplark
