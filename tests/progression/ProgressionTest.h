#pragma once

#include "avatar/AvatarTypes.h"
#include "backend/BackendTest.h"
#include "economy/EconomyTypes.h"
#include "progression/ProgressionTypes.h"
#include "progression/rewards/RewardsClient.h"
#include "progression/scores/HighScoreClient.h"

namespace hoplark {

/// The profile client with the real backend, the products, and the game's services of progression.
class ProgressionTest : public BackendTest {
protected:
    static constexpr const char* kServices = R"(
- {template: services/Products}
- {template: services/Customizer}
- {template: services/Economy}
- {template: services/Quests}
- {template: services/Progression}
)";

    ProgressionTest() {
        RegisterEconomyTypes(TypeRegistry::Current());
        RegisterAvatarTypes(TypeRegistry::Current());
        RegisterProgressionTypes(TypeRegistry::Current());
    }

    /// Starts the client and the services, and waits until the score lists are built.
    void Start() {
        Launch();
        content.Provide("scenes/Services.yaml", kServices);
        Scenes::Load("Services", LoadMode::Additive);
        world.Settle();
        ASSERT_TRUE(RunUntil([] {
            return Scores().HighScores(GameType::Zoveze, GameDifficulty::Easy, ScoreboardMode::AllTime,
                                       ScoreboardLocal::Global);
        }));
    }
    /// As the game does after a restart: everything is made again, and read from the disk and the backend.
    void Restart() {
        Shutdown();
        Start();
    }
    void Shutdown() {
        for (const char* name : {"Products", "Customizer", "Economy", "Quests", "Progression"}) {
            if (const Ref<Node> service = Scenes::FindNamed(name, Include::Inactive)) service->DestroyNow();
        }
        Quit();
    }

    static RewardsClient& Rewards() { return *RewardsClient::Instance(); }
    static HighScoreClient& Scores() { return *HighScoreClient::Instance(); }
    static HighScoreList& List(GameType game, GameDifficulty difficulty, ScoreboardMode mode, ScoreboardLocal local) {
        return *Scores().HighScores(game, difficulty, mode, local);
    }
};

}  // namespace hoplark
