#pragma once

#include <map>
#include <string>

#include "core/logging/DebugBehaviour.h"

namespace hoplark {

class AchievementClient;
class Animator;
class Label;
class QuestClient;
class ScrollView;
class Toggle;
class UIManager;

/// The lobby's quest window: a row for every quest on offer and every achievement in sight, in two lists of which it
/// shows one, the real prizes of the park or the rest. Rows are made from two templates and kept in order as the
/// quest and achievement clients change.
class QuestGUI : public DebugBehaviour {
public:
    static constexpr std::string_view kRealPrizeTitle = "REAL PRIZE QUESTS, ACHIEVEMENTS AND EVENTS";
    static constexpr std::string_view kQuestsTitle = "QUESTS AND ACHIEVEMENTS";
    /// The badge key of the quest button.
    static constexpr std::string_view kBadgeKey = "LarkBank";

    Ref<Label> mainTitle;
    Ref<Node> noRealLifeMessage, noQuestsMessage;  ///< shown while their list is empty
    Ref<Node> questEntryTemplate, questAchievementTemplate;
    Ref<Node> gridRealPrize, gridQuests;
    Ref<ScrollView> scrollRect;
    Ref<Toggle> questsTab, realPrizeTab;  ///< optional: set to show which list is on, however it was chosen
    /// A badge on the lobby's menu for the window, that the window clears when it opens.
    Ref<Node> ExternalNotificationObject;

    static void Describe(Schema<QuestGUI>& type);

    void OpenWindow(bool realLifeQuests);
    void CloseWindow();
    void ApplyFilter(bool isRealLife);
    bool IsOpen() const { return open; }

    const std::map<std::string, Ref<Node>>& QuestEntries() const { return questEntries; }
    const std::map<int, Ref<Node>>& AchievementEntries() const { return achievementEntries; }

    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override;

private:
    void TakeServices();
    void Redraw();
    Ref<Node> MakeRow(const Ref<Node>& rowTemplate, bool realPrize);
    void RemoveRow(const Ref<Node>& row);

    Ref<QuestClient> questClient;
    Ref<AchievementClient> achievementClient;
    Ref<UIManager> uiManager;
    Ref<Animator> animator;
    std::map<std::string, Ref<Node>> questEntries;
    std::map<int, Ref<Node>> achievementEntries;
    int lastUpdate = -1;
    int lastAchievementUpdate = -1;
    bool open = false;
    bool listAsked = false;  ///< since the window was enabled
};

}  // namespace hoplark
