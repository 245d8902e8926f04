/*
 * Loads the achievements from the tuning document, notes which are reached and redeems them
 * against the player's profile. StartUp waits for the profile before it fills the map that the
 * queries, Check and Redeem work on. AchievementRules makes the decisions; this class holds the
 * map, the banner's queue and the change counter. Check only marks entries of the map, while
 * Redeem changes the profile's block and saves it.
 */
#include "progression/achievements/AchievementClient.h"

#include "backend/ProfileClient.h"
#include "economy/ProfileReady.h"
#include "economy/gifts/GiftClient.h"

namespace hoplark {

void AchievementClient::OnStart() {
    Start(StartUp());
}

Routine AchievementClient::StartUp() {
    profileClient_ = ProfileClient::Instance();
    if (!profileClient_) co_return;
    // One that is replaced meanwhile (the demo, a restart) gives way to the one that takes its place.
    co_await Until([&] { return ProfileReady(profileClient_); });

    giftClient_ = GiftClient::Instance();
    // Cleared together with the map, so the banner gets no serial left from an earlier load.
    completeNotifications_.clear();
    achievements_ = {};
    const TuningDocuments::Document document = profileClient_->Tuning().Find("achievements");
    if (!document || !(*document)["achievements"].IsObject()) co_return;
    AchievementRules::Reading reading = AchievementRules::Read(*document);
    achievements_ = std::move(reading.achievements);
    // A reading that is not whole still fills the map for the screens, but completes nothing at
    // this point.
    if (reading.whole) Check();
}

bool AchievementClient::IsRedeemed(int serial) const {
    return profileClient_ && AchievementRules::IsRedeemed(profileClient_->Varoint(), serial);
}

bool AchievementClient::IsCheckable(int serial) const {
    return profileClient_ && AchievementRules::IsCheckable(achievements_, profileClient_->Varoint(), serial);
}

bool AchievementClient::IsVisible(int serial) const {
    const Achievement* achievement = achievements_.Find(serial);
    return achievement && IsCheckable(serial) && (!achievement->hidden || TargetReached(serial));
}

bool AchievementClient::TargetReached(int serial) const {
    const Achievement* achievement = achievements_.Find(serial);
    return profileClient_ && achievement && AchievementRules::TargetReached(profileClient_->Varoint(), *achievement);
}

void AchievementClient::Check() {
    for (auto& [serial, achievement] : achievements_) {
        // The completed mark keeps a later Check from queueing the same serial again. Three newly
        // reached achievements move the counter on by 3.
        if (achievement.completed || !IsCheckable(serial) || !TargetReached(serial)) continue;
        achievement.completed = true;
        completeNotifications_.push_back(serial);
        ++updateCounter_;
    }
}

void AchievementClient::Redeem(int serial) {
    if (!profileClient_) return;
    VarointData& block = profileClient_->Varoint();
    // The backend pays only what these rules allow, and its block replaces ours at the next start.
    if (!AchievementRules::CanRedeem(achievements_, block, serial)) {
        DebugLogWarning("Achievement " + std::to_string(serial) + " cannot be redeemed");
        return;
    }
    // Queued before anything changes here: if this fails, the achievement stays unredeemed,
    // nothing is paid and the player can try again.
    try {
        profileClient_->PushTransaction("/achievement/redeem", "serial=" + std::to_string(serial));
    } catch (const FileError& error) {
        Log::Error("Achievement {} could not be queued, and pays nothing yet: {}", serial, error.what());
        return;
    }
    AchievementRules::SetRedeemed(block, serial);
    if (giftClient_) {
        giftClient_->AddBundleToInventoryLocal(achievements_.Find(serial)->reward);
    } else {
        DebugLogError("There is no vault to pay achievement " + std::to_string(serial) + " into");
    }
    // Saved after the redeemed bit is set, so the cached block holds it.
    profileClient_->SaveVarointCache();
    ++updateCounter_;
}

}  // namespace hoplark
