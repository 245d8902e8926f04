/*
 * Sets the avatar up on the court, decides on each frame whether a new move may begin, and
 * translates between cell indices, grid positions and world points. StartUp puts the avatar idle
 * on the middle cell with its controls locked; ReadyForIntro unlocks them, and a change of State
 * to Jump lets the bouncing begin. During play OnFrame refreshes the clip, the input and the
 * height, and then calls CalculateMovement if no charge, stop or unfinished move holds it back.
 * CellIndex and CellPos describe the same cell and must change together, since heights and targets
 * are worked out from them.
 */
#include "minigame/player/PlayerController.h"

#include <cmath>

#include "avatar/customizer/CharacterCustomizer.h"
#include "core/motion/Followers.h"
#include "core/ui/controls/CanvasJoystick.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/render/effects/BlobShadow.h"
#include "engine/render/effects/Ribbons.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/graphics/Image.h"
#include "minigame/court/CourtPlacer.h"
#include "minigame/game/MiniGame.h"
#include "minigame/stats/PlayerStats.h"

namespace hoplark {
namespace {

constexpr float kFeetOverBed = 0.06f;  ///< metres between a cell's bed and the feet standing on it
constexpr float kCentreOverFeet = 1;   ///< metres from the feet to the avatar's centre

}  // namespace

// Court is registered as "CourtPlacer", unlike its member name, so the two must not be assumed to
// match when either is renamed.
void PlayerController::Describe(Schema<PlayerController>& type) {
    type.Base<DebugBehaviour>()
        .Field("MovementDisabled", &PlayerController::MovementDisabled)
        .Field("ControlsAngle", &PlayerController::ControlsAngle)
        .Field("FlipX", &PlayerController::FlipX)
        .Field("FlipY", &PlayerController::FlipY)
        .Field("JoyStickError", &PlayerController::JoyStickError)
        .Field("JoyStickDiagonalMargin", &PlayerController::JoyStickDiagonalMargin)
        .Field("Gravity", &PlayerController::Gravity)
        .Field("JumpPower1st", &PlayerController::JumpPower1st)
        .Field("JumpPower2th", &PlayerController::JumpPower2th)
        .Field("oneCellBounce", &PlayerController::oneCellBounce)
        .Field("UseJumpAction", &PlayerController::UseJumpAction)
        .Field("UseInstantAction", &PlayerController::UseInstantAction)
        .Field("LowPowerJumpError", &PlayerController::LowPowerJumpError)
        .Field("HighChargeZone", &PlayerController::HighChargeZone)
        .Field("BorderHighChargeZone", &PlayerController::BorderHighChargeZone)
        .Field("HopErrorHeight", &PlayerController::HopErrorHeight)
        .Field("DownForce", &PlayerController::DownForce)
        .Field("JumpAngle", &PlayerController::JumpAngle)
        .Field("RounchHeightDrag", &PlayerController::RounchHeightDrag)
        .Field("RounchDrag", &PlayerController::RounchDrag)
        .Field("RounchDownForce", &PlayerController::RounchDownForce)
        .Field("BorderGravity", &PlayerController::BorderGravity)
        .Field("BorderAngle", &PlayerController::BorderAngle)
        .Field("ChargeSpeed", &PlayerController::ChargeSpeed)
        .Field("RotationSpeed", &PlayerController::RotationSpeed)
        .Field("LockRotation", &PlayerController::LockRotation)
        .Field("JumpSpeed", &PlayerController::JumpSpeed)
        .Field("TrailContactStopHeight", &PlayerController::TrailContactStopHeight)
        .Field("padTraceDistance", &PlayerController::padTraceDistance)
        .Field("randomPitch", &PlayerController::randomPitch)
        .Field("PitchRange", &PlayerController::PitchRange)
        .Field("Strafe_randomPitch", &PlayerController::Strafe_randomPitch)
        .Field("Strafe_PitchRange", &PlayerController::Strafe_PitchRange)
        .Field("UseDynamicStartShape", &PlayerController::UseDynamicStartShape)
        .Field("UseMainShape", &PlayerController::UseMainShape)
        .Field("Joystick", &PlayerController::Joystick)
        .Field("ActionButton", &PlayerController::ActionButton)
        .Field("ActionButtonAnimation", &PlayerController::ActionButtonAnimation)
        .Field("ActionButtonFiller", &PlayerController::ActionButtonFiller)
        .Field("Avatar", &PlayerController::Avatar)
        .Field("AvatarAnimation", &PlayerController::AvatarAnimation)
        .Field("CourtPlacer", &PlayerController::Court)
        .Field("TrailControl", &PlayerController::TrailControl)
        .Field("AvatarBase_IntroShape", &PlayerController::AvatarBase_IntroShape)
        .Field("LandParticle", &PlayerController::LandParticle)
        .Field("RicochetParticle", &PlayerController::RicochetParticle)
        .Field("PreImpact", &PlayerController::PreImpact)
        .Field("GroundPound", &PlayerController::GroundPound)
        .Field("ChargeParticle", &PlayerController::ChargeParticle)
        .Field("State", &PlayerController::State)
        .Field("ControllerEnabled", &PlayerController::ControllerEnabled)
        .Field("LockControls", &PlayerController::LockControls)
        .Field("botControl", &PlayerController::botControl)
        .Field("botDirection", &PlayerController::botDirection)
        .Field("ActionButtonHold", &PlayerController::ActionButtonHold)
        .Field("PoundisWorking", &PlayerController::PoundisWorking)
        .Action("ActionButtonPush", &PlayerController::ActionButtonPush)
        .Action("SetCellIndex", &PlayerController::SetCellIndex)
        .Action("StayDown", &PlayerController::StayDown)
        .Action("Reset", &PlayerController::Reset);
}

// Looked up on first use and then kept. While no game exists this returns null and tries again at
// the next call, so callers test the result.
Ref<MiniGame> PlayerController::Game() {
    if (!miniGame_) miniGame_ = MiniGame::GetInstance();
    return miniGame_;
}

Ref<PlayerStats> PlayerController::Stats() {
    if (!stats_) stats_ = PlayerStats::GetInstance();
    return stats_;
}

// Without a game this is false, and so is Playing, which means OnFrame gets past the pause test
// but still starts no move.
bool PlayerController::Paused() {
    const Ref<MiniGame> game = Game();
    return game && game->IsPaused();
}

bool PlayerController::Playing() {
    const Ref<MiniGame> game = Game();
    return game && game->GameState == MiniGame::eGameStates::Play;
}

// Lifts the lock set by StartUp and enables the controller. The avatar still stays put, because
// OnFrame starts no move while the state is Idle.
void PlayerController::ReadyForIntro() {
    State = eStates::Idle;
    ControllerEnabled = true;
    LockControls = false;
}

void PlayerController::SetEndCheer(int scoreId) {
    if (AvatarAnimation) AvatarAnimation->SetInteger("EndCheerID", scoreId);
}

// The avatar's position is at its feet, so the centre is 1 m higher. Without an avatar the owner's
// position is returned with no offset.
Vec3 PlayerController::AvatarCenter() const {
    return Avatar ? Avatar->Position() + kUp * kCentreOverFeet : Owner().Position();
}

// Never less than 1, because IndexToCellPos divides by it.
int PlayerController::CellsWide() const {
    return Court ? std::max(1, Court->Width()) : 1;
}

int PlayerController::CellsHigh() const {
    return Court ? std::max(1, Court->Height()) : 1;
}

// An index out of range is clamped to the nearest end: with 9 cells, -1 gives cell 0 and 12 gives
// cell 8. Without cells the avatar's own position stands in, so callers always get a usable point.
Vec3 PlayerController::CellWorld(int index) const {
    if (!Court || Court->CellPositions.empty()) return Avatar ? Avatar->Position() : Vec3(0);
    return Court->CellPositions.at(std::clamp(index, 0, static_cast<int>(Court->CellPositions.size()) - 1));
}

float PlayerController::CellHeight() const {
    return CellWorld(CellIndex).y;
}

// Takes off both the centre offset and the gap over the bed, so an avatar standing on its cell
// reads 0.
float PlayerController::FeetAboveBed() const {
    return AvatarCenter().y - CellHeight() - kFeetOverBed - kCentreOverFeet;
}

Vec3 PlayerController::StepWorld(Vec2 step) const {
    // The court's own axes, read off its cells, so that a court turned on its marker steers as it is drawn.
    Vec3 column{1, 0, 0}, row{0, 0, -1};
    // Cells are stored row by row, so on a court 3 wide the column axis runs from cell 0 to 1 and
    // the row axis from 0 to 3. A court of a single row keeps the default axes.
    if (Court && static_cast<int>(Court->CellPositions.size()) > CellsWide()) {
        if (CellsWide() > 1) column = Normalized(Court->CellPositions[1] - Court->CellPositions[0]);
        row = Normalized(Court->CellPositions[CellsWide()] - Court->CellPositions[0]);
    }
    // Made unit length so that a diagonal step reaches no farther than a straight one when callers
    // multiply it by a distance.
    return Normalized(column * step.x + row * step.y);
}

void PlayerController::OnStart() {
    StartUp();
}

// Runs at the first start and again on each Reset. The started_ flag marks what must happen only
// once: taking the locked rotation and looking up the nodes.
void PlayerController::StartUp() {
    _initGravity = Gravity;
    _initJump = JumpAngle;
    if (!Court) Court = CourtPlacer::GetInstance();
    if (!Avatar) Avatar = Owner();
    const int cells = Court ? static_cast<int>(Court->CellPositions.size()) : 1;
    // On a 3 by 3 court this is 9 / 2 = 4, the centre cell. With an even number it is the first
    // cell of the second half, such as 6 of 12.
    CellIndex = cells / 2;
    CellPos = OldCellPos = IndexToCellPos(CellIndex);
    Avatar->SetPosition(CellWorld(CellIndex) + kUp * kFeetOverBed);
    // Kept from the first start, since by a later Reset the avatar may have turned.
    if (!started_) LockedRotation = Avatar->Rotation();
    State = eStates::Idle;
    // Reads the bed of CellIndex, so it has to come after the cell is chosen.
    CourtHeight = CellHeight() + kFeetOverBed;
    // The shadow stays on the beds while the avatar flies, so that a player can read how high it is.
    if (const Ref<BlobShadow> shadow = Avatar->Get<BlobShadow>(); shadow && !shadow->Floor) shadow->Floor = CourtHeight;
    LockControls = true;
    HideControls(true);
    if (!AvatarAnimation) AvatarAnimation = Avatar->Find<Animator>(Include::Inactive);
    SetUpParticles();
    if (AvatarAnimation) {
        AvatarAnimation->SetBool("Grounded", true);
        // The clip is played only if the animator has that state, so a figure without it can still
        // be used.
        if (AvatarAnimation->HasState("StartGame")) AvatarAnimation->Play("StartGame", 0, 0.f);
        AvatarAnimation->Speed = 1;
    }
    if (!started_) Start(FindNodes());
    started_ = true;
}

// Waits until the customizer has finished, or goes on at once if the scene has none, before
// searching the avatar's nodes. If several nodes carry the name the last one is kept; if none
// does, the intro shape follows the owner instead.
Routine PlayerController::FindNodes() {
    co_await Until([] {
        const Ref<CharacterCustomizer> customizer = Scenes::Find<CharacterCustomizer>();
        return !customizer || customizer->IsFinished();
    });
    for (const Ref<Node>& node : Avatar->Subtree(Include::Inactive)) {
        if (node->Name() == "Hip_joint") HipJoint = node;
    }
    if (UseDynamicStartShape) Start(DynamicStartShape(HipJoint ? HipJoint : Owner()));
}

// Swaps the avatar's capsule for a follower's shape during the intro, then hides the follower. The
// capsule comes back only if UseMainShape is set.
Routine PlayerController::DynamicStartShape(Ref<Node> snapJoint) {
    // Without a follower the avatar keeps its own shape, rather than have none through the intro.
    if (!AvatarBase_IntroShape) co_return;
    AvatarBase_IntroShape->target = snapJoint;
    AvatarBase_IntroShape->Owner().SetActive(true);
    const Ref<CapsuleCollider> capsule = Avatar ? Avatar->Get<CapsuleCollider>() : Ref<CapsuleCollider>();
    if (capsule) capsule->SetEnabled(false);
    // Both intro states must be over. A missing game also ends the wait, so the capsule isn't left
    // off for good.
    co_await Until([this] {
        const Ref<MiniGame> game = Game();
        return !game || (game->GameState != MiniGame::eGameStates::Intro &&
                         game->GameState != MiniGame::eGameStates::IntroUpdate);
    });
    // Tested again because the reference may have been emptied during the wait.
    if (AvatarBase_IntroShape) AvatarBase_IntroShape->Owner().SetActive(false);
    if (capsule) capsule->SetEnabled(UseMainShape);
}

void PlayerController::SetUpParticles() {
    // The fields hold templates at first and copies afterwards, so a second run from Reset would
    // make copies of the copies.
    if (particlesSetup) return;
    particlesSetup = true;
    const auto copy = [&](Ref<Node>& effect, const Ref<Node>& parent) {
        if (!effect) return;
        effect = effect->Copy(Avatar->Position(), Avatar->Rotation(), parent);
        effect->SetActive(false);
    };
    copy(GroundPound, Owner());
    copy(LandParticle, Owner());
    copy(PreImpact, Owner());
    copy(RicochetParticle, Owner());
    // The charge effect hangs on the avatar and moves with it; the others belong to the owner and
    // are placed when played.
    copy(ChargeParticle, Avatar);
    if (ChargeParticle) ChargeParticle->SetPosition(AvatarCenter());
}

// Starts the avatar over from the middle cell, ready to bounce. StartUp leaves the controls
// locked, so the first move is a jump in place.
void PlayerController::Reset() {
    StartUp();
    isHit = false;
    ToggleTrampoline(true);
    EndPosition = WaitForIdle = StopJumping = false;
    // Must follow StartUp, which sets Idle; in the other order the avatar would stand still.
    State = eStates::Jump;
}

void PlayerController::OnFrame() {
    if (Paused()) {
        // The clip speed is saved on the first paused frame only. Saving it on the next would
        // store the 0 set here, and the clip would stay frozen after the pause.
        if (!_intPause && AvatarAnimation) {
            _currentAnimationSpeed = AvatarAnimation->Speed;
            AvatarAnimation->Speed = 0;
        }
        _intPause = true;
        return;
    }
    if (_intPause && AvatarAnimation) AvatarAnimation->Speed = _currentAnimationSpeed;
    _intPause = false;
    if (!Playing()) return;
    // Clip, input and height are refreshed before the tests below, so they stay current during a
    // charge or while a move is under way, and a new move uses this frame's direction.
    CheckAnimation();
    GetDirection();
    CalculateHeight(false);
    if (!ControllerEnabled || ActionCharge) return;
    if (StopJumping) {
        // Plays the action clip once for each StayDown; the frames after it just return.
        if (!JumpStopped) {
            JumpStopped = true;
            SetAnimation(eAnimationState::Action, 2, true);
        }
        return;
    }
    // A new move starts only after the last one has landed, which is when WaitForIdle is false.
    if (!WaitForIdle && State != eStates::Idle) {
        CalculateMovement();
        HideControls(false);
    }
}

// The handle is kept because DoGroundPound asks it whether a hop is still running, so moves should
// start here rather than through Start directly.
void PlayerController::StartMove(Routine move) {
    move_ = Start(std::move(move));
}

// On a court 3 wide, index 7 is row 2 and column 1, giving (1, 2). CheckRicochet does the reverse
// with x + y * width.
Vec2 PlayerController::IndexToCellPos(int index) const {
    const int row = index / CellsWide();
    return {static_cast<float>(index - CellsWide() * row), static_cast<float>(row)};
}

// Puts the avatar on a cell at once, without a hop. An index off the court changes nothing, unlike
// in CellWorld, which clamps it.
void PlayerController::SetCellIndex(int index) {
    if (!Court || index < 0 || index >= static_cast<int>(Court->CellPositions.size())) return;
    CellIndex = index;
    CellPos = OldCellPos = IndexToCellPos(index);
    Avatar->SetPosition(CellWorld(index) + kUp * kFeetOverBed);
}

// Only sets flags: OnFrame acts on them next and then starts no further moves, while one already
// in the air isn't stopped here. Clearing JumpStopped lets the action clip play again after an
// earlier stop.
void PlayerController::StayDown(bool hideControls) {
    StopJumping = true;
    JumpStopped = false;
    HideControls(hideControls);
}

}  // namespace hoplark
