#pragma once

#include "engine/render/Drawable.h"
#include "engine/scene/Component.h"

namespace hoplark {

/// A soft, level shadow under its node, which shrinks and pales as the node rises. All of them make one draw.
class BlobShadow : public Component, public Drawable {
public:
    float Radius = 0.6f;  ///< scaled with the node
    Color Tint{0.16f, 0.1f, 0.38f, 0.36f};
    std::optional<float> Floor;  ///< the height in the world at which it lies; the node's own if not set
    float FadeHeight = 8;        ///< how far above the floor the node casts none

    static void Describe(Schema<BlobShadow>& type);

    void Draw(CameraQueue& queue) override;
};

}  // namespace hoplark
