#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "economy/rules/RewardBundle.h"
#include "engine/math/Random.h"
#include "engine/scene/Component.h"

namespace hoplark {

class ATMTap;
class ProfileVariable;

/// The lobby's cash machines: each game the player has played earns one payout, taken with a tap on whichever
/// machine glows. It counts what is due from the profile's played games and "ATMCollected", and picks the machine.
class ATMHandler : public Component {
public:
    static constexpr std::string_view kCollected = "ATMCollected";

    std::vector<Ref<ATMTap>> ATMS;

    static void Describe(Schema<ATMHandler>& type);
    /// The lobby's; empty when there is none.
    static Ref<ATMHandler> GetInstance();

    void OnStart() override;

    /// Counts the payouts due, and picks the machine that offers the next one.
    void Check();
    /// One machine at random is active and the others are not; with `disable`, none is.
    void DisableAllATMS(bool disable);
    /// Games played and not yet paid for; nothing before the profile is read.
    int Due() const;
    /// Pays one payout, when one is due and none has been paid in this frame, so that a tap pays once whichever
    /// machine it reaches. Returns whether it paid.
    bool ApplyReward();
    /// Whether a payout went out in this frame: a second way in to the same tap is neither paid nor refused.
    bool PaidThisFrame() const;

private:
    Routine StartUp();

    std::shared_ptr<ProfileVariable> atmCollected;
    RewardBundle atmRewardCollect;
    int64_t paidFrame = -1;
    /// Its own, since what it picks only decorates: the game's dice stay as a seeded game expects them.
    RandomStream dice_;
};

}  // namespace hoplark
