#pragma once

#include "engine/scene/Component.h"

namespace hoplark {

/// Marks an overlay that shows the LarkTokens balance alone, where only tokens can be spent. Like the overlay of both
/// balances it does nothing itself: others find it by this marker and show or hide it.
class TokensOnlyOverlayGUI : public Component {
public:
    static void Describe(Schema<TokensOnlyOverlayGUI>&) {}
};

}  // namespace hoplark
