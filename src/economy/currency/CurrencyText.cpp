/*
 * Each frame compares a balance from the profile's integer block with the number last written, and
 * sets the label's text when they differ. The two subclasses differ only in the field they read.
 */
#include "economy/currency/CurrencyText.h"

#include <string>

#include "backend/ProfileClient.h"
#include "engine/scene/Node.h"
#include "engine/ui/text/Label.h"

namespace hoplark {

void CurrencyText::OnCreate() {
    text_ = Owner().Get<Label>();
    profileClient_ = ProfileClient::Instance();
}

void CurrencyText::OnFrame() {
    // A screen may be loaded before the profile client of the kept scene.
    if (!profileClient_) profileClient_ = ProfileClient::Instance();
    if (!profileClient_ || !text_) return;
    const int balance = Balance(*profileClient_);
    // Comparing the numbers first means an unchanged balance builds no string.
    if (balance == shown_) return;
    shown_ = balance;
    text_->Text = std::to_string(balance);
}

int LarkBucksText::Balance(const ProfileClient& profile) const {
    return profile.Varoint().LarkBucks;
}

int LarkTokensText::Balance(const ProfileClient& profile) const {
    return profile.Varoint().LarkTokens;
}

}  // namespace hoplark
