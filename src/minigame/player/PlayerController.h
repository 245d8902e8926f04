#pragma once

#include <vector>

#include "core/logging/DebugBehaviour.h"
#include "engine/math/Math.h"
#include "engine/scene/routines/Routine.h"
#include "minigame/game/GameParticipants.h"

namespace hoplark {

class Animator;
class CanvasJoystick;
class CourtPlacer;
class FollowTarget;
class Image;
class MiniGame;
class PlayerStats;
class TrailRenderer;

/// Bounces the player's avatar across the court of trampolines in every court game. It never walks: at each landing
/// it takes one input, snapped to one of eight grid steps, and hops to that cell, jumps in place, or bounces off the
/// padded wall. The action button raises the next jump, brings the avatar down fast, and at the top of a high jump
/// charges a ground pound that the game turns into its special action. When the game ends it makes the last jump.
class PlayerController : public DebugBehaviour, public MiniGameAvatar {
public:
    enum class eStates { Idle, Jump, Hop, Border, BorderBounce, BorderWalk };
    enum class eAnimationState { Jump, Rounce, RounceBack, ToWall, FromWall, IsHit, Action };

    // Tuning. Distances are metres, angles degrees, forces metres a second squared. The class's values are the
    // original ones; a scene sets what plays well (a charge takes `DownForce` / `ChargeSpeed` seconds).
    bool MovementDisabled = false;
    float ControlsAngle = 0;  ///< the stick is turned clockwise by this before snapping
    bool FlipX = false, FlipY = false;
    float JoyStickError = 0.4f;        ///< dead zone, as a stick deflection
    float JoyStickDiagonalMargin = 1;  ///< width of the diagonal sectors, in units of 45 degrees
    float Gravity = 40;
    float JumpPower1st = 6;
    float JumpPower2th = 11;
    bool oneCellBounce = false;  ///< a wall bounce lands back on the cell it came from
    bool UseJumpAction = true;
    bool UseInstantAction = false;  ///< a press above `HighChargeZone` pounds at once (computer opponents)
    float LowPowerJumpError = 2;    ///< a press lower than this, in metres of the feet, gives the highest next jump
    float HighChargeZone = 5;
    float BorderHighChargeZone = 5;
    float HopErrorHeight = 3.5f;
    float DownForce = 160;
    float JumpAngle = 70;
    float RounchHeightDrag = 3.5f;
    float RounchDrag = 30;  ///< gravity added to every hop
    float RounchDownForce = 160;
    float BorderGravity = 40;
    float BorderAngle = 70;
    float ChargeSpeed = 3;      ///< charge per second, towards `DownForce`
    float RotationSpeed = 400;  ///< degrees a second
    bool LockRotation = false;
    float JumpSpeed = 1;                  ///< time factor of every move and of the clips
    float TrailContactStopHeight = 1.4f;  ///< metres over the bed below which `TrailControl` leaves no streak
    float padTraceDistance = 3;
    Vec2 randomPitch{-0.1f, 0.1f};
    Vec2 PitchRange{1, 1.5f};
    Vec2 Strafe_randomPitch{-0.1f, 0.1f};
    Vec2 Strafe_PitchRange{1, 1.2f};
    bool UseDynamicStartShape = true;  ///< during the intro the avatar's shape is the follower's, on its hips
    bool UseMainShape = true;          ///< the avatar's own capsule is on after the intro

    Ref<CanvasJoystick> Joystick;
    Ref<Node> ActionButton;
    Ref<Animator> ActionButtonAnimation;
    Ref<Image> ActionButtonFiller;
    Ref<Node> Avatar;               ///< the figure's root, at its feet
    Ref<Animator> AvatarAnimation;  ///< found on `Avatar` when left empty
    Ref<CourtPlacer> Court;
    Ref<Node> HipJoint;
    Ref<TrailRenderer> TrailControl;          ///< the streak behind the avatar, drawn only high in a hop or a bounce
    Ref<FollowTarget> AvatarBase_IntroShape;  ///< a follower that carries the avatar's shape through the intro
    Ref<Node> LandParticle, RicochetParticle, PreImpact, GroundPound, ChargeParticle;  ///< templates, then copies

    // What the move under way is; games and opponents read these, and set some between frames.
    eStates State = eStates::Idle;
    int CellIndex = 0;
    Vec2 CellPos{0}, OldCellPos{0};
    Vec2 LastDirection{0};
    Vec2 Dir{0}, newDir{0}, lastDir{0};
    float CourtHeight = 0;
    bool WaitForIdle = false;  ///< a move is under way; the next input waits for its landing
    bool ControllerEnabled = false;
    bool LockControls = false;  ///< the next move is a jump in place
    bool StopJumping = false, JumpStopped = false;
    bool EndPosition = false;  ///< the end jump has landed
    bool isHit = false;
    bool botControl = false;
    Vec2 botDirection{0};
    bool ActionButtonPressed = false, ActionCharge = false, ActionButtonHold = false;
    float ActionPower = 0;
    bool GroundPoundActivated = false, PoundisWorking = false, ResetForEndJump = false;
    float DistanceBetweenFloor = 0;
    int borderIndex = -1;
    bool borderWalk = false, RicochetBorder = false;

    static void Describe(Schema<PlayerController>& type);

    // What the game base asks.
    void ReadyForIntro() override;
    void StartJumping() override { State = eStates::Jump; }
    void JumpToEnd(Vec3 position, Vec3 eulerDegrees) override { EndJump(false, position, eulerDegrees, Vec2(0)); }
    void StandStill() override { State = eStates::Idle; }
    bool ReachedEndPosition() const override { return EndPosition; }
    void SetEndCheer(int scoreId) override;
    Vec3 AvatarCentre() const override { return AvatarCenter(); }
    Ref<Node> AvatarRoot() const override { return Avatar; }

    Vec3 AvatarCenter() const;
    void HideControls(bool hide);
    void CalculateMovement();
    /// The eight-way sector of a bearing given in units of 45 degrees.
    float RoundAngle(float amount) const;
    /// A stick vector (y up) as a grid step, each part -1, 0 or 1; (0, 0) inside the dead zone.
    Vec2 SnapStick(Vec2 stick) const;
    void CheckDirection(Vec2 step);
    void SetCellIndex(int index);
    Vec2 IndexToCellPos(int index) const;
    void StayDown(bool hideControls);
    void Reset();

    void ActionButtonPush();
    void CalculateHeight(bool forceFade);
    void DoGroundPound(bool directFall);
    void PowerAction();
    void BorderPosition(Vec2 step, bool isOnBorder);
    void FindNearestBorderPosition(Vec3 probe);
    void EndBorderWalk();
    void CheckRicochet(int jumpCells);
    void EndJump(bool direct, Vec3 setPosition, Vec3 setRotation, Vec2 direction);
    static void ToggleTrampoline(bool enabled);

    void OnStart() override;
    void OnFrame() override;

    // State the tests and the HUD read.
    float UpForce() const { return _initUpForce; }
    /// The up force of the next jumps, as the trick games set it by the tricks of a jump.
    void SetUpForce(float force) { _initUpForce = force; }
    float LaunchSpeed() const { return launchSpeed_; }
    /// Metres of the feet above the current cell's bed.
    float FeetAboveBed() const;

protected:
    // What a controller built on this one changes: the clips of the moves, and what a landing does.
    virtual void CheckAnimation();
    /// Starts the clip of a jump in place, once its flight time is known; a fall straight down has none.
    virtual void JumpAnimation(bool onlyDown);
    virtual void LandEffect();

    Ref<MiniGame> Game();
    Ref<PlayerStats> Stats();
    bool Paused();
    bool Playing();
    void PlayLandSound();
    void PlayEffect(const Ref<Node>& effect, Vec3 at);

    float _initUpForce = 0, _initGravity = 40, _initJump = 70, _initDownForce = 0;
    float initJumpPower = 0, initJumpTime = 0, launchSpeed_ = 0;
    Vec3 LastPosition{0};
    bool _aniFalling = false, _animGrounded = false;
    float _lastAnimHeight = 0;

private:
    void StartUp();
    Routine FindNodes();
    Routine DynamicStartShape(Ref<Node> snapJoint);
    void SetUpParticles();
    void GetDirection();
    void StartMove(Routine move);
    Routine JumpUp(bool onlyDown);
    Routine HoptoCell(Vec3 target, bool border);
    Routine ChargeGroundPound(bool directlyFall);
    Routine SmoothRotateAvatar(Quat target);
    Routine DoEndJump(bool direct, Vec3 setPosition, Vec3 setRotation, Vec2 direction);
    void SetAnimation(eAnimationState state, float eventTime, bool grounded);
    void ReactBed(float energy);
    void PlayStrafeSound();
    bool CharacterFalling();
    float CellHeight() const;
    Vec3 CellWorld(int index) const;
    Vec3 StepWorld(Vec2 step) const;  ///< a grid step as a direction on the court
    int CellsWide() const;
    int CellsHigh() const;
    void RaiseUpForce();

    Quat LockedRotation{1, 0, 0, 0};
    bool IERotation = false, _animChargeBool = false;
    bool _intPause = false;
    float _currentAnimationSpeed = 1;
    bool particlesSetup = false;
    bool started_ = false;
    bool hopping_ = false;  ///< the move under way is a hop
    Running move_, turn_, charge_, end_;
    Ref<Node> DummyObject;
    Ref<MiniGame> miniGame_;
    Ref<PlayerStats> stats_;
};

}  // namespace hoplark
