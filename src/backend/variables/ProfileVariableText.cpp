/*
 * Copies the variable's value into the label on every frame, and keeps looking for the variable
 * until the profile client can supply it.
 */
#include "backend/variables/ProfileVariableText.h"

#include "backend/ProfileClient.h"
#include "engine/ui/text/Label.h"
#include "platform/Strings.h"

namespace hoplark {

void ProfileVariableText::Describe(Schema<ProfileVariableText>& type) {
    type.Field("variableName", &ProfileVariableText::variableName)
        .Field("preFillToSize", &ProfileVariableText::preFillToSize)
        .Field("minimumSize", &ProfileVariableText::minimumSize);
}

void ProfileVariableText::OnCreate() {
    uiText_ = Owner().Get<Label>();
    FindVariable();
}

void ProfileVariableText::FindVariable() {
    if (const auto client = ProfileClient::Instance()) profileVariable_ = client->AccessVariable(variableName);
}

void ProfileVariableText::OnFrame() {
    if (!profileVariable_) FindVariable();
    if (!uiText_) return;
    std::string text = profileVariable_ ? profileVariable_->value() : "";
    const int missing = minimumSize - static_cast<int>(Strings::Characters(text).size());
    // With a minimum of 5, "42" becomes "00042" and "-5" becomes "000-5". Characters are counted
    // rather than bytes, so accented letters are not padded too little.
    if (preFillToSize && missing > 0) text.insert(0, missing, '0');
    uiText_->Text = std::move(text);
}

}  // namespace hoplark
