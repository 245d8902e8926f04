#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "drive/RandomPlayer.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Time.h"
#include "games/dodgeball/DodgeBallGame.h"
#include "games/dodgeball/DodgeBallPickup.h"
#include "minigame/court/TrampolineBehaviour.h"
#include "minigame/spawning/SpawnerBounceBall.h"
#include "minigame/spawning/SpawnersCollection.h"
#include "minigame/stats/PlayerStats.h"
#include "minigame/throwing/PlayerThrowController.h"
#include "play/CourtGameTest.h"
#include "play/DodgeBallBot.h"
#include "play/GameRecords.h"

namespace hoplark {
namespace {

using GameState = MiniGame::eGameStates;

constexpr const char* kScene = "DodgeBall";
constexpr int kTriangleBudget = 60'000;
constexpr int kDrawBudget = 200;
constexpr double kLogicBudgetMs = 2;
/// Game seconds after the end in which a result, had one been posted, would have reached the backend.
constexpr float kPostingTime = 5;
/// A ball left where a throw bounced comes to rest within this many seconds of the throw.
constexpr float kRestSeconds = 7;

/// The scene with its ball machines switched off: only the clock ends its game.
void SwitchTheMachinesOff(Game& game) {
    const std::string file = fmt::format("scenes/{}.yaml", kScene);
    std::string text = game.content.ReadFile(file);
    const std::string machines = "- name: Launchers\n";
    const size_t at = text.find(machines);
    ASSERT_NE(at, std::string::npos);
    text.insert(at + machines.size(), "  active: false\n");
    game.content.Provide(file, std::move(text));
}

/// The trampoline whose shape lies under `point`, within a ball's height; none when the point is over no bed.
Ref<Node> BedUnder(Vec3 point) {
    const auto below = Physics::CastRay({point + 0.5f * kUp, -kUp}, 2, LayerMask::Of({"Walls"}));
    if (!below || !below->Other) return {};
    for (Ref<Node> node(&below->Other->Owner()); node; node = node->Parent()) {
        if (node->Get<TrampolineBehaviour>()) return node;
    }
    return {};
}

/// The dodge-ball game that throws back, played by input alone. It posts nothing: the backend's record of the player
/// must stay as it was.
class DodgeBall : public CourtGameTest {
protected:
    static DodgeBallGame& Game() { return *Scenes::Find<DodgeBallGame>(); }
    static bool Playing() { return Game().GameState == GameState::Play; }

    /// All that the backend keeps of the player: the integer block, and the score rows of every game.
    struct Record {
        VarointData block;
        size_t scores = 0;
    };
    Record ReadRecord() {
        Record record;
        for (int game = 0; game < static_cast<int>(GameType::Nb); ++game) {
            for (int difficulty = 0; difficulty < 3; ++difficulty) {
                const OnServer seen = OnServer::Read(dataFolder.Path(), static_cast<GameType>(game),
                                                     static_cast<GameDifficulty>(difficulty));
                record.block = seen.block;
                record.scores += seen.scores.size();
            }
        }
        return record;
    }
    void ExpectTheRecordUnchanged(const Record& before) {
        driver->Wait(kPostingTime);
        const Record after = ReadRecord();
        EXPECT_EQ(after.scores, before.scores) << "no score row";
        EXPECT_EQ(after.block.LarkBucks, before.block.LarkBucks) << "no reward";
        EXPECT_EQ(after.block.LarkTokens, before.block.LarkTokens);
        EXPECT_EQ(after.block.Level, before.block.Level) << "no experience";
        EXPECT_EQ(after.block.ExpPoints, before.block.ExpPoints);
    }

    /// The bot plays to the end of the game, measuring the picture whenever more balls are about than ever before.
    DodgeBallBot PlayToTheEnd(Driver& game, const std::string& pictures) {
        DodgeBallBot bot(game);
        size_t busiest = 0;
        double slowest = 0;
        bot.PlayUntil(
            [&] {
                const size_t balls =
                    Scenes::FindAll<SpawnerBounceBall>().size() + Scenes::FindAll<DodgeBallPickup>().size();
                if (balls > busiest && Playing()) {
                    busiest = balls;
                    const Driver::Stats now = game.Measure();
                    EXPECT_LE(now.triangles, kTriangleBudget) << balls << " balls";
                    EXPECT_LE(now.draws, kDrawBudget) << balls << " balls";
                    slowest = std::max(slowest, now.logicMs);
                    if (balls % 4 == 0) Picture(fmt::format("{}-{}balls.png", pictures, balls));
                }
                return !Playing();
            },
            "the end of the game", 90);
        bot.LetGo();
        EXPECT_LT(slowest, kLogicBudgetMs) << "logic of a frame at its busiest";
        return bot;
    }
};

TEST_F(DodgeBall, TheBotCatchesAndThrowsToTheEndThenPlaysAgainAndLeavesAndTheBackendKeepsNothing) {
    Driver& game = LaunchIntoPlay(kScene);
    const Record before = ReadRecord();
    const DodgeBallBot bot = PlayToTheEnd(game, "DodgeBall");
    EXPECT_GT(bot.Catches(), 0);
    EXPECT_GT(bot.Throws(), 0);
    EXPECT_GT(Game().GlobalScore(), 0) << "balls that reach the nets score";
    EXPECT_GT(PlayerStats::GetInstance()->ballsDodged, 0);

    game.WaitForText("Play again");
    Picture("DodgeBallEnd.png");
    EXPECT_FALSE(game.Shows("Tap to continue"));
    game.Tap("Play again");
    game.WaitUntil([] { return Scenes::Find<DodgeBallGame>() && Playing(); }, "play again");
    EXPECT_EQ(Game().GlobalScore(), 0) << "a fresh game";

    // Standing still, the avatar is soon hit.
    game.WaitUntil([] { return !Playing(); }, "a ball to get through");
    game.WaitForText("Leave");
    game.Tap("Leave");
    game.WaitForScene("Lobby");
    ExpectTheRecordUnchanged(before);
}

TEST_F(DodgeBall, PlayedWithTheMouseInAWindow) {
    Driver& game = LaunchIntoPlay(kScene);
    game.PointWithMouse(true);
    const DodgeBallBot bot = PlayToTheEnd(game, "DodgeBallMouse");
    EXPECT_GE(bot.Catches(), 2) << "only a throw lets go of a ball: the swipes of the mouse threw";
    EXPECT_GT(Game().GlobalScore(), 0);
    game.WaitForText("Play again");
    game.Tap("Play again");
    game.WaitUntil([] { return Scenes::Find<DodgeBallGame>() && Playing(); }, "play again");
}

TEST_F(DodgeBall, ACatchSwoopsTheCameraBehindTheAvatarAndTheTimeUpEndsTheGameWithTheEndJump) {
    Driver& game = LaunchIntoPlay(kScene, SwitchTheMachinesOff);
    DodgeBallBot bot(game);
    bot.PlayUntil([] { return Scenes::Find<PlayerThrowController>()->holdingBall; }, "a catch", 30);
    game.Wait(0.4f);
    Picture("DodgeBallAim.png");
    const Node& camera = *Scenes::FindNamed("GameCamera");
    EXPECT_LT(Distance(camera.Position(), Scenes::FindNamed("AimPose")->Position()), 0.05f);
    // While the finger is down the dotted line shows where the ball will go.
    game.Post({.kind = InputEvent::Kind::FingerDown, .position = {640, 200}});
    game.Wait(0.05f);
    game.Post({.kind = InputEvent::Kind::FingerMove, .position = {500, 420}});
    game.Wait(0.05f);
    EXPECT_TRUE(Named("AimLine").IsActiveSelf());
    Picture("DodgeBallAiming.png");
    game.Post({.kind = InputEvent::Kind::FingerUp, .position = {500, 420}});
    game.WaitUntil([] { return !Scenes::Find<PlayerThrowController>()->holdingBall; }, "the throw");
    EXPECT_FALSE(Named("AimLine").IsActiveSelf());
    // With the machines off, the clock ends the game.
    game.WaitUntil([] { return !Playing(); }, "the time to run out", 70);
    // Balls gather on the court through the game: at its end they are most.
    const Driver::Stats busiest = game.Measure();
    EXPECT_LE(busiest.triangles, kTriangleBudget);
    EXPECT_LE(busiest.draws, kDrawBudget);
    Picture("DodgeBallTimeUp.png");
    EXPECT_LT(Game().Timing._internalTime(), 0.05f);
    game.WaitUntil([this] { return Jumper().EndPosition; }, "the end jump");
    game.WaitForText("Play again");
    EXPECT_GT(Game().endDateTime, Game().startDateTime);
}

TEST_F(DodgeBall, EveryBallThatAThrowLeavesBehindComesToRestOnABedWithinTheNets) {
    Driver& game = LaunchIntoPlay(kScene, SwitchTheMachinesOff);
    SpawnersCollection& throws = *Named("ThrowPool").Get<SpawnersCollection>();
    const std::vector<hoplark::DodgeBall> kinds{hoplark::DodgeBall::Normal, hoplark::DodgeBall::Medium,
                                                hoplark::DodgeBall::Hard};
    // A game's worth of throws of every kind from all over the court, in every direction, level and rising.
    int thrown = 0;
    for (const Vec3& from :
         {Vec3(0, 1.8f, 0), Vec3(-6, 1.6f, 6), Vec3(6, 2.2f, -6), Vec3(7.5f, 1.4f, 3), Vec3(-3, 2, -7.5)}) {
        for (int bearing = 0; bearing < 360; bearing += 30) {
            const float angle = Radians(static_cast<float>(bearing) + 7);
            const Vec3 towards = from + Vec3(std::sin(angle), 0.05f * static_cast<float>(thrown % 4), std::cos(angle));
            if (throws.Spawn<SpawnerBounceBall>(from, towards, kinds[static_cast<size_t>(thrown) % kinds.size()]))
                ++thrown;
        }
        game.Wait(kRestSeconds);
        for (const Ref<DodgeBallPickup>& ball : Scenes::FindAll<DodgeBallPickup>()) {
            const Vec3 at = ball->Owner().Position();
            SCOPED_TRACE(fmt::format("a ball at ({:.2f}, {:.2f}, {:.2f}) after throws from ({}, {})", at.x, at.y, at.z,
                                     from.x, from.z));
            EXPECT_FALSE(ball->Rolling()) << "at rest within " << kRestSeconds << " s";
            EXPECT_LT(std::max(std::abs(at.x), std::abs(at.z)), 9.4f) << "within the nets";
            EXPECT_TRUE(BedUnder(at)) << "on a bed, where the avatar can catch it";
        }
    }
    EXPECT_GT(thrown, 40);
    EXPECT_GT(Scenes::FindAll<DodgeBallPickup>().size(), 20u);
}

TEST_F(DodgeBall, ABallClosingInOnTheAvatarWarnsItsThrowController) {
    Driver& game = LaunchIntoPlay(kScene);
    Scenes::Find<PlayerThrowController>()->SetShowDebug(true);
    game.WaitUntil([this] { return log.Text().find("Seconds Left=") != std::string::npos; }, "the warning", 20);
}

class DodgeBallRandomInput : public DodgeBall, public testing::WithParamInterface<unsigned> {};

TEST_P(DodgeBallRandomInput, WithPausesNeverHangsOrThrowsAndEachGameEnds) {
    Driver& game = LaunchIntoPlay(kScene);
    RandomPlayer player(game, GetParam());
    constexpr int kGames = 5;
    // A game lasts a minute of play at most; the pauses come on top.
    constexpr float kLongestGame = 300;
    for (int round = 0; round < kGames; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(player.PlayUntil([&] { return game.Offers("Play again"); }, kLongestGame))
            << "after " << player.Moves() << " moves and " << player.Pauses() << " pauses";
        game.Tap("Play again");
        game.WaitUntil([] { return Scenes::Find<DodgeBallGame>() && Playing(); }, "play again");
    }
    EXPECT_GT(player.Pauses(), 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, DodgeBallRandomInput, testing::Values(3u, 11u));

}  // namespace
}  // namespace hoplark
