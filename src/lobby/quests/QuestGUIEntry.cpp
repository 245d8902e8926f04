/*
 * Draws one quest's row and turns its buttons into calls. Which controls show is worked out anew
 * on each Redraw from the client's offer, its status for the quest and its completed quests. Start
 * and expire go straight to the quest client, whose moved update counter brings the next Redraw,
 * while redeeming and viewing rewards go through the reward popup. The flags kept in the row
 * decide only on badges and scrolling.
 */
#include "lobby/quests/QuestGUIEntry.h"

#include <fmt/format.h>

#include "backend/web/WebUtilities.h"
#include "economy/products/ProductDatabase.h"
#include "engine/scene/Node.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Label.h"
#include "lobby/rewards/QuestRewardGUI.h"
#include "platform/Clock.h"
#include "progression/quests/QuestClient.h"

namespace hoplark {
namespace {

// Null if the quest is not on offer. The pointer leads into the client's own map, so use it at
// once and do not keep it between frames.
const QuestInfo* Offered(const QuestClient& quests, const std::string& id) {
    const auto found = quests.AvailableQuests().find(id);
    return found == quests.AvailableQuests().end() ? nullptr : &found->second;
}

// Null means that the quest is not active, which the row shows as one that can be started.
const QuestStatus* Status(const QuestClient& quests, const std::string& id) {
    const auto found = quests.ActiveQuests().find(id);
    return found == quests.ActiveQuests().end() ? nullptr : &found->second;
}

uint64_t Now() {
    return static_cast<uint64_t>(Clock::Current().UnixMs());
}

}  // namespace

void QuestGUIEntry::Describe(Schema<QuestGUIEntry>& type) {
    type.Base<QuestGUIRow>()
        .Field("start", &QuestGUIEntry::start)
        .Field("expireButton", &QuestGUIEntry::expireButton)
        .Field("larkBucksIcon", &QuestGUIEntry::larkBucksIcon)
        .Field("expPointsIcon", &QuestGUIEntry::expPointsIcon)
        .Field("remainingTime", &QuestGUIEntry::remainingTime)
        .Field("timeUp", &QuestGUIEntry::timeUp)
        .Action("QuestStart", &QuestGUIEntry::QuestStart)
        .Action("QuestExpire", &QuestGUIEntry::QuestExpire)
        .Action("QuestRedeem", &QuestGUIEntry::QuestRedeem)
        .Action("RewardsShow", &QuestGUIEntry::RewardsShow);
}

void QuestGUIEntry::TakeServices() {
    if (!products) products = ProductDatabase::Instance();
    if (!questClient) questClient = QuestClient::Instance();
}

void QuestGUIEntry::OnCreate() {
    TakeServices();
    Show(start, false);
    Show(progress, false);
    Show(redeem, false);
    Show(expireButton, false);
    Show(timeUp, false);
    // The row may be created before or after it gets its quest: with no id yet, SetQuest does the
    // first drawing.
    if (!quest.empty()) Redraw();
    if (start) start->OnClick.Connect(*this, [this] { QuestStart(); });
    if (expireButton) expireButton->OnClick.Connect(*this, [this] { QuestExpire(); });
    if (redeem) redeem->OnClick.Connect(*this, [this] { QuestRedeem(); });
    if (rewardsShow) rewardsShow->OnClick.Connect(*this, [this] { RewardsShow(); });
}

void QuestGUIEntry::SetQuest(const std::string& id) {
    quest = id;
    // Repeated here because SetQuest may come before OnCreate has fetched the client.
    TakeServices();
    if (questClient) Redraw();
    // New to the player until seen, whether or not the window is open.
    ShowNotification();
}

void QuestGUIEntry::QuestStart() {
    // Both flags are set before the client is called, so they hold for whichever redraw first sees
    // the quest active. One keeps ShowState from raising a badge, the other makes Redraw scroll.
    wasActivated = true;
    startedHere = true;
    if (questClient) questClient->ActivateQuest(quest);
}

void QuestGUIEntry::QuestExpire() {
    if (questClient) questClient->ExpireQuest(quest);
}

void QuestGUIEntry::QuestRedeem() {
    if (const Ref<QuestRewardGUI> popup = RewardPopup()) popup->RedeemReward(quest);
}

void QuestGUIEntry::RewardsShow() {
    if (const Ref<QuestRewardGUI> popup = RewardPopup()) popup->ShowReward(quest);
}

bool QuestGUIEntry::WantsRedraw() const {
    return !quest.empty() && questClient && questClient->UpdateCounter() != lastUpdate;
}

void QuestGUIEntry::Redraw() {
    const QuestInfo* info = questClient ? Offered(*questClient, quest) : nullptr;
    // A quest no longer on offer hides its row at once; the window drops the row in its own
    // Redraw.
    if (!info) {
        DebugLog("Quest Entry GUI Invalid " + quest);
        Show(Ref<Node>(&Owner()), false);
        SortUp();
        return;
    }
    const QuestStatus* status = Status(*questClient, quest);
    const RewardBundle shown = info->GetCombinedRewards(status && status->reserved, false);
    // The product and the prize marker come from the combined rewards, the currency amounts from
    // the quest's own reward.
    ShowPayout(info->titleText, shown, info->reward, true);
    Show(rewardsShow, info->hasRewards());
    ShowState(*info);
    lastUpdate = questClient->UpdateCounter();
    // Brings back a row that was hidden while its quest was not on offer.
    Show(Ref<Node>(&Owner()), true);
    SortUp();
    // Started, it moves up among the quests under way; the list goes with it, so that it stays under the finger.
    if (status && std::exchange(startedHere, false)) ScrollIntoView();
}

// Shows exactly one of four states: start without a status, redeem when complete, expire when time
// is up, otherwise progress. Completion wins over expiry, so a finished quest can still be
// redeemed after its time.
void QuestGUIEntry::ShowState(const QuestInfo& info) {
    const QuestStatus* status = Status(*questClient, quest);
    const bool complete = status && questClient->QuestCompleted().contains(quest);
    const bool expired = status && !complete && status->IsExpired(info, Now());
    Show(start, !status);
    Show(redeem, complete);
    Show(expireButton, expired);
    Show(timeUp, expired);
    Show(progress, status && !complete && !expired);
    if (complete && !std::exchange(wasCompleted, true)) ShowNotification();
    // What follows fills the progress part, which is hidden in the other three states.
    if (!status || complete || expired) return;
    // Started by the player from this row, it is no news; started by itself, it is.
    if (!std::exchange(wasActivated, true)) ShowNotification();

    if (remainingTime) {
        std::string text;
        // The end time in the player's status goes before the quest's own; if both are 0 there is
        // no time line.
        const uint64_t end = status->endTime != 0 ? status->endTime : info.endTime;
        if (end != 0) text = "Remaining time: " + WebUtilities::TimeUntilText(end) + " left";
        if (info.LimitedLeft()) {
            if (!text.empty()) text += "\n";
            // With 100 available and 37 reserved the line reads "Limited rewards: 63 remaining".
            text += fmt::format("Limited rewards: {} remaining", info.limitedAvailable - info.limitedReserved);
        }
        remainingTime->Text = text;
    }
    std::vector<int> counts;
    for (const auto& [counter, goal] : info.target) {
        const int* v = status->progress.Find(counter);
        // A counter with no progress yet still adds its 0, because ShowProgress matches counts to
        // goals by position.
        counts.push_back(v ? *v : 0);
    }
    ShowProgress(info.target, counts);
}

bool QuestGUIEntry::StopsSortAt(const QuestGUIRow& before) const {
    // Achievements stay above quests, so the scan ends at the first one it meets. Past this line
    // the other row is a quest row, which the cast below needs.
    if (before.IsAchievementRow()) return true;
    const auto& other = static_cast<const QuestGUIEntry&>(before);
    // Without a client there is no order between quests, and the row moves up past them.
    return questClient && ComesBefore(*questClient, other.quest, quest);
}

// A strict order: for two equal ids it returns false. The tests run from strongest to weakest, and
// the first difference decides.
bool QuestGUIEntry::ComesBefore(const QuestClient& quests, const std::string& a, const std::string& b) {
    const QuestInfo* infoA = Offered(quests, a);
    const QuestInfo* infoB = Offered(quests, b);
    if ((infoA != nullptr) != (infoB != nullptr)) return infoA != nullptr;
    if (infoA && infoB) {
        const bool activeA = Status(quests, a) != nullptr;
        const bool activeB = Status(quests, b) != nullptr;
        if (activeA != activeB) return activeA;
        if (infoA->eventQuest != infoB->eventQuest) return infoA->eventQuest;
    }
    // Compared as text in descending order, so "quest12" goes ahead of "quest11". It also gives
    // two quests that tie on all else a fixed order, so rows do not swap between redraws.
    return a > b;
}

}  // namespace hoplark
