#pragma once

#include <optional>
#include <string>

#include "avatar/looks/CustomizationSet.h"
#include "core/logging/DebugBehaviour.h"
#include "engine/math/Math.h"

namespace hoplark {

class Animator;
class Camera;
class CharacterCustomizer;
class LobbyMusic;
class SoundPoolManager;

/// The stage of the high-five cut scene: dresses its two avatars, runs them at each other, and slows the game down
/// around the moment their hands meet. The lobby's `HighFiveHandler` drives it; opened without a lobby, the stage
/// plays one run of the player's figure on its own and then goes to the lobby.
class HighFiveHandler_Connector : public DebugBehaviour {
public:
    bool isEnabled = true;
    bool debugTest = false;  ///< plays the scene once with bare avatars, to look at it on its own
    Ref<Node> mainObject;    ///< everything that is seen, hidden between high fives
    Ref<Camera> myCamera;
    Ref<Node> avatar1;  ///< the local player's figure
    Ref<Node> avatar2;  ///< the other player's
    Ref<Node> puffParticle;
    Ref<Node> ownSounds;  ///< a sound library, woken when the stage plays without a lobby's
    std::string mainAnimationName = "HighFiveRun";
    float avatarHitTime = 1.5f;  ///< seconds of game time from the start of the run to the slap
    bool useSlomo = true;
    std::string highFiveMusic = "HighFiveMusic";
    std::string highFiveHit = "HighFiveHit";
    // In the run's normalised time, from 0 to 1.
    Vec2 slomoRange{0.55f, 0.6f};        ///< x: the slow-down begins; y: the slow motion ends
    Vec2 slomoLerpTimes{0.575f, 0.6f};   ///< x: the slow-down is complete, above slomoRange.x; y: the speed-up begins
    float slomoTargetTimeScale = 0.05f;  ///< the game's time scale at full slow motion, above 0

    static void Describe(Schema<HighFiveHandler_Connector>& type);
    void CheckContent(const Value& fields) override;

    /// The stage's, once it has been created.
    static Ref<HighFiveHandler_Connector> Instance();

    /// A missing look leaves that avatar bare.
    void ShowAvatars(std::optional<CustomizationSet> set1, std::optional<CustomizationSet> set2);
    void EndHighFive();
    /// Shows or hides the stage with its camera; the puff is hidden either way.
    void Toggle(bool activate);

    /// The normalised time of the first avatar's current animation, or 0 without one.
    float RunTime();

    void OnCreate() override;
    void OnFrame() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void TakeWhatIsMissing();
    void Dress(const Ref<Node>& avatar, std::optional<CustomizationSet>& look);
    void Hit();
    Routine SlowMotion();
    /// With no lobby to drive it: one run, then the way into the lobby.
    Routine PlayAlone();
    /// Leaves the game's time scale at 1 if the slow motion changed it.
    void EndSlowMotion();

    Ref<SoundPoolManager> soundPool_;
    Ref<CharacterCustomizer> customizer_;
    Ref<Animator> animator1_;
    Ref<Animator> animator2_;
    Ref<LobbyMusic> lobbyMusic_;
    Running slowMotion_;
    Running hit_;
    Running alone_;
    bool lookedForTheLobby_ = false;
    bool slowed_ = false;
    bool musicStopped_ = false;
};

}  // namespace hoplark
