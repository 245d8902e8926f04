/*
 * Keeps two volume sliders and the sound pool in step: the sliders take over the pool's volumes at
 * start, and a moved slider writes its value back to its category. The pool is looked up at each
 * use, and without one neither direction does anything.
 */
#include "core/audio/SoundPoolSettingsGUI.h"

#include "core/audio/SoundPoolManager.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/controls/Slider.h"

namespace hoplark {

void SoundPoolSettingsGUI::Describe(Schema<SoundPoolSettingsGUI>& type) {
    type.Field("FxSlider", &SoundPoolSettingsGUI::FxSlider)
        .Field("MusicSlider", &SoundPoolSettingsGUI::MusicSlider)
        .Action("VolumeHasChanged", &SoundPoolSettingsGUI::VolumeHasChanged);
}

void SoundPoolSettingsGUI::OnStart() {
    const Ref<SoundPoolManager> pool = SoundPoolManager::GetInstance();
    if (!pool) return;
    FxSlider->SetValue(pool->GetVolume(VolumeCategory::SOUND_FX));
    MusicSlider->SetValue(pool->GetVolume(VolumeCategory::MUSIC));
}

void SoundPoolSettingsGUI::VolumeHasChanged(const Ref<Slider>& slider) {
    const Ref<SoundPoolManager> pool = SoundPoolManager::GetInstance();
    if (!pool || !slider) return;
    // The two tests are independent, so a slider assigned to both fields would set both
    // categories, and an unrelated one sets none.
    if (slider == FxSlider) pool->SetVolume(VolumeCategory::SOUND_FX, slider->Value);
    if (slider == MusicSlider) pool->SetVolume(VolumeCategory::MUSIC, slider->Value);
}

}  // namespace hoplark
