#pragma once

#include <deque>

#include "core/singletons/SceneSingleton.h"
#include "progression/rules/AchievementRules.h"

namespace hoplark {

class GiftClient;
class ProfileClient;

/// The player's achievements: lifetime goals from the tuning document "achievements", each paid once. Whether one is
/// redeemed is a bit of the profile's integer block, so every device and the backend share it.
class AchievementClient : public SceneSingleton<AchievementClient> {
public:
    const AchievementMap& Achievements() const { return achievements_; }
    /// Those that just completed, for the banner to take.
    std::deque<int>& CompleteNotifications() { return completeNotifications_; }
    /// Moves on at every change; screens redraw when it does.
    int UpdateCounter() const { return updateCounter_; }

    bool IsRedeemed(int serial) const;
    // These expect a serial that `Achievements` holds.
    bool IsCheckable(int serial) const;
    /// Checkable, and not hidden unless its target is reached.
    bool IsVisible(int serial) const;
    bool TargetReached(int serial) const;

    /// Marks what is newly reached as completed, and queues it for the banner.
    void Check();
    /// Pays one that is checkable and reached, and tells the backend; anything else is refused.
    void Redeem(int serial);

    void OnStart() override;

private:
    Routine StartUp();

    AchievementMap achievements_;
    std::deque<int> completeNotifications_;
    int updateCounter_ = 0;
    Ref<ProfileClient> profileClient_;
    Ref<GiftClient> giftClient_;
};

}  // namespace hoplark
