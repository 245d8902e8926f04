/*
 * Steers a simulated player through the dodge-ball game, one decision a frame. Step lets Decide
 * read the court and the balls, then has fingers_ carry the choice out as stick and button input.
 * Decide walks a four-stage plan: dodging by SafestStep, which ranks neighbouring beds by
 * SoonestThreat, and, once the court is quiet, raising a jump, waiting for the light and charging
 * a pound. Whenever the game is not in play, the fingers let go and the plan falls back to
 * dodging.
 */
#include "play/ZovezeBot.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "minigame/court/CourtPlacer.h"
#include "minigame/game/MiniGame.h"
#include "minigame/player/PlayerController.h"
#include "minigame/spawning/SpawnerBall.h"

namespace hoplark {
namespace {

constexpr float kReach = 1.4f;   ///< metres between a ball's path and the avatar that the bot counts as a hit
constexpr float kNever = 99;     ///< seconds: no threat
// Must stay above kStandingTime: a ball further off than this reads as kNever, so a shorter look
// would let a pound begin with a ball about to arrive.
constexpr float kLookAhead = 3;  ///< seconds of flight that the bot weighs
/// Seconds of a jump in place and the next: a pound is raised and lit over them, with the avatar standing on its bed,
/// so the bot begins one only while no ball will come within reach for as long, and gives it up when one will.
constexpr float kStandingTime = 2.6f;
constexpr float kPatienceForLight = 4;

}  // namespace

void ZovezeBot::Step() {
    Decide();
    fingers_.Step();
}

void ZovezeBot::PlayUntil(const std::function<bool()>& condition, std::string_view what, float patience) {
    // Patience is counted in steps at 60 a second, so 2 s allows 120. The condition is tested
    // before the count, so success on the last step still passes.
    for (int frames = RoundToInt(patience * 60); !condition(); --frames) {
        if (frames <= 0) throw DriveError(fmt::format("gave up waiting for {} after {} s", what, patience));
        Step();
    }
}

float ZovezeBot::SoonestThreat(Vec3 point) const {
    float soonest = kNever;
    const float factor = game_ ? game_->ObjectSpecificSpeed : 1;
    for (const Ref<SpawnerBall>& ball : Scenes::FindAll<SpawnerBall>()) {
        if (!ball || ball->IsHit || ball->gotScore) continue;
        const Vec3 at = ball->Owner().Position();
        const Vec3 velocity = -ball->throwDirection * ball->IntSpeed * factor;
        const Vec2 flat{velocity.x, velocity.z};
        const float speed2 = Dot(flat, flat);
        if (speed2 < 1e-4f) continue;
        const Vec2 to{point.x - at.x, point.z - at.z};
        // Time of closest approach on the ground plane, height ignored; zero for a ball already
        // past. From (0, 0) at velocity (2, 0), a point at (4, 1) gives 8 / 4 = 2 s, and the ball
        // passes 1 m away, inside kReach.
        const float t = std::max(0.f, Dot(to, flat) / speed2);
        if (t > kLookAhead) continue;
        const Vec2 closest = Vec2(at.x, at.z) + flat * t;
        if (Length(closest - Vec2(point.x, point.z)) < kReach) soonest = std::min(soonest, t);
    }
    return soonest;
}

Vec2 ZovezeBot::SafestStep() {
    const PlayerController& player = *controller_;
    const CourtPlacer* court = player.Court.Get();
    const Vec2 here = player.CellPos;
    const int width = court ? court->Width() : 5;
    const int height = court ? court->CellCount() / std::max(width, 1) : 5;
    const Vec2 middle{static_cast<float>(width - 1) / 2, static_cast<float>(height - 1) / 2};
    Vec2 best{0};
    float bestScore = -1e9f;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const Vec2 cell = here + Vec2(static_cast<float>(dx), static_cast<float>(dy));
            if (cell.x < 0 || cell.y < 0 || cell.x >= static_cast<float>(width) || cell.y >= static_cast<float>(height))
                continue;
            const int index = static_cast<int>(cell.x) + static_cast<int>(cell.y) * width;
            const Vec3 point = court ? court->CellPositions[static_cast<size_t>(index)] : Vec3(0);
            // Clear for longest first; then near the middle, where every way out stays open; then staying put.
            float score = std::min(SoonestThreat(point), kLookAhead) * 10;
            // On a quiet 5 by 5 court a corner scores 30 - 2.26 = 27.74 and the bed diagonally
            // inward 30 - 1.13 - 0.5 = 28.37, so the bot drifts to the middle. One more second of
            // clearance is worth 10.
            score -= Length(cell - middle) * 0.8f;
            if (dx != 0 || dy != 0) score -= 0.5f;
            if (score > bestScore) bestScore = score, best = {static_cast<float>(dx), static_cast<float>(dy)};
        }
    }
    return best;
}

void ZovezeBot::Decide() {
    if (!controller_) controller_ = Scenes::Find<PlayerController>();
    if (!game_) game_ = MiniGame::GetInstance();
    if (!controller_ || !game_ || game_->GameState != MiniGame::eGameStates::Play || game_->IsPaused()) {
        fingers_.LetGo();
        plan_ = Plan::Dodge;
        return;
    }
    PlayerController& player = *controller_;
    using State = PlayerController::eStates;
    const float threat = SoonestThreat(player.AvatarCentre());
    sincePound_ += kFrameSeconds;
    planTime_ += kFrameSeconds;
    const bool canAbandon = plan_ == Plan::RaiseJump || plan_ == Plan::AwaitLight;
    // planTime_ runs on from RaiseJump into AwaitLight, so the patience covers both together. A
    // charge is not dropped here; it ends in its own case.
    if (canAbandon && (threat < kStandingTime || planTime_ > kPatienceForLight)) plan_ = Plan::Dodge;

    switch (plan_) {
        case Plan::Dodge: {
            const Vec2 step = habits_.dodge ? SafestStep() : Vec2(0);
            // Counts changes of direction asked for, not landings; holding the same way adds
            // nothing.
            if (step != steered_ && step != Vec2(0)) ++hops_;
            steered_ = step;
            fingers_.Steer(step);
            if (habits_.poundEvery > 0 && sincePound_ > habits_.poundEvery && threat >= kStandingTime &&
                step == Vec2(0) && player.State == State::Jump && !player.PoundisWorking) {
                plan_ = Plan::RaiseJump;
                planTime_ = 0;
            }
            break;
        }
        case Plan::RaiseJump:
            fingers_.Steer(Vec2(0));
            if (player.State == State::Jump && player.UpForce() >= player.JumpPower2th) {
                // The jump is already strong enough, so no tap is needed to raise it.
                plan_ = Plan::AwaitLight;
            } else if (player.State == State::Jump && player.WaitForIdle && !player.ActionButtonPressed &&
                       player.FeetAboveBed() <= player.LowPowerJumpError) {
                fingers_.TapButton();
                plan_ = Plan::AwaitLight;
            }
            break;
        case Plan::AwaitLight:
            fingers_.Steer(Vec2(0));
            if (fingers_.LitAtTheTop()) {
                fingers_.HoldButton();
                plan_ = Plan::Charge;
            }
            break;
        case Plan::Charge:
            if (player.ActionPower >= 1 || !player.ActionCharge) {
                // Only a full charge counts as a pound, yet the button comes up and the wait for
                // the next one restarts either way.
                if (player.ActionPower >= 1) ++pounds_;
                fingers_.ReleaseButton();
                sincePound_ = 0;
                plan_ = Plan::Dodge;
            }
            break;
    }
}

}  // namespace hoplark
