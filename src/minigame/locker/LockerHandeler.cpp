/*
 * Leads the player from the locker's doors to the buttons that leave it. Activate keeps the reward
 * and decides whether the locker opens. On a win DisplayPrize lays out the prizes and CheckItem
 * counts them off until the last one starts the experience; with no prize the experience starts at
 * once. ExperienceRoutine then waits for the bar and the high scores before it offers retry and
 * continue and sets finished_, which OpenDifficultyPanelLocker requires. The flags _isActivated,
 * prizeShown_ and experienceStarted_ keep those steps from happening twice.
 */
#include "minigame/locker/LockerHandeler.h"

#include "backend/ProfileClient.h"
#include "backend/screens/NetworkChecker.h"
#include "core/audio/SoundPoolManager.h"
#include "economy/prizes/PrizeGridHandler.h"
#include "economy/prizes/PrizeGridItem.h"
#include "engine/animation/Animator.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/text/Label.h"
#include "minigame/locker/ExperienceGUI.h"
#include "minigame/stats/PlayerStats.h"
#include "platform/StoredSettings.h"
#include "progression/rewards/RewardsClient.h"
#include "progression/scores/HighScoreClient.h"

namespace hoplark {
namespace {

constexpr float kShowExperienceAfter = 0.25f;  ///< seconds
/// How long the experience bar may take to get ready, in seconds. Past it the player goes on to retry or continue
/// without seeing the gain, which the profile holds all the same.
constexpr float kExperienceReadyLimit = 3;

void Show(const Ref<Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

}  // namespace

void LockerHandeler::LockerSequence::Describe(Schema<LockerSequence>& type) {
    type.Field("MainObjects", &LockerSequence::MainObjects).Field("AnimAppear", &LockerSequence::AnimAppear);
}

void LockerHandeler::Sequence::Describe(Schema<Sequence>& type) {
    type.Field("MainObject", &Sequence::MainObject);
}

void LockerHandeler::RetryDifficultySequence::Describe(Schema<RetryDifficultySequence>& type) {
    type.Field("MainObject", &RetryDifficultySequence::MainObject)
        .Field("SelectOverlayArray", &RetryDifficultySequence::SelectOverlayArray)
        .Field("SelectedDifficulty", &RetryDifficultySequence::SelectedDifficulty)
        .Field("ProLock", &RetryDifficultySequence::ProLock)
        .Field("ProLevelText", &RetryDifficultySequence::ProLevelText)
        .Field("AceLock", &RetryDifficultySequence::AceLock)
        .Field("AceLevelText", &RetryDifficultySequence::AceLevelText);
}

void LockerHandeler::Describe(Schema<LockerHandeler>& type) {
    type.Base<DebugBehaviour>()
        .Field("StarRatingRoot", &LockerHandeler::StarRatingRoot)
        .Field("RetryScene", &LockerHandeler::RetryScene)
        .Field("TrophySceneName", &LockerHandeler::TrophySceneName)
        .Field("TapLockerDelay", &LockerHandeler::TapLockerDelay)
        .Field("MusicTick", &LockerHandeler::MusicTick)
        .Field("allowDifficultyPanel", &LockerHandeler::allowDifficultyPanel)
        .Field("Locker", &LockerHandeler::Locker)
        .Field("TabLocker", &LockerHandeler::TabLocker)
        .Field("Sorry", &LockerHandeler::Sorry)
        .Field("Retry", &LockerHandeler::Retry)
        .Field("ToLobby", &LockerHandeler::ToLobby)
        .Field("Continue", &LockerHandeler::Continue)
        .Field("RetryDifficulty", &LockerHandeler::RetryDifficulty)
        .Field("PrizePanelAnimation", &LockerHandeler::PrizePanelAnimation)
        .Field("PrizeGrid", &LockerHandeler::PrizeGrid)
        .Field("XpLevel", &LockerHandeler::XpLevel)
        .Field("LockIcon", &LockerHandeler::LockIcon)
        .Field("CheckIcon", &LockerHandeler::CheckIcon)
        .Field("TileInterval", &LockerHandeler::TileInterval)
        .Action("DisplayPrize", &LockerHandeler::DisplayPrize)
        .Action("CheckItem", &LockerHandeler::CheckItem)
        .Action("OpenDifficultyPanelLocker", &LockerHandeler::OpenDifficultyPanelLocker)
        .Action("SetRetryDifficulty", &LockerHandeler::SetRetryDifficulty)
        .Action("ConfirmRetryDifficulty", &LockerHandeler::ConfirmRetryDifficulty)
        .Action("RetryMiniGame", &LockerHandeler::RetryMiniGame)
        .Action("ContinueToTrophies", &LockerHandeler::ContinueToTrophies);
}

void LockerHandeler::Play(const std::string& sound) const {
    if (const auto pool = SoundPoolManager::GetInstance()) pool->PlaySoundPushed(sound);
}

void LockerHandeler::OnStart() {
    Play("LockerMusic");
    CallEvery(MusicTick, MusicTick, [this] { MusicStep(); });
    // The locker outlives the scene change and has to end itself: OnFrame does so on the way to
    // the trophies, RetryMiniGame on a retry.
    Owner().KeepAcrossScenes();
}

void LockerHandeler::MusicStep() {
    if (!StingerStart) return;
    Play(OpenLocker ? "Locker_Win" : "Locker_Lose");
    CancelCalls();
}

void LockerHandeler::Activate(const PlayerStats& stats) {
    Activate(stats, stats.currentReward);
}

void LockerHandeler::Activate(const GameStats& stats, const RewardBundle& reward) {
    if (_isActivated) return;
    currentGameType = stats.gameType;
    tempReward = reward;
    // Experience alone is no prize: a reward of 50 points and nothing else leaves the locker shut
    // and leads to the sorry message. So does a missing rewards client.
    OpenLocker = RewardsClient::Instance() && (!reward.items.empty() || reward.larkBucks > 0 || reward.larkTokens > 0);
    StingerStart = true;
    Start(TapPrompt());
    for (const Ref<Node>& door : Locker.MainObjects) {
        if (const auto animator = door ? door->Get<Animator>() : Ref<Animator>())
            animator->SetBool(Locker.AnimAppear, true);
    }
    // There is nothing to tap, so the experience does not wait; the sorry message joins it after
    // TapLockerDelay.
    if (!OpenLocker) StartExperience();
    _isActivated = true;
}

Routine LockerHandeler::TapPrompt() {
    co_await Seconds(TapLockerDelay);
    // The player may open the locker before the delay is over; the prompt must not then appear
    // after the prizes.
    if (OpenLocker && !prizeShown_) Show(TabLocker.MainObject, true);
    if (!OpenLocker) Show(Sorry.MainObject, true);
}

void LockerHandeler::DisplayPrize() {
    // The locker opens once, and only on a prize: a second tap must not note the prizes as new again.
    if (!_isActivated || !OpenLocker || prizeShown_) return;
    prizeShown_ = true;
    Show(TabLocker.MainObject, false);
    for (const Ref<Node>& door : Locker.MainObjects) {
        if (const auto animator = door ? door->Get<Animator>() : Ref<Animator>()) animator->Play("LockerOpen");
    }
    Play("OpenLocker");
    Play("OpenLocker2");
    if (PrizePanelAnimation) {
        PrizePanelAnimation->Owner().SetActive(true);
        if (PrizePanelAnimation->HasState("PrizePopOut")) PrizePanelAnimation->Play("PrizePopOut");
    }
    totalItems = PrizeGrid ? PrizeGrid->BuildPrizeGrid(tempReward, true) : 0;

    StoredSettings& settings = StoredSettings::Current();
    std::string newest = settings.GetString("NewestItems");
    // Each entry is added once whatever its count, behind what is stored already: "3;" and an item
    // 12 give "3;12;".
    for (const auto& [idx, count] : tempReward.items) newest += std::to_string(idx) + ";";
    settings.SetString("NewestItems", newest);
    settings.Save();

    // No tile means no CheckItem call to start the experience, so it has to start here. ShowTiles
    // relies on this return too: a missing grid gives a count of 0, and it uses the grid without a
    // check.
    if (totalItems == 0) return StartExperience();
    Start(ShowTiles());
}

Routine LockerHandeler::ShowTiles() {
    // Out of the locker one after another, in the order in which they stand.
    for (const Ref<PrizeGridItem>& tile : PrizeGrid->Tiles()) {
        // The pause comes before each tile, so at 0.22 seconds the third appears after about 0.66.
        // A tile that is gone by then is passed over.
        co_await Seconds(TileInterval);
        if (!tile) continue;
        if (const auto animator = tile->Owner().Get<Animator>()) animator->SetBool("Show", true);
        Play("PrizeTile");
    }
}

// Counts calls, not tiles: three prizes take three calls, and a tile reported twice would start
// the experience too early. Calls after the last are ignored.
void LockerHandeler::CheckItem() {
    if (totalItems <= 0) return;
    if (--totalItems == 0) StartExperience();
}

void LockerHandeler::StartExperience() {
    // A second run would call UpdateExp again and replay the gain.
    if (experienceStarted_) return;
    experienceStarted_ = true;
    Start(ExperienceRoutine());
}

Routine LockerHandeler::ExperienceRoutine() {
    if (XpLevel) {
        XpLevel->SetActive(true);
        // Undoes an earlier HideExp, which sets the same flag.
        if (const auto animator = XpLevel->Get<Animator>()) animator->SetBool("Hide", false);
    }
    co_await Seconds(kShowExperienceAfter);
    if (const auto experience = XpLevel ? XpLevel->Find<ExperienceGUI>() : Ref<ExperienceGUI>()) {
        // Without a profile the bar can never get ready; the locker must still offer retry, its only way out.
        const bool canGetReady = static_cast<bool>(ProfileClient::Instance());
        for (float waited = 0; canGetReady && experience && !experience->IsReady() && waited < kExperienceReadyLimit;
             waited += Time::Delta()) {
            co_await NextFrame();
        }
        if (experience && experience->IsReady()) {
            experience->UpdateExp(tempReward.expPoints);
            // With no level gained this is true at once, so the buttons can appear while the bar
            // is still filling. Otherwise it lasts until the last level-up screen is closed.
            co_await Until([&] { return !experience || experience->DoneLevelUp(); });
        }
    }
    // A network failure also ends the wait, so that scores which cannot come do not hold back the
    // ways out.
    if (const auto scores = HighScoreClient::Instance())
        co_await Until([&] { return !scores || scores->IsFinished() || scores->NetworkFailure(); });
    Show(Retry.MainObject, true);
    Show(Continue.MainObject, true);
    SetUpDifficulties();
    finished_ = true;
}

void LockerHandeler::OnFrame() {
    // A trophy scene loaded beside the locker (a preview, say) is no reason to go; only arriving there is.
    if (!_isActivated || Scenes::Active().Name() != TrophySceneName) return;
    if (const auto checker = NetworkChecker::Instance()) checker->HideNetworkChecker(false);
    Owner().Destroy();
}

}  // namespace hoplark
