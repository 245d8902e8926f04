#pragma once

#include "engine/math/Math.h"

namespace hoplark {

/// One hop of a bouncing ball, from a point to a point.
struct BouncePoint {
    static constexpr float kHalfGravity = 4.9f;

    Vec3 startPoint{0};
    Vec3 endPoint{0};
    float time = 0;      ///< seconds of flight; 0 for a hop without length or speed, which is over at once
    float velocity = 0;  ///< upward, at the start

    BouncePoint(Vec3 start, Vec3 end, float speed)
        : startPoint(start),
          endPoint(end),
          time(speed > 0 ? Distance(start, end) / speed : 0),
          velocity(time > 0 ? kHalfGravity * time + (end.y - start.y) / time : 0) {}

    /// After `tick` seconds. Beyond the end it goes on falling.
    Vec3 GetPosition(float tick) const {
        Vec3 position = time > 0 ? Lerp(startPoint, endPoint, tick / time) : endPoint;
        position.y = startPoint.y + velocity * tick - kHalfGravity * tick * tick;
        return position;
    }
};

}  // namespace hoplark
