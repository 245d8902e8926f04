#include "engine/ui/canvas/Popup.h"

#include "engine/audio/Audio.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {

void Popup::Describe(Schema<Popup>& type) {
    type.Base<UiGroup>()
        .Field("Seconds", &Popup::Seconds)
        .Field("FromScale", &Popup::FromScale)
        .Field("FromOffset", &Popup::FromOffset)
        .Field("OpenSound", &Popup::OpenSound)
        .Field("CloseSound", &Popup::CloseSound)
        .Field("OnOpened", &Popup::OnOpened)
        .Field("OnClosed", &Popup::OnClosed)
        .Action("Open", &Popup::Open)
        .Action("Close", &Popup::Close)
        .Action("SetOpen", &Popup::SetOpen);
}

void Popup::Open() {
    closing_ = false;
    Owner().SetActive(true);
}

void Popup::Close() {
    if (!IsLive()) return Owner().SetActive(false);
    if (!std::exchange(closing_, true)) Audio::PlayControlSound(CloseSound);
}

void Popup::OnEnable() {
    progress_ = 0;
    closing_ = announced_ = false;
}

void Popup::OnLateFrame() {
    if (!std::exchange(announced_, true)) Audio::PlayControlSound(OpenSound);
    const float step = Time::RealDelta() / std::max(Seconds, Time::RealDelta());
    if (closing_) {
        progress_ = MoveTowards(progress_, 0, 2 * step);
        if (progress_ > 0) return;
        Owner().SetActive(false);
        OnClosed.Invoke();
    } else if (progress_ < 1) {
        progress_ = MoveTowards(progress_, 1, step);
        if (progress_ == 1) OnOpened.Invoke();
    }
}

float Popup::Eased() const {
    constexpr float kOvershoot = 2;
    const float left = 1 - progress_;
    return 1 - left * left * ((kOvershoot + 1) * left - kOvershoot);
}

float Popup::ShownOpacity() const {
    constexpr float kOpaqueAt = 0.5f;
    return UiGroup::ShownOpacity() * Clamp01(progress_ / kOpaqueAt);
}

}  // namespace hoplark
