#pragma once

#include "engine/ui/controls/Control.h"

namespace hoplark {

class ScrollView;
class UiRect;

/// Shows how far a scroll view has come, and moves it when touched. A `UiGroup` on its node hides it while all fits.
class ScrollBar : public Control {
public:
    Ref<ScrollView> View;
    Ref<UiRect> Thumb;  ///< a child, whose anchors it sets
    bool Vertical = true;

    static void Describe(Schema<ScrollBar>& type);

    void OnPointerDown(const PointerEvent& event) override;
    bool TakesDrag(const PointerEvent&) const override { return true; }
    void OnDrag(const PointerEvent& event) override;

protected:
    void Present() override;

private:
    float ThumbLength() const;
    /// From 0 to 1 along the bar.
    float Along(Vec2 screenPoint) const;

    float grip_ = 0;  ///< from the thumb's start to the finger
};

}  // namespace hoplark
