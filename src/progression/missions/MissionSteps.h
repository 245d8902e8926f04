#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "progression/rules/MissionRules.h"

namespace hoplark {

class GiftClient;
class ProfileClient;
class ProfileVariable;
class QuestClientPrivate;

/// How the lobby takes a step of its stamp card, cash machines, litter and letters: the payout from the rules that the
/// backend shares, applied at once, and the variable's write, which the backend pays again in order.
namespace MissionSteps {

/// The tuning document "missions" as the game holds it; nothing while it has not arrived or is broken.
std::optional<MissionTuning> Tuning(ProfileClient& profile);

/// Writes `after` to the mission variable with the given time stamp, and pays what the step earns: its reward into the
/// inventory and its quest progress. Returns the payout, nothing when the step pays nothing (it is written anyway).
std::optional<MissionPayout> Write(ProfileClient& profile, GiftClient& gifts, QuestClientPrivate& quests,
                                   ProfileVariable& variable, const std::string& after, uint64_t timestamp);

}  // namespace MissionSteps
}  // namespace hoplark
