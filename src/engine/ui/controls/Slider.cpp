/*
 * Turns a finger's place on the track into a value, and the value into the handle's anchors and
 * the bar's fill. Everything passes through `SetValue`, which holds the value to its range and
 * steps and compares it with `applied_`, the last one settled.
 */
#include "engine/ui/controls/Slider.h"

#include "engine/scene/types/Schema.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/UiRect.h"

namespace hoplark {

void Slider::Describe(Schema<Slider>& type) {
    type.Base<Control>()
        .Field("Value", &Slider::Value)
        .Field("Min", &Slider::Min)
        .Field("Max", &Slider::Max)
        .Field("Step", &Slider::Step)
        .Field("Vertical", &Slider::Vertical)
        .Field("Handle", &Slider::Handle)
        .Field("Bar", &Slider::Bar)
        .Field("OnChanged", &Slider::OnChanged)
        .Action("SetValue", &Slider::SetValue)
        .Action("SetValueSilently", &Slider::SetValueSilently);
}

float Slider::Allowed(float value) const {
    if (std::isnan(value)) return Min;
    // Steps count from `Min`. The clamp follows because rounding can overshoot: from 0 to 11 in
    // steps of 4, 11 rounds to 12 and comes back to 11. It also allows `Min` above `Max`.
    if (Step > 0) value = Min + Round((value - Min) / Step) * Step;
    return Clamp(value, std::min(Min, Max), std::max(Min, Max));
}

void Slider::SetValue(float value) {
    // `Value` may already hold a direct write, so it is no measure of change. The first settling
    // has no `applied_` and raises no event.
    const float before = applied_.value_or(Allowed(Value));
    SetValueSilently(value);
    if (Value != before) OnChanged.Invoke(Value);
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Control::OnPointerDown(event);
    Follow(event.Position);
}

void Slider::Follow(Vec2 screenPoint) {
    constexpr float kTicks = 12, kLowestPitch = 0.8f, kPitchRange = 0.6f;
    const Node& track = Handle ? *Handle->Owner().Parent() : Owner();
    const auto point = UiRect::ScreenToLocal(track, screenPoint);
    if (!point || !IsUsable()) return;
    const Rect area = UiRect::AreaOf(track);
    const int axis = Vertical;
    const int tickBefore = RoundToInt(Fraction() * kTicks);
    SetValue(Lerp(Min, Max, InverseLerp(area.Min()[axis], area.Max()[axis], (*point)[axis])));
    // Sounds only when the value crosses into another twelfth, at a pitch rising from 0.8 to 1.4.
    if (RoundToInt(Fraction() * kTicks) != tickBefore) PlaySound(kLowestPitch + kPitchRange * Fraction());
}

void Slider::Present() {
    SetValue(Value);
    const int axis = Vertical;
    if (Handle) Handle->Anchor.Min[axis] = Handle->Anchor.Max[axis] = Fraction();
    if (Bar) Bar->FillAmount = Fraction();
}

}  // namespace hoplark
