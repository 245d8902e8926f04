#pragma once

#include <vector>

#include "core/logging/DebugBehaviour.h"

namespace hoplark {

/// A marker by the court along which the characters there walk; an interactable one is where a character does its
/// action, such as a thrower at its ball pool.
class Waypoint : public DebugBehaviour {
public:
    enum class eType { normal, interactable };

    eType Type = eType::normal;
    Ref<Node> InteractableObject;            ///< what a character acts on here
    std::vector<Ref<Waypoint>> Connections;  ///< the neighbours a character may walk on to
    int Number = 0;
    bool CreateNew = false;  ///< kept for the scene's author; nothing reads it in play
    bool _isSelected = false;

    static void Describe(Schema<Waypoint>& type);

    bool IsInteractable() const { return Type == eType::interactable; }
};

}  // namespace hoplark
