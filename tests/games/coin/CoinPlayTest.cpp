#include <algorithm>
#include <cstdlib>
#include <set>

#include "core/audio/SoundPoolManager.h"
#include "economy/currency/SponsoredCoins_Quenchly.h"
#include "engine/animation/Animator.h"
#include "engine/input/InputSystem.h"
#include "games/coin/CoinGame.h"
#include "minigame/court/CourtPlacer.h"
#include "minigame/locker/StarRating.h"
#include "minigame/stats/PlayerStats.h"
#include "platform/Files.h"
#include "play/CourtGameTest.h"

namespace hoplark {
namespace {

// The drawing budget of the software rasteriser at 1280 x 720.
constexpr int kTriangleBudget = 60'000;
constexpr int kDrawBudget = 200;

/// A player who steers for the nearest item on each hop, by the stick alone, until the time is up.
class CoinPlay : public CourtGameTest {
protected:
    static CoinGame& Game() { return *Named("Game").Get<CoinGame>(); }
    static CourtPlacer& Court() { return *Named("Court").Get<CourtPlacer>(); }

    /// The step, in cells, towards the nearest item still on the court; none when it is empty.
    Vec2 TowardsNearestItem() {
        const CourtPlacer& court = Court();
        const Vec2 at = Jumper().CellPos;
        Vec2 best{0};
        float nearest = 1e9f;
        for (const cCurrentItems& record : court.CurrentItems) {
            if (!record.item || !record.coinBase || record.coinBase->isPickedUp) continue;
            for (int cell = 0; cell < court.CellCount(); ++cell) {
                const Vec3 place = court.CellPositions[cell];
                if (glm::distance(Vec2(place.x, place.z), Vec2(record.initialPosition.x, record.initialPosition.z)) >
                    0.5f)
                    continue;
                const Vec2 target(static_cast<float>(cell % court.Width()), static_cast<float>(cell / court.Width()));
                const float distance = glm::distance(target, at);
                if (distance > 0 && distance < nearest) {
                    nearest = distance;
                    best = target - at;
                }
            }
        }
        return {Sign(best.x), Sign(best.y)};
    }
    /// With HOPLARK_PICTURES set to a folder, keeps a picture there.
    static void Picture(Driver& game, const std::string& name) {
        if (const char* folder = std::getenv("HOPLARK_PICTURES"))
            game.Screenshot(std::filesystem::path(folder) / fmt::format("coin-{}.png", name));
    }
    static float Sign(float value) { return static_cast<float>((value > 0) - (value < 0)); }
    /// The steps of the sponsor's combination done so far, and the icons that the HUD's strip is showing for them.
    static int SponsorSteps() {
        for (const cPickupSequence& sequence : Game().PickupSequences)
            if (sequence.Name == "SponsorFever") return sequence._counter;
        return -1;
    }
    static int SponsorIconsWanted() {
        const auto& icons = Named("SponsorCoins").Get<SponsoredCoins_Quenchly>()->Icons();
        return static_cast<int>(std::ranges::count_if(icons, &CoinIcon::IsVisible));
    }
    static bool SponsorIconsSettled() {
        const auto& icons = Named("SponsorCoins").Get<SponsoredCoins_Quenchly>()->Icons();
        return std::ranges::none_of(icons, &CoinIcon::IsFading);
    }
};

TEST_F(CoinPlay, AGroundPoundByTheActionButtonCollectsTheCoinsRoundTheAvatar) {
    Driver& game = LaunchIntoPlay("DodizazirOder");
    const auto space = [&game](bool down) {
        game.Post({down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, Key::Space});
    };
    // A press while low springs the next jump highest; held at its top, the charge slams the avatar down.
    space(true);
    game.Step();
    space(false);
    game.WaitUntil([this] { return Jumper().DistanceBetweenFloor >= 4.3f; }, "the top of the high jump");
    space(true);
    game.WaitUntil([] { return static_cast<bool>(Scenes::FindNamed("PoundCylinder")); }, "the ground pound");
    space(false);
    game.Wait(0.2f);
    Picture(game, "pound");
    game.WaitUntil([] { return !Scenes::FindNamed("PoundCylinder"); }, "the ring to fade");
    // The avatar stands on the empty middle; three silver coins and a gold one lie on the cells beside it.
    const auto& counted = Game().Stats()->coinCount;
    EXPECT_EQ(counted[static_cast<int>(Coin::Silver)], 3);
    EXPECT_EQ(counted[static_cast<int>(Coin::Gold)], 1);
}

struct Player {
    int difficulty;  // as stored: 1 to 3
    bool chases;     // or does nothing at all
};

class CoinPlayers : public CoinPlay, public testing::WithParamInterface<Player> {};

TEST_P(CoinPlayers, ChasingTheCoinsEarnsStarsAtEachDifficultyAndDoingNothingEarnsNone) {
    Files::Replace(dataFolder.Path() / "stored-settings.json",
                   fmt::format(R"({{"Difficulty": {{"int": {}}}}})", GetParam().difficulty));
    GameOptions options;
    options.width = 1280;
    options.height = 720;
    Driver& game = Launch("DodizazirOder", options);
    ASSERT_EQ(static_cast<int>(Game()._difficulty) + 1, GetParam().difficulty);
    // The picture stays within its budget through the intro's sweep over the hall and all through play.
    const auto withinBudget = [&game](const char* when) {
        const Driver::Stats stats = game.Measure();
        EXPECT_LE(stats.triangles, kTriangleBudget) << when;
        EXPECT_LE(stats.draws, kDrawBudget) << when;
    };
    while (Jumper().State != PlayerController::eStates::Jump) {
        withinBudget("in the intro");
        game.Wait(0.4f);
    }
    EXPECT_TRUE(SoundPoolManager::GetInstance()->isPlaying("CoinGameTheme")) << "the game's own music";
    float sinceMeasured = 0;
    int sponsorsShown = 0;
    std::set<std::string> pictured;
    const auto once = [&](const std::string& name, bool now) {
        if (now && pictured.insert(name).second) Picture(game, fmt::format("{}-{}", name, GetParam().difficulty));
    };
    while (Game().GameState == MiniGame::eGameStates::Play) {
        once("points", Game().GlobalScore() > 0);
        once("freeze", Game().IsFrozen() && Game()._intFreezeTime < Game().TimeFreezeTime - 0.8f);
        once("praise", Named("Praise").LocalScale().x > 0.9f);
        once("up", Named("CheerUp").IsActive() && Named("CheerUp").LocalScale().x > 0.95f);
        once("fire", Named("Fire").Get<Animator>()->GetBool("On"));
        once("magnet", !Game().Snappers.empty());
        once("sponsor", SponsorIconsWanted() >= 2 && SponsorIconsSettled());
        // The strip shows one icon for each sponsor's coin of the combination in progress.
        EXPECT_EQ(SponsorIconsWanted(), SponsorSteps());
        sponsorsShown = std::max(sponsorsShown, SponsorIconsWanted());
        if ((sinceMeasured += 0.25f) >= 3) {
            withinBudget("in play");
            sinceMeasured = 0;
        }
        const Vec2 step = GetParam().chases ? TowardsNearestItem() : Vec2(0);
        // A cell's row grows towards the camera, and the stick's y runs up the screen.
        if (step != Vec2(0)) {
            game.Stick({step.x, -step.y}, 0.25f);
        } else {
            game.Wait(0.25f);
        }
    }
    const GameRanking ranking = Game().Stats()->ranking;
    const int score = RoundToInt(Game().GlobalScore());
    if (GetParam().chases) {
        EXPECT_GE(ranking, GameRanking::OneStar);
        EXPECT_GT(sponsorsShown, 0) << "a chase picks up a sponsor's coin";
    } else {
        EXPECT_EQ(ranking, GameRanking::Failed);
        EXPECT_EQ(Game().GlobalScore(), 0);
    }

    game.WaitForText("Tap to continue");
    EXPECT_EQ(SoundPoolManager::GetInstance()->DSettings.ErrorList, "") << "every sound asked for was there";
    game.Wait(1);
    Picture(game, fmt::format("end-{}", GetParam().difficulty));
    game.Tap("Continue");
    game.WaitForScene("Locker");
    game.WaitUntil([] { return Scenes::Find<StarRating>() && Scenes::Find<StarRating>()->IsActivated(); },
                   "the star count");
    EXPECT_EQ(Scenes::Find<StarRating>()->Stats().gameType, GameType::DudezevAvez);
    EXPECT_NEAR(Scenes::Find<StarRating>()->Stats().score, score, 1);
    game.Wait(3);
    Picture(game, fmt::format("locker-{}", GetParam().difficulty));
}

// Named by hand: printed by value, the padding after `chases` would give the tests a different name in each build.
INSTANTIATE_TEST_SUITE_P(Players, CoinPlayers,
                         testing::Values(Player{1, true}, Player{2, true}, Player{3, true}, Player{1, false}),
                         [](const testing::TestParamInfo<Player>& info) {
                             return fmt::format("Difficulty{}{}", info.param.difficulty,
                                                info.param.chases ? "Chasing" : "Idle");
                         });

}  // namespace
}  // namespace hoplark
