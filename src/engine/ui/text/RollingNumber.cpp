/*
 * Rolls a shown number towards its target and writes it, with grouped digits, into the label. A
 * change is found by comparing Number with the last target, so setting the field works as well as
 * calling Add. Jump sets both alike, so no roll follows.
 */
#include "engine/ui/text/RollingNumber.h"

#include "engine/audio/Audio.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/text/Label.h"

namespace hoplark {

void RollingNumber::Describe(Schema<RollingNumber>& type) {
    type.Field("Number", &RollingNumber::Number)
        .Field("Prefix", &RollingNumber::Prefix)
        .Field("Suffix", &RollingNumber::Suffix)
        .Field("Separator", &RollingNumber::Separator)
        .Field("Seconds", &RollingNumber::Seconds)
        .Field("Sound", &RollingNumber::Sound)
        .Action("Add", &RollingNumber::Add)
        .Action("Jump", &RollingNumber::Jump);
}

void RollingNumber::Jump(int number) {
    Number = to_ = number;
    progress_ = 1;
    Show(number);
}

void RollingNumber::OnLateFrame() {
    constexpr int kFramesBetweenTicks = 4;
    constexpr float kPitchRise = 0.35f;
    if (std::exchange(to_, Number) != Number) {
        // A change in mid roll goes on from the number on show.
        from_ = shown_;
        progress_ = 0;
    }
    if (progress_ == 1) return;

    progress_ = MoveTowards(progress_, 1, Time::RealDelta() / std::max(Seconds, Time::RealDelta()));
    // The roll slows towards its end: from 0 to 100, a progress of 0.5 leaves 0.25 and shows 75.
    const double left = (1 - progress_) * (1 - progress_);
    const auto number = static_cast<int>(std::lround(to_ + (static_cast<double>(from_) - to_) * left));
    if (++framesSinceTick_ >= kFramesBetweenTicks && number != shown_) {
        framesSinceTick_ = 0;
        Audio::PlayControlSound(Sound, 1, 1 + kPitchRise * progress_);
    }
    Show(number);
}

void RollingNumber::Show(int number) {
    shown_ = number;
    std::string digits = std::to_string(number);
    const int firstDigit = number < 0;
    // Working from the right keeps the places still to come valid. A separator never follows the
    // minus sign: -123456 becomes -123,456.
    for (auto at = std::ssize(digits) - 3; at > firstDigit; at -= 3) digits.insert(at, Separator);
    if (const Ref<Label> label = Owner().Get<Label>()) label->Text = Prefix + digits + Suffix;
}

}  // namespace hoplark
