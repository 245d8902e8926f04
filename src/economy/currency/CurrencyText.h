#pragma once

#include "engine/scene/Component.h"

namespace hoplark {

class Label;
class ProfileClient;

/// Keeps the label on its node equal to one of the player's balances, as a plain decimal number. A balance changed
/// anywhere shows in the next frame.
class CurrencyText : public Component {
public:
    void OnCreate() override;
    void OnFrame() override;

protected:
    virtual int Balance(const ProfileClient& profile) const = 0;

private:
    /// No balance is negative, so the first frame always writes.
    static constexpr int kNothingShown = -1;

    int shown_ = kNothingShown;
    Ref<Label> text_;
    Ref<ProfileClient> profileClient_;
};

/// The player's LarkBucks.
class LarkBucksText : public CurrencyText {
public:
    static void Describe(Schema<LarkBucksText>&) {}

protected:
    int Balance(const ProfileClient& profile) const override;
};

/// The player's LarkTokens.
class LarkTokensText : public CurrencyText {
public:
    static void Describe(Schema<LarkTokensText>&) {}

protected:
    int Balance(const ProfileClient& profile) const override;
};

}  // namespace hoplark
