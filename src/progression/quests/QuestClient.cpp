/*
 * Keeps the player's quests in three collections keyed by id: those on offer, those running and
 * those completed. Starting and expiring a quest queue a transaction for the backend first, then
 * change the collections and rewrite the cached list. CheckCompleted derives the completed set
 * from the other two, and CompleteQuest redeems only what is in that set. A limited quest without
 * a reservation needs the backend's reply before its reward is settled; other quests are settled
 * at once.
 */
#include "progression/quests/QuestClient.h"

#include "backend/ProfileClient.h"
#include "backend/web/WebUtilities.h"
#include "platform/Files.h"
#include "progression/rules/QuestCounting.h"

namespace hoplark {

// Returns false for a quest that is not on offer or already runs, and when the transaction cannot
// be queued.
bool QuestClient::ActivateQuest(const std::string& id) {
    const auto offered = availableQuests_.find(id);
    if (!profileClient_ || offered == availableQuests_.end() || activeQuests_.contains(id)) return false;
    try {
        StartQuest(id, offered->second);
    } catch (const FileError& error) {
        Log::Error("Quest {} could not be queued, and does not start: {}", id, error.what());
        return false;
    }
    WriteQuestListCache();
    ++updateCounter_;
    return true;
}

// The transaction is pushed before the map changes, so a FileError leaves the quest inactive. Both
// use the same start time, which keeps the local status and the backend's in step.
void QuestClient::StartQuest(const std::string& id, const QuestInfo& info) {
    const QuestStatus status = QuestStatus::Activate(info, WebUtilities::UnixEpochMilliseconds());
    profileClient_->PushTransaction("/quest/activate", "quest=" + id, status.startTime);
    activeQuests_[id] = status;
}

bool QuestClient::CompleteQuest(const std::string& id) {
    // A second redemption would take the place of the one whose reservation is under way, which would then pay the
    // second quest twice and never the first.
    if (!profileClient_ || wrrReserve_) return false;
    const auto info = availableQuests_.find(id);
    const auto status = activeQuests_.find(id);
    if (info == availableQuests_.end() || status == activeQuests_.end() || !questCompleted_.contains(id)) return false;

    // The quest's info and status are kept apart from the maps, so the redemption still has them
    // if a map entry goes away meanwhile.
    rewardQuest_ = id;
    rewardQuestInfo_ = info->second;
    rewardQuestStatus_ = status->second;
    // Only a limited quest that is not yet reserved has to ask the backend; an unlimited or
    // already reserved one gets its reward worked out here.
    if (!info->second.LimitedLeft() || status->second.reserved) {
        rewardReady_ = true;
        rewardResult_ = info->second.GetCombinedRewards(status->second.reserved, true);
        if (!TxComplete()) return false;
    } else {
        std::string url = "/quest/reserve?quest=" + id + "&";
        profileClient_->AppendDeviceKey(url);
        wrrReserve_ = profileClient_->SendRequest(std::move(url), true);
        RetryConnection();
        rewardReady_ = false;
    }
    return true;
}

void QuestClient::ExpireQuest(const std::string& id) {
    // The reservation's reply would pay a quest that the backend, told of the expiry first, no longer holds.
    if (!profileClient_ || (wrrReserve_ && id == rewardQuest_)) return;
    try {
        profileClient_->PushTransaction("/quest/expire", "quest=" + id);
    } catch (const FileError& error) {
        // The backend would still hold it, and a later list would bring it back.
        Log::Error("The end of quest {} could not be queued, and it stays: {}", id, error.what());
        return;
    }
    availableQuests_.erase(id);
    activeQuests_.erase(id);
    questCompleted_.erase(id);
    ++updateCounter_;
    // Else an offline restart would bring the dropped quest back.
    WriteQuestListCache();
}

void QuestClient::FetchQuestStatus() {
    if (!profileClient_) return;
    // A request already marked as aborted is dropped first, or it would block new fetches through
    // the check below.
    if (wrr_ && wrr_->abort) wrr_ = nullptr;
    if (wrrInfo_ && wrrInfo_->abort) wrrInfo_ = nullptr;
    if (wrr_ || wrrInfo_) return;
    // Remembers the count of local changes at sending time; starting or expiring a quest
    // afterwards makes updateCounter_ differ from it.
    wrrUpdateCounter_ = updateCounter_;
    std::string url = "/quest/list?";
    profileClient_->AppendDeviceKey(url);
    wrr_ = profileClient_->SendRequest(std::move(url), false);
    wrr_->autoAbort = true;
    RetryConnection();
}

void QuestClient::FetchQuestStatusSoft() {
    if (WebUtilities::UnixEpochMilliseconds() - lastFetchSuccess_ >= kSoftFetchMs) FetchQuestStatus();
}

void QuestClient::AbortFetch() {
    // The exchange empties the member and marks the old request in one step, so the next
    // FetchQuestStatus is free to send.
    if (wrr_) std::exchange(wrr_, {})->abort = true;
    if (wrrInfo_) std::exchange(wrrInfo_, {})->abort = true;
}

void QuestClient::CancelReservationRequest() {
    if (wrrReserve_) std::exchange(wrrReserve_, {})->abort = true;
    ClearRedemption();
}

void QuestClient::ClearRewardResult() {
    ClearRedemption();
}

// rewardQuest_ keeps its id, which does no harm in ExpireQuest, as that compares it only while
// wrrReserve_ is set.
void QuestClient::ClearRedemption() {
    rewardQuestInfo_.reset();
    rewardQuestStatus_.reset();
    rewardResult_ = {};
    rewardReady_ = false;
}

void QuestClient::RetryConnection() {
    if (profileClient_) profileClient_->RetryConnection();
}

// Brings questCompleted_ into line with the running quests and returns whether the set changed.
bool QuestClient::CheckCompleted() {
    bool changed = false;
    for (const auto& [id, status] : activeQuests_) {
        const auto info = availableQuests_.find(id);
        if (info == availableQuests_.end()) {
            // A running quest that is no longer on offer has no info to count against, so it loses
            // its completed mark.
            changed |= questCompleted_.erase(id) > 0;
            continue;
        }
        const bool complete = QuestCounting::IsComplete(info->second, status);
        if (complete && !questCompleted_.contains(id)) {
            questCompleted_.insert(id);
            // Queued only when the quest enters the set, so repeated checks do not announce it
            // again.
            questCompleteNotifications_.push_back(id);
            changed = true;
        } else if (!complete && questCompleted_.contains(id)) {
            DebugLogError(
                "Quest was completed locally but not on the server. This is a bug. Please report. Quest id: '" + id +
                "'");
            questCompleted_.erase(id);
            changed = true;
        }
    }
    // Ids are collected first and erased in a second loop, because erasing from the set while
    // iterating over it would invalidate the iterator.
    for (const std::string& id : questCompleted_) {
        if (!activeQuests_.contains(id)) pendingCompletedRemoval_.push_back(id);
    }
    for (const std::string& id : pendingCompletedRemoval_) questCompleted_.erase(id);
    changed |= !pendingCompletedRemoval_.empty();
    pendingCompletedRemoval_.clear();
    return changed;
}

bool QuestClient::NetworkFailure() const {
    // Having no profile client counts as a network failure too.
    return !profileClient_ || profileClient_->CriticalNetworkError();
}

std::filesystem::path QuestClient::QuestListFile() const {
    // Needs profileClient_ to be set; ActivateQuest and ExpireQuest check it before they write the
    // cache.
    return profileClient_->PlayerFile("QuestList");
}

std::filesystem::path QuestClient::QuestInfoFile(const std::string& id) const {
    return profileClient_->PlayerFile("QuestInfo." + id);
}

void QuestClient::WriteQuestListCache() const {
    QuestList list;
    for (const auto& [id, info] : availableQuests_) {
        // A running quest is listed under active instead of available. With A running and B merely
        // on offer, available holds B, active holds A, and limitedReserved holds both.
        if (!activeQuests_.contains(id)) list.available.push_back(id);
        list.limitedReserved.emplace_back(id, info.limitedReserved);
    }
    for (const auto& [id, status] : activeQuests_) list.active.emplace_back(id, status);
    try {
        // A failed write is only logged: the quests in memory stay valid, and the next write
        // stores the full list again.
        Files::Replace(QuestListFile(), list.Write().Write());
    } catch (const FileError& error) {
        DebugLogError(std::string("The quest list could not be cached: ") + error.what());
    }
}

}  // namespace hoplark
