/*
 * Draws one achievement's row, with the reward and goals from the achievement client and the
 * lifetime counts from the player's profile. SetAchievement gives the serial and makes the first
 * drawing; from then on the base class calls Redraw when the client's update counter moves. The
 * two buttons pass the serial on to the reward popup.
 */
#include "lobby/quests/QuestGUIAchievement.h"

#include <algorithm>

#include "backend/ProfileClient.h"
#include "economy/products/ProductDatabase.h"
#include "engine/scene/Node.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "lobby/rewards/QuestRewardGUI.h"
#include "progression/achievements/AchievementClient.h"

namespace hoplark {

void QuestGUIAchievement::Describe(Schema<QuestGUIAchievement>& type) {
    type.Base<QuestGUIRow>()
        .Action("RedeemAchievementReward", &QuestGUIAchievement::RedeemAchievementReward)
        .Action("ShowAchievementReward", &QuestGUIAchievement::ShowAchievementReward);
}

void QuestGUIAchievement::TakeServices() {
    if (!products) products = ProductDatabase::Instance();
    if (!profileClient) profileClient = ProfileClient::Instance();
    if (!achievementClient) achievementClient = AchievementClient::Instance();
}

void QuestGUIAchievement::OnCreate() {
    TakeServices();
    // Both stay hidden until Redraw picks one of them, so a row without a serial shows neither.
    Show(progress, false);
    Show(redeem, false);
    // If the serial has not been given yet, SetAchievement does the first drawing instead.
    if (achievement != 0) Redraw();
    if (redeem) redeem->OnClick.Connect(*this, [this] { RedeemAchievementReward(); });
    if (rewardsShow) rewardsShow->OnClick.Connect(*this, [this] { ShowAchievementReward(); });
}

void QuestGUIAchievement::SetAchievement(int serial) {
    // Serial 0 stands for no achievement: such a row stays empty.
    if (serial == 0) return;
    achievement = serial;
    TakeServices();
    if (achievementClient) Redraw();
    ShowNotification();
}

void QuestGUIAchievement::RedeemAchievementReward() {
    if (const Ref<QuestRewardGUI> popup = RewardPopup()) popup->RedeemAchievementReward(achievement);
}

void QuestGUIAchievement::ShowAchievementReward() {
    if (const Ref<QuestRewardGUI> popup = RewardPopup()) popup->ShowAchievementReward(achievement);
}

bool QuestGUIAchievement::WantsRedraw() const {
    return achievement != 0 && achievementClient && achievementClient->UpdateCounter() != lastUpdate;
}

void QuestGUIAchievement::Redraw() {
    const hoplark::Achievement* found =
        achievementClient ? achievementClient->Achievements().Find(achievement) : nullptr;
    // The counter is not recorded on this path, so a later Refresh tries again and brings the row
    // back once the achievement is found.
    if (!found) {
        DebugLog("Quest Achievement GUI Invalid " + std::to_string(achievement));
        Show(Ref<Node>(&Owner()), false);
        SortUp();
        return;
    }
    // The same bundle serves for the product and for the currencies, and currencies borrow the
    // product icon. The rewards button appears only if that icon was filled.
    const bool iconShown = ShowPayout(found->title, found->reward, found->reward, false);
    Show(rewardsShow, iconShown);
    if (!found->completed) {
        std::vector<int> counts;
        for (const auto& [counter, goal] : found->target) {
            const int lifetime = profileClient ? profileClient->Varoint().QuestCount[static_cast<int>(counter)] : 0;
            // Capped at the goal, so that a surplus in one counter cannot make up for another in
            // the bar. With goals 10 and 5, lifetime counts 14 and 2 become 10 and 2, which is 12
            // of 15 rather than a full bar.
            counts.push_back(std::min(lifetime, goal));
        }
        ShowProgress(found->target, counts);
        Show(progress, true);
        Show(redeem, false);
    } else {
        Show(progress, false);
        Show(redeem, true);
        // The exchange returns the old value, so completion raises the badge once and later
        // redraws leave it alone.
        if (!std::exchange(wasCompleted, true)) ShowNotification();
    }
    lastUpdate = achievementClient->UpdateCounter();
    Show(Ref<Node>(&Owner()), true);
    SortUp();
}

bool QuestGUIAchievement::StopsSortAt(const QuestGUIRow& before) const {
    // Quest rows and higher serials are passed, which puts achievements first in ascending order.
    // Serial 5 below rows 3, 7 and a quest passes the quest and 7 and lands after 3. The kind is
    // checked first because the cast relies on it.
    return before.IsAchievementRow() && static_cast<const QuestGUIAchievement&>(before).achievement < achievement;
}

}  // namespace hoplark
