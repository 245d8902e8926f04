#include <algorithm>
#include <iostream>
#include <string_view>
#include <vector>

#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "games/colourfield/AIBertJumper.h"
#include "games/colourfield/AIBertNavigatePushField.h"
#include "games/colourfield/BertGame.h"
#include "minigame/player/PlayerController.h"
#include "play/CourtGameTest.h"
#include "play/GameRecords.h"
#include "play/VersusBot.h"

namespace hoplark {
namespace {

using GameState = MiniGame::eGameStates;

constexpr const char* kScene = "ColourFieldVersus";
constexpr float kLongestGame = 150;  ///< game seconds of the intro, the clock and the end
constexpr int kTriangleBudget = 60'000;
constexpr int kDrawBudget = 200;

/// The colour field's duel against its two rivals, which posts nothing: its end screen offers another go or the way
/// out.
class ColourFieldVersus : public CourtGameTest {
protected:
    static BertGame& Game() { return *Scenes::Find<BertGame>(); }
    static bool Playing() { return Game().GameState == GameState::Play; }
    static int Cells(int colour) { return Game().GetScore()[static_cast<size_t>(colour)]; }
    /// The controller that moves a rival's figure.
    static PlayerController& Body(std::string_view rival) {
        return *Scenes::FindNamed(rival)->Child(0)->Get<PlayerController>();
    }

    /// What the backend keeps of the player: its block, and its scores of every game at every difficulty.
    std::pair<VarointData, size_t> ServerRecord() {
        VarointData block;
        size_t scores = 0;
        for (int game = 0; game < kGameTypes; ++game) {
            for (int difficulty = 0; difficulty < kGameDifficulties; ++difficulty) {
                const OnServer seen = OnServer::Read(dataFolder.Path(), static_cast<GameType>(game),
                                                     static_cast<GameDifficulty>(difficulty));
                block = seen.block;
                scores += seen.scores.size();
            }
        }
        return {block, scores};
    }

    /// Plays by taps to the end screen; the most triangles and draws of a picture on the way.
    Driver::Stats PlayToTheEnd(VersusBot& bot) {
        Driver::Stats busiest;
        float measured = Time::Now();
        bot.PlayUntil(
            [&] {
                if (Time::Now() - measured > 3) {
                    measured = Time::Now();
                    const Driver::Stats stats = driver->Measure();
                    busiest.triangles = std::max(busiest.triangles, stats.triangles);
                    busiest.draws = std::max(busiest.draws, stats.draws);
                    busiest.logicMs = std::max(busiest.logicMs, stats.logicMs);
                }
                return !Playing();
            },
            "the end of the game", kLongestGame);
        driver->WaitForText("Play again");
        return busiest;
    }
};

TEST_F(ColourFieldVersus, PlayedByTapsAgainstBothRivalsThenAgainThenLeftAndTheServerKeepsNothing) {
    Driver& game = LaunchUntilPlay(kScene);
    const auto before = ServerRecord();
    VersusBot bot(game);
    // A jumper's cell is the one it bounces on, or the one its hop comes down on once it has set off: no two jumpers
    // ever share one, whoever moves first.
    const std::vector<PlayerController*> jumpers{bot.Controller(), &Body("Hunter"), &Body("Wanderer")};
    int frames = 0, shared = 0;
    game.Watch([&] {
        if (!Playing()) return;
        ++frames;
        for (size_t a = 0; a < jumpers.size(); ++a) {
            for (size_t b = a + 1; b < jumpers.size(); ++b) {
                if (jumpers[a]->CellIndex == jumpers[b]->CellIndex) ++shared;
            }
        }
    });
    const Driver::Stats busiest = PlayToTheEnd(bot);
    game.Watch({});
    EXPECT_GT(frames, 60 * 50) << "watched over the whole round";
    EXPECT_EQ(shared, 0) << "frames in which two jumpers were on, or bound for, one cell";
    std::cout << "player " << Cells(BertGame::kPlayerColour) << " cells, rivals " << Cells(BertGame::kOpponentColour)
              << ", " << bot.Hops() << " hops, " << bot.Pounds() << " pounds, " << busiest.triangles << " triangles, "
              << busiest.draws << " draws, " << busiest.logicMs << " ms of logic\n";
    EXPECT_GT(bot.Hops() + bot.Pounds(), 15);
    EXPECT_GE(Cells(BertGame::kPlayerColour), 5) << "the player's taps paint";
    EXPECT_GE(Cells(BertGame::kOpponentColour), 5) << "both rivals paint";
    EXPECT_LE(busiest.triangles, kTriangleBudget);
    EXPECT_LE(busiest.draws, kDrawBudget);
    EXPECT_FALSE(Scenes::Find<AIBertJumper>()->playing) << "the rivals stop at the end";
    EXPECT_FALSE(Scenes::Find<AIBertNavigatePushField>()->playing);

    game.Tap("Play again");
    game.WaitUntil([] { return Scenes::Find<BertGame>() && Playing(); }, "play again");
    EXPECT_EQ(Cells(BertGame::kOpponentColour), 0) << "a fresh court";
    VersusBot again(game);
    PlayToTheEnd(again);
    game.Tap("Leave");
    game.WaitForScene("Lobby");

    // Whatever the game might have queued has had its time to arrive.
    game.Wait(5);
    const auto after = ServerRecord();
    EXPECT_EQ(after.first, before.first) << "no reward, experience or visit";
    EXPECT_EQ(after.second, before.second) << "no score row";
}

TEST_F(ColourFieldVersus, PlayedByMouseInAWindow) {
    Driver& game = LaunchUntilPlay(kScene);
    game.PointWithMouse(true);
    VersusBot bot(game);
    PlayToTheEnd(bot);
    EXPECT_GT(bot.Hops() + bot.Pounds(), 15);
    EXPECT_GE(Cells(BertGame::kPlayerColour), 5);
    game.Tap("Play again");
    game.WaitUntil([] { return Scenes::Find<BertGame>() && Playing(); }, "play again");
}

/// A seed for the random player.
class ColourFieldVersusRandomInput : public ColourFieldVersus, public testing::WithParamInterface<unsigned> {};

TEST_P(ColourFieldVersusRandomInput, WithPausesNeverHangsOrThrows) {
    LaunchUntilPlay(kScene);
    RandomPlayer player(*driver, GetParam());
    // Through the end screen and whatever its buttons lead to: another go, or the lobby.
    player.PlayUntil([] { return false; }, 2 * kLongestGame);
    EXPECT_GT(player.Pauses(), 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ColourFieldVersusRandomInput, testing::Values(5u, 13u));

}  // namespace
}  // namespace hoplark
