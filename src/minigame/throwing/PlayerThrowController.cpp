/*
 * Turns a swipe made while the avatar holds a ball into a thrown bounce ball. PickupBall opens the
 * holding state and LetGo closes it; in between, OnPhysicsStep follows one finger and calls
 * CalculateTrajectory once that finger is gone, while OnFrame shows the aim from the same start
 * and last positions. The swipe's direction sets where the ball goes and its duration sets the
 * kind. A throw leaves holdingBall set, so further swipes throw further balls until LetGo is
 * called.
 */
#include "minigame/throwing/PlayerThrowController.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/audio/SoundPoolManager.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"
#include "minigame/game/MiniGame.h"
#include "minigame/player/PlayerController.h"
#include "minigame/spawning/SpawnerBounceBall.h"
#include "minigame/spawning/SpawnersCollection.h"
#include "minigame/throwing/BallThrowingGame.h"

namespace hoplark {
namespace {

constexpr float kAimReach = 10;        ///< units from the start point to the aim point
constexpr float kMarkerLift = 0.15f;   ///< units above the avatar's feet, clear of the bed
constexpr float kHardShare = 1.f / 3;  ///< of the swipe time: quicker than this throws a hard ball
constexpr float kMediumShare = 2.f / 3;

Vec3 Level(Vec3 v) {
    return {v.x, 0, v.z};
}

}  // namespace

void PlayerThrowController::Describe(Schema<PlayerThrowController>& type) {
    type.Base<DebugBehaviour>()
        .Field("spawnersCollection", &PlayerThrowController::spawnersCollection)
        .Field("handBall", &PlayerThrowController::handBall)
        .Field("aimCamera", &PlayerThrowController::aimCamera)
        .Field("aimMarker", &PlayerThrowController::aimMarker)
        .Field("swipeDeadzone", &PlayerThrowController::swipeDeadzone)
        .Field("swipeTime", &PlayerThrowController::swipeTime)
        .Field("swipeTimeOffset", &PlayerThrowController::swipeTimeOffset)
        .Field("catchSound", &PlayerThrowController::catchSound)
        .Field("throwSound", &PlayerThrowController::throwSound)
        .Field("playerController", &PlayerThrowController::playerController)
        .Action("PickupBall", &PlayerThrowController::PickupBall)
        .Action("LetGo", &PlayerThrowController::LetGo);
}

void PlayerThrowController::OnStart() {
    if (!playerController) playerController = Owner().Get<PlayerController>();
    const Ref<MiniGame> game = MiniGame::GetInstance();
    // Kept only if the game takes part in ball throwing; with any other game, Game() returns null
    // and the camera and throw notices are skipped.
    if (game && dynamic_cast<BallThrowingGame*>(game.Get())) gameLogic_ = Ref<Component>(game.Get());
    // Follows the current state rather than simply hiding the ball, so one already being held
    // stays visible.
    if (handBall) handBall->SetActive(holdingBall);
    HideAim();
}

BallThrowingGame* PlayerThrowController::Game() const {
    return gameLogic_ ? dynamic_cast<BallThrowingGame*>(gameLogic_.Get()) : nullptr;
}

// Falls back to this component's own node, so aiming works without a player controller or its
// avatar.
Ref<Node> PlayerThrowController::AvatarNode() const {
    if (playerController && playerController->Avatar) return playerController->Avatar;
    return Ref<Node>(&Owner());
}

// Returns true only if the ball was really taken; a second ball is refused while one is held. A
// missing game does not prevent a catch.
bool PlayerThrowController::PickupBall() {
    if (holdingBall) return false;
    // Once the game is over a ball in the avatar's way is no catch: it would stop the last jump and take the camera
    // from the end's pose.
    if (const Ref<MiniGame> game = MiniGame::GetInstance(); game && game->GameState != MiniGame::eGameStates::Play &&
                                                            game->GameState != MiniGame::eGameStates::Intro &&
                                                            game->GameState != MiniGame::eGameStates::IntroUpdate) {
        return false;
    }
    holdingBall = true;
    if (playerController) playerController->StayDown(true);
    if (handBall) handBall->SetActive(true);
    PlaySound(catchSound);
    if (BallThrowingGame* game = Game(); game && aimCamera) game->SwoopCamera(aimCamera);
    return true;
}

// Does not ask whether a ball is held, so calling it with empty hands just sets the same idle
// state again. Forgetting the finger drops a swipe in progress without a throw.
void PlayerThrowController::LetGo() {
    holdingBall = false;
    fingerId = kNoFinger;
    HideAim();
    if (handBall) handBall->SetActive(false);
    if (playerController) {
        playerController->StopJumping = false;
        playerController->JumpStopped = false;
        // The way the stick pointed as the ball was caught is old news: the avatar bounces on where it stands.
        playerController->Dir = Vec2(0);
        playerController->HideControls(false);
    }
}

void PlayerThrowController::StartHit(const Touch& touch) {
    StartHit(Vec3(touch.Position, 0), touch.FingerId);
}

void PlayerThrowController::StartHit(Vec3 position, int id) {
    startPos = lastPos = position;
    startTime = Time::Now();
    fingerId = id;
}

void PlayerThrowController::FollowFinger(Vec3 position) {
    lastPos = position;
}

// Follows a single finger at a time. A throw is triggered by the finger's absence from the touch
// list, not by its end phase, so the last position seen is the one that counts.
void PlayerThrowController::OnPhysicsStep() {
    if (!holdingBall) return;
    // A finger on the pause menu is no swipe: what it does there throws nothing afterwards.
    const Ref<MiniGame> game = MiniGame::GetInstance();
    if (game && (game->IsPaused() || game->GameState != MiniGame::eGameStates::Play)) {
        fingerId = kNoFinger;
        return;
    }
    for (const Touch& touch : Input::Touches()) {
        if (fingerId == kNoFinger) {
            // Only a touch that begins now can start a swipe; a finger already resting on the
            // screen as the ball is caught is ignored.
            if (touch.Phase != TouchPhase::Began) continue;
            StartHit(touch);
            return;
        }
        // Other fingers are passed over, so they neither bend the swipe nor end it.
        if (touch.FingerId != fingerId) continue;
        FollowFinger(Vec3(touch.Position, 0));
        return;
    }
    // Reached with a tracked finger only when no touch in the list carried its id.
    if (fingerId != kNoFinger) CalculateTrajectory();
}

// Measures x in half screen widths and y in full heights, so the dead zone does not depend on
// resolution. On a 1080 by 1920 screen, a swipe of (270, 192) gives (0.5, 0.1). A screen without
// usable size gives zero instead of a division by zero.
Vec2 PlayerThrowController::NormalisedSwipe(Vec3 swipe, Vec2 screen) {
    const int halfWidth = static_cast<int>(screen.x) / 2;
    if (halfWidth <= 0 || screen.y <= 0) return Vec2(0);
    return {swipe.x / static_cast<float>(halfWidth), swipe.y / screen.y};
}

// Rises with the duration of the swipe, from 0 to 1. With an offset of 0.1 and a swipe time of
// 0.5, a swipe of 0.35 seconds gives 0.5. A swipe time of zero or less gives 1, hence a Normal
// ball.
float PlayerThrowController::PowerFor(float seconds) const {
    return swipeTime > 0 ? std::clamp((seconds - swipeTimeOffset) / swipeTime, 0.f, 1.f) : 1.f;
}

// Low power means a quick swipe, so the scale runs from hard to normal: 0.2 gives Hard, 0.5 Medium
// and 0.8 Normal. The limits themselves belong to the slower kind.
DodgeBall PlayerThrowController::KindOfPower(float power) {
    if (power < kHardShare) return DodgeBall::Hard;
    if (power < kMediumShare) return DodgeBall::Medium;
    return DodgeBall::Normal;
}

// Upward on the swipe means the avatar's forward and sideways its right, both flattened so the
// ball flies level. For an avatar facing +z with +x on its right, a swipe of (3, 4) becomes (0.6,
// 0, 0.8). Callers drop swipes below the dead zone first, since a zero swipe has no direction.
Vec3 PlayerThrowController::ThrowDirection(Vec3 swipe) const {
    const Ref<Node> avatar = AvatarNode();
    const Vec2 u = Normalized(Vec2(swipe.x, swipe.y));
    return Normalized(Level(avatar->Forward()) * u.y + Level(avatar->Right()) * u.x);
}

void PlayerThrowController::CalculateTrajectory() {
    // Cleared before the length test, so a swipe too short to throw is finished as well and the
    // next touch can start afresh.
    fingerId = kNoFinger;
    HideAim();
    const Vec3 swipe = lastPos - startPos;
    if (Length(NormalisedSwipe(swipe, Screen::Size())) < swipeDeadzone) return;
    const DodgeBall kind = KindOfPower(PowerFor(Time::Now() - startTime));
    const Ref<Node> avatar = AvatarNode();
    const Vec3 direction = ThrowDirection(swipe);
    // A unit out on the side that the ball goes, not ahead: a ball thrown back from ahead would knock its thrower down.
    const Vec3 from = avatar->Position() + direction + kUp;
    if (spawnersCollection) spawnersCollection->Spawn<SpawnerBounceBall>(from, from + kAimReach * direction, kind);
    PlaySound(throwSound);
    // Told last, once the throw is complete, because the game may end the throwing in response.
    if (BallThrowingGame* game = Game()) game->BallThrown();
}

void PlayerThrowController::PlaySound(const std::string& id) const {
    if (id.empty()) return;
    if (const Ref<SoundPoolManager> sounds = SoundPoolManager::GetInstance()) sounds->PlaySoundPushed(id);
}

void PlayerThrowController::ImminentHit(const Ref<Node>& ball, float distance, float speed) {
    (void)ball;
    // The guard avoids dividing by zero for a ball at rest; a distance of 6 at speed 3 logs 2
    // seconds.
    if (speed > 0) DebugLog(fmt::format("Seconds Left={}", distance / speed));
}

void PlayerThrowController::OnFrame() {
    // Checked every frame, so the marker also goes away when the finger is dropped by a pause.
    if (fingerId == kNoFinger || !holdingBall) {
        HideAim();
        return;
    }
    ShowAim();
}

void PlayerThrowController::ShowAim() {
    if (!aimMarker) return;
    const Vec3 swipe = lastPos - startPos;
    // The same test as in CalculateTrajectory, so the marker shows only for a swipe long enough to
    // throw.
    if (Length(NormalisedSwipe(swipe, Screen::Size())) < swipeDeadzone) {
        HideAim();
        return;
    }
    const Ref<Node> avatar = AvatarNode();
    const Vec3 direction = ThrowDirection(swipe);
    aimMarker->SetPosition(avatar->Position() + kUp * kMarkerLift);
    aimMarker->SetRotation(LookRotation(direction));
    // Switched on after it has been placed and turned, so it does not appear in its previous pose.
    if (!aimMarker->IsActiveSelf()) aimMarker->SetActive(true);
}

void PlayerThrowController::HideAim() {
    if (aimMarker && aimMarker->IsActiveSelf()) aimMarker->SetActive(false);
}

}  // namespace hoplark
