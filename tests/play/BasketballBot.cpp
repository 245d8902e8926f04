#include "play/BasketballBot.h"

#include <cmath>

#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "games/basketball/BallControl.h"
#include "games/basketball/Dunker.h"

namespace hoplark {
namespace {

constexpr float kGravity = 9.81f;
constexpr float kSwipeSeconds = 0.08f;  ///< quick enough to throw at full speed
const Vec3 kMiddle{0, 1.3f, 0};         ///< the catching ring round a dunker, above its feet
constexpr float kBedTop = 0.6f;         ///< metres: the beds' tops
constexpr float kMeanLift = 0.9f;       ///< metres: a bouncing dunker's feet are this high on average
constexpr float kRetryAfter = 0.9f;     ///< seconds before a dunker missed by the bot gets another ball

/// The one hand that serves the balls: the one that is active.
Ref<BallControl> Hand() {
    for (const Ref<BallControl>& hand : Scenes::FindAll<BallControl>()) {
        if (hand->IsLive()) return hand;
    }
    return {};
}

}  // namespace

std::optional<Vec2> BasketballBot::SwipeEnd(Vec3 ball, Vec3 target, float speed, Vec2 ballOnScreen, Vec2 screen) {
    const Vec3 d = target - ball;
    if (d.z <= 0.5f || speed <= 0) return {};
    // The throw goes at `speed` along +z, and the swipe adds `speed` per share of the screen right and up.
    const float t = d.z / speed;
    const float sx = d.x / t / speed;
    const float sy = (d.y + 0.5f * kGravity * t * t) / t / speed;
    const float halfWidth = screen.x / 2;
    return Vec2(halfWidth * (1 + sx), ballOnScreen.y + sy * screen.y);
}

bool BasketballBot::ChooseTarget(Vec3 ball, float speed, Vec3& aim) {
    const float now = Time::Now();
    bool found = false;
    float bestLeft = 1e9f;
    for (const Ref<Dunker>& dunker : Scenes::FindAll<Dunker>()) {
        const Dunker* key = dunker.Get();
        const Vec3 at = dunker->Owner().Position();
        const auto seen = lastSeen_.find(key);
        const Vec3 velocity = seen != lastSeen_.end() ? (at - seen->second) / kFrameSeconds : Vec3(0);
        lastSeen_[key] = at;
        if (!dunker->IsPassable() || dunker->IsDunking()) continue;
        if (const auto thrown = passedAt_.find(key); thrown != passedAt_.end() && now - thrown->second < kRetryAfter) {
            continue;
        }
        // Where it will be when the ball arrives, level with the middle of its bounce.
        Vec3 target = at + kMiddle;
        float flight = 0;
        for (int i = 0; i < 3; ++i) {
            flight = std::max(target.z - ball.z, 0.1f) / speed;
            target = at + kMiddle + Vec3(velocity.x, 0, velocity.z) * flight;
        }
        target.y = kBedTop + kMeanLift + kMiddle.y;
        if (dunker->WindowLeft() < flight + 2 * kSwipeSeconds) continue;
        // The most urgent window first.
        if (dunker->WindowLeft() < bestLeft) {
            bestLeft = dunker->WindowLeft();
            aim = target;
            found = true;
            passedAt_[key] = now;
        }
    }
    return found;
}

void BasketballBot::Step() {
    const Ref<BallControl> hand = Hand();
    const Ref<Camera> camera = Camera::Main();
    if (!hand || !camera || !hand->CurrentObject() || !hand->IsServing() || hand->IsPaused()) {
        // Still look, so that the dunkers' speeds are known when a ball comes.
        Vec3 unused;
        if (hand && hand->CurrentObject()) ChooseTarget(hand->CurrentObject()->Position(), hand->speed, unused);
        driver_.Step();
        return;
    }
    const Vec3 ball = hand->CurrentObject()->Position();
    Vec3 aim;
    if (!ChooseTarget(ball, hand->speed, aim)) {
        driver_.Step();
        return;
    }
    const Vec2 from = Vec2(camera->WorldToScreen(ball));
    const Vec2 screen = Screen::Size();
    const std::optional<Vec2> to = SwipeEnd(ball, aim, hand->speed, from, screen);
    if (!to) {
        driver_.Step();
        return;
    }
    driver_.Swipe(from, *to, kSwipeSeconds);
    ++swipes_;
}

void BasketballBot::PlayUntil(const std::function<bool()>& condition, std::string_view what, float patience) {
    const float until = Time::Now() + patience;
    while (!condition()) {
        if (Time::Now() > until) throw std::runtime_error("gave up waiting for " + std::string(what));
        Step();
    }
}

}  // namespace hoplark
