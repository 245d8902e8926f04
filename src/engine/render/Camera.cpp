/*
 * Maps points between world, viewport and screen, and tests boxes against what a camera sees. A
 * world point is taken into the node's space and divided by the view's half extent at its depth;
 * the way back undoes the same steps, so both directions must change together. The frustum draws
 * its planes from the view and projection matrices.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/input/Screen.h"
#include "engine/scene/World.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {

void Camera::Describe(Schema<Camera>& type) {
    type.Field("FieldOfView", &Camera::FieldOfView)
        .Field("Orthographic", &Camera::Orthographic)
        .Field("OrthographicSize", &Camera::OrthographicSize)
        .Field("Near", &Camera::Near)
        .Field("Far", &Camera::Far)
        .Field("Depth", &Camera::Depth)
        .Field("Layers", &Camera::Layers)
        .Field("Clear", &Camera::Clear)
        .Field("Background", &Camera::Background)
        .Field("BackgroundTop", &Camera::BackgroundTop)
        .Field("Viewport", &Camera::Viewport)
        .Field("Target", &Camera::Target);
}

Ref<Camera> Camera::Main() {
    for (Camera* camera : World::Current().Live<Camera>()) {
        if (camera->Owner().Tag() == "MainCamera") return camera;
    }
    return {};
}

std::vector<Ref<Camera>> Camera::All() {
    auto cameras = World::Current().Live<Camera>();
    // False sorts before true, which puts cameras with a target first; equal depths keep their
    // live order.
    std::ranges::stable_sort(cameras, {}, [](Camera* camera) { return std::pair(!camera->Target, camera->Depth); });
    return {cameras.begin(), cameras.end()};
}

Rect Camera::PixelRect() const {
    const Vec2 size = Target ? Target->Size() : Screen::Size();
    // Rounding the corners rather than the size lets neighbouring viewports share an edge without
    // a gap or overlap.
    return Rect::Between(glm::round(Viewport.Min() * size), glm::round(Viewport.Max() * size));
}

float Camera::Aspect() const {
    // At least one pixel each way, so an empty area cannot cause a division by 0.
    const Vec2 size = glm::max(PixelRect().Size(), 1.f);
    return size.x / size.y;
}

Mat4 Camera::ViewMatrix() const {
    return glm::translate(glm::mat4_cast(Inverse(Owner().Rotation())), -Owner().Position());
}

Mat4 Camera::ProjectionMatrix() const {
    const Vec2 half = HalfExtentAt(Near);
    return Orthographic ? glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, Near, Far)
                        : glm::perspectiveLH_NO(Radians(FieldOfView), Aspect(), Near, Far);
}

Vec2 Camera::HalfExtentAt(float distance) const {
    // With a 60 degree view, the half height at distance 10 is about 5.77.
    const float height = Orthographic ? OrthographicSize : distance * std::tan(Radians(FieldOfView) / 2);
    return {height * Aspect(), height};
}

Vec3 Camera::WorldToViewport(Vec3 point) const {
    const Vec3 seen = Owner().DirectionToLocal(point - Owner().Position());
    const Vec2 half = HalfExtentAt(seen.z);
    // In perspective, a point level with the camera has no extent to divide by. One behind it
    // comes out mirrored, with a negative z.
    if (half.y == 0) return {0, 0, seen.z};
    return {Vec2(seen) / half * 0.5f + 0.5f, seen.z};
}

Vec3 Camera::ViewportToWorld(Vec3 point) const {
    const Vec3 seen((Vec2(point) * 2.f - 1.f) * HalfExtentAt(point.z), point.z);
    return Owner().Position() + Owner().DirectionToWorld(seen);
}

Vec3 Camera::ScreenToViewport(Vec3 point) const {
    const Rect area = PixelRect();
    return {(Vec2(point) - area.Min()) / glm::max(area.Size(), 1.f), point.z};
}

Vec3 Camera::ViewportToScreen(Vec3 point) const {
    const Rect area = PixelRect();
    return {area.Min() + Vec2(point) * area.Size(), point.z};
}

Ray Camera::ViewportRay(Vec2 point) const {
    // Orthographic rays are parallel; the others pass through the point's place one unit ahead.
    const Vec3 along = Orthographic ? kForward : Normalized(Vec3((point * 2.f - 1.f) * HalfExtentAt(1), 1));
    return {ViewportToWorld(Vec3(point, Near)), Owner().DirectionToWorld(along)};
}

Frustum::Frustum(const Camera& camera) {
    // A point is seen when each of x, y and z lies between -w and w, so every axis yields two
    // planes, w + x and w - x for the first. Transposing makes the matrix rows available by index.
    const Mat4 rows = glm::transpose(camera.ProjectionMatrix() * camera.ViewMatrix());
    for (int axis = 0; axis < 3; ++axis) {
        planes_[static_cast<size_t>(2 * axis)] = rows[3] + rows[axis];
        planes_[2 * axis + 1] = rows[3] - rows[axis];
    }
}

bool Frustum::Touches(const Bounds& box) const {
    if (box.IsEmpty()) return false;
    const Vec3 centre = box.Centre();
    const Vec3 half = box.Size() / 2.f;
    return std::ranges::all_of(planes_, [&](Vec4 plane) {
        // Tests the corner furthest along the plane's normal. Only the sign counts, so the planes
        // need no normalizing.
        return Dot(Vec3(plane), centre) + Dot(glm::abs(Vec3(plane)), half) + plane.w >= 0;
    });
}

}  // namespace hoplark
