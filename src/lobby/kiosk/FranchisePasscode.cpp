/*
 * Compares a typed code with the configured one and, on a match, switches on a held set of nodes
 * and hides its own panel. The key actions edit the text of `passCodeField`, `Submit` hands that
 * text to `CheckPassCode`, and the `Check` routine decides and finishes a frame later. `isBusy`
 * covers that span, so a further attempt meanwhile is dropped, not queued.
 */
#include "lobby/kiosk/FranchisePasscode.h"

#include "engine/scene/Node.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/text/Label.h"
#include "lobby/kiosk/AutoSelection.h"
#include "platform/InstallationSettings.h"

namespace hoplark {

void FranchisePasscode::Describe(Schema<FranchisePasscode>& type) {
    type.Base<DebugBehaviour>()
        .Field("lockedDisplayObject", &FranchisePasscode::lockedDisplayObject)
        .Field("PassCodeText", &FranchisePasscode::PassCodeText)
        .Field("ErrorText", &FranchisePasscode::ErrorText)
        .Field("autoSelection", &FranchisePasscode::autoSelection)
        .Field("enableOnCompletion", &FranchisePasscode::enableOnCompletion)
        .Field("passCodeField", &FranchisePasscode::passCodeField)
        .Field("isBusy", &FranchisePasscode::isBusy)
        .Action("CheckPassCode", &FranchisePasscode::CheckPassCode)
        .Action("EnableObjects", &FranchisePasscode::EnableObjects)
        .Action("TypeKey", &FranchisePasscode::TypeKey)
        .Action("EraseKey", &FranchisePasscode::EraseKey)
        .Action("Submit", &FranchisePasscode::Submit);
}

void FranchisePasscode::OnStart() {
    if (lockedDisplayObject) lockedDisplayObject->SetActive(false);
    if (autoSelection) autoSelection->Owner().SetActive(false);
    EditAgain();
}

// Testing `configured` for emptiness is enough: an empty typed code could equal only an empty
// configured one.
bool FranchisePasscode::Matches(const std::string& typed, const std::string& configured) {
    return !configured.empty() && typed == configured;
}

void FranchisePasscode::CheckPassCode(std::string passcode) {
    if (isBusy) return;
    Start(Check(std::move(passcode)));
}

Routine FranchisePasscode::Check(std::string passcode) {
    isBusy = true;
    const bool matched = Matches(passcode, InstallationSettings::Current().Text(kPasscodeSetting));
    passcode.clear();
    if (matched) {
        EnableObjects();
    } else {
        if (PassCodeText) PassCodeText->Text = ErrorText;
        if (passCodeField) passCodeField->Text.clear();
        EditAgain();
    }
    co_await NextFrame();
    // Cleared before the panel is switched off, so a panel that is shown again later accepts a
    // code.
    isBusy = false;
    // The loading screen takes over from the released panel.
    if (matched) Owner().SetActive(false);
}

/// The keyboard types straight into the field, with no tap on it first, from the frame the panel shows.
void FranchisePasscode::EditAgain() {
    if (passCodeField) passCodeField->BeginEdit();
}

// The counterpart of `EnableObjects`, over the same list; unset entries are skipped in both.
void FranchisePasscode::HoldReleased() {
    for (const Ref<Node>& object : enableOnCompletion) {
        if (object) object->SetActive(false);
    }
}

void FranchisePasscode::EnableObjects() {
    for (const Ref<Node>& object : enableOnCompletion) {
        if (object) object->SetActive(true);
    }
}

}  // namespace hoplark

namespace hoplark {

void FranchisePasscode::TypeKey(std::string key) {
    if (!passCodeField) return;
    // A `Limit` of zero or less means no limit. With a limit of 4 and four characters typed, the
    // next key returns before the text changes.
    if (passCodeField->Limit > 0 && std::ssize(passCodeField->Text) >= passCodeField->Limit) return;
    passCodeField->Text += key;
    passCodeField->BeginEdit();
}

void FranchisePasscode::EraseKey() {
    if (!passCodeField) return;
    // `pop_back` on an empty string is undefined behaviour, hence the test.
    if (!passCodeField->Text.empty()) passCodeField->Text.pop_back();
    passCodeField->BeginEdit();
}

void FranchisePasscode::Submit() {
    // The text is passed by value, so clearing the field in `Check` cannot touch the code being
    // compared.
    if (passCodeField) CheckPassCode(passCodeField->Text);
}

}  // namespace hoplark
