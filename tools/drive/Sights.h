#pragma once

#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace hoplark {

/// A text or a control that the player can see.
struct Sight {
    std::string text;
    std::string name;  ///< of its node, if it has one
    Vec2 place{0};     ///< screen pixels from the bottom left
    bool isControl = false;
    bool reachable = false;  ///< a touch at `place` would work it
};

/// All that is on the screen now, from the UI and from the immediate-mode GUI.
std::vector<Sight> LookAtScreen();

}  // namespace hoplark
