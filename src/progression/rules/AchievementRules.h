#pragma once

#include <string>
#include <utility>
#include <vector>

#include "backend/protocol/VarointData.h"
#include "economy/rules/RewardBundle.h"
#include "progression/rules/CounterMap.h"

namespace hoplark {

/// A lifetime goal on the player's counters, paid once. It counts only once the achievement it follows is redeemed.
struct Achievement {
    int follows = 0;  ///< a serial; one that no achievement has means none
    CounterMap target;
    std::string title;
    bool hidden = false;  ///< not listed before its target is reached
    RewardBundle reward;
    bool completed = false;  ///< found reached since the game started; never stored
};

/// By serial, in the order of the tuning document.
class AchievementMap {
public:
    using Entry = std::pair<int, Achievement>;

    /// A later serial replaces an earlier one in its place.
    void Set(int serial, Achievement achievement);
    const Achievement* Find(int serial) const;
    Achievement* Find(int serial);
    bool contains(int serial) const { return Find(serial) != nullptr; }
    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};

/// Achievements are known by a serial from 0 to 127, which is also their redemption bit in the profile's `AchRdm`.
namespace AchievementRules {

inline constexpr int kSerials = VarointData::AchRdmNb * 32;

struct Reading {
    AchievementMap achievements;
    bool whole = true;  ///< false if a mistake ended the reading early
};

/// From the tuning document "achievements". A member that is no object is skipped, and so is a serial outside the
/// redemption bits, with a warning. A name that is no number, or a target that names no counter, ends the reading
/// with an error; what was read before stays.
Reading Read(const Json& document);

/// False for a serial outside the bits.
bool IsRedeemed(const VarointData& block, int serial);
void SetRedeemed(VarointData& block, int serial);

/// Not redeemed, and what it follows is redeemed or unknown. The serial must be in the map.
bool IsCheckable(const AchievementMap& achievements, const VarointData& block, int serial);
/// Every target count reached by the lifetime counters; true for an empty target.
bool TargetReached(const VarointData& block, const Achievement& achievement);
/// Known, checkable and reached: what the backend demands before it pays.
bool CanRedeem(const AchievementMap& achievements, const VarointData& block, int serial);

}  // namespace AchievementRules
}  // namespace hoplark
