#pragma once

#include "engine/math/Math.h"

namespace hoplark {

/// A finger, or the mouse, on the UI. Places are in screen pixels from the bottom left.
struct PointerEvent {
    int FingerId = 0;
    Vec2 Position{0};
    Vec2 PressPosition{0};
    Vec2 Delta{0};  ///< since the last frame
};

/// For a component that answers touches on its node's rectangle, and on whatever below it does not answer them itself.
/// Calls come at the start of a frame, and only while the component is live.
class PointerHandler {
public:
    /// If not, presses go on to the nodes above.
    virtual bool TakesPresses() const { return true; }
    virtual void OnPointerDown(const PointerEvent&) {}
    /// Wherever the finger lifts; also when something above takes it over as a drag.
    virtual void OnPointerUp(const PointerEvent&) {}
    /// After `OnPointerUp`, if the finger lifted over this node.
    virtual void OnPointerClick(const PointerEvent&) {}

    /// The first pointer has come over the node or something below it, or the last has left.
    virtual void OnPointerEnter() {}
    virtual void OnPointerExit() {}

    /// Asked once a finger has moved some way. The lowest node that says yes gets the drag.
    virtual bool TakesDrag(const PointerEvent&) const { return false; }
    virtual void OnDragBegin(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnDragEnd(const PointerEvent&) {}

    /// Says whether it used the turn of the wheel; if not, the nodes above are asked.
    virtual bool OnWheel(float /*notches*/) { return false; }

protected:
    ~PointerHandler() = default;
};

}  // namespace hoplark
