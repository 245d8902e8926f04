#pragma once

#include <string>
#include <vector>

#include "core/logging/DebugBehaviour.h"

namespace hoplark {

class AutoSelection;
class Button;
class Image;
class Label;

/// One button of the park screen's selection page, with what dims along with it.
struct buttonsHolder {
    std::string displayName;
    Ref<Button> mainButton;
    Ref<Image> icon;     ///< dims with the button, when set
    Ref<Image> rawIcon;  ///< dims instead when there is no `icon`
    Ref<Label> buttonNameText;

    static void Describe(Schema<buttonsHolder>& type);
};

/// Dims the park screen's buttons until somebody wakes the screen; while they are dimmed, the screen's idle
/// auto-selection counts down.
class CheckFranchise : public DebugBehaviour {
public:
    static constexpr float kDimmedAlpha = 0.2f;

    std::vector<buttonsHolder> buttonHolders;
    Ref<AutoSelection> autoSelection;

    static void Describe(Schema<CheckFranchise>& type);

    void OnStart() override;

    void ToggleElements(bool enabled);
};

}  // namespace hoplark
