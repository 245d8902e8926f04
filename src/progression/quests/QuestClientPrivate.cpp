/*
 * Runs the quests while the game plays: start-up reads the configuration and the cached list, each
 * frame looks at the requests in flight, and reported progress is counted into quests and lifetime
 * counters. A finished list goes to `LoadQuestList`, fetched definitions to `LoadQuestInfo`, and a
 * finished reservation to `TxComplete`, which pays. `updateCounter_` guards the order: a fetched
 * list is loaded only if nothing changed here since it was asked for. The polls take a request out
 * of its member before acting on the reply, because `FetchQuestStatus` holds back while a list or
 * definitions are awaited.
 */
#include "backend/ProfileClient.h"
#include "backend/web/WebUtilities.h"
#include "economy/ProfileReady.h"
#include "economy/gifts/GiftClient.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "progression/achievements/AchievementClient.h"
#include "progression/quests/QuestClient.h"
#include "progression/rules/QuestCounting.h"

namespace hoplark {

Ref<QuestClientPrivate> QuestClientPrivate::Instance() {
    const Ref<QuestClient> client = QuestClient::Instance();
    // The cast gives null if the scene's quest client is of another type, so callers must test the
    // result.
    return Ref<QuestClientPrivate>(dynamic_cast<QuestClientPrivate*>(client.Get()));
}

void QuestClientPrivate::OnStart() {
    Start(StartUp());
}

Routine QuestClientPrivate::StartUp() {
    profileClient_ = ProfileClient::Instance();
    if (!profileClient_) co_return;
    // One that is replaced meanwhile (the demo, a restart) gives way to the one that takes its place.
    co_await Until([&] { return ProfileReady(profileClient_); });

    questCompleteNotifications_.clear();
    questCompleted_.clear();
    UpdateTimeZone();
    giftClient_ = GiftClient::Instance();
    ReadQuestConfig();
    if (const std::optional<std::string> cached = Files::ReadIfPresent(QuestListFile())) {
        if (const std::optional<Json> document = Json::TryParse(*cached)) {
            // With every definition cached the list is installed within this call; otherwise the
            // definitions are requested and `PollInfo` carries the load on in a later frame.
            LoadQuestList(*document);
        } else {
            DebugLogError("The cached quest list cannot be read");
        }
    } else {
        availableQuests_.clear();
        activeQuests_.clear();
        WriteQuestListCache();
    }
    achievementClient_ = AchievementClient::Instance();
    isReady_ = true;
}

void QuestClientPrivate::UpdateTimeZone() {
    timeZone_ = profileClient_->AccessVariable("TimeZone", "0");
    const int offset = Clock::Current().Local().utcOffset;
    if (timeZone_->asInt() != offset) timeZone_->SetInt(offset);
    DebugLog("Time zone: " + std::to_string(offset));
}

void QuestClientPrivate::ReadQuestConfig() {
    questConfig_ = {};
    TuningDocuments& tuning = profileClient_->Tuning();
    if (const TuningDocuments::Document document = tuning.Find("questconfig")) {
        questConfig_.FromJSON((*document)["counters"]);
        // Read once; the groups' addresses are what the rest of the game counts by.
        tuning.Remove("questconfig");
    } else {
        questConfig_.FromJSON(Json::Object());
    }
}

void QuestClientPrivate::OnFrame() {
    PollList();
    PollInfo();
    PollReservation();
}

void QuestClientPrivate::PollList() {
    if (!wrr_) return;
    if (wrr_->abort) {
        wrr_ = nullptr;
        return;
    }
    if (!wrr_->finished) return;
    DebugLog("Fetched new quest status!");
    lastFetchSuccess_ = WebUtilities::UnixEpochMilliseconds();
    const std::shared_ptr<WebRequestResponse> request = std::exchange(wrr_, {});
    // If the list was asked for at count 7 and one progress report has come in since, the counter
    // stands at 8, and the reply gives way to a new request.
    if (updateCounter_ != wrrUpdateCounter_) {
        // What was counted here meanwhile may not be in the reply.
        FetchQuestStatus();
    } else if (!request->response.IsObject() || request->response.Has("error")) {
        DebugLogWarning("The backend gave no quest list");
    } else {
        LoadQuestList(request->response);
    }
}

void QuestClientPrivate::PollInfo() {
    if (!wrrInfo_) return;
    if (wrrInfo_->abort) {
        wrrInfo_ = nullptr;
        return;
    }
    if (!wrrInfo_->finished) return;
    const std::shared_ptr<WebRequestResponse> request = std::exchange(wrrInfo_, {});
    LoadQuestInfo(request->response);
}

void QuestClientPrivate::PollReservation() {
    if (!wrrReserve_) return;
    if (wrrReserve_->abort) {
        wrrReserve_ = nullptr;
        ClearRedemption();
        return;
    }
    if (!wrrReserve_->finished) return;
    const Json reply = std::exchange(wrrReserve_, {})->response;
    // The redemption may have been cleared while the request ran, and then there is nothing left
    // to pay.
    if (!rewardQuestInfo_ || !rewardQuestStatus_) return;
    if (reply["processed"].AsInt() == 0) {
        DebugLogError("Quest reward reservation not processed.");
        ClearRedemption();
        FetchQuestStatus();
        return;
    }
    // A reservation made earlier holds: `success` 0 with `reserved` already true still gives true.
    const bool reserved = reply["success"].AsInt() != 0 || rewardQuestStatus_->reserved;
    rewardQuestStatus_->reserved = reserved;
    // `rewardQuestStatus_` is separate from the active entry, so both get the flag. If the payment
    // then cannot be queued, the quest stays active with its reservation noted.
    if (const auto active = activeQuests_.find(rewardQuest_); active != activeQuests_.end()) {
        active->second.reserved = reserved;
    }
    // Must be set before `TxComplete`, which hands this bundle to the vault.
    rewardResult_ = rewardQuestInfo_->GetCombinedRewards(reserved, true);
    rewardReady_ = true;
    TxComplete();
}

bool QuestClientPrivate::TxComplete() {
    ++updateCounter_;
    // Queued first, so that a disk that fails pays nothing, and so that a list asked for on counting the completion
    // below waits for it.
    try {
        profileClient_->PushTransaction("/quest/complete", fmt::format("build={}&quest={}", kBuild, rewardQuest_));
    } catch (const FileError& error) {
        Log::Error("The reward of quest {} could not be queued, and it pays nothing: {}", rewardQuest_, error.what());
        ClearRedemption();
        return false;
    }
    // Goes through `ApplyProgress`, so it also moves the counter again, saves the lifetime
    // counters and checks the achievements.
    ApplyProgressSimple(questConfig_.QuestCompletedCounter, 1);
    availableQuests_.erase(rewardQuest_);
    activeQuests_.erase(rewardQuest_);
    if (giftClient_) {
        giftClient_->AddBundleToInventoryLocal(rewardResult_);
        // Coupons arrive in the vault.
        giftClient_->Synchronize();
    } else {
        DebugLogError("There is no vault to pay quest " + rewardQuest_ + " into");
    }
    // Else an offline restart would offer the redeemed quest again.
    WriteQuestListCache();
    return true;
}

void QuestClientPrivate::ApplyProgress(const QuestProgress& progress) {
    if (!profileClient_) return;
    // Holds pointers into both maps, so neither may lose an entry until the counting is done. An
    // active quest without a definition is passed over.
    std::vector<QuestCounting::ActiveQuest> quests;
    quests.reserve(activeQuests_.size());
    for (auto& [id, status] : activeQuests_) {
        if (const auto info = availableQuests_.find(id); info != availableQuests_.end()) {
            quests.push_back({&info->second, &status});
        }
    }
    QuestCounting::CountIntoQuests(quests, progress);
    // Moves before the fetch below, so that the new request belongs to the count that includes
    // this progress.
    ++updateCounter_;
    if (CheckCompleted()) FetchQuestStatus();

    // Lifetime counters grow even when no quest is active, and are saved before the achievements
    // are checked.
    QuestCounting::CountLifetime(profileClient_->Varoint(), progress);
    profileClient_->SaveVarointCache();
    if (achievementClient_) achievementClient_->Check();
}

void QuestClientPrivate::ApplyProgressSimple(const CounterGroup& group, int amount) {
    QuestProgress progress;
    progress.Add(group, amount);
    ApplyProgress(progress);
}

}  // namespace hoplark
