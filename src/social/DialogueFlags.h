#pragma once

#include <functional>

namespace hoplark {

/// How the social screens set a global of the lobby's dialogues, which lie above them. A world's service, filled in
/// when the lobby is installed; without a lobby nothing is set.
struct DialogueFlags {
    std::function<void(int index, bool value)> SetBoolean;
};

}  // namespace hoplark
