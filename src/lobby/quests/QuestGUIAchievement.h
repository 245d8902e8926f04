#pragma once

#include "lobby/quests/QuestGUIRow.h"

namespace hoplark {

class AchievementClient;
class ProfileClient;

/// An achievement's row in the quest window: what it pays, and its lifetime progress until it is complete, then a
/// redeem button. Serial 0 stands for no achievement, so no achievement of the game has it.
class QuestGUIAchievement : public QuestGUIRow {
public:
    static void Describe(Schema<QuestGUIAchievement>& type);

    int Achievement() const { return achievement; }
    void SetAchievement(int serial);

    void RedeemAchievementReward();
    void ShowAchievementReward();

    bool IsAchievementRow() const override { return true; }

    void OnCreate() override;

protected:
    void TakeServices() override;
    bool StopsSortAt(const QuestGUIRow& before) const override;
    bool WantsRedraw() const override;
    void Redraw() override;

private:
    Ref<AchievementClient> achievementClient;
    Ref<ProfileClient> profileClient;
    int achievement = 0;
    int lastUpdate = -1;
};

}  // namespace hoplark
