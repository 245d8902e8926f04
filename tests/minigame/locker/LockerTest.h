#pragma once

#include "core/scenes/SceneFade.h"
#include "economy/prizes/PrizeGridHandler.h"
#include "economy/prizes/PrizeGridItem.h"
#include "economy/products/ProductDatabase.h"
#include "economy/store/TokenClient.h"
#include "minigame/MiniGameTypes.h"
#include "minigame/locker/ExperienceGUI.h"
#include "minigame/locker/LockerHandeler.h"
#include "minigame/locker/StarRating.h"
#include "platform/StoredSettings.h"
#include "progression/ProgressionTest.h"
#include "progression/rewards/RewardsClient.h"

namespace hoplark {

/// The locker scene with the game's services of progression and the real backend, but without its sample result: each
/// test brings the result it needs.
class LockerTest : public ProgressionTest {
protected:
    LockerTest() {
        RegisterMiniGameTypes(TypeRegistry::Current());
        content.Provide("scenes/Services.yaml", kServices);
        content.Provide("scenes/Game.yaml", "- {name: Court}\n");
    }

    /// The profile client and the services, ready.
    void OpenServices() {
        Launch();
        Scenes::Load("Services", LoadMode::Additive);
        world.Settle();
        ASSERT_TRUE(RunUntil([] {
            const auto rewards = RewardsClient::Instance();
            const auto tokens = TokenClient::Instance();
            return rewards && rewards->IsReady() && tokens && tokens->IsReady();
        }));
    }

    void Open() {
        OpenServices();
        Scenes::Load("Locker", LoadMode::Additive);
        world.Settle();
        Named("Sample").SetActive(false);
        Handler().RetryScene = "Game";
        RunFrames(2);
    }

    /// Counts the stars of a result and hands it to the locker, as after a game.
    void Finish(int score, const RewardBundle& reward, GameType game = GameType::DudezevAvez,
                GameDifficulty difficulty = GameDifficulty::Easy) {
        GameStats stats;
        stats.gameType = game;
        stats.difficulty = difficulty;
        stats.score = score;
        Stars().SetResult(stats, reward);
        Stars().initScene = "Game";
        Stars().ActivateStars();
        ASSERT_TRUE(RunUntil([] { return Handler().IsActivated(); }));
    }

    /// Gives the profile some experience and shows it on the bar, as the locker does; counts the level-up screens
    /// that come up, within a minute.
    int LevelUpScreens(int gain) {
        Node& screen = *Scenes::FindNamed("LevelUp", Include::Inactive);
        ExperienceGUI& bar = Experience();
        bar.Owner().SetActive(true);
        EXPECT_TRUE(RunUntil([&] { return bar.IsReady(); }));
        Block().ExpPoints += gain;
        bar.UpdateExp(gain);
        int shown = 0;
        bool wasShown = false;
        for (int frame = 0; frame < 60 * 60; ++frame) {
            RunFrames(1);
            if (screen.IsActive() && !wasShown) ++shown;
            wasShown = screen.IsActive();
            if (bar.DoneLevelUp() && !screen.IsActive() && frame > 60 * 10) break;
        }
        return shown;
    }

    static StarRating& Stars() { return On<StarRating>("StarsRating"); }
    static LockerHandeler& Handler() { return On<LockerHandeler>("Locker"); }
    static ExperienceGUI& Experience() { return On<ExperienceGUI>("XpLevel"); }
    static VarointData& Block() { return Client().Varoint(); }
    static StoredSettings& Settings() { return StoredSettings::Current(); }

    /// The first products of the table that have an icon of their own.
    static std::vector<int> Products(int count) {
        std::vector<int> found;
        const auto& entries = ProductDatabase::Instance()->Entries();
        for (int idx = 1; idx < std::ssize(entries) && std::ssize(found) < count; ++idx) {
            if (entries[idx].data && entries[idx].data->icon) found.push_back(idx);
        }
        return found;
    }
};

}  // namespace hoplark
