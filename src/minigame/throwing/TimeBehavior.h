#pragma once

#include "core/logging/DebugBehaviour.h"
#include "engine/scene/routines/Routine.h"

namespace hoplark {

/// Slow motion for the whole scene through the world's time scale: a gradual slow-down to a crawl, a sudden
/// slow-down that eases back to full speed, and a quick release from either. One per scene.
class TimeBehavior : public DebugBehaviour {
public:
    enum class eDirection { None, Capture, Release };

    eDirection Direction = eDirection::None;  ///< the ramp under way; a game may set None to hold the scale where it is
    bool UseFixedDuration = false;            ///< ramps step by the physics step rather than by the frame
    float StartFreezeDuration = 5;            ///< seconds held before a ramp moves
    float Duration = 2;                       ///< seconds a ramp takes over the whole scale
    float MinimalSlomotion = 0.02f;           ///< the time scale at which a slow-down stops
    float DelayGotoSlowmotion = 0;            ///< before a gradual slow-down, in units of `Duration`

    static void Describe(Schema<TimeBehavior>& type);
    /// The scene's one; empty without.
    static Ref<TimeBehavior> GetInstance();

    /// From `StartScale`, after the delay and the hold, slows down to `MinimalSlomotion` and stays there.
    void GotoSlowmotion(float StartScale);
    /// Drops at once to `StartScale`, holds, and eases back up to full speed.
    void InstantSlowmotion(float StartScale);
    /// Back to full speed within `inTime` seconds. Only while a ramp runs: without one it does nothing.
    void StopInstantFreeze(float inTime);

    float HeldSeconds() const { return currentDuration; }

    void OnCreate() override { initDelay = DelayGotoSlowmotion; }
    void OnFrame() override;

private:
    float Step() const;
    /// Counts the hold; true while it lasts.
    bool Holding();
    void Finish();
    void Capture();
    void Release();
    Routine StopFreeze(float inTime);

    float currentDuration = 0;
    float initDelay = 0;
    Running release_;
};

}  // namespace hoplark
