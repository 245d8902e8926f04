/*
 * Turns finished quests into lobby banners and picks the picture for a reward, which the
 * achievement and vault banners use too. When the client's UpdateCounter differs from lastUpdate,
 * TakeNotifications empties the list of completed quest ids and hands a banner for each one that
 * still qualifies to the NotifyPopupGUI on the same node. The banner's lambdas keep their own copy
 * of the id, since they run long after the loop.
 */
#include "lobby/banners/NotifyQuestGUI.h"

#include "economy/products/ProductDatabase.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/types/Schema.h"
#include "lobby/banners/NotifyPopupGUI.h"
#include "lobby/quests/QuestGUI.h"
#include "progression/quests/QuestClient.h"

namespace hoplark {

void NotifyQuestGUI::Describe(Schema<NotifyQuestGUI>& type) {
    type.Base<DebugBehaviour>();
}

Asset<Texture> NotifyQuestGUI::RewardIcon(const ProductDatabase& products, const RewardBundle& reward) {
    const int idx = reward.firstProduct();
    if (idx > 0) {
        const ProductEntry product = products.GetByIdx(idx);
        // A product without an icon falls through to the currencies: with 50 tokens and 10 bucks
        // beside it, the tokens' picture is used.
        if (product && product.data && product.data->icon) return product.data->icon;
    }
    if (reward.larkTokens > 0) return products.larkTokensIcon;
    if (reward.larkBucks > 0) return products.larkBucksIcon;
    if (reward.expPoints > 0) return products.expPointsIcon;
    return products.defaultIcon;
}

void NotifyQuestGUI::OnStart() {
    questGUI = Scenes::Find<QuestGUI>(Include::Inactive);
    popup = Owner().Get<NotifyPopupGUI>();
    questClient = QuestClient::Instance();
    products = ProductDatabase::Instance();
    TakeNotifications();
}

void NotifyQuestGUI::OnFrame() {
    if (!questClient) questClient = QuestClient::Instance();
    if (!products) products = ProductDatabase::Instance();
    if (questClient && questClient->UpdateCounter() != lastUpdate) TakeNotifications();
}

void NotifyQuestGUI::TakeNotifications() {
    if (!questClient || !popup || !products) return;
    auto& notifications = questClient->QuestCompleteNotifications();
    while (!notifications.empty()) {
        // A copy, because pop_front destroys the string that front refers to.
        const std::string id = notifications.front();
        notifications.pop_front();
        const auto offered = questClient->AvailableQuests().find(id);
        // The id is off the list by now, so a quest that fails one of these tests gets no banner
        // from this notification.
        if (!questClient->QuestCompleted().contains(id) || offered == questClient->AvailableQuests().end() ||
            !questClient->ActiveQuests().contains(id)) {
            continue;
        }
        const RewardBundle rewards = offered->second.GetCombinedRewards(false, false);
        const bool realPrize = rewards.hasCoupon(products->Catalogue());
        popup->Show(
            std::string(kTitle), offered->second.titleText, RewardIcon(*products, rewards),
            [gui = questGUI, realPrize] {
                if (gui) gui->OpenWindow(realPrize);
            },
            [client = questClient, id] { return client && client->ActiveQuests().contains(id); });
    }
    lastUpdate = questClient->UpdateCounter();
}

}  // namespace hoplark
