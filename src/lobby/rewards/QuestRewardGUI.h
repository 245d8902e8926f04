#pragma once

#include <string>

#include "core/logging/DebugBehaviour.h"

namespace hoplark {

struct Achievement;
class AchievementClient;
class Animator;
class Button;
class InfoUI;
class Label;
class PrizeGridHandler;
class QuestClient;
struct RewardBundle;

/// The lobby's one reward pop-up: it redeems a complete quest and shows what it paid, redeems an achievement, lists
/// what a quest or an achievement would pay, shows a bundle that another screen has already paid (the vault), and
/// offers retry and cancel while a quest's limited reward cannot be reserved.
class QuestRewardGUI : public DebugBehaviour {
public:
    static constexpr std::string_view kAwardUp = "QuestAwardPopUP";
    static constexpr std::string_view kAwardOut = "QuestAwardPopOUT";
    static constexpr std::string_view kErrorUp = "QuestErrorPopUP";
    static constexpr std::string_view kErrorOut = "QuestErrorPopOUT";

    Ref<Node> overlayPanel;  ///< the pop-up's root; its animator plays the four states
    Ref<Node> rewardPanel, errorPanel;
    Ref<Node> rewardtextList;       ///< caption of a list of what would be paid
    Ref<Node> rewardtextCompleted;  ///< caption of what was just earned
    Ref<Node> starFx;               ///< the celebration behind an earned reward
    Ref<Label> questTitle;
    Ref<Label> heading;  ///< the panel's own: a cheer over a reward earned, plain over what one would pay
    Ref<Button> continueButton, retryButton, cancelButton;
    Ref<PrizeGridHandler> prizeGrid;  ///< the node's own when left out

    static void Describe(Schema<QuestRewardGUI>& type);

    void RedeemReward(const std::string& questId);
    void ShowReward(const std::string& questId);
    void RedeemAchievementReward(int serial);
    void ShowAchievementReward(int serial);
    /// For a bundle that the caller has already paid into the profile.
    void PopupRedeemedRewardBundle(const std::string& title, const RewardBundle& bundle);

    void ButtonContinue() { CloseAll(); }
    void ButtonCancel() { CloseAll(); }
    void ButtonRetry();
    void CloseAll();

    bool WaitingForReward() const { return waitingForReward; }
    bool RewardActive() const { return rewardActive; }
    bool ErrorActive() const { return errorActive; }

    void OnCreate() override;
    void OnFrame() override;

private:
    enum class Caption { List, Earned, None };
    void Present(const std::string& title, const RewardBundle& bundle, bool stars, Caption caption);
    /// Closes what was waiting, and finds the achievement; none when there is no such achievement or no client.
    const Achievement* TakeAchievement(int serial);
    void SwitchOverlay(bool on);
    void Play(std::string_view state);

    Ref<QuestClient> questClient;
    Ref<AchievementClient> achievementClient;
    Ref<InfoUI> infoUI;
    Ref<Animator> overlayAnimator;
    bool waitingForReward = false;
    bool rewardActive = false;
    bool errorActive = false;
    bool actualReward = false;  ///< closing the open pop-up fetches the quest list again
};

}  // namespace hoplark
