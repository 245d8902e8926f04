#pragma once

#include <string>
#include <vector>

#include "core/logging/DebugBehaviour.h"
#include "engine/math/Math.h"

namespace hoplark {

class CourtBuilder;

/// A park's own picture for one cell of a court.
struct CourtWebImage {
    Vec2 cell{0};  ///< column and row
    std::string textureName;

    static void Describe(Schema<CourtWebImage>& type);
};

/// Holds pictures of a park for the cells of a court. Nothing shows them yet.
class LocalCourt : public DebugBehaviour {
public:
    Ref<CourtBuilder> court;
    std::vector<CourtWebImage> webImages;

    static void Describe(Schema<LocalCourt>& type);
};

}  // namespace hoplark
