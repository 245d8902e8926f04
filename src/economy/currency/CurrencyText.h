#pragma once

#include "engine/scene/Component.h"

namespace hoplark {

class Label;
class RollingNumber;

/// Keeps a number on screen equal to one of the player's balances. With a `RollingNumber` on its node the number
/// rolls to each new balance; otherwise the label on its node is written.
class CurrencyText : public Component {
public:
    void OnCreate() override;
    void OnFrame() override;

protected:
    virtual int Balance() const = 0;

private:
    static constexpr int kNothingShown = -1;

    int shown_ = kNothingShown;
    Ref<Label> label_;
    Ref<RollingNumber> rolling_;
};

/// The player's LarkBucks.
class LarkBucksText : public CurrencyText {
public:
    static void Describe(Schema<LarkBucksText>&) {}

protected:
    int Balance() const override;
};

/// The player's LarkTokens.
class LarkTokensText : public CurrencyText {
public:
    static void Describe(Schema<LarkTokensText>&) {}

protected:
    int Balance() const override;
};

}  // namespace hoplark
