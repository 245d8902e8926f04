/*
 * Turns a node about an axis and bobs its height on a sine wave. Both are worked out afresh from
 * the clock in each late frame rather than added up, so no error builds up. OnStart has to settle
 * the resting position first, and a paused or frozen game leaves the node as it is.
 */
#include "minigame/items/BobAndRotateSharp.h"

#include <cmath>

#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"
#include "minigame/game/MiniGame.h"

namespace hoplark {

void BobAndRotateSharp::Describe(Schema<BobAndRotateSharp>& type) {
    type.Field("relativePosition", &BobAndRotateSharp::relativePosition)
        .Field("origpos", &BobAndRotateSharp::origpos)
        .Field("rotationAxis", &BobAndRotateSharp::rotationAxis)
        .Field("angleOffset", &BobAndRotateSharp::angleOffset)
        .Field("angleRotationSpeed", &BobAndRotateSharp::angleRotationSpeed)
        .Field("bobAmplitude", &BobAndRotateSharp::bobAmplitude)
        .Field("bobSpeed", &BobAndRotateSharp::bobSpeed)
        .Field("timeHeightOffset", &BobAndRotateSharp::timeHeightOffset);
}

Ref<MiniGame> BobAndRotateSharp::Game() {
    // Looked up again on each call until a game is found; without one the motion still runs.
    if (!game) game = MiniGame::GetInstance();
    return game;
}

void BobAndRotateSharp::OnStart() {
    // Otherwise the origpos set on the component stays the centre of the bob.
    if (relativePosition) origpos = Owner().LocalPosition();
}

void BobAndRotateSharp::OnLateFrame() {
    if (const Ref<MiniGame> found = Game(); found && (found->IsPaused() || found->IsFrozen())) return;
    const float now = Time::Now();
    // Replaces the local rotation: speed 90 and offset 45 give 225 degrees at 2 seconds. The axis
    // may have any length but zero, as it is normalised.
    Owner().SetLocalRotation(
        glm::angleAxis(glm::radians(angleRotationSpeed * now + angleOffset), glm::normalize(rotationAxis)));
    if (bobAmplitude == 0) return;
    Vec3 at = Owner().LocalPosition();
    // Only the height is replaced, so x and z stay free for other movers. Around a height of 1, an
    // amplitude of 0.5 swings between 0.5 and 1.5.
    at.y = origpos.y + bobAmplitude * std::sin((timeHeightOffset + now) * bobSpeed);
    Owner().SetLocalPosition(at);
}

}  // namespace hoplark
