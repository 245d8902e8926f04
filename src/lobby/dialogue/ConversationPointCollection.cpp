/*
 * Finds talk spots in a list that the schema exposes, and describes the fields of both types. Each
 * lookup returns a copy, so a caller may keep the result while the list changes.
 */
#include "lobby/dialogue/ConversationPointCollection.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {

void ConversationPoint::Describe(Schema<ConversationPoint>& type) {
    type.Field("Name", &ConversationPoint::Name)
        .Field("WalkPosition", &ConversationPoint::WalkPosition)
        .Field("CameraPosition", &ConversationPoint::CameraPosition)
        .Field("Talker", &ConversationPoint::Talker);
}

void ConversationPointCollection::Describe(Schema<ConversationPointCollection>& type) {
    type.Base<DebugBehaviour>().Field("_conversationPoints", &ConversationPointCollection::_conversationPoints);
}

std::optional<ConversationPoint> ConversationPointCollection::GetPoint(std::string_view name) const {
    // An empty name returns quietly, whereas an unknown one leaves a line in the log.
    if (name.empty()) return std::nullopt;
    const auto found = std::ranges::find(_conversationPoints, name, &ConversationPoint::Name);
    if (found == _conversationPoints.end()) {
        DebugLog(fmt::format("there is no conversation point '{}'", name));
        return std::nullopt;
    }
    return *found;
}

std::optional<ConversationPoint> ConversationPointCollection::GetPoint(int index) const {
    // With three points, 1 and 2 are found, while 0, 3 and negative numbers give none. The cast
    // keeps the comparison signed.
    if (index < 1 || index >= static_cast<int>(_conversationPoints.size())) return std::nullopt;
    return _conversationPoints[index];
}

}  // namespace hoplark
