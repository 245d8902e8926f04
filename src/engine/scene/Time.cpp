/*
 * Passes questions about game time on to the frame clock of the current world, so every function
 * here throws while no world exists.
 */
#include "engine/scene/Time.h"

#include <algorithm>

#include "engine/scene/World.h"

namespace hoplark::Time {
namespace {

FrameClock& Current() {
    return World::Current().Clock();
}

}  // namespace

float Delta() {
    return Current().Delta;
}
float Now() {
    return static_cast<float>(Current().Scaled);
}
float RealNow() {
    return static_cast<float>(Current().Real());
}
float SinceSceneLoad() {
    return static_cast<float>(Current().Scaled - Current().SceneLoadedAt);
}
int64_t Frame() {
    return Current().Frame;
}
bool InPhysicsStep() {
    return Current().InPhysicsStep;
}
float PicturesPerSecond() {
    return Current().PicturesPerSecond;
}
float Scale() {
    return Current().Scale;
}
// A negative scale, which would run scaled time backwards, is taken as 0.
void SetScale(float scale) {
    Current().Scale = std::max(scale, 0.f);
}

}  // namespace hoplark::Time
