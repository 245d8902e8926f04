#include <iostream>

#include "engine/render/Camera.h"
#include "engine/scene/Time.h"
#include "games/colourfield/BertGame.h"
#include "games/colourfield/LarkBertMissionMaker.h"
#include "games/colourfield/MissionText.h"
#include "minigame/court/CourtPlacer.h"
#include "minigame/player/NavigatePushField.h"
#include "platform/Files.h"
#include "play/ColourFieldBot.h"
#include "play/CourtGameTest.h"
#include "play/GameRecords.h"

namespace hoplark {
namespace {

using GameState = MiniGame::eGameStates;

/// Game seconds that a game may take: the intro, the clock and the time that levels done add to it.
constexpr float kLongestGame = 400;
constexpr int kTriangleBudget = 60'000;
constexpr int kDrawBudget = 200;
/// Game seconds of random input: longer than a game with its pauses.
constexpr float kRandomPlay = 240;
/// Levels that a bot plays before it stops: a good player plays on for as long as each level adds time.
constexpr int kLevelsPlayed = 2;

/// The colour field's scenes, which post nothing: opened as the demo picker opens them, and played by taps alone.
class ColourField : public CourtGameTest {
protected:
    Driver& Open(const std::string& scene, bool mouse) {
        Driver& game = LaunchAtBudgetSize(scene);
        game.PointWithMouse(mouse);
        WaitForPlay();
        return game;
    }
    void WaitForPlay() {
        driver->WaitUntil([] { return Playing() && Game().FieldReady() && Navigator().setupDone; }, "play");
    }

    static BertGame& Game() { return *Scenes::Find<BertGame>(); }
    static NavigatePushField& Navigator() { return *Scenes::Find<NavigatePushField>(); }
    static bool Playing() { return Scenes::Find<BertGame>() && Game().GameState == GameState::Play; }

    /// The profile on the server: the integer block, and the rows of every game's score lists.
    struct Profile {
        VarointData block;
        size_t scores = 0;
        bool operator==(const Profile&) const = default;
    };
    Profile OnTheServer() {
        Profile profile;
        for (int game = 0; game <= static_cast<int>(GameType::Nb); ++game) {
            for (int difficulty = 0; difficulty < static_cast<int>(GameDifficulty::Nb); ++difficulty) {
                const OnServer seen = OnServer::Read(dataFolder.Path(), static_cast<GameType>(game),
                                                     static_cast<GameDifficulty>(difficulty));
                profile.block = seen.block;
                profile.scores += seen.scores.size();
            }
        }
        return profile;
    }
};

struct Way {
    const char* scene;
    bool mouse;
};

class ColourFieldPlayed : public ColourField, public testing::WithParamInterface<Way> {};

TEST_P(ColourFieldPlayed, ByTapsLevelsAreDoneUntilTheClockRunsOutAndTheEndScreenPlaysAgainOrLeaves) {
    const Way played = GetParam();
    Driver& game = Open(played.scene, played.mouse);
    const Profile before = OnTheServer();
    ColourFieldBot bot(game);
    int busiestDraws = 0, busiestTriangles = 0;
    double slowestLogic = 0;
    int shownLevels = 0;
    bot.PlayUntil(
        [&] {
            // A picture of the banner of the first level done, as it stands.
            if (shownLevels == 0 && Game().Timing.ZoneCount > 0) {
                shownLevels = 1;
                game.Wait(0.5f);
                Picture(fmt::format("{}-done.png", played.scene));
            }
            // Measured now and then, as the cells change colour.
            if (Time::Frame() % 300 == 0) {
                const Driver::Stats stats = game.Measure();
                busiestDraws = std::max(busiestDraws, stats.draws);
                busiestTriangles = std::max(busiestTriangles, stats.triangles);
                slowestLogic = std::max(slowestLogic, stats.logicMs);
            }
            return !Playing() || Game().Timing.ZoneCount >= kLevelsPlayed;
        },
        "the end of the game", kLongestGame);
    // Then the avatar is left to bounce until the clock, which the levels done have wound on, runs out.
    game.WaitUntil([] { return !Playing(); }, "the end of the game", kLongestGame);
    const int levels = Game().Timing.ZoneCount;
    std::cout << played.scene << " by " << (played.mouse ? "mouse" : "finger") << ": " << levels << " levels in "
              << bot.Hops() << " hops; at its busiest " << busiestDraws << " draws, " << busiestTriangles
              << " triangles, " << slowestLogic << " ms of logic\n";
    EXPECT_GE(levels, 1) << "a court painted as it should be";
    EXPECT_LE(busiestDraws, kDrawBudget);
    EXPECT_LE(busiestTriangles, kTriangleBudget);

    const char* level = Game().currentGameType == BertGameType::Mission ? "Mission" : "Field";
    game.WaitForText(fmt::format("{} {}{}", levels, level, levels == 1 ? "" : "s"));
    game.WaitUntil([&] { return game.Offers("Play again"); }, "the offer of another go");
    Picture(fmt::format("{}-end.png", played.scene));
    game.Tap("Play again");
    game.WaitUntil([] { return Scenes::Find<BertGame>() && Game().GameState == GameState::Intro; }, "a new game");
    WaitForPlay();
    EXPECT_EQ(Game().Timing.ZoneCount, 0);
    // Left alone, the avatar bounces on its cell until the clock runs out.
    game.WaitUntil([] { return !Playing(); }, "the end of the second game", kLongestGame);
    game.WaitUntil([&] { return game.Offers("Leave"); }, "the way out");
    game.Tap("Leave");
    game.WaitForScene("Lobby");

    EXPECT_EQ(OnTheServer(), before) << "no score, no reward, no experience";
}

INSTANTIATE_TEST_SUITE_P(Scenes, ColourFieldPlayed,
                         testing::Values(Way{"ColourField", false}, Way{"ColourFieldMission", true},
                                         Way{"ColourField", true}, Way{"ColourFieldMission", false}),
                         [](const testing::TestParamInfo<Way>& info) {
                             return std::string(info.param.scene) + (info.param.mouse ? "ByMouse" : "ByFinger");
                         });

/// A seed for the random player.
class ColourFieldRandomInput : public ColourField, public testing::WithParamInterface<unsigned> {};

TEST_P(ColourFieldRandomInput, ForMinutesWithPausesNeverHangsOrThrowsAndTheGameEnds) {
    Open(GetParam() % 2 ? "ColourField" : "ColourFieldMission", false);
    RandomPlayer player(*driver, GetParam());
    // Through the end screen, whose buttons start the game again or leave for the lobby, and on.
    int ends = 0;
    bool wasPlaying = true;
    EXPECT_FALSE(player.PlayUntil(
        [&] {
            const bool playing = Playing();
            if (wasPlaying && !playing) ++ends;
            wasPlaying = playing;
            return false;
        },
        kRandomPlay));
    std::cout << "random input " << GetParam() << ": " << player.Moves() << " moves, " << player.Pauses() << " pauses, "
              << ends << " ends\n";
    EXPECT_GT(player.Pauses(), 0);
    EXPECT_GT(ends, 0) << "the clock runs out, pauses and all";
}

INSTANTIATE_TEST_SUITE_P(Seeds, ColourFieldRandomInput, testing::Values(5u, 12u));

TEST_F(ColourField, TheMissionMakerTakesMinutesOfRandomInputWithoutAFault) {
    LaunchAtBudgetSize("MissionMaker");
    RandomPlayer player(*driver, 3);
    // Its way home leads to the lobby, where the player goes on.
    player.PlayUntil([] { return false; }, kRandomPlay);
    EXPECT_GT(player.Moves(), 100);
}

TEST_F(ColourField, TheMissionMakersClicksAreSavedInTheDataFolderAsMissionsTheGameReads) {
    Driver& maker = LaunchAtBudgetSize("MissionMaker");
    maker.PointWithMouse(true);
    maker.WaitUntil([] { return Scenes::Find<LarkBertMissionMaker>()->Ready(); }, "the cells");
    const LarkBertMissionMaker& tool = *Scenes::Find<LarkBertMissionMaker>();
    const std::string first = tool.CurrentMission();
    const auto cell = [&](int index) {
        return Vec2(Camera::Main()->WorldToScreen(tool.courtPlacer->CellPosition(index)));
    };
    maker.Touch(cell(0));
    maker.Touch(cell(12));
    maker.Wait(0.5f);
    EXPECT_NE(tool.CurrentMission(), first);
    const std::string painted = tool.CurrentMission();
    maker.Tap("New");
    maker.WaitForText("Mission 9 of 9: saved");
    Picture("mission-maker.png");
    maker.Tap("Previous");
    maker.WaitForText("Mission 8 of 9");

    const auto saved = Files::ReadIfPresent(LarkBertMissionMaker::SavedPath());
    ASSERT_TRUE(saved);
    EXPECT_EQ(LarkBertMissionMaker::SavedPath().parent_path().parent_path(), dataFolder.Path());
    const std::vector<std::string> missions = MissionText::Split(*saved);
    ASSERT_EQ(missions.size(), 9u);
    EXPECT_EQ(missions.back(), painted);
    maker.Tap("Back");
    maker.WaitForScene("Lobby");
}

}  // namespace
}  // namespace hoplark
