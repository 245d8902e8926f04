#pragma once

#include "engine/scene/Time.h"
#include "engine/scene/routines/Routine.h"

namespace hoplark::YieldExtensions {

/// Waits whatever the time scale, and ends a frame after the time is up. A duration of 0 costs no frame.
inline Routine WaitForRealSeconds(float duration) {
    if (duration <= 0) co_return;
    co_await RealSeconds(duration);
    co_await NextFrame();
}

}  // namespace hoplark::YieldExtensions
