#pragma once

#include "engine/math/Math.h"

namespace hoplark {

class Camera;

/// The corners of the rectangle that a camera sees at some distance in front of it.
struct ClipPlanePoints {
    Vec3 LU{0};  ///< left, up
    Vec3 RU{0};
    Vec3 RD{0};
    Vec3 LD{0};
};

namespace CameraExtensions {

/// Of a perspective camera, by its vertical field of view and its aspect ratio.
ClipPlanePoints GetClipPlanePoints(const Camera& camera, float distance);

}  // namespace CameraExtensions
}  // namespace hoplark
