#pragma once

#include <cstdint>

namespace hoplark {

/// Seconds of real time in a frame, and seconds of scaled time in a physics step.
inline constexpr float kFrameSeconds = 1.f / 60;

/// A world's count of time. Sums are kept in double precision, since a kiosk runs for days.
struct FrameClock {
    int64_t Frame = 0;
    float Scale = 1;
    float Delta = kFrameSeconds;  ///< scaled seconds in this frame, or in this physics step
    double Scaled = 0;
    double SceneLoadedAt = 0;  ///< scaled time of the last single scene load
    bool InPhysicsStep = false;
    float PicturesPerSecond = 60;  ///< as measured by whoever draws

    double Real() const { return static_cast<double>(Frame) / 60; }
};

/// Game time, in seconds. It stands still within a frame. For the calendar and the wall clock, see platform/Clock.h.
namespace Time {

/// Scaled seconds since the last frame; in a physics-step hook, the length of the step.
float Delta();
constexpr float RealDelta() {
    return kFrameSeconds;
}
float Now();
float RealNow();
float SinceSceneLoad();
int64_t Frame();
bool InPhysicsStep();
/// How often the machine manages to draw. Frames come at 60 a second whatever this is.
float PicturesPerSecond();

float Scale();
/// Takes effect with the next frame. At 0, frames go on, but no physics step and no wait for seconds does.
void SetScale(float scale);

}  // namespace Time
}  // namespace hoplark
