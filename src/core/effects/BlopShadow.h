#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace hoplark {

/// Keeps its node, a flat shadow model, under something that moves, and shrinks it as that rises.
class BlopShadow : public Component {
public:
    Ref<Node> SnapToObject;
    bool snapX = false;  ///< an axis that is not followed is 0
    bool snapY = false;
    bool snapZ = false;
    Vec3 AddPosition{0};
    bool RayCastPosition = false;  ///< drops onto the layer "Walls"
    bool RayCastRotation = false;  ///< points its +z along the surface's normal
    bool HideWhenNotColliding = false;
    float ScaleStrength = 1;
    Vec3 InitialSize{1};
    Vec3 LastPos{0};

    static void Describe(Schema<BlopShadow>& type);

    void OnStart() override;
    void OnFrame() override;

private:
    /// Where the shadow falls from this point.
    Vec3 Drop(Vec3 from);
};

}  // namespace hoplark
