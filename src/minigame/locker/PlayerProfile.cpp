#include "minigame/locker/PlayerProfile.h"

#include <algorithm>

#include "core/demo/DemoController.h"
#include "core/scenes/SceneFade.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/types/Schema.h"
#include "minigame/locker/CarriedResult.h"
#include "minigame/locker/StarRating.h"
#include "minigame/stats/PlayerStats.h"
#include "platform/Strings.h"
#include "progression/scores/ScoreBoardRanking.h"

namespace hoplark {
namespace {

constexpr std::string_view kDemoScene = "Tutorial";

}  // namespace

void PlayerProfile::Describe(Schema<PlayerProfile>& type) {
    type.Base<DebugBehaviour>()
        .Field("LockerSceneName", &PlayerProfile::LockerSceneName)
        .Field("DestroyAtScene", &PlayerProfile::DestroyAtScene)
        .Field("sceneFade", &PlayerProfile::sceneFade)
        .Action("TransferToNextScene", &PlayerProfile::TransferToNextScene);
}

void PlayerProfile::OnCreate() {
    _startScene = Owner().OwningScene().Name();
}

void PlayerProfile::TransferToNextScene() {
    if (transferring_) return;
    transferring_ = true;
    Start(Transfer());
}

Routine PlayerProfile::Transfer() {
    // Leaving before the game has sent its result would lose its reward, so an early tap waits for it.
    if (const GameResultState game = CarriedGameState(); game.present && !game.resultSent) {
        DebugLog("Waiting for the game to send its result");
        co_await Until([] {
            const GameResultState waiting = CarriedGameState();
            return !waiting.present || waiting.resultSent;
        });
    }
    _currentScore = CarriedGameState().score;
    if (!sceneFade) sceneFade = SceneFade::GetInstance();
    Owner().KeepAcrossScenes();
    CarryStats();
    // The demo build has no locker: it goes back to the game picked, through the tutorial.
    const std::string next = DemoController::Instance() ? std::string(kDemoScene) : LockerSceneName;
    if (sceneFade) {
        sceneFade->StartFadeIn(next);
    } else {
        Scenes::Load(next);
    }
}

void PlayerProfile::CarryStats() {
    // The game's record goes with its scene; the locker reads a copy that lives on with the carrier.
    const Ref<PlayerStats> played = PlayerStats::GetInstance();
    if (!played || played->Owner().IsUnder(Owner())) return;
    Owner().Attach<PlayerStats>([&](PlayerStats& carried) {
        static_cast<GameStats&>(carried) = *played;
        carried.currentReward = played->currentReward;
    });
}

void PlayerProfile::OnSceneLoaded(const Scene& scene) {
    const std::string& name = scene.Name();
    const bool lastScene = std::ranges::any_of(
        DestroyAtScene, [&](const std::string& end) { return Strings::EqualIgnoringCase(name, end); });
    // The trophies show the game just played, from the record carried here.
    if (const auto board = lastScene ? ScoreBoardRanking::GetInstance() : Ref<ScoreBoardRanking>()) {
        if (const auto stats = PlayerStats::GetInstance()) board->PushPlayerStats(*stats, true);
    }
    // Past the locker the copy would be mistaken for the record of the next game.
    if (!Strings::EqualIgnoringCase(name, LockerSceneName)) {
        if (const auto carried = Owner().Get<PlayerStats>(); carried && transferring_) carried->DestroyNow();
    }
    if (Strings::EqualIgnoringCase(name, LockerSceneName)) {
        const Ref<Node> stars = Scenes::FindNamed("StarsRating");
        if (const auto rating = stars ? stars->Get<StarRating>() : Ref<StarRating>()) {
            rating->totalScore = _currentScore;
            rating->initScene = _startScene;
            rating->ActivateStars();
        }
    } else if (lastScene) {
        Owner().Destroy();
        return;
    }
    if (Strings::EqualIgnoringCase(name, _startScene)) {
        // Back in the game: the scene brings a carrier of its own.
        if (firstLoadCheck) return Owner().Destroy();
        firstLoadCheck = true;
    }
}

}  // namespace hoplark
