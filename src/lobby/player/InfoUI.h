#pragma once

#include "core/logging/DebugBehaviour.h"

namespace hoplark {

class Animator;
class ExperienceGUI;
class Image;
class Label;
class UiRect;

/// The player's own panel: the name, the level with the experience still wanting for the next, the speed and power
/// that the outfit gives as two bars, and the dressed avatar. It also owns the overlay on which other screens show
/// experience just earned.
class InfoUI : public DebugBehaviour {
public:
    Ref<Label> playerName, levelText, xpText;
    Ref<Image> xpBar;       ///< its fill shows the level's progress, as that of the experience display
    Ref<Node> playerStats;  ///< holds the two bars; hidden for an outfit without a bonus
    Ref<UiRect> speedBar, powerBar;
    int barHeight = 52;             ///< the height of a full bar, in canvas units
    Ref<ExperienceGUI> expUI;       ///< the panel's experience display
    Ref<ExperienceGUI> overlayExp;  ///< the overlay's; its animation has the bool "Hide"
    Ref<Node> avatar;               ///< dressed as the player
    bool done = false;              ///< filled once; later openings refresh the name only

    static constexpr float kSettleSeconds = 0.2f;  ///< for the dressed avatar's renderers to appear

    static void Describe(Schema<InfoUI>& type);

    void UpdateStats();
    void UpdateExp();
    void UpdateWearableLayers();
    /// Shows a gain that the profile already holds on the overlay, and the panel's figures once the overlay is away.
    void RewardNewXP(int expAmount);

    void OnEnable() override;

private:
    Routine ShowName();
    Routine Fill();
    /// Runs on the overlay, since the panel itself is mostly closed.
    static Routine RefreshAfterOverlay(Ref<InfoUI> panel, Ref<Animator> overlay);
};

}  // namespace hoplark
