#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/Ref.h"
#include "engine/ui/controls/PointerHandler.h"

namespace hoplark {

class Node;

/// Turns each frame's touches and mouse into calls of pointer handlers. Every finger presses and drags by itself.
class PointerRouter {
public:
    /// The node that gets a press which lands on `hit`.
    static Ref<Node> PressTarget(const Ref<Node>& hit);

    void Route();
    const Ref<Node>& LastPressed() const { return lastPressed_; }

private:
    struct Finger {
        PointerEvent event;
        Ref<Node> landedOn;
        Ref<Node> pressed;
        Ref<Node> dragged;
    };

    void TrackMouse();
    void UpdateHover();
    void Press(const Touch& touch);
    static void Move(Finger& finger);
    static void Release(const Finger& finger, bool canceled);

    std::map<int, Finger> fingers_;
    std::optional<Vec2> mouse_;  ///< nothing since a finger last worked it: a finger that has lifted hovers nowhere
    std::vector<Ref<Node>> hovered_;
    Ref<Node> lastPressed_;
};

}  // namespace hoplark
