#pragma once

#include <string>
#include <vector>

#include "backend/protocol/GameTypes.h"
#include "core/logging/DebugBehaviour.h"

namespace hoplark {

class PlayerThrowController;
class SpawnersCollection;

/// A ball machine in a wall of the dodge-ball court: in play it fires a bouncing ball at the avatar every
/// `Interval`, the kinds in turn, and lights its warning lamp a moment before, so that a player sees where the next
/// ball comes from. It holds its fire while the avatar holds a ball and aims, and gives it `AfterThrow` seconds to
/// bounce away after the throw.
class BallLauncher : public DebugBehaviour {
public:
    Ref<SpawnersCollection> Pool;
    std::vector<DodgeBall> Kinds{DodgeBall::Normal};  ///< fired in turn
    float Interval = 6;                               ///< seconds of play between two shots
    float FirstShot = 3;                              ///< seconds of play before the first
    float WarnSeconds = 0.8f;                         ///< the lamp is on this long before a shot
    float AfterThrow = 1.5f;                          ///< seconds of play after a throw before a shot at the earliest
    Ref<Node> Lamp;                                   ///< shown before a shot
    Ref<Node> Muzzle;                                 ///< where the ball leaves; the launcher's own node when empty
    std::string FireSound = "TurretFire";

    static void Describe(Schema<BallLauncher>& type);

    /// Fires the next ball at the avatar now.
    void Fire();
    int Shots() const { return shots_; }

    void OnFrame() override;

private:
    void ShowLamp(bool on);
    /// The avatar holds a ball.
    bool Aiming();

    Ref<PlayerThrowController> thrower_;

    float played_ = 0;
    float nextShot_ = 0;
    bool started_ = false;
    int shots_ = 0;
};

}  // namespace hoplark
