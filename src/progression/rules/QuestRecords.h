#pragma once

#include <cstdint>
#include <string>

#include "economy/rules/RewardBundle.h"
#include "progression/rules/CounterMap.h"

namespace hoplark {

/// Where a quest is offered.
enum class QuestSlot { GUI, NPCQuestGiver, Nb };

/// A quest as the backend defines it: what to count, until when, and what it pays. Times are Unix milliseconds, 0
/// being none. The quest's id is the key it is kept under.
struct QuestInfo {
    RewardBundle reward;
    /// On top of `reward`, for the first `limitedAvailable` players to reserve it.
    RewardBundle limitedReward;
    int limitedAvailable = 0;
    int limitedReserved = 0;  ///< by all players, as of the last quest list
    CounterMap target;
    uint64_t endTime = 0;    ///< for everybody
    uint64_t timeLimit = 0;  ///< milliseconds a player has from activating it
    bool autoActivate = false;
    bool eventQuest = false;
    /// Gone for a player without a reservation once every limited reward is reserved.
    bool limitedExpires = false;
    std::string titleText;
    QuestSlot questSlot = QuestSlot::GUI;
    // For quest-giver characters.
    std::string proposalText, acceptanceText, progressingText, completedText, fullRedeemText, partialRedeemText;

    /// Throws `JsonError`, and changes nothing, for a target or reward that is named wrongly.
    void fromJSON(const Json& node);
    Json toJSON() const;

    bool LimitedLeft() const { return limitedReserved < limitedAvailable; }
    bool IsExpired(bool reserved, uint64_t now) const;
    /// With the limited reward while some are left (unless `final`) or when the player holds one.
    RewardBundle GetCombinedRewards(bool reserved, bool final) const;
    /// The product to show for the quest; 0 for none.
    int firstProduct() const;
    /// Tokens alone do not count.
    bool hasRewards() const;

    bool operator==(const QuestInfo&) const = default;
};

/// How far one player got with a quest that is under way.
struct QuestStatus {
    uint64_t startTime = 0;
    uint64_t endTime = 0;   ///< the player's own end, 0 none
    CounterMap progress;    ///< an entry for each counter of the target
    bool reserved = false;  ///< holds one of the limited rewards

    /// Throws `JsonError`, and changes nothing, for a count named wrongly.
    void fromJSON(const Json& node);
    Json toJSON() const;

    bool IsExpired(const QuestInfo& info, uint64_t now) const;

    /// A player starts a quest at `now`: the time limit may end it earlier than the quest ends for everybody, never
    /// later, and a quest without an end has none for the player either.
    static QuestStatus Activate(const QuestInfo& info, uint64_t now);

    bool operator==(const QuestStatus&) const = default;
};

}  // namespace hoplark
