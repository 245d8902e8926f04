#pragma once

#include "engine/scene/Component.h"

namespace hoplark {

class Slider;

/// The two sliders with which the player sets the volumes of effects and music.
class SoundPoolSettingsGUI : public Component {
public:
    Ref<Slider> FxSlider;
    Ref<Slider> MusicSlider;

    static void Describe(Schema<SoundPoolSettingsGUI>& type);

    /// Bound to each slider's change, with that slider as the argument.
    void VolumeHasChanged(const Ref<Slider>& slider);

    void OnStart() override;
};

}  // namespace hoplark
