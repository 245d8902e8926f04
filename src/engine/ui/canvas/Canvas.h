#pragma once

#include "engine/ui/layout/UiRect.h"

namespace hoplark {

class Camera;

enum class CanvasSpace {
    Overlay,  ///< over all cameras; its nodes' world positions are screen pixels
    Camera,   ///< fills the view of one camera at a distance, so that 3D things can stand before it
    World,    ///< a board of its `Size`, wherever its node stands
};

/// The root of a piece of UI. On the screen it is scaled so that 2048 x 1536 units just fit, and it reaches the
/// screen's edges: 16:9 is 2731 units wide. A canvas below another is drawn by itself, at its own `Order`.
class Canvas : public UiRect {
public:
    static constexpr Vec2 kReferenceSize{2048, 1536};

    CanvasSpace Space = CanvasSpace::Overlay;
    int Order = 0;       ///< higher ones are drawn over lower ones, and are touched first
    Ref<Camera> View;    ///< draws a camera canvas and aims the touches at a world canvas; the main camera if empty
    float Distance = 1;  ///< of a camera canvas from its camera

    static void Describe(Schema<Canvas>& type);

    /// Empty for an overlay. A camera canvas without a camera is an overlay.
    Ref<Camera> EventCamera() const;
    bool IsOverlay() const;
    float PixelsPerUnit() const;

    /// Nothing where the canvas cannot be seen from the screen.
    std::optional<Ray> RayThrough(Vec2 screenPoint) const;
    std::optional<Vec2> WorldToScreen(Vec3 point) const;

    Rect Area() const override;
    void Place() override;
    void CheckContent(const Value&) override {}

private:
    Vec2 PixelSize() const;
    bool IsSeenThrough(const Ref<Camera>& camera) const;
};

/// Where a ray meets the plane z = 0 of a space, in that space.
std::optional<Vec2> PlanePoint(const Mat4& toWorld, const Ray& ray);

}  // namespace hoplark
