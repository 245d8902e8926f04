#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/mesh/Mesh.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "games/basketball/BasketRecords.h"

namespace hoplark {

class Animator;
class DunkerManager;
class Image;
class RigidBody;
class SoundPoolManager;

/// One of the basketball game's bouncing players. Its route, its bounces and its dunk are clips whose events call it:
/// the route opens a pass window, and a ball caught in time becomes a dunk; one caught late, as the dunker already
/// heads for the ring, becomes a fancier one. A window that closes empty is a miss, and the dunker fails its dunk.
class Dunker : public Component {
public:
    static constexpr float CROSSFADETIME = 0.2f;
    static constexpr float kFramesPerSecond = 60;  ///< the clips' events count frames at this rate

    float timeWhenDone = 0;  ///< game time at which the route reaches the ring
    Ref<Image> circle;
    Ref<Node> ball;      ///< drops through the ring after a dunk
    Ref<Node> handBall;  ///< in the dunker's hand once it has caught a pass
    Ref<Node> animateBall;
    Color fromColor{0.3f, 0.8f, 0.4f, 1};  ///< the pass circle at the window's opening
    Color toColor{0.9f, 0.3f, 0.3f, 1};    ///< and at its close

    static void Describe(Schema<Dunker>& type);

    // Called by the manager.
    void Prepare(DunkerManager& manager, Ref<Image> image, const DunkRoute& route);
    void StartTravel();
    void Rest();
    void Bummer();
    void Pause(bool state);
    void SetBalls(const Asset<Mesh>& mesh, const Asset<Material>& material);

    // Raised by the clips.
    void OpenForPass(float timeForPass);
    void StartJumpAnimation(std::string jumpName, int variant, float framesToBounce);
    void ReadyForDunk();
    void DunkApproach(int variant, float framesToRing);
    void Dunk();
    void PlayDunkSound();
    void StartRingParticles();
    void ReleaseBall(float height);
    void StopRingParticles();
    void HideHandBall();
    void PlayAvatarAnimation(std::string state);
    void PlayBummerAnimation();
    void SlowMo() { slowMotion = true; }
    void TravelDone();
    void Returned();

    bool IsPassable() const { return passable; }
    bool HasPassed() const { return passed; }
    bool IsDunking() const { return dunking; }
    bool IsPaused() const { return pause; }
    float Score() const { return score; }
    float TravelTime() const { return travelTime; }
    float WindowLeft() const;
    const std::string& CurrentAnimation() const { return currentAnimation; }
    Ref<Animator> Route() const { return stateMachine; }
    Ref<Animator> Body() const { return avatarStateMachine; }

    void OnCreate() override;
    void OnFrame() override;
    void OnTriggerEnter(Collider& other) override;

    /// The variant to play: the event's own when it is one of `count`, else one drawn from them.
    static int PickVariant(int asked, int count);
    /// "Jump" + name + "07": the numbered state names of the clips.
    static std::string Numbered(std::string_view prefix, int variant);

private:
    void PassMissed();
    void AnimateJump(std::string jumpName, float timeTillNextBounce, int jumpNr, float normalizedTime);
    void PlayBody(const std::string& state, float normalizedTime = 0);
    Routine Catch();
    Routine FitSpeed(std::string state, float time);
    float RouteSpeed() const { return slowMotion ? kSlowMotion : 1; }

    static constexpr float kSlowMotion = 0.1f;

    Ref<Animator> stateMachine;
    Ref<Animator> avatarStateMachine;
    Ref<Node> npc_;  ///< the figure
    Ref<RigidBody> ballBody;
    Ref<DunkerManager> myManager;
    Ref<SoundPoolManager> soundPoolManager;
    float avatarStateMachineSpeed = 1;
    bool slowMotion = false;
    std::string approachName;
    float startTime = 0;
    float overTime = 1;
    float travelTime = 0;
    float score = 0;
    float bounceTime = -1;
    float bounceTick = 0;
    bool passable = false;
    bool passed = false;
    bool catching = false;
    bool dunking = false;
    std::string currentAnimation;
    std::string dunkName;
    Vec3 ballVelocity{0};
    float pauseTime = 0;
    bool pause = false;
};

}  // namespace hoplark
