/*
 * Drives the world's time scale, one small step per frame. GotoSlowmotion and InstantSlowmotion
 * set a first scale and a Direction, and OnFrame then runs Capture or Release until Finish sets
 * the Direction back to None. StopInstantFreeze instead hands the scale to the StopFreeze routine,
 * which both starters stop first, so that two ramps do not write the scale at once.
 */
#include "minigame/throwing/TimeBehavior.h"

#include <algorithm>

#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {

void TimeBehavior::Describe(Schema<TimeBehavior>& type) {
    type.Base<DebugBehaviour>()
        .Field("Direction", &TimeBehavior::Direction)
        .Field("UseFixedDuration", &TimeBehavior::UseFixedDuration)
        .Field("StartFreezeDuration", &TimeBehavior::StartFreezeDuration)
        .Field("Duration", &TimeBehavior::Duration)
        .Field("MinimalSlomotion", &TimeBehavior::MinimalSlomotion)
        .Field("DelayGotoSlowmotion", &TimeBehavior::DelayGotoSlowmotion)
        .Action("GotoSlowmotion", &TimeBehavior::GotoSlowmotion)
        .Action("InstantSlowmotion", &TimeBehavior::InstantSlowmotion)
        .Action("StopInstantFreeze", &TimeBehavior::StopInstantFreeze);
}

Ref<TimeBehavior> TimeBehavior::GetInstance() {
    struct Shared {
        Ref<TimeBehavior> instance;
    };
    // Kept with the current world rather than in a static, and searched for again as long as none
    // is found.
    Shared& shared = World::Current().Service<Shared>();
    if (!shared.instance) shared.instance = Scenes::Find<TimeBehavior>();
    return shared.instance;
}

float TimeBehavior::Step() const {
    return UseFixedDuration ? kFrameSeconds : Time::Delta();
}

void TimeBehavior::GotoSlowmotion(float StartScale) {
    // A quick release still under way would pull the new ramp straight back to full speed.
    release_.Stop();
    initDelay = DelayGotoSlowmotion;
    Time::SetScale(StartScale + Time::Delta() / Duration);
    Direction = eDirection::Capture;
}

void TimeBehavior::InstantSlowmotion(float StartScale) {
    release_.Stop();
    Time::SetScale(StartScale + Time::Delta() / Duration);
    Direction = eDirection::Release;
}

void TimeBehavior::StopInstantFreeze(float inTime) {
    if (Direction == eDirection::None) return;
    // Stops OnFrame's ramp, which would otherwise write the scale alongside the routine.
    Direction = eDirection::None;
    release_ = Start(StopFreeze(inTime));
    currentDuration = 0;
}

void TimeBehavior::OnFrame() {
    if (Direction == eDirection::Capture) {
        Capture();
    } else if (Direction == eDirection::Release) {
        Release();
    }
}

bool TimeBehavior::Holding() {
    if (currentDuration >= StartFreezeDuration) return false;
    // The hold counts physics steps, so that it lasts as long at any time scale.
    currentDuration += kFrameSeconds;
    return true;
}

void TimeBehavior::Finish() {
    Direction = eDirection::None;
    // Lets the next ramp hold for its full StartFreezeDuration.
    currentDuration = 0;
}

void TimeBehavior::Capture() {
    if (initDelay > 0) {
        // Dividing by Duration makes the delay a share of it: 0.5 with a Duration of 2 lasts 1
        // second of steps.
        initDelay -= Step() / Duration;
        return;
    }
    if (Holding()) return;
    if (Time::Scale() > MinimalSlomotion) {
        Time::SetScale(std::max(Time::Scale() - Step() / Duration, MinimalSlomotion));
        return;
    }
    // Also lifts a StartScale that was below the minimum up to it.
    Time::SetScale(MinimalSlomotion);
    initDelay = DelayGotoSlowmotion;
    Finish();
}

void TimeBehavior::Release() {
    if (Holding()) return;
    if (Time::Scale() < 1) {
        Time::SetScale(Time::Scale() + Step() / Duration);
        return;
    }
    Time::SetScale(1);
    Finish();
}

Routine TimeBehavior::StopFreeze(float inTime) {
    for (float t = 0; t <= inTime;) {
        t += Time::Delta();
        const float scale = Time::Scale();
        // Closes a growing share of the gap that is left. From 0.2, with inTime 1 and steps of
        // 0.25, the scale goes 0.4, 0.7, 0.925, 1; an inTime of 0 gets there in one step.
        Time::SetScale(scale + (1 - scale) * std::min(1.f, inTime > 0 ? t / inTime : 1.f));
        if (Time::Scale() == 1) break;
        co_await NextFrame();
    }
    Time::SetScale(1);
}

}  // namespace hoplark
