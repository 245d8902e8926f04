#pragma once

#include "engine/math/Color.h"
#include "engine/math/Math.h"

namespace hoplark {

class Camera;

/// The points p with Dot(normal, p) + distance = 0.
struct ClipPlane {
    Vec3 normal{0, 0, 1};
    float distance = 0;
};

/// The corners of the rectangle that a camera sees at some distance in front of it.
struct ClipPlanePoints {
    Vec3 LU{0};  ///< left, up
    Vec3 RU{0};
    Vec3 RD{0};
    Vec3 LD{0};

    /// Through `LD`, `RD` and `LU`, facing the way the camera looks.
    ClipPlane Plane() const;
    /// The rectangle's edges as gizmo lines.
    void DrawGizmos(Color colour) const;
};

namespace CameraExtensions {

/// Of a perspective camera, by its vertical field of view and its aspect ratio.
ClipPlanePoints GetClipPlanePoints(const Camera& camera, float distance);

}  // namespace CameraExtensions
}  // namespace hoplark
