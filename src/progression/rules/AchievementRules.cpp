/*
 * Reads the achievement tuning into a map, then tells from that map and the player's profile block
 * whether an achievement may be redeemed. The map holds the rules, the block the state: redemption
 * bits in `AchRdm` and lifetime counts in `QuestCount`. A check runs from the map lookup over the
 * redemption bits to the target counts. The checks change nothing; a bit is set only by
 * `SetRedeemed`, so paying once depends on that call.
 */
#include "progression/rules/AchievementRules.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Strings.h"
#include "progression/rules/JsonNumbers.h"

namespace hoplark {

void AchievementMap::Set(int serial, Achievement achievement) {
    if (Achievement* known = Find(serial)) {
        *known = std::move(achievement);
    } else {
        entries_.emplace_back(serial, std::move(achievement));
    }
}

const Achievement* AchievementMap::Find(int serial) const {
    const auto found = std::ranges::find(entries_, serial, &Entry::first);
    return found != entries_.end() ? &found->second : nullptr;
}

Achievement* AchievementMap::Find(int serial) {
    // The cast takes off only the const that `as_const` put on, so both overloads share one
    // search. Adding a new serial may move the entries and leave earlier pointers dangling.
    return const_cast<Achievement*>(std::as_const(*this).Find(serial));
}

namespace AchievementRules {
namespace {

bool InRange(int serial) {
    return serial >= 0 && serial < kSerials;
}

Achievement ReadOne(const Json& node) {
    Achievement read;
    read.follows = JsonNumbers::Int(node["follows"]);
    if (node["target"].IsObject()) read.target = CounterMap::Read(node["target"]);
    read.title = node["title"].AsText();
    read.hidden = JsonNumbers::Flag(node["hidden"]);
    read.reward.fromJSON(node["reward"]);
    return read;
}

}  // namespace

Reading Read(const Json& document) {
    Reading reading;
    for (const auto& [name, node] : document["achievements"].Members()) {
        if (!node.IsObject()) continue;
        const std::optional<int> serial = Strings::Parse<int>(name);
        if (!serial) {
            Log::Error("Achievements: '{}' is no serial; the achievements after it are not read", name);
            reading.whole = false;
            break;
        }
        if (!InRange(*serial)) {
            Log::Warning("Achievements: serial {} has no redemption bit, and is skipped", *serial);
            continue;
        }
        try {
            // `ReadOne` finishes before `Set` is entered, so an achievement that throws halfway
            // leaves no partial entry.
            reading.achievements.Set(*serial, ReadOne(node));
        } catch (const JsonError& error) {
            Log::Error("Achievements: serial {} cannot be read ({}); the achievements after it are not read", *serial,
                       error.what());
            reading.whole = false;
            break;
        }
    }
    return reading;
}

bool IsRedeemed(const VarointData& block, int serial) {
    if (!InRange(serial)) return false;
    // Serial 37 is bit 5 of word 1. The mask also drops the copies of the sign bit that shifting a
    // negative word brings in.
    return (block.AchRdm[serial / 32] >> (serial % 32) & 1) != 0;
}

void SetRedeemed(VarointData& block, int serial) {
    if (!InRange(serial)) return;
    block.AchRdm[serial / 32] |= static_cast<int>(1u << (serial % 32));
}

bool IsCheckable(const AchievementMap& achievements, const VarointData& block, int serial) {
    if (IsRedeemed(block, serial)) return false;
    const Achievement* achievement = achievements.Find(serial);
    if (!achievement) return false;
    // Looks one step back only: if 5 follows 4 and 4 follows 3, serial 5 asks for the bit of 4
    // alone.
    return !achievements.contains(achievement->follows) || IsRedeemed(block, achievement->follows);
}

bool TargetReached(const VarointData& block, const Achievement& achievement) {
    return std::ranges::all_of(achievement.target, [&](const CounterMap::Entry& goal) {
        const auto index = static_cast<size_t>(goal.first);
        // A negative counter turns into a huge index, so one comparison covers both ends, and a
        // goal without a stored count is never reached.
        return index < block.QuestCount.size() && block.QuestCount[index] >= goal.second;
    });
}

bool CanRedeem(const AchievementMap& achievements, const VarointData& block, int serial) {
    const Achievement* achievement = achievements.Find(serial);
    return achievement && IsCheckable(achievements, block, serial) && TargetReached(block, *achievement);
}

}  // namespace AchievementRules
}  // namespace hoplark
