/*
 * Ties a thumb to a scroll view in both directions. A touch or drag becomes a position from 0 to 1
 * that is set on the view, and `Present` turns the view's position and shown fraction back into
 * the thumb's anchors, so the view alone holds the state.
 */
#include "engine/ui/controls/ScrollBar.h"

#include "engine/scene/types/Schema.h"
#include "engine/ui/canvas/UiGroup.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/layout/UiRect.h"

namespace hoplark {

void ScrollBar::Describe(Schema<ScrollBar>& type) {
    type.Base<Control>()
        .Field("View", &ScrollBar::View)
        .Field("Thumb", &ScrollBar::Thumb)
        .Field("Vertical", &ScrollBar::Vertical);
}

float ScrollBar::ThumbLength() const {
    constexpr float kShortest = 0.12f;
    // The floor keeps the thumb large enough to grab: with 5% of the content in view it still
    // covers 12% of the bar.
    return std::max(View->ShownFraction()[Vertical], kShortest);
}

float ScrollBar::Along(Vec2 screenPoint) const {
    const Rect area = UiRect::AreaOf(Owner());
    const Vec2 point = UiRect::ScreenToLocal(Owner(), screenPoint).value_or(Vec2(0));
    return InverseLerp(area.Min()[Vertical], area.Max()[Vertical], point[Vertical]);
}

void ScrollBar::OnPointerDown(const PointerEvent& event) {
    Control::OnPointerDown(event);
    if (!View || !Thumb) return;
    grip_ = Along(event.Position) - Thumb->Anchor.Min[Vertical];
    // A press outside the thumb takes it by its middle, so the `OnDrag` below makes it jump to the
    // finger.
    if (grip_ < 0 || grip_ > ThumbLength()) grip_ = ThumbLength() / 2;
    PlaySound();
    OnDrag(event);
}

void ScrollBar::OnDrag(const PointerEvent& event) {
    if (!View || !IsUsable()) return;
    // The thumb's start travels only over what its length leaves free: at length 0.25, a start of
    // 0.375 is position 0.5.
    const float position = InverseLerp(0, 1 - ThumbLength(), Along(event.Position) - grip_);
    Vertical ? View->SetVerticalPosition(position) : View->SetHorizontalPosition(position);
}

void ScrollBar::Present() {
    if (!View || !Thumb) return;
    const float length = ThumbLength();
    const float start = Lerp(0, 1 - length, View->Position()[Vertical]);
    Thumb->Anchor.Min[Vertical] = start;
    Thumb->Anchor.Max[Vertical] = start + length;
    if (const Ref<UiGroup> group = Owner().Get<UiGroup>()) group->Opacity = length < 1;
}

}  // namespace hoplark
