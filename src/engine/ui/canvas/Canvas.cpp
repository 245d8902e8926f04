/*
 * Places a canvas and converts between the screen and the world for it. Place moves, turns and
 * scales an overlay or camera canvas so that its Area covers the screen or the camera's view; a
 * world canvas stays where its node is. For touches, RayThrough turns a screen point into a ray,
 * and PlanePoint finds where that meets a node's plane.
 */
#include "engine/ui/canvas/Canvas.h"

#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {
namespace {

/// Pixels before the screen at which a touch's ray starts: well before anything turned out of an overlay's plane.
constexpr float kOverlayDepth = 4096;

void SetWorldScale(Node& node, float scale) {
    const Ref<Node> parent = node.Parent();
    // The local scale multiplies the parent's, so a wanted 0.5 under a parent of 2 becomes 0.25.
    // Under a parent scaled to zero the node keeps the scale it has.
    const float above = parent ? parent->WorldScale().x : 1;
    if (above != 0) node.SetLocalScale(Vec3(scale / above));
}

}  // namespace

void Canvas::Describe(Schema<Canvas>& type) {
    type.Base<UiRect>()
        .Field("Space", &Canvas::Space)
        .Field("Order", &Canvas::Order)
        .Field("View", &Canvas::View)
        .Field("Distance", &Canvas::Distance);
}

Ref<Camera> Canvas::EventCamera() const {
    if (Space == CanvasSpace::Overlay) return {};
    return View ? View : Camera::Main();
}

bool Canvas::IsOverlay() const {
    return Space != CanvasSpace::World && !EventCamera();
}

Vec2 Canvas::PixelSize() const {
    const Ref<Camera> camera = EventCamera();
    // At least one pixel each way, so that a window without a size does not give Area a zero to
    // divide by.
    return glm::max(camera ? camera->PixelRect().Size() : Screen::Size(), 1.f);
}

float Canvas::PixelsPerUnit() const {
    const Vec2 ratio = PixelSize() / kReferenceSize;
    // The smaller ratio lets both reference sides fit: 1920 x 1080 gives 0.94 and 0.70, so 0.70 is
    // used and the area becomes 2731 x 1536.
    return std::min(ratio.x, ratio.y);
}

Rect Canvas::Area() const {
    return AroundPivot(Space == CanvasSpace::World ? Size : PixelSize() / PixelsPerUnit());
}

void Canvas::Place() {
    if (Space == CanvasSpace::World) return;
    const Ref<Camera> camera = EventCamera();
    if (!camera) {
        Owner().SetPosition(Vec3(Pivot.Fractions() * PixelSize(), 0));
        Owner().SetRotation(kNoRotation);
        return SetWorldScale(Owner(), PixelsPerUnit());
    }
    const float halfHeight =
        camera->Orthographic ? camera->OrthographicSize : Distance * std::tan(Radians(camera->FieldOfView) / 2);
    Owner().SetPosition(camera->ViewportToWorld(Vec3(Pivot.Fractions(), Distance)));
    Owner().SetRotation(camera->Owner().Rotation());
    // Spreads the view's height at Distance over the area's units: with a field of view of 90
    // degrees and a distance of 1 that height is 2, so 1536 units get a scale of 0.0013.
    SetWorldScale(Owner(), 2 * halfHeight / Area().height);
}

bool Canvas::IsSeenThrough(const Ref<Camera>& camera) const {
    return camera && camera->IsLive() && !camera->Target && camera->Layers.Contains(Owner().Layer());
}

std::optional<Ray> Canvas::RayThrough(Vec2 screenPoint) const {
    if (IsOverlay()) return Ray{Vec3(screenPoint, -kOverlayDepth), kForward};
    const Ref<Camera> camera = EventCamera();
    if (!IsSeenThrough(camera) || !camera->PixelRect().Contains(screenPoint)) return std::nullopt;
    return camera->ScreenRay(screenPoint);
}

std::optional<Vec2> Canvas::WorldToScreen(Vec3 point) const {
    if (IsOverlay()) return Vec2(point);
    const Ref<Camera> camera = EventCamera();
    if (!IsSeenThrough(camera)) return std::nullopt;
    const Vec3 seen = camera->WorldToScreen(point);
    return seen.z >= camera->Near && seen.z <= camera->Far ? std::optional(Vec2(seen)) : std::nullopt;
}

std::optional<Vec2> PlanePoint(const Mat4& toWorld, const Ray& ray) {
    // Solves origin + t * direction = x * X + y * Y + translation for x, y and t. The determinant
    // vanishes when the ray runs along the plane or the space is scaled to nothing, and then there
    // is no answer; a negative t lies behind the ray's start.
    const glm::mat3 axes{Vec3(toWorld[0]), Vec3(toWorld[1]), -ray.Direction};
    if (!std::isnormal(glm::determinant(axes))) return std::nullopt;
    const Vec3 met = glm::inverse(axes) * (ray.Origin - Vec3(toWorld[3]));
    return met.z >= 0 ? std::optional(Vec2(met)) : std::nullopt;
}

}  // namespace hoplark
