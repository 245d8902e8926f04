#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Ref.h"

namespace hoplark {
class Node;
}

/// What game code asks of the UI as a whole. Screen points are in pixels from the bottom left.
namespace hoplark::Ui {

/// The node that a touch at this point would land on.
Ref<Node> NodeAt(Vec2 screenPoint);
inline bool IsOver(Vec2 screenPoint) {
    return static_cast<bool>(NodeAt(screenPoint));
}
/// Whether the mouse, or the first finger, is over UI or a control of the immediate-mode GUI: if so, the world should
/// not answer it.
bool IsPointerOver();
/// The node of the control that was last pressed. A touch on anything else clears it.
Ref<Node> LastPressed();

/// Settles all rectangles now rather than at the end of the frame, for code that measures what it has just filled.
void LayOutNow();

}  // namespace hoplark::Ui
