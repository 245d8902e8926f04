#include "progression/rules/MissionRules.h"

#include <bit>
#include <charconv>

namespace hoplark {
namespace {

constexpr int64_t kDayMs = 24LL * 60 * 60 * 1000;

/// A count as the game writes it: plain decimal digits. Anything else is no count.
std::optional<int> Count(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

RewardBundle Bundle(const Json& node) {
    RewardBundle bundle;
    bundle.fromJSON(node);
    return bundle;
}

uint64_t Delay(const Json& node) {
    const int64_t delay = node.AsInt64();
    if (delay < 0) throw JsonError("a spawn delay below nothing");
    return static_cast<uint64_t>(delay);
}

/// The next step after `before`, or nothing when `after` is not exactly one more.
std::optional<int> NextStep(const MissionWrite& write) {
    const auto before = Count(write.before), after = Count(write.after);
    if (!before || !after || *after != *before + 1) return std::nullopt;
    return *after;
}

/// A new batch shows up only once the delay has passed since the last one was completed; the first at once.
bool BatchDue(const MissionWrite& write, uint64_t delay) {
    if (write.beforeTimestamp == 0) return true;
    return write.timestamp >= write.beforeTimestamp &&
           static_cast<uint64_t>(write.timestamp - write.beforeTimestamp) >= delay;
}

std::optional<MissionPayout> Stamp(const MissionTuning& tuning, const MissionWrite& write) {
    const auto after = NextStep(write);
    if (!after || *after > tuning.stampNb) return std::nullopt;
    // A stamp goes on a card started today, or on yesterday's card; never twice on one day.
    if (*after > 1 && MissionRules::LocalDay(write.beforeTimestamp, write.utcOffset) + 1 !=
                          MissionRules::LocalDay(write.timestamp, write.utcOffset)) {
        return std::nullopt;
    }
    return MissionPayout{*after < tuning.stampNb ? tuning.stampRewardDaily : tuning.stampRewardComplete, {}};
}

std::optional<MissionPayout> Atm(const MissionTuning& tuning, const VarointData& block, const MissionWrite& write) {
    const auto after = NextStep(write);
    // One payout for each game played.
    if (!after || *after > block.QuestCount[static_cast<int>(QuestCounter::PlayedGame)]) return std::nullopt;
    return MissionPayout{tuning.atmRewardCollect, {}};
}

std::optional<MissionPayout> Litter(const MissionTuning& tuning, const QuestConfig& config, const MissionWrite& write) {
    // The can is emptied after its show, or on the next visit when the player left before: that pays it.
    if (Count(write.before) == tuning.litterSpawnNb && Count(write.after) == 0) {
        return MissionPayout{tuning.litterRewardFull, {}};
    }
    const auto after = NextStep(write);
    if (!after || *after > tuning.litterSpawnNb) return std::nullopt;
    if (*after == 1 && !BatchDue(write, tuning.litterSpawnDelay)) return std::nullopt;
    MissionPayout payout;
    payout.progress.Add(config.TrashCounter, 1);
    if (*after == tuning.litterSpawnNb) payout.progress.Add(config.TrashFullCounter, 1);
    return payout;
}

std::optional<MissionPayout> Letters(const MissionTuning& tuning, const QuestConfig& config,
                                     const MissionWrite& write) {
    const auto before = Count(write.before), after = Count(write.after);
    // The spelt word is cleared after its show, or on the next visit when the player left before: that pays it.
    if (before == MissionRules::kLettersMask && after == 0) {
        MissionPayout payout{tuning.lettersRewardComplete, {}};
        payout.progress.Add(config.LetterCompleteCounter, 1);
        return payout;
    }
    if (!before || !after || *after > MissionRules::kLettersMask || (*before & ~*after) != 0) return std::nullopt;
    const auto added = static_cast<unsigned>(*after & ~*before);
    if (std::popcount(added) != 1) return std::nullopt;
    if (*before == 0 && !BatchDue(write, tuning.lettersSpawnDelay)) return std::nullopt;
    MissionPayout payout;
    payout.progress.Add(config.LetterCounters[std::countr_zero(added)], 1);
    return payout;
}

}  // namespace

MissionTuning MissionTuning::Read(const Json& missions) {
    MissionTuning tuning;
    const Json& card = missions["stampCard"];
    tuning.stampNb = card["stampNb"].AsInt();
    tuning.stampRewardDaily = Bundle(card["rewardDaily"]);
    tuning.stampRewardComplete = Bundle(card["rewardComplete"]);
    tuning.atmRewardCollect = Bundle(missions["atm"]["rewardCollect"]);
    const Json& litter = missions["litter"];
    tuning.litterSpawnDelay = Delay(litter["spawnDelay"]);
    tuning.litterSpawnNb = litter["spawnNb"].AsInt();
    tuning.litterRewardFull = Bundle(litter["rewardFull"]);
    const Json& letters = missions["letters"];
    tuning.lettersSpawnDelay = Delay(letters["spawnDelay"]);
    tuning.lettersRewardComplete = Bundle(letters["rewardComplete"]);
    if (tuning.stampNb < 1) throw JsonError("a stamp card needs a stamp at least");
    if (tuning.litterSpawnNb < 1) throw JsonError("a can needs a piece of litter at least");
    return tuning;
}

namespace MissionRules {

std::optional<MissionPayout> Pay(const MissionTuning& tuning, const QuestConfig& config, const VarointData& block,
                                 const MissionWrite& write) {
    if (write.variable == kStampCounter) return Stamp(tuning, write);
    if (write.variable == kAtmCollected) return Atm(tuning, block, write);
    if (write.variable == kLitterCollected) return Litter(tuning, config, write);
    if (write.variable == kLettersCollected) return Letters(tuning, config, write);
    return std::nullopt;
}

bool Refuses(const MissionWrite& write) {
    if (write.variable != kStampCounter) return false;
    const auto before = Count(write.before), after = Count(write.after);
    return after == 0 && before.value_or(0) > 0 &&
           LocalDay(write.beforeTimestamp, write.utcOffset) == LocalDay(write.timestamp, write.utcOffset);
}

std::optional<int> LetterIndex(std::string_view letter) {
    if (letter.size() != 1) return std::nullopt;
    const size_t at = kWord.find(letter[0]);
    if (at == std::string_view::npos) return std::nullopt;
    return static_cast<int>(at);
}

int64_t LocalDay(int64_t unixMs, int utcOffset) {
    const int64_t local = unixMs + int64_t{utcOffset} * 1000;
    return local >= 0 ? local / kDayMs : (local - kDayMs + 1) / kDayMs;
}

}  // namespace MissionRules
}  // namespace hoplark
