#pragma once

#include <optional>

#include "engine/scene/Bindings.h"
#include "engine/scene/Component.h"
#include "engine/ui/controls/PointerHandler.h"

namespace hoplark {

class UiRect;

/// Slides a large rectangle about in its parent, by finger or wheel; it coasts, and springs back from its ends. Buttons
/// in it are still tapped, unless the finger drags. A `UiMask` on the parent hides the rest.
class ScrollView : public Component, public PointerHandler {
public:
    Ref<UiRect> Content;  ///< rests at its parent's top left when it is the smaller
    bool Horizontal = false;
    bool Vertical = true;
    bool Elastic = true;
    bool Coasts = true;
    float WheelStep = 160;      ///< canvas units to a notch
    Bindings<Vec2> OnScrolled;  ///< passes `Position()`

    static void Describe(Schema<ScrollView>& type);

    /// x from 0 at the left end to 1 at the right; y from 0 at the bottom to 1 at the top. Beyond while it is
    /// stretched.
    Vec2 Position() const;
    void SetHorizontalPosition(float position) { SetPosition(0, position); }
    void SetVerticalPosition(float position) { SetPosition(1, position); }
    /// How much of the content is in view, 1 at most.
    Vec2 ShownFraction() const;

    void OnLateFrame() override;
    void OnDisable() override;
    bool TakesPresses() const override { return false; }
    bool TakesDrag(const PointerEvent& event) const override;
    void OnDragBegin(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnDragEnd(const PointerEvent& event) override;
    bool OnWheel(float notches) override;

private:
    /// The values of the content's `Offset` at which its ends meet those of its parent.
    struct Range {
        Vec2 low, high;
    };

    Range OffsetRange() const;
    Vec2 Axes() const { return Vec2(Horizontal, Vertical); }
    std::optional<Vec2> InParent(Vec2 screenPoint) const;
    void SetPosition(int axis, float position);
    void StopIfTouched();
    void Coast(int axis, const Range& range);

    std::optional<int> finger_;
    Vec2 grip_{0};  ///< the content's offset less the finger's place
    Vec2 velocity_{0};
    Vec2 wheelLeft_{0};  ///< the way that the wheel has asked for, and that is still to go
    Vec2 lastOffset_{0};
};

}  // namespace hoplark
