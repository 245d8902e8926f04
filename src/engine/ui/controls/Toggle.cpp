/*
 * Keeps a switch's state, its nodes, its look and its group in step. `SetOnSilently` applies a
 * state and turns the rest of the group off; `SetOn` adds the events, and taps and `Present` go
 * through it. `applied_` holds the last state applied, which is how a direct write of `IsOn` is
 * noticed.
 */
#include "engine/ui/controls/Toggle.h"

#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/layout/UiRect.h"

namespace hoplark {
namespace {

constexpr float kSlideSeconds = 0.12f;
constexpr float kOffPitch = 0.85f;

// Takes a copy of the list, so the loop holds even if switching a node changes the original.
void SetAllActive(std::vector<Ref<Node>> nodes, bool active) {
    for (const Ref<Node>& node : nodes) {
        if (node) node->SetActive(active);
    }
}

}  // namespace

void Toggle::Describe(Schema<Toggle>& type) {
    type.Base<Control>()
        .Field("IsOn", &Toggle::IsOn)
        .Field("Group", &Toggle::Group)
        .Field("WhenOn", &Toggle::WhenOn)
        .Field("WhenOff", &Toggle::WhenOff)
        .Field("Face", &Toggle::Face)
        .Field("OnTint", &Toggle::OnTint)
        .Field("OffTint", &Toggle::OffTint)
        .Field("Knob", &Toggle::Knob)
        .Field("OnChanged", &Toggle::OnChanged)
        .Field("OnTurnedOn", &Toggle::OnTurnedOn)
        .Action("SetOn", &Toggle::SetOn)
        .Action("SetOnSilently", &Toggle::SetOnSilently);
}

Ref<ToggleGroup> Toggle::JoinGroup() {
    const Ref<ToggleGroup> group = Group || !Owner().Parent() ? Group : Owner().Parent()->Get<ToggleGroup>();
    if (!group) return {};
    // Clears out empty members before joining, and the count below keeps a toggle from being
    // listed twice.
    std::erase(group->members_, Ref<Toggle>());
    if (std::ranges::count(group->members_, Ref(*this)) == 0) group->members_.emplace_back(this);
    return group;
}

void Toggle::SetOnSilently(bool on) {
    applied_ = IsOn = on;
    if (const Ref<ToggleGroup> group = JoinGroup(); group && on) {
        // Walks a copy, since each `SetOn` calls `JoinGroup`, which may edit `members_`. The
        // others raise their own events, before this toggle's.
        for (const Ref<Toggle>& other : std::vector(group->members_)) {
            if (other && !other.Is(this)) other->SetOn(false);
        }
    }
    SetAllActive(WhenOn, IsOn);
    SetAllActive(WhenOff, !IsOn);
}

void Toggle::SetOn(bool on) {
    // Puts back the last applied state, so that `SetOn(IsOn)` from `Present` compares a written
    // value with the old one; `on` is a copy and survives this.
    IsOn = applied_.value_or(IsOn);
    if (IsOn == on) return;
    SetOnSilently(on);
    OnChanged.Invoke(on);
    if (on) OnTurnedOn.Invoke();
}

void Toggle::OnEnable() {
    if (!applied_) SetOnSilently(IsOn);
    // Starts at the end of the slide, so nothing animates on enabling.
    slide_ = IsOn;
    Control::OnEnable();
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (!IsUsable()) return;
    const Ref<ToggleGroup> group = JoinGroup();
    // In a group without `AllowNone`, tapping the chosen toggle leaves it on: the sound plays, but
    // `SetOn` finds no change.
    const bool on = !IsOn || (group && !group->AllowNone);
    PlaySound(on ? 1 : kOffPitch);
    SetOn(on);
}

void Toggle::Present() {
    SetOn(IsOn);
    slide_ = MoveTowards(slide_, IsOn, Time::RealDelta() / kSlideSeconds);
    if (Face) Face->Tint = Lerp(OffTint, OnTint, slide_);
    if (Knob) Knob->Anchor.Min.x = Knob->Anchor.Max.x = SmoothStep(0, 1, slide_);
}

void ToggleGroup::Describe(Schema<ToggleGroup>& type) {
    type.Field("AllowNone", &ToggleGroup::AllowNone);
}

Ref<Toggle> ToggleGroup::Chosen() const {
    const auto chosen =
        std::ranges::find_if(members_, [](const Ref<Toggle>& toggle) { return toggle && toggle->IsOn; });
    return chosen == members_.end() ? nullptr : *chosen;
}

}  // namespace hoplark
