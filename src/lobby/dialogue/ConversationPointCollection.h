#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "core/logging/DebugBehaviour.h"
#include "lobby/dialogue/ConversationPoint.h"

namespace hoplark {

/// The lobby's talk spots, found by name or by number.
class ConversationPointCollection : public DebugBehaviour {
public:
    std::vector<ConversationPoint> _conversationPoints;

    static void Describe(Schema<ConversationPointCollection>& type);

    /// The first point of that name; none for an empty name.
    std::optional<ConversationPoint> GetPoint(std::string_view name) const;
    /// None below 1: the first point is only found by name.
    std::optional<ConversationPoint> GetPoint(int index) const;
};

}  // namespace hoplark
