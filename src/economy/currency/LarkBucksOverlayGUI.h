#pragma once

#include "engine/scene/Component.h"

namespace hoplark {

/// Marks a screen's overlay of both balances. Others find the overlay by it, hide it, and wait while it is away, as
/// the news banners do while the zip menu is open.
class LarkBucksOverlayGUI : public Component {
public:
    static void Describe(Schema<LarkBucksOverlayGUI>&) {}
};

}  // namespace hoplark
