#include "engine/ui/controls/Control.h"

#include "engine/audio/Audio.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/canvas/UiGroup.h"

namespace hoplark {
namespace {

constexpr float kStiffness = 700;
constexpr float kDamping = 17;
constexpr float kAtRest = 0.002f;
constexpr float kHoverPressure = -0.3f;
constexpr float kPressKick = 22;  ///< so that the quickest tap still shows
constexpr float kWidthShare = 0.35f;
constexpr float kGlowPerSecond = 1.5f;

}  // namespace

void Control::Describe(Schema<Control>& type) {
    type.Field("Interactable", &Control::Interactable)
        .Field("Squash", &Control::Squash)
        .Field("Highlight", &Control::Highlight)
        .Field("Sound", &Control::Sound)
        .Field("LockedSound", &Control::LockedSound);
}

bool Control::IsUsable() const {
    return Interactable && UiGroup::AllowsInput(Owner());
}

Vec2 Control::Stretch() const {
    const float squash = pressure_ * Squash;
    return {1 - squash * (squash > 0 ? kWidthShare : 1), 1 - squash};
}

void Control::PlaySound(float pitch) const {
    Audio::PlayControlSound(Sound, 1, pitch);
}

void Control::OnPointerDown(const PointerEvent&) {
    ++fingers_;
    speed_ += Interactable ? kPressKick : kPressKick / 2;
    if (!Interactable) Audio::PlayControlSound(LockedSound);
}

void Control::OnPointerUp(const PointerEvent&) {
    fingers_ = std::max(0, fingers_ - 1);
}

void Control::OnLateFrame() {
    const bool lit = hovered_ && Interactable;
    const float rest = !lit ? 0 : IsHeld() ? 1 : kHoverPressure;
    speed_ += ((rest - pressure_) * kStiffness - speed_ * kDamping) * Time::RealDelta();
    pressure_ += speed_ * Time::RealDelta();
    if (std::abs(rest - pressure_) + std::abs(speed_) < kAtRest) {
        pressure_ = rest;
        speed_ = 0;
    }
    glow_ = MoveTowards(glow_, !lit ? 0 : IsHeld() ? -Highlight : Highlight, kGlowPerSecond * Time::RealDelta());
    Present();
}

void Control::OnDisable() {
    fingers_ = 0;
    hovered_ = false;
    pressure_ = speed_ = glow_ = 0;
}

}  // namespace hoplark
