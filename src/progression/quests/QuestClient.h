#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/singletons/SceneSingleton.h"
#include "progression/rules/QuestConfig.h"
#include "progression/rules/QuestList.h"

namespace hoplark {

class AchievementClient;
class GiftClient;
class ProfileClient;
class ProfileVariable;
struct WebRequestResponse;

/// The player's quests: which the backend offers, which are under way and how far, which are complete, and the
/// redemption of their rewards. Each change the backend must learn is a transaction; its next quest list is the truth.
/// The instance in the scene is a `QuestClientPrivate`.
class QuestClient : public SceneSingleton<QuestClient> {
public:
    using QuestInfos = std::map<std::string, QuestInfo>;
    using QuestStatuses = std::map<std::string, QuestStatus>;

    /// The game's build, as "/quest/complete" tells it.
    static constexpr int kBuild = 4;
    /// How old the last quest list may be before a soft fetch asks again.
    static constexpr uint64_t kSoftFetchMs = 600000;

    /// Moves on at every change; screens redraw when it does.
    int UpdateCounter() const { return updateCounter_; }
    /// Offered, those under way included.
    const QuestInfos& AvailableQuests() const { return availableQuests_; }
    const QuestStatuses& ActiveQuests() const { return activeQuests_; }
    /// Under way, with every target reached.
    const std::set<std::string>& QuestCompleted() const { return questCompleted_; }
    /// Those that just became complete, for the banner to take.
    std::deque<std::string>& QuestCompleteNotifications() { return questCompleteNotifications_; }

    /// Starts an offered quest; false if it is not offered or under way already.
    bool ActivateQuest(const std::string& id);
    /// Begins paying a complete quest, reserving a limited reward first while some are left. False unless it is
    /// offered, under way and complete, or while another redemption waits for its reservation.
    bool CompleteQuest(const std::string& id);
    /// Drops the quest, at the player's wish; not while its reservation is under way.
    void ExpireQuest(const std::string& id);

    /// Unless a list or definitions are being fetched.
    void FetchQuestStatus();
    /// Only when the last list is `kSoftFetchMs` old.
    void FetchQuestStatusSoft();
    void AbortFetch();
    void CancelReservationRequest();
    void ClearRewardResult();
    void RetryConnection();
    /// Brings the set of complete quests up to date; true if it changed.
    bool CheckCompleted();

    bool NetworkFailure() const;
    /// A list, definitions or a reservation is awaited from the backend.
    bool IsFetching() const { return wrr_ || wrrInfo_ || wrrReserve_; }
    bool RewardReserving() const { return wrrReserve_ != nullptr; }
    bool RewardReady() const { return rewardReady_; }
    const RewardBundle& RewardResult() const { return rewardResult_; }
    const std::string& RewardQuest() const { return rewardQuest_; }
    const std::optional<QuestInfo>& RewardQuestInfo() const { return rewardQuestInfo_; }
    const std::optional<QuestStatus>& RewardQuestStatus() const { return rewardQuestStatus_; }

    /// No quest counts parks or distance yet.
    void AddVisitedHoplark(const std::string&) {}
    void DistanceTravelled(float) {}

protected:
    /// Pays the quest being redeemed, and tells the backend. Pays nothing, and forgets the redemption, if that cannot
    /// be queued; says whether it paid.
    virtual bool TxComplete() { return false; }
    /// The activation's own steps, without the cache or the counter. Throws `FileError`, with nothing started, if it
    /// cannot be queued.
    void StartQuest(const std::string& id, const QuestInfo& info);
    void WriteQuestListCache() const;
    std::filesystem::path QuestListFile() const;
    std::filesystem::path QuestInfoFile(const std::string& id) const;
    void ClearRedemption();

    int updateCounter_ = 0;
    QuestInfos availableQuests_;
    QuestStatuses activeQuests_;
    std::set<std::string> questCompleted_;
    std::deque<std::string> questCompleteNotifications_;
    std::shared_ptr<WebRequestResponse> wrrReserve_;
    std::string rewardQuest_;
    std::optional<QuestInfo> rewardQuestInfo_;
    std::optional<QuestStatus> rewardQuestStatus_;
    RewardBundle rewardResult_;
    bool rewardReady_ = false;
    uint64_t lastFetchSuccess_ = 0;  ///< Unix milliseconds
    std::vector<std::string> pendingCompletedRemoval_;
    std::shared_ptr<WebRequestResponse> wrr_;
    std::shared_ptr<WebRequestResponse> wrrInfo_;
    int wrrUpdateCounter_ = 0;
    Ref<ProfileClient> profileClient_;
};

/// The quest client's start-up, polling, loading and counting. What the rest of the game reports as progress comes
/// here.
class QuestClientPrivate : public QuestClient {
public:
    static Ref<QuestClientPrivate> Instance();

    void OnStart() override;
    void OnFrame() override;

    /// Counts into the active quests and into the profile's lifetime counters, then checks the achievements.
    void ApplyProgress(const QuestProgress& progress);
    void ApplyProgressSimple(const CounterGroup& group, int amount);

    /// Read once at start-up; its groups are the keys of every `QuestProgress`.
    const hoplark::QuestConfig& QuestConfig() const { return questConfig_; }
    /// Started up: the configuration and the cached quests are in.
    bool IsReady() const { return isReady_; }

protected:
    bool TxComplete() override;

private:
    Routine StartUp();
    void UpdateTimeZone();
    void ReadQuestConfig();
    void PollList();
    void PollInfo();
    void PollReservation();

    // Loading a quest list, from the backend or the cache, until its definitions are all known.
    void LoadQuestList(const Json& document);
    void LoadQuestInfo(const Json& reply);
    /// From its cache file; false if it must be fetched.
    bool LookUpDefinition(const std::string& id);
    void FinalizeLoad();

    std::shared_ptr<ProfileVariable> timeZone_;
    hoplark::QuestConfig questConfig_;
    Ref<AchievementClient> achievementClient_;
    Ref<GiftClient> giftClient_;
    std::optional<QuestInfos> preloadAvailableQuests_;
    std::optional<QuestStatuses> preloadActiveQuests_;
    int preloadUpdateCounter_ = 0;  ///< `UpdateCounter` when the list being loaded was read
    bool isReady_ = false;
};

}  // namespace hoplark
