#pragma once

#include "core/logging/DebugBehaviour.h"

namespace hoplark {

class AchievementClient;
class NotifyPopupGUI;
class ProductDatabase;
class QuestGUI;

/// Queues a banner for each achievement that the player has just completed; a tap opens the quest window on its
/// list.
class NotifyAchievementGUI : public DebugBehaviour {
public:
    static constexpr std::string_view kTitle = "Achievement Completed";

    static void Describe(Schema<NotifyAchievementGUI>& type);

    void OnStart() override;
    void OnFrame() override;

private:
    void TakeNotifications();

    Ref<QuestGUI> questGUI;
    Ref<NotifyPopupGUI> popup;
    Ref<AchievementClient> achievementClient;
    Ref<ProductDatabase> products;
    int lastUpdate = -1;
};

}  // namespace hoplark
