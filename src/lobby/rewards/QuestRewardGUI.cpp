/*
 * Runs the reward pop-up by polling: RedeemReward asks the quest client to complete a quest and
 * sets waitingForReward, and OnFrame then watches the client until it has a result to present or a
 * network failure to report. The achievement, listing and already-paid paths skip the wait and
 * call Present directly, which fills the panel and starts its opening clip. The rewardActive and
 * errorActive flags record which panel is open, and CloseAll uses them to choose the closing clip.
 * Only a presented quest redemption sets actualReward, so that closing it refreshes the quest
 * status.
 */
#include "lobby/rewards/QuestRewardGUI.h"

#include "economy/prizes/PrizeGridHandler.h"
#include "economy/rules/RewardBundle.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Label.h"
#include "lobby/player/InfoUI.h"
#include "progression/achievements/AchievementClient.h"
#include "progression/quests/QuestClient.h"

namespace hoplark {
namespace {

void Show(const Ref<Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

constexpr const char* kEarnedHeading = "Hooray!";
constexpr const char* kListHeading = "Rewards";

bool Shown(const Ref<Node>& node) {
    return node && node->IsActiveSelf();
}

}  // namespace

void QuestRewardGUI::Describe(Schema<QuestRewardGUI>& type) {
    type.Base<DebugBehaviour>()
        .Field("overlayPanel", &QuestRewardGUI::overlayPanel)
        .Field("rewardPanel", &QuestRewardGUI::rewardPanel)
        .Field("errorPanel", &QuestRewardGUI::errorPanel)
        .Field("rewardtextList", &QuestRewardGUI::rewardtextList)
        .Field("rewardtextCompleted", &QuestRewardGUI::rewardtextCompleted)
        .Field("starFx", &QuestRewardGUI::starFx)
        .Field("questTitle", &QuestRewardGUI::questTitle)
        .Field("heading", &QuestRewardGUI::heading)
        .Field("continueButton", &QuestRewardGUI::continueButton)
        .Field("retryButton", &QuestRewardGUI::retryButton)
        .Field("cancelButton", &QuestRewardGUI::cancelButton)
        .Field("prizeGrid", &QuestRewardGUI::prizeGrid)
        .Action("RedeemReward", &QuestRewardGUI::RedeemReward)
        .Action("ShowReward", &QuestRewardGUI::ShowReward)
        .Action("RedeemAchievementReward", &QuestRewardGUI::RedeemAchievementReward)
        .Action("ShowAchievementReward", &QuestRewardGUI::ShowAchievementReward)
        .Action("ButtonContinue", &QuestRewardGUI::ButtonContinue)
        .Action("ButtonCancel", &QuestRewardGUI::ButtonCancel)
        .Action("ButtonRetry", &QuestRewardGUI::ButtonRetry)
        .Action("CloseAll", &QuestRewardGUI::CloseAll);
}

// The panels start closed with the animator off, whatever state the content left them in. A client
// that is not there yet is looked up again by the methods that redeem or list.
void QuestRewardGUI::OnCreate() {
    questClient = QuestClient::Instance();
    achievementClient = AchievementClient::Instance();
    infoUI = Scenes::Find<InfoUI>(Include::Inactive);
    if (!prizeGrid) prizeGrid = Owner().Get<PrizeGridHandler>();
    if (overlayPanel) overlayAnimator = overlayPanel->Get<Animator>();
    Show(errorPanel, false);
    Show(rewardPanel, false);
    Show(overlayPanel, false);
    SwitchOverlay(false);
    if (continueButton) continueButton->OnClick.Connect(*this, [this] { ButtonContinue(); });
    if (retryButton) retryButton->OnClick.Connect(*this, [this] { ButtonRetry(); });
    if (cancelButton) cancelButton->OnClick.Connect(*this, [this] { ButtonCancel(); });
}

// Only starts the redemption; the reward itself is presented by OnFrame once the client has it.
// Until then the overlay is up with both panels hidden.
void QuestRewardGUI::RedeemReward(const std::string& questId) {
    if (!questClient) questClient = QuestClient::Instance();
    if (!questClient) return DebugLogError("there is no quest client to redeem with");
    waitingForReward = true;
    SwitchOverlay(false);
    Show(errorPanel, false);
    Show(rewardPanel, false);
    Show(starFx, false);
    Show(rewardtextList, false);
    Show(rewardtextCompleted, true);
    Show(overlayPanel, true);
    // The client keeps the last redemption's result until the next one; a refused one must not find it ready.
    if (!questClient->RewardReserving()) questClient->ClearRewardResult();
    // A refused quest has no result to wait for, so the wait is called off and the overlay taken
    // down; otherwise OnFrame would go on polling for it.
    if (!questClient->CompleteQuest(questId)) {
        DebugLog("the quest cannot be redeemed now");
        waitingForReward = false;
        Show(overlayPanel, false);
    }
}

// Ends any wait first, so a redemption still running cannot replace the list. An unknown quest
// returns before Present and leaves the panels as they stand.
void QuestRewardGUI::ShowReward(const std::string& questId) {
    waitingForReward = false;
    SwitchOverlay(false);
    if (!questClient) questClient = QuestClient::Instance();
    if (!questClient) return;
    const auto info = questClient->AvailableQuests().find(questId);
    if (info == questClient->AvailableQuests().end()) return;
    const auto status = questClient->ActiveQuests().find(questId);
    const bool reserved = status != questClient->ActiveQuests().end() && status->second.reserved;
    Present(info->second.titleText, info->second.GetCombinedRewards(reserved, false), false, Caption::List);
    actualReward = false;
}

const Achievement* QuestRewardGUI::TakeAchievement(int serial) {
    waitingForReward = false;
    SwitchOverlay(false);
    if (!achievementClient) achievementClient = AchievementClient::Instance();
    return achievementClient ? achievementClient->Achievements().Find(serial) : nullptr;
}

// IsRedeemed is read before and after Redeem, and only a change from false to true counts as
// earned. A serial redeemed earlier reads true both times, so it announces no experience and opens
// no pop-up.
void QuestRewardGUI::RedeemAchievementReward(int serial) {
    const Achievement* achievement = TakeAchievement(serial);
    if (!achievement) return;
    // Only a redemption accepted now is a reward just earned: not one refused, nor one paid before.
    const bool paidBefore = achievementClient->IsRedeemed(serial);
    achievementClient->Redeem(serial);
    if (paidBefore || !achievementClient->IsRedeemed(serial)) return DebugLog("the achievement cannot be redeemed now");
    Show(rewardPanel, false);
    const RewardBundle reward = achievement->reward;
    if (reward.expPoints > 0 && infoUI) infoUI->RewardNewXP(reward.expPoints);
    Present(achievement->title, reward, true, Caption::Earned);
    // Cleared so that closing this pop-up does not fetch the quest status, even if the one shown
    // before it was a quest's.
    actualReward = false;
}

void QuestRewardGUI::ShowAchievementReward(int serial) {
    const Achievement* achievement = TakeAchievement(serial);
    if (!achievement) return;
    Present(achievement->title, achievement->reward, false, Caption::List);
    actualReward = false;
}

void QuestRewardGUI::PopupRedeemedRewardBundle(const std::string& title, const RewardBundle& bundle) {
    waitingForReward = false;
    SwitchOverlay(false);
    Show(rewardPanel, false);
    if (bundle.expPoints > 0 && infoUI) infoUI->RewardNewXP(bundle.expPoints);
    // Caption::None leaves both caption nodes hidden, but the heading still reads "Hooray!", since
    // Present gives the plain heading to lists alone.
    Present(title, bundle, true, Caption::None);
    actualReward = false;
}

// Changes no flag: the error stays open while OnFrame keeps polling, and a retry that succeeds is
// presented in its place.
void QuestRewardGUI::ButtonRetry() {
    if (questClient) questClient->RetryConnection();
}

// Each panel closes only if its flag is set, so calling this again, or with nothing open, merely
// ends the wait. Closing an error fetches the quest status; closing a reward does so only when it
// came from a quest redemption.
void QuestRewardGUI::CloseAll() {
    waitingForReward = false;
    if (rewardActive) {
        rewardActive = false;
        Play(kAwardOut);
        if (actualReward && questClient) questClient->FetchQuestStatus();
    }
    if (errorActive) {
        errorActive = false;
        Play(kErrorOut);
        if (questClient) questClient->FetchQuestStatus();
    }
}

// Does nothing unless a redemption is awaited. The result is tested before the reservation, so a
// finished redemption wins over a failure shown earlier.
void QuestRewardGUI::OnFrame() {
    if (!waitingForReward || !questClient) return;
    if (questClient->RewardReady()) {
        // waitingForReward stays set while the reward is open, so without this check the same
        // result would be presented, and its experience announced, on every frame.
        if (rewardActive) return;
        const RewardBundle result = questClient->RewardResult();
        const std::optional<QuestInfo>& info = questClient->RewardQuestInfo();
        if (result.expPoints > 0 && infoUI) infoUI->RewardNewXP(result.expPoints);
        Present(info ? info->titleText : "", result, true, Caption::Earned);
        actualReward = true;
    } else if (questClient->RewardReserving()) {
        if (!errorActive && questClient->NetworkFailure()) {
            Show(overlayPanel, true);
            SwitchOverlay(true);
            Play(kErrorUp);
            errorActive = true;
        }
    } else if (!Shown(rewardPanel) && !Shown(errorPanel) && !rewardActive && !errorActive) {
        // Neither a result nor a reservation is there and no panel is open, so the empty overlay
        // goes. The wait goes on, and a result that arrives later opens the overlay again through
        // Present.
        Show(overlayPanel, false);
    }
}

void QuestRewardGUI::Present(const std::string& title, const RewardBundle& bundle, bool stars, Caption caption) {
    if (questTitle) questTitle->Text = title;
    if (heading) heading->Text = caption == Caption::List ? kListHeading : kEarnedHeading;
    if (prizeGrid) prizeGrid->BuildPrizeGrid(bundle, false);
    Show(starFx, stars);
    Show(rewardtextList, caption == Caption::List);
    Show(rewardtextCompleted, caption == Caption::Earned);
    Show(errorPanel, false);
    Show(overlayPanel, true);
    // The animator may still be off from OnCreate or from the method that led here, so it is
    // enabled before the clip is asked for.
    SwitchOverlay(true);
    Play(kAwardUp);
    rewardActive = true;
    // The reward takes the place of an error still open (a retry that got through), so closing it closes one panel
    // with one clip: the error's own closing clip would bring its panel back over the reward's.
    errorActive = false;
}

void QuestRewardGUI::SwitchOverlay(bool on) {
    if (overlayAnimator) overlayAnimator->SetEnabled(on);
}

void QuestRewardGUI::Play(std::string_view state) {
    if (overlayAnimator) overlayAnimator->Play(state);
}

}  // namespace hoplark
