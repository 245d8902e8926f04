#pragma once

#include "engine/scene/Bindings.h"
#include "engine/scene/Component.h"
#include "engine/ui/controls/PointerHandler.h"

namespace hoplark {

/// Lets content bind actions to what a finger does on its node. It keeps drags from a scroll view above it only if it
/// has a binding for them.
class PointerEvents : public Component, public PointerHandler {
public:
    Bindings<> OnDown;
    Bindings<> OnUp;
    Bindings<> OnClick;
    Bindings<> OnEnter;
    Bindings<> OnExit;
    Bindings<Vec2> OnDragged;  ///< passes the move in screen pixels

    static void Describe(Schema<PointerEvents>& type);

    void OnPointerDown(const PointerEvent&) override { OnDown.Invoke(); }
    void OnPointerUp(const PointerEvent&) override { OnUp.Invoke(); }
    void OnPointerClick(const PointerEvent&) override { OnClick.Invoke(); }
    void OnPointerEnter() override { OnEnter.Invoke(); }
    void OnPointerExit() override { OnExit.Invoke(); }
    bool TakesDrag(const PointerEvent&) const override { return OnDragged.HasBindings(); }
    void OnDrag(const PointerEvent& event) override { OnDragged.Invoke(event.Delta); }
};

}  // namespace hoplark
