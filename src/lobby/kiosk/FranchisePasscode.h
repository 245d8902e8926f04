#pragma once

#include <string>
#include <vector>

#include "core/kiosk/PasscodeLock.h"
#include "core/logging/DebugBehaviour.h"

namespace hoplark {

class AutoSelection;
class InputField;
class Label;

/// The lock in front of a park's screen: start-up waits behind it until the staff type the installation's passcode.
/// The code is only ever compared, never shown or written down.
class FranchisePasscode : public DebugBehaviour, public PasscodeLock {
public:
    static constexpr const char* kPasscodeSetting = "kioskPasscode";

    Ref<Node> lockedDisplayObject;  ///< hidden while the panel waits
    Ref<Label> PassCodeText;        ///< the panel's line: what to do, or what went wrong
    std::string ErrorText = "Passcode invalid,\nplease re-enter...";
    Ref<AutoSelection> autoSelection;
    /// Released once the code is right; the loading screen among them carries start-up on.
    std::vector<Ref<Node>> enableOnCompletion;
    Ref<InputField> passCodeField;  ///< where the code is typed; it is cleared after a wrong one
    bool isBusy = false;

    static void Describe(Schema<FranchisePasscode>& type);

    void OnStart() override;

    void CheckPassCode(std::string passcode);
    void EnableObjects();
    void HoldReleased() override;

    // The panel's own number keys, for a screen with no keyboard.
    void TypeKey(std::string key);
    void EraseKey();
    void Submit();

    /// An exact match with a configured code; an empty code, typed or configured, never matches.
    static bool Matches(const std::string& typed, const std::string& configured);

private:
    Routine Check(std::string passcode);
    void EditAgain();
};

}  // namespace hoplark
