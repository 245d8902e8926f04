/*
 * Works out what a change to a mission variable earns, stores the change, and hands out the reward
 * and quest progress locally.
 */
#include "progression/missions/MissionSteps.h"

#include "backend/ProfileClient.h"
#include "economy/gifts/GiftClient.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "progression/quests/QuestClient.h"

namespace hoplark::MissionSteps {

// The document is looked up and parsed at each call, so newly arrived tuning applies from the next
// step on.
std::optional<MissionTuning> Tuning(ProfileClient& profile) {
    const TuningDocuments::Document document = profile.Tuning().Find("missions");
    if (!document) return std::nullopt;
    try {
        return MissionTuning::Read(*document);
    } catch (const JsonError& error) {
        Log::Warning("The tuning of the missions is broken: {}", error.what());
        return std::nullopt;
    }
}

std::optional<MissionPayout> Write(ProfileClient& profile, GiftClient& gifts, QuestClientPrivate& quests,
                                   ProfileVariable& variable, const std::string& after, uint64_t timestamp) {
    // The old value and time stamp must be captured before WriteVariable replaces them, because
    // the payout is judged from the step between before and after.
    const MissionWrite write{.variable = variable.name,
                             .before = variable.value(),
                             .beforeTimestamp = static_cast<int64_t>(variable.timestamp()),
                             .after = after,
                             .timestamp = static_cast<int64_t>(timestamp),
                             .utcOffset = Clock::Current().Local().utcOffset};
    const std::optional<MissionTuning> tuning = Tuning(profile);
    std::optional<MissionPayout> payout;
    // Without tuning there is no payout, yet the variable is still written below.
    if (tuning) payout = MissionRules::Pay(*tuning, quests.QuestConfig(), profile.Varoint(), write);
    profile.WriteVariable(variable, after, timestamp);
    if (payout) {
        gifts.AddBundleToInventoryLocal(payout->reward);
        quests.ApplyProgress(payout->progress);
    }
    return payout;
}

}  // namespace hoplark::MissionSteps
