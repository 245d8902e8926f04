/*
 * Works out the rectangle a perspective camera covers at a given distance, and from its corners
 * the plane or an outline to draw.
 */
#include "lobby/camera/CameraExtensions.h"

#include <cmath>

#include "core/drawing/Gizmos.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"

namespace hoplark {

ClipPlane ClipPlanePoints::Plane() const {
    const Vec3 normal = Normalized(Cross(RD - LD, LU - LD));
    // Solving the plane equation for `LD` gives the distance: a rectangle 5 along its normal from
    // the origin stores -5.
    return {.normal = normal, .distance = -Dot(normal, LD)};
}

void ClipPlanePoints::DrawGizmos(Color colour) const {
    Gizmos& gizmos = Gizmos::Current();
    gizmos.Ink = colour;
    gizmos.DrawLine(LU, RU);
    gizmos.DrawLine(RU, RD);
    gizmos.DrawLine(RD, LD);
    gizmos.DrawLine(LD, LU);
}

ClipPlanePoints CameraExtensions::GetClipPlanePoints(const Camera& camera, float distance) {
    const Node& lens = camera.Owner();
    // Half the height: 90 degrees at distance 2 gives 2, and an aspect of 1.5 makes the half width
    // 3.
    const float h = std::tan(Radians(camera.FieldOfView) / 2) * distance;
    const float w = h * camera.Aspect();
    const Vec3 centre = lens.Position() + lens.Forward() * distance;
    const Vec3 right = lens.Right() * w;
    const Vec3 up = lens.Up() * h;
    return {.LU = centre - right + up, .RU = centre + right + up, .RD = centre + right - up, .LD = centre - right - up};
}

}  // namespace hoplark
