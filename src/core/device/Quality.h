#pragma once

#include "engine/scene/Component.h"

// The graphics quality: level 0 is the full one, and level 1 the lighter one without smoothed edges.
namespace hoplark {

class Toggle;

/// Applies the stored level at start-up, or picks one by the machine's memory the first time.
class QualitySetter : public Component {
public:
    void OnStart() override;
};

/// The player's switch between the two levels, in the settings.
class QualityToggle : public Component {
public:
    Ref<Node> iOS;
    Ref<Node> Android;
    Ref<Node> popUp;  ///< shown while the level changes
    Ref<Toggle> qualityToggle;
    int qualitySetting = 0;

    static void Describe(Schema<QualityToggle>& type);

    /// On is the full level.
    void SwapQualitySettings(bool on) { Start(Swap(on ? 0 : 1)); }

    void OnStart() override;
    void OnDisable() override;

private:
    Routine Swap(int level);
    void StoreAndApply();

    bool unapplied_ = false;
};

}  // namespace hoplark
