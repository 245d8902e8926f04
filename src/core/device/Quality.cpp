/*
 * Keeps a quality level in the stored settings, where 0 means smooth edges and other levels go
 * without. QualitySetter picks or applies the level at start, and QualityToggle lets the player
 * change it behind a short pop-up.
 */
#include "core/device/Quality.h"

#include "engine/render/Graphics.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/controls/Toggle.h"
#include "platform/Device.h"
#include "platform/StoredSettings.h"

namespace hoplark {
namespace {

constexpr std::string_view kLevelKey = "QualitySettings";
constexpr int kNoLevel = -1;

void ApplyLevel(int level) {
    Graphics::SetSmoothEdges(level == 0);
}

bool HasMemoryForFullQuality() {
    constexpr int kLeastGraphicsMb = 256;
    constexpr int kLeastTotalMb = 512;
    const DeviceFacts facts = Device::Current().Facts();
    // Both limits are exclusive: 256 MB of graphics memory is too little, and so is 300 MB beside
    // 200 MB of system memory.
    return facts.graphics.memoryMb > kLeastGraphicsMb && facts.systemMemoryMb + facts.graphics.memoryMb > kLeastTotalMb;
}

}  // namespace

void QualitySetter::OnStart() {
    const int level = StoredSettings::Current().GetInt(kLevelKey, kNoLevel);
    // A stored 0 applies nothing and leaves the graphics as they are.
    if (level >= 1) ApplyLevel(level);
    if (level != kNoLevel) return;
    if (HasMemoryForFullQuality()) {
        StoredSettings::Current().SetInt(kLevelKey, 0);
    } else {
        // The lower level is applied but not stored, so the memory is measured again at the next
        // start.
        ApplyLevel(1);
    }
}

void QualityToggle::Describe(Schema<QualityToggle>& type) {
    type.Field("iOS", &QualityToggle::iOS)
        .Field("Android", &QualityToggle::Android)
        .Field("popUp", &QualityToggle::popUp)
        .Field("qualityToggle", &QualityToggle::qualityToggle)
        .Action("SwapQualitySettings", &QualityToggle::SwapQualitySettings);
}

void QualityToggle::OnStart() {
    if (iOS) iOS->SetActive(false);
    if (Android) Android->SetActive(true);
    qualitySetting = StoredSettings::Current().GetInt(kLevelKey);
    qualityToggle->SetOn(qualitySetting == 0);
}

void QualityToggle::OnDisable() {
    // Closing the settings ends a swap that is under way, which must not lose the player's choice.
    StoreAndApply();
    if (popUp) popUp->SetActive(false);
}

void QualityToggle::StoreAndApply() {
    // The flag lets a choice be stored once, by the routine or by OnDisable, whichever comes
    // first.
    if (!std::exchange(unapplied_, false)) return;
    StoredSettings::Current().SetInt(kLevelKey, qualitySetting);
    ApplyLevel(qualitySetting);
}

Routine QualityToggle::Swap(int level) {
    // Choosing the current level again ends here, without a pop-up.
    if (std::exchange(qualitySetting, level) == level) co_return;
    unapplied_ = true;
    popUp->SetActive(true);
    // The choice stays pending for this tenth of a second, with the pop-up already shown.
    co_await Seconds(0.1f);
    StoreAndApply();
    co_await Seconds(0.2f);
    popUp->SetActive(false);
}

}  // namespace hoplark
