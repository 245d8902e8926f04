#pragma once

#include <array>
#include <optional>
#include <string>

#include "backend/protocol/GameTypes.h"
#include "engine/math/Color.h"
#include "minigame/crowd/BaseCharacter.h"

namespace hoplark {

class ZovezeGame;

/// A thrower by the dodge-ball court. It keeps level with the avatar along its path of waypoints and, when the game
/// orders a ball, lights an aura of the ball's colour, winds up and throws it at the avatar; over something in its
/// way it jumps and smashes the ball down instead. Told to fire its cannon, it walks to it and pulls the lever.
class ThrowCharacter : public BaseCharacter {
public:
    /// One way to throw: the animation's bool, and the seconds of each phase.
    struct cAnimation {
        std::string AnimationBool;
        float ReleaseSeconds = 0;   ///< from the start to the ball leaving the hand
        float RenewSeconds = 0;     ///< until a new ball shows in the hand
        float CompleteSeconds = 0;  ///< until the motion ends
        float RestSeconds = 0;      ///< before the next order is taken

        static void Describe(Schema<cAnimation>& type);
    };
    struct cAnimationInfo {
        Ref<Node> BallHolder;  ///< the ball shown in the hand
        cAnimation NormalAnimation{"isThrowBall", 0.4f, 1.2f, 2.01f, 0.5f};
        cAnimation JumpAnimation{"isJumpSmashBall", 0.13f, 0.2f, 0.25f, 0.5f};
        cAnimation CannonAnimation{"isActivatingCannon", 0.1f, 0, 0.2f, 0.5f};

        static void Describe(Schema<cAnimationInfo>& type);
    };

    bool _isDirectedToThrow = false;   ///< ordered, and not yet begun
    bool _isSomeThingInfront = false;  ///< the way to the avatar was blocked when ordered: a jump throw
    Ref<ZovezeGame> _controller;
    DodgeBall _ballKind = DodgeBall::Normal;
    float _animReleaseSeconds = 0.08f;
    float _animRenewSeconds = 1.5f;
    float _animCompleteSeconds = 2;
    float _animRestSeconds = 0.5f;
    cAnimationInfo AnimationInfo;
    std::string SoundIdTurretFire = "TurretFire";
    Ref<Node> AuraObject;  ///< a template of the aura that tells which ball is coming
    Ref<Node> tempAuraObject;
    std::array<Color, 4> AuraColor{Color(0, 1, 0, 1), Color(0, 0, 1, 1), Color(1, 0.922f, 0.016f, 1),
                                   Color(1, 0, 0, 1)};
    bool _canFireCannon = false;

    static void Describe(Schema<ThrowCharacter>& type);

    /// Orders a throw of a ball of `kind` for `game`; begun once the thrower is free.
    void ThrowPush(Ref<ZovezeGame> game, DodgeBall kind);
    /// Orders a shot of the cannon for `game`: the thrower walks there.
    void CannonPush(Ref<ZovezeGame> game);
    /// Whether anything lies on the lines from the ball in the hand to just over the avatar's head.
    bool CheckWhatsInFront();

    void AnimationObserver() override;
    void DoAction() override;
    void OnCreate() override;

private:
    Routine Throw();
    Routine FireCannon();
    /// Waits `seconds` of the game's play: paused time does not count.
    Routine PlaySeconds(float seconds);
    void SetBallHolderVisible(bool visible);
};

}  // namespace hoplark
