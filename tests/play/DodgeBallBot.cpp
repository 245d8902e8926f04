/*
 * Plays dodge ball through the driver's input alone: empty-handed it steers the avatar towards the
 * nearest resting ball, and with a ball in hand it swipes at the nearest target. Each step reads
 * the thrower's state first, since that decides between the two. The helpers that aim, throw and
 * pick a cell use the controller unchecked, so they rely on the step having found it.
 */
#include "play/DodgeBallBot.h"

#include <cmath>
#include <limits>

#include "engine/input/Screen.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "games/dodgeball/DodgeBallPickup.h"
#include "minigame/court/CourtPlacer.h"
#include "minigame/player/PlayerController.h"
#include "minigame/spawning/SpawnerBounceBall.h"
#include "minigame/throwing/PlayerThrowController.h"

namespace hoplark {
namespace {

constexpr float kSwipeSeconds = 0.1f;  ///< quick: a hard ball
constexpr float kSwipeShare = 0.3f;    ///< of the screen's height, the length of a swipe

// Compares only x and z, so a ball's height has no effect. A tie keeps the lower index, and a
// court without cells gives -1.
int NearestCell(const CourtPlacer& court, Vec3 point) {
    int nearest = -1;
    float best = std::numeric_limits<float>::max();
    for (int index = 0; index < court.CellCount(); ++index) {
        const Vec3 cell = court.CellPosition(index);
        const float distance = Length(Vec2(cell.x - point.x, cell.z - point.z));
        if (distance < best) {
            best = distance;
            nearest = index;
        }
    }
    return nearest;
}

float Sign(int value) {
    return value > 0 ? 1.f : value < 0 ? -1.f : 0.f;
}

}  // namespace

void DodgeBallBot::Step() {
    if (!controller_) controller_ = Scenes::Find<PlayerController>();
    if (!thrower_) thrower_ = Scenes::Find<PlayerThrowController>();
    if (controller_ && thrower_) {
        // Counts a catch only on the change from empty to holding, so a ball held over several
        // steps counts once.
        if (thrower_->holdingBall && !held_) ++catches_;
        held_ = thrower_->holdingBall;
        if (held_) {
            fingers_.Steer(Vec2(0));
            Throw();
            // The throw has already stepped the driver, so going on would step it twice.
            return;
        }
        fingers_.Steer(StepToNearestBall());
    }
    driver_.Step();
}

void DodgeBallBot::PlayUntil(const std::function<bool()>& condition, std::string_view what, float patience) {
    driver_.WaitUntil(
        [&] {
            if (condition()) return true;
            Step();
            // Checked again after the step, so a condition that this step fulfils is noticed at
            // once.
            return condition();
        },
        what, patience);
}

Vec3 DodgeBallBot::Aim() const {
    const Node& avatar = *controller_->Avatar;
    Vec3 aim = avatar.Forward();
    float best = std::numeric_limits<float>::max();
    for (const Ref<SpawnerBounceBall>& ball : Scenes::FindAll<SpawnerBounceBall>()) {
        if (ball->IsHit || !ball->Owner().IsActive()) continue;
        const Vec3 towards = ball->Owner().Position() - avatar.Position();
        if (Length(towards) < best) {
            best = Length(towards);
            aim = towards;
        }
    }
    aim.y = 0;
    // A target straight above or below leaves nothing once the height is dropped, and a zero
    // vector cannot be normalized.
    return Length(aim) > 0 ? Normalized(aim) : Vec3(0, 0, 1);
}

void DodgeBallBot::Throw() {
    // The swipe that throws this way, as the avatar's axes take it: up the screen is ahead, across is to the side.
    const Node& avatar = *controller_->Avatar;
    const Vec3 aim = Aim();
    const Vec2 across{Dot(aim, avatar.Right()), Dot(aim, avatar.Forward())};
    const Vec2 screen = Screen::Size();
    const Vec2 from{screen.x / 2, screen.y * 0.3f};
    // Both axes scale by the height, which keeps the angle on a wide screen. At 1280 by 720, an
    // aim straight ahead swipes from (640, 216) to (640, 432).
    const Vec2 length{screen.y * kSwipeShare * across.x, screen.y * kSwipeShare * across.y};
    driver_.Swipe(from, from + length, kSwipeSeconds);
    driver_.Step();
    ++throws_;
}

Vec2 DodgeBallBot::StepToNearestBall() {
    const Ref<CourtPlacer> court = CourtPlacer::GetInstance();
    if (!court || court->Width() <= 0) return Vec2(0);
    const Vec3 from = controller_->Avatar->Position();
    float best = std::numeric_limits<float>::max();
    int target = -1;
    for (const Ref<DodgeBallPickup>& ball : Scenes::FindAll<DodgeBallPickup>()) {
        if (!ball->Owner().IsActive() || ball->Rolling()) continue;
        const int cell = NearestCell(*court, ball->Owner().Position());
        const Vec3 there = court->CellPosition(cell);
        const float distance = Distance(from, there);
        if (distance < best) {
            best = distance;
            target = cell;
        }
    }
    if (target < 0) return Vec2(0);
    const int width = court->Width();
    const int here = controller_->CellIndex;
    // Cells are numbered row by row. With width 5, going from cell 7 (column 2, row 1) to cell 14
    // (column 4, row 2) gives (1, 1).
    return {Sign(target % width - here % width), Sign(target / width - here / width)};
}

}  // namespace hoplark
