#pragma once

#include "minigame/spawning/SpawnerBase.h"

namespace hoplark {

class Collider;
class SoundSource;

/// A dodge ball: it flies in a straight line at the spot it was aimed at. One that reaches a wall, or flies on for
/// `AutoDestoyTime`, counts as dodged; one that meets the ground pound, or anything while the avatar pounds, is thrown
/// back for double points; one that meets the avatar in play ends the game with the avatar's hit reaction.
class SpawnerBall : public SpawnerBase {
public:
    bool gotScore = false;           ///< this flight's dodge has been scored
    Vec3 throwDirection{0};          ///< of length 1, from the aim point back to the start: the ball flies against it
    float AutoDestoyTime = 4;        ///< seconds of unpaused flight
    float Speed = 3.5f;              ///< units a second
    float IntSpeed = 0;              ///< this flight's speed
    float SpeedVariation = .15f;     ///< half the spread of a flight's speed about `Speed`
    Vec3 TargetOffset{0, 1, 0};      ///< added to `Target` for the aim point
    bool FixedTargetHeight = false;  ///< aims at the court's height instead of the target's
    Ref<Node> ShadowBlob;
    Ref<Node> BallObject;  ///< the ball that is seen; where it is counts for the angle of a hit

    static void Describe(Schema<SpawnerBall>& type);

    void SetShadowBlobVisible(bool visible);
    /// Aims the ball, which is still inactive, from where it stands.
    void Reset() override;
    void Harvest() override;
    /// Turns the ball back off whatever lies the way it came.
    void ReflectDirection();
    /// Once a flight: a dodge in the statistics and on the counter, and the ball's points. `multiplier` 0 is none.
    void CollectBallScore(float multiplier);
    /// A ball that is not finished yet counts as dodged, and is finished.
    void CheckHarvest();
    /// After the ball has hit the avatar; for the games to fill in.
    virtual void SendEndHitData() {}

    /// The ball's heading on the level, in degrees from +x towards +z (0 along +x, 90 along +z): the angle that the
    /// avatar's hit reaction takes. Before a ball has flown it is the way from the ball to its target.
    float HitAngle() const;

    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
    void OnTriggerEnter(Collider& other) override;

protected:
    /// One frame of the flight, with its sound; false while paused or finished out of play.
    bool Fly();
    void StopFlightSound();
    /// Ends the game by this ball's hit, unless the god mode keeps the avatar from harm.
    void HitAvatar(Collider& shape);
    bool IsPaused() const;

private:
    Routine AutoDestroy();
    Routine Reposition();
    void LoadFlightSound();

    Ref<SoundSource> audio_;
};

}  // namespace hoplark
