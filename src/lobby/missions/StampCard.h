#pragma once

#include <array>

#include "lobby/missions/StampCardBase.h"

namespace hoplark {

/// A fixed stamp card of five circles placed in its scene, for a scene that wants a card of five whatever the lobby's
/// card holds. Each circle has its own animation, and the circle's parent is where its stamp goes. It keeps the daily
/// rule, the count and the payout of the lobby's card, and stays shut when the tuning's card has more stamps than it
/// has circles, since those could never be stamped.
class StampCard : public StampCardBase {
public:
    static constexpr size_t kCircles = 5;

    std::array<Ref<StampCardCircle>, kCircles> stampCircles;  ///< circle 0 first

    StampCard();
    static void Describe(Schema<StampCard>& type);
    void OnStart() override;

protected:
    size_t FlagCount() const override { return kCircles; }
    size_t CircleCount() const override { return kCircles; }
    Ref<StampCardCircle> Face(size_t circle) const override { return stampCircles[circle]; }
    void MarkCircle(size_t circle, bool sound) override;
    bool WarnsWithoutDialogue() const override { return false; }

private:
    Routine StartUp();
    /// The reward's LarkBucks, as a circle or the prize shows them.
    static std::string Bucks(const RewardBundle& reward);
    /// Marks the stamped circles and shows their rewards, as they were won on earlier days.
    void ShowStamped();
};

}  // namespace hoplark
