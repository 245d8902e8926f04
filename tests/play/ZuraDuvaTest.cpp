#include "avatar/ragdoll/BodyPartManagerAbstract.h"
#include "backend/ProfileClient.h"
#include "drive/RandomPlayer.h"
#include "engine/render/Camera.h"
#include "games/zuraduva/FoamDunkGame.h"
#include "play/GameRecords.h"
#include "play/PlayTest.h"

namespace hoplark {
namespace {

constexpr const char* kScene = "ZuraDuva";
/// Game seconds from a dunk until the avatar stands at its place again.
constexpr float kLongestReturn = 6;
constexpr double kLogicBudgetMs = 2;
constexpr const char* kHint = "Grab me and fling me into the foam pit on the right!";
/// Game seconds that the avatar may stand alone before the hint is shown again.
constexpr float kHintPatience = 8;

/// The foam-pit toy, played by a finger or the mouse: the avatar is grabbed where it is seen and flung at the pit.
class ZuraDuva : public PlayTest {
protected:
    Driver& Open() {
        Launch(kScene);
        driver->WaitUntil([] { return Ready(); }, "the toy");
        driver->Wait(1);
        return *driver;
    }

    static FoamDunkGame& Toy() { return *Scenes::Find<FoamDunkGame>(); }
    static BodyPartManagerAbstract& Figure() { return *Named("Kid").Get<BodyPartManagerAbstract>(); }
    static bool Ready() {
        const FoamDunkGame* toy = Scenes::Find<FoamDunkGame>().Get();
        return toy && !toy->flying && !toy->dunked && toy->fingerId < 0 && !Figure().isRagdoll &&
               !Figure().blendingToAnim;
    }
    static Vec2 OnScreen(Vec3 world) { return Vec2(Camera::Main()->WorldToScreen(world)); }

    /// Grabs the avatar by its middle and flings it this far along the beds; with `hold`, holds it still there first.
    void Fling(Vec3 by, float seconds = 0.25f, float hold = 0) {
        const Vec3 grip = Named("Grab").Position();
        driver->Swipe(OnScreen(grip), OnScreen(grip + by), seconds, hold);
    }

    /// The profile as the backend keeps it: the block, and the scores of every game at every difficulty.
    OnServer Server() {
        driver->Wait(2);  // for anything queued to go through
        OnServer all = OnServer::Read(dataFolder.Path(), GameType::Zoveze, GameDifficulty::Easy);
        for (int game = 0; game < kGameTypes; ++game) {
            for (int difficulty = 0; difficulty < kGameDifficulties; ++difficulty) {
                const OnServer one = OnServer::Read(dataFolder.Path(), static_cast<GameType>(game),
                                                    static_cast<GameDifficulty>(difficulty));
                all.scores.insert(all.scores.end(), one.scores.begin(), one.scores.end());
            }
        }
        return all;
    }
};

class Pointer : public ZuraDuva, public testing::WithParamInterface<bool> {};

TEST_P(Pointer, FlingsTheAvatarIntoThePitTwiceAndLeavesForTheLobbyWithTheProfileUnchanged) {
    Driver& game = Open();
    game.PointWithMouse(GetParam());
    const OnServer before = Server();
    const Vec3 start = Named("Kid").Position();
    Picture(fmt::format("ZuraDuva-start-{}.png", GetParam() ? "mouse" : "finger"));
    EXPECT_TRUE(game.Shows(kHint));

    for (int dunk = 0; dunk < 2; ++dunk) {
        Fling({3, 0, 0.4f});
        EXPECT_TRUE(Toy().flying) << "dunk " << dunk;
        EXPECT_FALSE(game.Shows(kHint)) << "away while the avatar flies";
        EXPECT_TRUE(Figure().isRagdoll) << "limp in the air";
        game.WaitUntil([] { return Toy().dunked; }, "the dunk", 10);
        EXPECT_GT(Named("Grab").Position().x, Toy().foamline);
        const Driver::Stats busiest = game.Measure();
        EXPECT_LT(busiest.triangles, 60000);
        EXPECT_LT(busiest.draws, 200);
        if (dunk == 0) Picture("ZuraDuva-dunk.png");
        game.WaitUntil([] { return Ready(); }, "the avatar to come back and get up", kLongestReturn);
        EXPECT_LT(Distance(Named("Kid").Position(), start), 1e-3f);
    }
    // Carried over the foam and let go there at rest, as a finger drops it in, it dives in all the same.
    Fling({7.5f, 0, 3}, 0.5f, 0.3f);
    EXPECT_TRUE(Toy().flying);
    game.WaitUntil([] { return Toy().dunked; }, "the dunk of a drop", 5);
    EXPECT_GT(Named("Grab").Position().x, Toy().foamline);
    Picture("ZuraDuva-drop.png");
    game.WaitUntil([] { return Ready(); }, "the avatar to come back after the drop", kLongestReturn);

    // A push away from the pit only sends the avatar back to its place, and the hint comes back once it has stood
    // there a while.
    Fling({-2, 0, 0});
    EXPECT_FALSE(Toy().flying);
    game.WaitUntil([] { return Ready(); }, "the avatar to come back", kLongestReturn);
    EXPECT_FALSE(game.Shows(kHint));
    game.WaitUntil([&] { return game.Shows(kHint); }, "the hint to come back", kHintPatience);

    game.Tap("Leave");
    game.WaitForScene("Lobby");
    const OnServer after = Server();
    EXPECT_EQ(after.block, before.block) << "no reward, currency or experience";
    EXPECT_TRUE(after.scores.empty()) << "no score row";
    EXPECT_EQ(ProfileClient::Instance()->Varoint(), before.block);
}

INSTANTIATE_TEST_SUITE_P(FingerAndMouse, Pointer, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Mouse" : "Finger"; });

TEST_F(ZuraDuva, MinutesOfRandomInputNeverHangOrThrow) {
    Driver& game = Open();
    int dunks = 0, leaves = 0;
    bool wasDunked = false;
    std::vector<double> logicMs;  // of each frame of the toy's
    game.Watch([&] {
        const Ref<FoamDunkGame> toy = Scenes::Find<FoamDunkGame>();
        const bool dunked = toy && toy->dunked;
        if (dunked && !wasDunked) ++dunks;
        wasDunked = dunked;
        if (toy) logicMs.push_back(game.LastLogicMs());
    });
    for (int round = 0; round < 6; ++round) {
        RandomPlayer player(game, 11 + round);
        player.PlayUntil([] { return !Scenes::IsLoaded(kScene); }, 30);
        if (Scenes::IsLoaded(kScene)) {
            // A fling now and then, as the random taps seldom catch the avatar.
            if (Ready()) Fling({2.5f, 0, 0});
            continue;
        }
        ++leaves;  // the home button was hit
        game.WaitForScene("Lobby");
        Open();
    }
    game.Watch({});
    ASSERT_FALSE(logicMs.empty());
    const auto middle = logicMs.begin() + static_cast<std::ptrdiff_t>(logicMs.size() / 2);
    std::ranges::nth_element(logicMs, middle);
    std::cout << dunks << " dunks, " << leaves << " trips to the lobby, " << *middle << " ms of logic a frame\n";
    EXPECT_GT(dunks, 0);
    EXPECT_LT(*middle, kLogicBudgetMs) << "the median frame's logic";
}

}  // namespace
}  // namespace hoplark
