#include "economy/currency/CurrencyText.h"

#include <string>

#include "backend/ProfileClient.h"
#include "engine/scene/Node.h"
#include "engine/ui/text/Label.h"
#include "engine/ui/text/RollingNumber.h"

namespace hoplark {

void CurrencyText::OnCreate() {
    label_ = Owner().Get<Label>();
    rolling_ = Owner().Get<RollingNumber>();
}

void CurrencyText::OnFrame() {
    if (!ProfileClient::Instance()) return;
    const int balance = Balance();
    if (balance == shown_) return;
    // The first amount is shown at once; later ones roll.
    if (rolling_ && shown_ == kNothingShown)
        rolling_->Jump(balance);
    else if (rolling_)
        rolling_->Number = balance;
    else if (label_)
        label_->Text = std::to_string(balance);
    shown_ = balance;
}

int LarkBucksText::Balance() const {
    return ProfileClient::Instance()->Varoint().LarkBucks;
}

int LarkTokensText::Balance() const {
    return ProfileClient::Instance()->Varoint().LarkTokens;
}

}  // namespace hoplark
