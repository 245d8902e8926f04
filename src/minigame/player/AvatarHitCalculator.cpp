/*
 * Turns a ball's hit into a knock-back and follows the avatar until it is down. Hit switches the
 * controls off, notes the body part, picks the clips and passes the direction and heading to the
 * controller's EndJump; WatchLanding then waits for EndPosition before it clears the game push and
 * sees to the landing effect, the camera and the slow motion. isTriggered is set from the hit to
 * the end of that routine, and turns further hits away.
 */
#include "minigame/player/AvatarHitCalculator.h"

#include <cmath>

#include "core/cameras/OrbitTarget.h"
#include "core/events/FlumboEventTrigger.h"
#include "engine/animation/Animator.h"
#include "engine/math/Random.h"
#include "engine/scene/types/Schema.h"
#include "minigame/game/MiniGame.h"
#include "minigame/player/PlayerController.h"
#include "minigame/stats/PlayerStats.h"
#include "minigame/throwing/TimeBehavior.h"

namespace hoplark {
namespace {

constexpr int kHitClips = 3;             ///< of each of the two random picks
constexpr float kHaltTurn = 30;          ///< degrees past the avatar's heading that the camera halts at
constexpr float kHaltSeconds = 1.5f;     ///< the camera's swing to that heading
constexpr float kReleaseSeconds = 0.5f;  ///< from any slow motion back to full speed after the landing

BodyPart PartNamed(const std::string& name) {
    if (name == "HeadCollider") return BodyPart::Head;
    if (name == "BellyCollider") return BodyPart::Chest;
    // Any other name counts as the legs, and so does the empty name that Hit passes when it has no
    // node.
    return BodyPart::Legs;
}

}  // namespace

void AvatarHitCalculator::Describe(Schema<AvatarHitCalculator>& type) {
    type.Base<DebugBehaviour>()
        .Field("BallDirection", &AvatarHitCalculator::BallDirection)
        .Field("endAngle", &AvatarHitCalculator::endAngle)
        .Field("useOrbitCamera", &AvatarHitCalculator::useOrbitCamera)
        .Field("orbitTarget", &AvatarHitCalculator::orbitTarget)
        .Field("LandPoof", &AvatarHitCalculator::LandPoof)
        .Action("Hit", &AvatarHitCalculator::Hit);
}

Ref<MiniGame> AvatarHitCalculator::GameController() {
    if (!game_) game_ = MiniGame::GetInstance();
    return game_;
}

Ref<PlayerController> AvatarHitCalculator::Controller() {
    // A controller on the same node comes before the game's own. The one found is kept; a failed
    // search is repeated at the next call.
    if (!controller_) controller_ = Owner().Get<PlayerController>();
    if (!controller_) {
        if (const Ref<MiniGame> game = GameController()) controller_ = game->AvatarController;
    }
    return controller_;
}

void AvatarHitCalculator::OnCreate() {
    if (const Ref<PlayerController> controller = Controller()) avatarAnimation_ = controller->AvatarAnimation;
}

// A heading of 0 gives (0, -1), 90 gives (1, 0) and 45 gives (1, -1). Adding 0.f turns a negative
// zero, which rounding and negation can leave, into a plain one.
Vec2 AvatarHitCalculator::KnockBack(float angle) {
    const float radians = Radians(angle);
    // Halves go to the even neighbour; 45 degrees gives a diagonal, since both parts are above a half.
    return {std::nearbyint(std::sin(radians)) + 0.f, -std::nearbyint(std::cos(radians)) + 0.f};
}

void AvatarHitCalculator::Hit(const Ref<Node>& bodyPart, float Angle) {
    if (isTriggered) return;
    const Ref<PlayerController> controller = Controller();
    if (const Ref<MiniGame> game = GameController()) {
        game->interuptEnding = true;
        if (controller) controller->SetEnabled(false);
        if (game->flumboEventTrigger) game->flumboEventTrigger->ExecuteTrigger(FlumboEventTriggerType::RagdollHit);
    }
    if (const Ref<PlayerStats> stats = PlayerStats::GetInstance()) {
        stats->bodyPartHit = PartNamed(bodyPart ? bodyPart->Name() : std::string());
    }
    endAngle = -Angle;
    BallDirection = KnockBack(Angle);

    isTriggered = true;
    hitPart = Dice().Range(0, kHitClips);
    hitDirection = Dice().Range(0, kHitClips);
    // OnCreate may have run before a controller or its animator could be found, so the animator is
    // looked for again.
    if (!avatarAnimation_ && controller) avatarAnimation_ = controller->AvatarAnimation;
    if (avatarAnimation_) {
        avatarAnimation_->SetInteger("HitRandom", hitPart);
        avatarAnimation_->SetInteger("HitRandom2", hitDirection);
    }
    if (controller) {
        controller->isHit = true;
        // A rotation of nought tells the end jump to keep the heading, so a heading of 0 goes as a full turn.
        controller->EndJump(true, Vec3(0), Vec3(0, endAngle == 0 ? 360.f : endAngle, 0), BallDirection);
    }
    // Started after EndJump, so the wait for EndPosition begins once the flight has been asked
    // for.
    Start(WatchLanding());
}

Routine AvatarHitCalculator::WatchLanding() {
    if (orbitTarget) {
        orbitTarget->Reset();
        orbitTarget->isEnabled = true;
    }
    co_await Until([this] {
        // Fetched anew at each test; if there is no controller, the wait ends instead of lasting
        // for good.
        const Ref<PlayerController> controller = Controller();
        return !controller || controller->EndPosition;
    });
    if (const Ref<MiniGame> game = GameController()) game->ClearGamePush();
    // The routine was suspended during the flight, so the game, the controller and the avatar are
    // each checked again before use.
    const Ref<PlayerController> controller = Controller();
    const Ref<Node> avatar = controller ? controller->Avatar : Ref<Node>();
    if (LandPoof && avatar) LandPoof->Copy(avatar->Position(), kNoRotation);
    if (useOrbitCamera && orbitTarget && avatar) {
        // An avatar that lands facing 90 degrees has the camera halt at 120.
        orbitTarget->HaltOnEndPosition(avatar->Euler().y + kHaltTurn, true, kHaltSeconds);
    }
    if (const Ref<TimeBehavior> time = TimeBehavior::GetInstance()) time->StopInstantFreeze(kReleaseSeconds);
    // Cleared last, so a ball that touches the avatar during the flight starts no second
    // knock-back.
    isTriggered = false;
}

}  // namespace hoplark
