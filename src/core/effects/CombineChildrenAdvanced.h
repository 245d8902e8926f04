#pragma once

#include "core/logging/DebugBehaviour.h"

namespace hoplark {

/// Welds the models on and below its node into one for each material, for good, when it is told to.
class CombineChildrenAdvanced : public DebugBehaviour {
public:
    bool generateTriangleStrips = true;  ///< a hint that the renderer has no use for: it draws indexed triangles
    bool isCombined = false;

    static void Describe(Schema<CombineChildrenAdvanced>& type);

    void Combine();
};

}  // namespace hoplark
