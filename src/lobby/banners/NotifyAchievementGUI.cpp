/*
 * Turns finished achievements into lobby banners. OnFrame compares the client's UpdateCounter with
 * lastUpdate, and on a change TakeNotifications empties the client's list of completed serials
 * into the NotifyPopupGUI on the same node. From then on the popup decides when a banner shows,
 * and calls back through two lambdas: one asks whether the news still holds, the other runs on a
 * tap.
 */
#include "lobby/banners/NotifyAchievementGUI.h"

#include "economy/products/ProductDatabase.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/types/Schema.h"
#include "lobby/banners/NotifyPopupGUI.h"
#include "lobby/banners/NotifyQuestGUI.h"
#include "lobby/quests/QuestGUI.h"
#include "progression/achievements/AchievementClient.h"

namespace hoplark {

void NotifyAchievementGUI::Describe(Schema<NotifyAchievementGUI>& type) {
    type.Base<DebugBehaviour>();
}

void NotifyAchievementGUI::OnStart() {
    questGUI = Scenes::Find<QuestGUI>(Include::Inactive);
    popup = Owner().Get<NotifyPopupGUI>();
    achievementClient = AchievementClient::Instance();
    products = ProductDatabase::Instance();
    TakeNotifications();
}

void NotifyAchievementGUI::OnFrame() {
    // Asked for again while empty. Until both are there, TakeNotifications returns before it
    // touches lastUpdate, so the waiting serials are not lost.
    if (!achievementClient) achievementClient = AchievementClient::Instance();
    if (!products) products = ProductDatabase::Instance();
    if (achievementClient && achievementClient->UpdateCounter() != lastUpdate) TakeNotifications();
}

void NotifyAchievementGUI::TakeNotifications() {
    if (!achievementClient || !popup || !products) return;
    auto& notifications = achievementClient->CompleteNotifications();
    while (!notifications.empty()) {
        const int serial = notifications.front();
        notifications.pop_front();
        const Achievement* found = achievementClient->Achievements().Find(serial);
        if (!found || !achievementClient->IsVisible(serial)) continue;
        const bool realPrize = found->reward.hasCoupon(products->Catalogue());
        popup->Show(
            std::string(kTitle), found->title, NotifyQuestGUI::RewardIcon(*products, found->reward),
            [gui = questGUI, realPrize] {
                if (gui) gui->OpenWindow(realPrize);
            },
            [client = achievementClient, serial] {
                // Looks the serial up again, because the banner may wait long in the queue and the
                // pointer found above may not last that long.
                return client && client->Achievements().contains(serial) && client->IsVisible(serial);
            });
    }
    lastUpdate = achievementClient->UpdateCounter();
}

}  // namespace hoplark
