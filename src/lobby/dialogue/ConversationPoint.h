#pragma once

#include <string>

#include "engine/scene/Ref.h"

namespace hoplark {

class Animator;
class Node;
template <class T>
class Schema;

/// A named talk spot of the lobby: where the avatar stands and the camera looks from while a character speaks.
struct ConversationPoint {
    std::string Name;
    Ref<Node> WalkPosition;
    Ref<Node> CameraPosition;
    Ref<Animator> Talker;  ///< the character spoken to; none where nobody answers

    static void Describe(Schema<ConversationPoint>& type);
};

}  // namespace hoplark
