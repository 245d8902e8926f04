/*
 * Turns the gap between the profile's played games and the "ATMCollected" variable into one lit
 * machine. Start-up waits for the profile and the gift client, binds the variable and runs Check,
 * which hands the result of Due to DisableAllATMS. A tap comes back through ApplyReward, which
 * writes the count plus one and runs Check again, so the machine for the next payout is drawn
 * anew. Until the variable is bound, Due gives 0 and nothing is paid.
 */
#include "lobby/missions/ATMHandler.h"

#include "backend/ProfileClient.h"
#include "economy/gifts/GiftClient.h"
#include "engine/math/Random.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"
#include "lobby/missions/ATMTap.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "progression/missions/MissionSteps.h"
#include "progression/quests/QuestClient.h"

namespace hoplark {

void ATMHandler::Describe(Schema<ATMHandler>& type) {
    type.Field("ATMS", &ATMHandler::ATMS)
        .Action("Check", &ATMHandler::Check)
        .Action("DisableAllATMS", &ATMHandler::DisableAllATMS);
}

Ref<ATMHandler> ATMHandler::GetInstance() {
    return Scenes::Find<ATMHandler>(Include::Inactive);
}

void ATMHandler::OnStart() {
    dice_ = RandomStream(static_cast<uint64_t>(Clock::Current().UnixMs()));
    Start(StartUp());
}

Routine ATMHandler::StartUp() {
    if (!ProfileClient::Instance()) {
        DisableAllATMS(true);
        co_return;
    }
    // The wait also ends when the client goes away, which is why the profile is fetched and tested
    // again below.
    co_await Until([] { return !ProfileClient::Instance() || ProfileClient::Instance()->ReadyForAction(); });
    co_await Until([] { return !GiftClient::Instance() || GiftClient::Instance()->IsReady(); });
    const Ref<ProfileClient> profile = ProfileClient::Instance();
    if (!profile) co_return DisableAllATMS(true);
    atmCollected = profile->AccessVariable(std::string(kCollected), "0");
    if (const std::optional<MissionTuning> tuning = MissionSteps::Tuning(*profile))
        atmRewardCollect = tuning->atmRewardCollect;
    Check();
}

int ATMHandler::Due() const {
    const Ref<ProfileClient> profile = ProfileClient::Instance();
    if (!profile || !atmCollected) return 0;
    // With 7 games played and 5 payouts collected, 2 are due. Check and ApplyReward treat zero and
    // negative results alike, as nothing due.
    return profile->Varoint().QuestCount[static_cast<int>(QuestCounter::PlayedGame)] - atmCollected->asInt();
}

void ATMHandler::Check() {
    const int due = Due();
    Log::Info("ATM: {} remaining rounds", due);
    DisableAllATMS(due <= 0);
}

void ATMHandler::DisableAllATMS(bool disable) {
    Log::Info("ATM: {}", disable ? "Disabled" : "Active");
    if (ATMS.empty()) return;
    const int pick = dice_.Range(0, static_cast<int>(ATMS.size()));
    for (size_t i = 0; i < ATMS.size(); ++i) {
        if (ATMS[i]) ATMS[i]->ATMDisabled = disable || static_cast<int>(i) != pick;
    }
}

bool ATMHandler::PaidThisFrame() const {
    return paidFrame == Time::Frame();
}

bool ATMHandler::ApplyReward() {
    // A positive Due also proves that atmCollected is bound, so it can be dereferenced further
    // down.
    if (Due() <= 0 || PaidThisFrame()) return false;
    const Ref<ProfileClient> profile = ProfileClient::Instance();
    const Ref<GiftClient> gifts = GiftClient::Instance();
    const Ref<QuestClientPrivate> quests = QuestClientPrivate::Instance();
    if (!profile || !gifts || !quests || !gifts->IsReady()) return false;
    // Marked before Check lights another machine, whose own OnFrame may still see the same touch
    // in this frame.
    paidFrame = Time::Frame();
    // The rules that the backend shares pay it: one payout for each game played, the next one only.
    MissionSteps::Write(*profile, *gifts, *quests, *atmCollected, std::to_string(atmCollected->asInt() + 1),
                        static_cast<uint64_t>(Clock::Current().UnixMs()));
    Check();
    return true;
}

}  // namespace hoplark
