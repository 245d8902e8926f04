#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace hoplark {

/// Slides a strip sideways while its two bends travel along it, so that it unrolls at one end and rolls up at the
/// other. Its node needs two `BendDeformer`s.
class Scroll : public Component {
public:
    float pos = 0;
    float gap = 0.5f;  ///< half the length of the flat part
    Vec3 wpos{0};      ///< where the node stands at `pos` 0

    static void Describe(Schema<Scroll>& type);

    void OnFrame() override;
};

}  // namespace hoplark
