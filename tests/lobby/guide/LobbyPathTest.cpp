/*
 * Checks the trail of footprints that leads the avatar to a target across a navigation mesh. A
 * test sets a target on the guide, runs frames so that the way is routed and the prints are
 * placed, then reads the prints and the points of the path. The last test needs no scene behaviour
 * and calls the curve and sampling functions directly.
 */
#include "lobby/LobbyTest.h"
#include "lobby/guide/CatmullRom.h"
#include "lobby/guide/LobbyPath.h"

namespace hoplark {
namespace {

class GuidePath : public LobbyTest {
protected:
    // The floor's top lies at height 0 and reaches 20 units each way, so the player and both
    // targets stand on it. Foot is the inactive template of the prints; its scale of 1.8 must
    // carry over to them.
    GuidePath() {
        Load(R"(
- name: Ground
  NavigationSurface: {Radius: 0.3}
  children: [{name: Floor, BoxCollider: {Size: [40, 1, 40], Centre: [0, -0.5, 0]}}]
- {name: Player}
- {name: Ahead, at: [0, 0, 3.2]}
- {name: Aside, at: [-8, 0, 0]}
- {name: Shadow, NavigationAgent: {Radius: 0}}
- name: Guide
  LobbyPath: {player: /Player, agent: /Shadow, foot: ./Foot}
  children: [{name: Foot, active: false, scale: 1.8}]
)");
        RunFrames(2);
    }
    // Looked up at each call, because a test may load another scene with a new Guide.
    static LobbyPath& Guide() { return On<LobbyPath>("Guide"); }
    static std::vector<Ref<Node>> Feet() { return Guide().ShownFeet(); }
};

TEST_F(GuidePath, PrintsStandEveryUnitBackFromTheTargetAlternatingFeetAndPointingAhead) {
    ASSERT_TRUE(Guide().IsReady());
    Guide().SetTarget(&Named("Ahead"));
    RunFrames();
    // 3.2 along gives samples every 0.5 up to 3.0: prints at 3.0, 2.0 and 1.0, none at the avatar's own end.
    const std::vector<Ref<Node>> feet = Feet();
    ASSERT_EQ(feet.size(), 3u);
    // The list starts at the target's end, so k = 0 is the print at z = 3 and k = 2 the one at z =
    // 1. Odd prints are mirrored by a negative x scale, and the prints face the target although
    // they are counted back from it.
    for (size_t k = 0; k < feet.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_THAT(feet[k]->Position(), IsNear(Vec3(0, 0.25f, 3 - k), 0.02f));
        EXPECT_THAT(feet[k]->LocalScale(), IsNear(Vec3(k % 2 == 0 ? 1.8f : -1.8f, 1.8f, 1.8f)))
            << "the template's size, mirrored for a left foot";
        EXPECT_THAT(feet[k]->Forward(), IsNear(Vec3(0, 0, 1), 0.01f));
    }
}

TEST_F(GuidePath, HiddenPrintsStayAwayWhileTheWayGoesOnAndComeBackWhereItLeads) {
    Guide().SetTarget(&Named("Aside"));
    RunFrames();
    ASSERT_FALSE(Feet().empty());
    Guide().SetHidden(true);
    EXPECT_TRUE(Feet().empty());
    // Several frames, so that an update which shows the prints again would be caught. The path
    // itself is kept while they are hidden.
    RunFrames(3);
    EXPECT_TRUE(Feet().empty());
    EXPECT_TRUE(Guide().HasPath());
    Guide().SetHidden(false);
    RunFrames();
    ASSERT_FALSE(Feet().empty());
    EXPECT_LT(Feet().front()->Position().x, -7);
}

TEST_F(GuidePath, TheGuideWaitsForTheNavigationMeshAndSaysSoInItsDebugLog) {
    Load(R"(
- {name: Shadow, at: [0, 0, 100], NavigationAgent: {Radius: 0}}
- {name: Guide, LobbyPath: {agent: /Shadow, _showDebug: true}}
)");
    // The agent stands at z = 100, far past the floor's edge at 20, so waiting doesn't make the
    // guide ready.
    RunSeconds(1.5f);
    EXPECT_FALSE(Guide().IsReady());
    EXPECT_THAT(log.Text(), testing::HasSubstr("not on the navigation mesh"));
}

TEST_F(GuidePath, ANewTargetIsRoutedAtOnceThoughTheAvatarStandsStill) {
    Guide().SetTarget(&Named("Ahead"));
    RunFrames();
    // The player hasn't moved since the first route, so the change of target alone has to bring
    // the new one.
    Guide().SetTarget(&Named("Aside"));
    RunFrames();
    ASSERT_FALSE(Guide().Points().empty());
    EXPECT_LT(Guide().Points().back().x, -7) << "the way leads to the new target";
    // After one frame the path already ends at the new target, but the first print is still
    // between its old place at x = 0 and the new one beyond -7.
    const float glided = Feet().front()->Position().x;
    EXPECT_LT(glided, 0) << "the prints on show glide there";
    EXPECT_GT(glided, -7);
    RunSeconds(1);
    EXPECT_LT(Feet().front()->Position().x, -7);
}

TEST_F(GuidePath, TheTrailGoesWhenTheAvatarIsNearAndComesBackInTheSamePrints) {
    Guide().SetTarget(&Named("Aside"));
    RunFrames();
    const std::vector<Ref<Node>> before = Feet();
    ASSERT_GE(before.size(), 6u);
    // This leaves 1.9 units to the target, near enough for the trail to end, while the 3.2 units
    // to Ahead still get prints.
    Named("Player").SetPosition({-6.1f, 0, 0});
    RunFrames();
    EXPECT_FALSE(Guide().HasPath());
    EXPECT_TRUE(Feet().empty());

    Named("Player").SetPosition({0, 0, 0});
    Guide().SetTarget(&Named("Aside"));
    RunFrames();
    const std::vector<Ref<Node>> after = Feet();
    ASSERT_EQ(after.size(), before.size());
    // Compares the nodes themselves, not their places: the old prints are used again, in the same
    // order, instead of new ones being made.
    for (size_t k = 0; k < after.size(); ++k) EXPECT_EQ(after[k].Get(), before[k].Get());
}

TEST_F(GuidePath, TheCurvePassesEveryCornerWithoutLoopingBackAndIsSampledEvenly) {
    // The middle stretch is about 0.22 long between two of about 4. Such uneven spacing is where a
    // uniform Catmull-Rom curve tends to overshoot and loop.
    const std::vector<Vec3> corners{{0, 0, 0}, {0, 0, 4}, {0.2f, 0, 4.1f}, {4, 0, 5}};
    const std::vector<Vec3> curve = CatmullRom(corners, 2);
    // Two points go between neighbouring corners: 4 corners and 3 gaps of 2 make 10, with corner i
    // at index 3i. The corners' z rises throughout, so a falling z on the curve would be a loop.
    ASSERT_EQ(curve.size(), 10u);
    for (size_t i = 0; i < corners.size(); ++i) EXPECT_THAT(curve[i * 3], IsNear(corners[i]));
    for (size_t i = 1; i < curve.size(); ++i) EXPECT_GE(curve[i].z, curve[i - 1].z - 1e-4f) << i;

    // Steps of 0.5 along 2.2 units give 0, 0.5, 1, 1.5 and 2, and the last 0.2 gets no sample. The
    // distance is carried over the bend at 1 rather than begun anew there.
    const std::vector<Vec3> samples = Resample(std::vector<Vec3>{{0, 0, 0}, {0, 0, 1}, {0, 0, 2.2f}}, 0.5f);
    ASSERT_EQ(samples.size(), 5u);
    for (size_t i = 0; i < samples.size(); ++i) EXPECT_THAT(samples[i], IsNear(Vec3(0, 0, 0.5f * i), 1e-4f));
}

}  // namespace
}  // namespace hoplark
