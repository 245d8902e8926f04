#pragma once

#include <optional>
#include <vector>

#include "core/logging/DebugBehaviour.h"
#include "lobby/parks/HoplarkLocation.h"

namespace hoplark {

class Animator;
class InputField;
class UIManager;

/// The home-park chooser: a list of parks (the nearest four, or those of a state or a country), of which the one
/// chosen becomes the home park. It was opened by a dialogue, which goes on when it closes and can ask whether a park
/// was chosen (boolean 6).
class LocationGUI : public DebugBehaviour {
public:
    static constexpr int kClosest = 4;

    Ref<Node> buttonTemplate;  ///< a park: children named with "Name" and "Town" hold its labels
    Ref<Node> grid;            ///< where the buttons go, inside a scrolling area
    Ref<Animator> inputPanel;  ///< where a state or country code is typed

    static void Describe(Schema<LocationGUI>& type);

    void OnCreate() override;

    /// `manager` is told to go on with its dialogue when the panel closes.
    void ShowLocalHoplarks(const Ref<UIManager>& manager);
    /// From a button, with no dialogue to go on with.
    void ShowLocalHoplarks() { ShowLocalHoplarks(nullptr); }
    void ShowStateInput();
    void ShowStateHoplarks(const Ref<InputField>& input);
    void ShowCountryHoplarks(const Ref<InputField>& input);
    void ChooseHoplark(const Ref<Node>& button);
    void Cancel();
    void ClosePanel();

    /// The buttons made so far, shown or not.
    const std::vector<Ref<Node>>& Buttons() const { return buttons; }

private:
    void MakeList(const std::optional<std::vector<HoplarkLocation>>& parks);
    Ref<Node> MakeButton();

    Ref<Animator> animator;
    std::vector<Ref<Node>> buttons;
    Ref<UIManager> UIMgr;
};

}  // namespace hoplark
