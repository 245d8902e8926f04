/*
 * Sums the engine's picture rate frame by frame and, once per interval, shows the average in a
 * coloured label.
 */
#include "core/device/Display.h"

#include <fmt/format.h>

#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/text/Label.h"

namespace hoplark {

void DisplayFPS::Describe(Schema<DisplayFPS>& type) {
    type.Base<DebugBehaviour>().Field("updateInterval", &DisplayFPS::updateInterval);
}

void DisplayFPS::OnFrame() {
    constexpr float kUnplayable = 10;
    constexpr float kSluggish = 30;
    timeleft -= Time::Delta();
    accum += Time::PicturesPerSecond();
    ++frames;
    if (timeleft > 0) return;

    // Both sums restart here, and the count is at least 1 because it was just raised. Rates of 20,
    // 30 and 40 give 30.00, which is already green.
    const float rate = std::exchange(accum, 0) / static_cast<float>(std::exchange(frames, 0));
    timeleft = updateInterval;
    if (!_guiText) _guiText = Owner().Get<Label>();
    _guiText->Text = fmt::format("{:.2f} FPS", rate);
    _guiText->Tint = rate < kUnplayable ? Color{1, 0, 0} : rate < kSluggish ? Color{1, 0.92f, 0.016f} : Color{0, 1, 0};
}

}  // namespace hoplark
