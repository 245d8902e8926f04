#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "backend/protocol/VarointData.h"
#include "economy/rules/RewardBundle.h"
#include "platform/Json.h"
#include "progression/rules/QuestConfig.h"

namespace hoplark {

/// The lobby's standing missions as the tuning document "missions" sets them.
struct MissionTuning {
    int stampNb = 0;  ///< stamps on a full card
    RewardBundle stampRewardDaily, stampRewardComplete;
    RewardBundle atmRewardCollect;  ///< one payout of a cash machine
    uint64_t litterSpawnDelay = 0;  ///< milliseconds from an emptied can to the next batch
    int litterSpawnNb = 0;          ///< pieces in a full can
    RewardBundle litterRewardFull;
    uint64_t lettersSpawnDelay = 0;  ///< milliseconds from a spelt word to the next batch
    RewardBundle lettersRewardComplete;

    /// From the tuning document "missions". Throws `JsonError` for a card or a can of no stamps or pieces.
    static MissionTuning Read(const Json& missions);
};

/// What one write of a mission variable gives: a reward and quest progress, both applied once.
struct MissionPayout {
    RewardBundle reward;
    QuestProgress progress;
};

/// A mission variable as it stood before a write, and the write.
struct MissionWrite {
    std::string_view variable;
    std::string before;
    int64_t beforeTimestamp = 0;  ///< of the previous write; 0 when there was none
    std::string after;
    int64_t timestamp = 0;  ///< of this write
    int utcOffset = 0;      ///< seconds by which the player's clock is ahead of UTC, for the stamp card's day
};

/// What the writes of "StampCardCounter", "ATMCollected", "LitterCollected" and "LettersCollected" pay. The game
/// applies the payout when it makes the write, the backend when the write arrives in order; so both pay each step
/// once. Only the next step pays: a stamp, a payout, a piece or a letter more than before. A write that repeats,
/// skips, goes back or comes too early pays nothing. A full can or word pays its reward on the write of 0 that empties
/// it (at the end of its show, or on the next visit when the player left before); the write that fills it counts
/// the pick-up only. A full card pays on its last stamp, and the write of 0 that starts a new one pays nothing.
namespace MissionRules {

inline constexpr std::string_view kStampCounter = "StampCardCounter";
inline constexpr std::string_view kAtmCollected = "ATMCollected";
inline constexpr std::string_view kLitterCollected = "LitterCollected";
inline constexpr std::string_view kLettersCollected = "LettersCollected";
inline constexpr std::string_view kWord = "HOPLARK";
inline constexpr int kLettersMask = 127;

/// Nothing for any other variable.
std::optional<MissionPayout> Pay(const MissionTuning& tuning, const QuestConfig& config, const VarointData& block,
                                 const MissionWrite& write);

/// A write that no honest game makes and that would open a way to pay twice: a card started again on the day of a
/// stamp. The backend refuses it.
bool Refuses(const MissionWrite& write);

/// The place of the letter in the brand's word, or nothing for any other.
std::optional<int> LetterIndex(std::string_view letter);

/// The day number of a moment on the player's clock. A stamp is due on a new day; a card goes on only from the day
/// before.
int64_t LocalDay(int64_t unixMs, int utcOffset);

}  // namespace MissionRules
}  // namespace hoplark
