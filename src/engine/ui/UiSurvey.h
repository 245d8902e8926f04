#pragma once

#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Ref.h"

namespace hoplark {

class Node;

struct SeenText {
    std::string Text;  ///< without tags, and only as far as it has been revealed
    Ref<Node> Owner;
    Vec2 Position{0};  ///< screen pixels from the bottom left
};

struct SeenControl {
    std::string Caption;  ///< the first text on it; empty if it shows none
    Ref<Node> Owner;
    Vec2 Position{0};        ///< where to touch it
    bool Reachable = false;  ///< a touch there would land on it
    bool Usable = false;     ///< neither it nor a group above it is locked
};

/// What a player could read and press at this moment, for the test driver and for bots. Whatever is inactive, faded
/// out, masked away or off the screen is left out, and so is text behind a solid panel. Both lists are in drawing
/// order.
struct UiSurvey {
    std::vector<SeenText> Texts;  ///< 3D texts first; a wall before one is not noticed
    std::vector<SeenControl> Controls;

    static UiSurvey Take();
};

}  // namespace hoplark
