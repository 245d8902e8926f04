/*
 * Shows a sample game result in the locker when no played game has brought one. Play grants a
 * reward for the sample statistics if it can, fills in the star rating and starts its count, then
 * keeps this node across scenes. OnSceneLoaded passes the same statistics to the score board, if
 * there is one, and removes the node.
 */
#include "minigame/locker/LockerSample.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/types/Schema.h"
#include "minigame/locker/PlayerProfile.h"
#include "minigame/locker/StarRating.h"
#include "platform/Strings.h"
#include "progression/rewards/RewardsClient.h"
#include "progression/scores/ScoreBoardRanking.h"

namespace hoplark {

void LockerSample::Describe(Schema<LockerSample>& type) {
    type.Base<DebugBehaviour>()
        .Field("gameType", &LockerSample::gameType)
        .Field("difficulty", &LockerSample::difficulty)
        .Field("score", &LockerSample::score)
        .Field("time", &LockerSample::time)
        .Field("retryScene", &LockerSample::retryScene)
        .Field("starRating", &LockerSample::starRating);
}

Routine LockerSample::Play() {
    // A game's carrier has started the count already.
    if (Scenes::Find<PlayerProfile>() || !starRating || starRating->IsActivated()) co_return;
    const auto rewards = RewardsClient::Instance();
    GameStats stats;
    stats.gameType = gameType;
    stats.difficulty = difficulty;
    stats.score = score;
    stats.time = time;
    RewardBundle reward;
    if (rewards) {
        co_await Until([&] { return !rewards || rewards->IsReady(); });
        if (!rewards) co_return;
        // The rank goes into the statistics before they are passed to Grant.
        stats.ranking = Rankings::CurrentRank(gameType, difficulty, static_cast<float>(score));
        reward = rewards->Grant(stats);
    }
    DebugLog("Showing a sample result");
    starRating->SetResult(stats, reward);
    starRating->totalScore = static_cast<float>(score);
    starRating->initScene = retryScene;
    starRating->ActivateStars();
    played_ = stats;
    // Noted before the node is kept across scenes; OnSceneLoaded needs the name to ignore a load
    // of the locker scene itself.
    lockerScene_ = Owner().OwningScene().Name();
    Owner().KeepAcrossScenes();
}

void LockerSample::OnSceneLoaded(const Scene& scene) {
    // Until Play has shown a result, played_ is empty and scene loads are ignored. The first other
    // scene after that ends the sample, with or without a score board.
    if (!played_ || Strings::EqualIgnoringCase(scene.Name(), lockerScene_)) return;
    if (const auto board = ScoreBoardRanking::GetInstance()) board->PushPlayerStats(*played_, true);
    Owner().Destroy();
}

}  // namespace hoplark
