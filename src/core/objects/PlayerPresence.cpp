/*
 * Turns the player's shapes going in and out into single arrivals and departures. Enter reports
 * Arrived, while Left comes from CheckGone, which Exit and Advance share. Advance has to be called
 * every frame, or a delayed departure goes unnoticed.
 */
#include "core/objects/PlayerPresence.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace hoplark {
namespace {

bool IsPlayer(const Collider& shape) {
    return shape.Owner().Tag() == "Player";
}

}  // namespace

PlayerPresence::Change PlayerPresence::Enter(Collider& shape) {
    if (!IsPlayer(shape)) return Change::None;
    if (std::ranges::count(shapes_, &shape, [](const Ref<Collider>& inside) { return inside.Get(); }) == 0) {
        shapes_.emplace_back(&shape);
    }
    // A return within the delay cancels the departure, and near_ keeps it from counting as a new
    // arrival.
    gone_ = 0;
    if (near_) return Change::None;
    near_ = true;
    return Change::Arrived;
}

PlayerPresence::Change PlayerPresence::Exit(const Collider& shape) {
    if (!IsPlayer(shape)) return Change::None;
    std::erase_if(shapes_, [&](const Ref<Collider>& inside) { return inside.Get() == &shape; });
    gone_ = 0;
    return CheckGone();
}

PlayerPresence::Change PlayerPresence::Advance(float seconds) {
    if (!near_) return Change::None;
    std::erase_if(shapes_, [](const Ref<Collider>& inside) { return !inside || !inside->IsLive(); });
    if (shapes_.empty()) gone_ += seconds;
    return CheckGone();
}

PlayerPresence::Change PlayerPresence::CheckGone() {
    // With a delay of 0.4 and steps of 0.25, gone_ reaches 0.25 and then 0.5, so the second step
    // reports Left. With a delay of 0, Exit reports it as the last shape goes.
    if (!near_ || !shapes_.empty() || gone_ < leaveDelay) return Change::None;
    near_ = false;
    return Change::Left;
}

}  // namespace hoplark
