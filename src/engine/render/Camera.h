#pragma once

#include <optional>

#include "engine/math/Geometry.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

namespace hoplark {

/// What a camera wipes before it draws. With `Depth` it draws over the cameras before it.
enum class CameraClear { Background, Depth, Nothing };

/// A view of the world along its node's +z, drawn to a part of the screen or into a texture.
///
/// Screen points are in pixels from the bottom left, and viewport points run from 0 to 1 across the camera's own part.
/// The z of either is the distance in front of the camera.
class Camera : public Component {
public:
    float FieldOfView = 60;  ///< vertical, in degrees
    bool Orthographic = false;
    float OrthographicSize = 5;  ///< half the height of what is seen
    float Near = 0.3f;
    float Far = 1000;
    float Depth = 0;  ///< cameras draw from the lowest to the highest, those with a target first
    LayerMask Layers;
    CameraClear Clear = CameraClear::Background;
    Color Background{0.71f, 0.89f, 1, 1};
    std::optional<Color> BackgroundTop;  ///< makes the background a gradient up to this colour
    Rect Viewport{0, 0, 1, 1};           ///< in fractions of the screen or the target
    Asset<Texture> Target;

    static void Describe(Schema<Camera>& type);

    /// The first live camera whose node is tagged "MainCamera", if any.
    static Ref<Camera> Main();
    /// The live cameras in the order in which they draw.
    static std::vector<Ref<Camera>> All();

    Rect PixelRect() const;
    float Aspect() const;
    /// The node's scale plays no part.
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;

    Vec3 WorldToViewport(Vec3 point) const;
    Vec3 ViewportToWorld(Vec3 point) const;
    Vec3 ScreenToViewport(Vec3 point) const;
    Vec3 ViewportToScreen(Vec3 point) const;
    Vec3 WorldToScreen(Vec3 point) const { return ViewportToScreen(WorldToViewport(point)); }
    Vec3 ScreenToWorld(Vec3 point) const { return ViewportToWorld(ScreenToViewport(point)); }
    /// Rays start on the near plane.
    Ray ViewportRay(Vec2 point) const;
    Ray ScreenRay(Vec2 point) const { return ViewportRay(Vec2(ScreenToViewport(Vec3(point, 0)))); }

    bool WakesFirst() const override { return true; }

private:
    Vec2 HalfExtentAt(float distance) const;
};

/// The space that a camera sees, for leaving out what lies beyond it.
class Frustum {
public:
    explicit Frustum(const Camera& camera);

    /// May also say yes to a box that lies just off a corner.
    bool Touches(const Bounds& box) const;

private:
    std::array<Vec4, 6> planes_;
};

}  // namespace hoplark
