#pragma once

#include "core/logging/DebugBehaviour.h"
#include "engine/content/Content.h"

namespace hoplark {

class NotifyPopupGUI;
class ProductDatabase;
class QuestClient;
class QuestGUI;
class Texture;
struct RewardBundle;

/// Queues a banner for each quest that the player has just completed; a tap opens the quest window on its list.
class NotifyQuestGUI : public DebugBehaviour {
public:
    static constexpr std::string_view kTitle = "Quest Completed";

    static void Describe(Schema<NotifyQuestGUI>& type);
    /// The picture of a reward: its first product's, else that of the first currency it pays, else the default.
    static Asset<Texture> RewardIcon(const ProductDatabase& products, const RewardBundle& reward);

    void OnStart() override;
    void OnFrame() override;

private:
    void TakeNotifications();

    Ref<QuestGUI> questGUI;
    Ref<NotifyPopupGUI> popup;
    Ref<QuestClient> questClient;
    Ref<ProductDatabase> products;
    int lastUpdate = -1;
};

}  // namespace hoplark
