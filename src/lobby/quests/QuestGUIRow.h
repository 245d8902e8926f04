#pragma once

#include <string>
#include <vector>

#include "core/logging/DebugBehaviour.h"

namespace hoplark {

class Button;
class Image;
class Label;
class ProductCatalogue;
class ProductDatabase;
class QuestRewardGUI;
class UiRect;
class CounterMap;
struct RewardBundle;

/// What a quest's row and an achievement's row of the quest window share: the title, what the row pays, a progress
/// bar, and the "new" badge that counts on the lobby's main menu until the player has seen the row with the window
/// open.
class QuestGUIRow : public DebugBehaviour {
public:
    /// The bar's full width when no width is given, in canvas units.
    static constexpr float kProgressBarMax = 683;

    Ref<Label> textTitle;
    Ref<Button> redeem, rewardsShow;
    Ref<Node> progress;   ///< holds the bar and its texts
    Ref<Node> realPrize;  ///< marks a reward that is a prize of the park
    Ref<Image> productIcon;
    Ref<Label> productName;
    Ref<UiRect> progressBar;  ///< the filled part, whose width follows the progress
    float progressBarMax = kProgressBarMax;
    Ref<Label> progressText;
    Ref<Node> notificationPop;  ///< the row's badge

    /// Achievements before quests; the order within each kind is the subclass's.
    virtual bool IsAchievementRow() const = 0;
    /// Puts the row at its place among the rows of its container.
    void SortUp();
    /// Redraws the row if its client has moved on. The window calls it while the row's list is hidden, so that badges
    /// of new and completed rows count on the menu before the player opens it.
    void Refresh();

    void OnFrame() override;
    void OnDisable() override;

    static void Describe(Schema<QuestGUIRow>& type);

protected:
    /// Whether the scan of `SortUp` stops at that row, so this one goes right after it.
    virtual bool StopsSortAt(const QuestGUIRow& before) const = 0;
    virtual void TakeServices() = 0;
    virtual bool WantsRedraw() const = 0;
    virtual void Redraw() = 0;

    void ShowNotification();
    void ClearNotification();
    /// Scrolls the list that holds the row so that the row is in view, near the top.
    void ScrollIntoView();
    /// Title, the product or the currencies paid, the prize marker and the container; true if a product is shown.
    bool ShowPayout(const std::string& title, const RewardBundle& shown, const RewardBundle& own, bool currencyIcons);
    /// "v / goal" for each target counter, and the bar at the sum of counts over the sum of goals. An empty target
    /// shows an empty bar and no figures.
    void ShowProgress(const CounterMap& target, const std::vector<int>& counts);
    void Show(const Ref<Node>& node, bool shown);
    void Show(const Ref<Button>& button, bool shown);
    Ref<QuestRewardGUI> RewardPopup() const;

    Ref<ProductDatabase> products;
    Ref<Node> larkBucksIcon, expPointsIcon;  ///< quest rows only
    Ref<Node> gridRealPrize, gridQuests;     ///< given by the window
    bool notificationVisible = false;
    bool notificationSeen = false;
    bool isEnabled = false;
    bool wasCompleted = false;

    friend class QuestGUI;
};

}  // namespace hoplark
