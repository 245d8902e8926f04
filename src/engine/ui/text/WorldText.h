#pragma once

#include "engine/render/Drawable.h"
#include "engine/ui/text/Label.h"

namespace hoplark {

/// A label that stands in the world and needs no canvas: a sign, a name tag, points that fly up. It is read looking
/// along its node's +z, and its `Size` is in the node's units.
class WorldText : public Label, public Drawable {
public:
    Vec2 Box{0};  ///< round the node, to wrap and shrink in; a side of 0 sets no limit
    bool FaceCamera = false;
    bool SeenThroughWalls = false;
    int Order = 0;  ///< among the see-through things of the world

    WorldText() { Size = 0.5f; }
    static void Describe(Schema<WorldText>& type);

    Bounds WorldBounds(const Camera& camera) { return AsBounds(TextArea()).Transformed(ToWorld(camera)); }
    void Draw(CameraQueue& queue) override;

protected:
    Rect Area() const override { return Rect::Between(-Box / 2.f, Box / 2.f); }

private:
    Mat4 ToWorld(const Camera& camera) const;
};

}  // namespace hoplark
