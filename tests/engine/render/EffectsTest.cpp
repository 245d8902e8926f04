/*
 * Stages small scenes before a fixed camera, runs them for a set number of frames or seconds, and
 * checks particles, trails and floor shadows by their state or by the colour of captured pixels. A
 * test calls Stage first, because At turns world positions into picture positions for that camera
 * alone.
 */
#include "engine/input/Screen.h"
#include "engine/render/effects/ParticleEffect.h"
#include "engine/render/effects/Ribbons.h"
#include "support/Pictures.h"
#include "support/WorldTest.h"

namespace hoplark {
namespace {

/// The camera sees from -5 to 5 both ways at z = 0.
class Effects : public WorldTest {
protected:
    void Stage(const std::string& nodes) {
        // The picture must be square: 90 degrees from 5 units away gives a half height of 5 * tan
        // 45 = 5, and equal sides give the same half width.
        Screen::Resize(100, 100);
        Load("- {name: Eye, at: [0, 0, -5], Camera: {FieldOfView: 90, Background: black}}" + nodes);
    }
    static Pixel At(float x, float y) { return PixelAt(Graphics::Capture(), x / 10 + 0.5f, y / 10 + 0.5f); }
};

TEST_F(Effects, AnEffectIsUnderWayUntilItsChildrensLastParticleDiesAndLeavesTheDiceAlone) {
    Stage(R"(
- name: Pop
  ParticleEffect: {Burst: 5, Lifetime: 0.2}
  children: [{name: Smoke, ParticleEffect: {Delay: 0.5, Rate: 20, Duration: 1, Lifetime: 2}}])");
    // A copy of the stream from before the first frame; its next number matches Dice() at the end
    // only if the effects drew none.
    RandomStream dice = Dice();
    auto& pop = On<ParticleEffect>("Pop");
    EXPECT_TRUE(pop.IsUnderWay());
    RunFrames();
    EXPECT_EQ(pop.Particles().size(), 5u);
    RunSeconds(2);
    EXPECT_TRUE(pop.Particles().empty());
    // Smoke emits from 0.5 s to 1.5 s at 20 a second. The last particle dies near 3.5 s, so Pop is
    // still under way here and finished after 3.6 s.
    EXPECT_NEAR(On<ParticleEffect>("Smoke").Particles().size(), 20, 1);
    EXPECT_TRUE(pop.IsUnderWay());
    RunSeconds(1.6f);
    EXPECT_FALSE(pop.IsUnderWay());

    pop.Play();
    RunSeconds(1);
    pop.Stop();
    // Stop leaves the living particles to age, so the effect goes on until Clear removes them.
    EXPECT_TRUE(pop.IsUnderWay());
    pop.Clear();
    EXPECT_FALSE(pop.IsUnderWay());
    EXPECT_EQ(Dice().Next(), dice.Next());
}

TEST_F(Effects, OnlyLocalParticlesFollowTheirNode) {
    Stage(R"(
- name: Both
  children:
    - {name: Left, at: [-3, 0, 0], ParticleEffect: {Burst: 1, Speed: 0, Size: 2, Tint: coral}}
    - {name: Right, at: [3, 0, 0], ParticleEffect: {Burst: 1, Speed: 0, Size: 2, Colors: teal, Local: true}})");
    RunFrames();
    Named("Both").Move({0, 3, 0});
    EXPECT_THAT(At(-3, 0), Shows("coral"));
    EXPECT_THAT(At(3, 3), Shows("teal"));
    EXPECT_THAT(At(3, 0), Shows("black"));
}

TEST_F(Effects, ATrailBreaksWhereItDidNotEmitHoldsWhilePausedAndFades) {
    Stage("\n- {name: Ball, at: [-4, 0, 0], TrailRenderer: {StartWidth: 1, EndWidth: 1}}");
    auto& trail = On<TrailRenderer>("Ball");
    for (int x = -4; x <= 4; ++x) {
        trail.Owner().SetPosition(Vec3(x, 0, 0));
        // The one step without emission, at x = 0, must leave a gap rather than a bridge between
        // its neighbours.
        trail.Emitting = x != 0;
        RunFrames();
    }
    trail.Paused = true;
    RunSeconds(1);
    EXPECT_THAT(At(-2, 0), Shows("white"));
    EXPECT_THAT(At(0, 0), Shows("black"));
    EXPECT_THAT(At(2, 0), Shows("white"));
    trail.Paused = false;
    RunSeconds(1);
    EXPECT_THAT(At(2, 0), Shows("black"));
}

TEST_F(Effects, ShadowsLieOnTheFloorInOneDraw) {
    Stage(R"(
- {repeat: {count: 3, step: [3, 0, 0]}, name: Hopper$i, at: [-3, 0, 0], BlobShadow: {Floor: -3, Radius: 2, Tint: white}})");
    EXPECT_THAT(Graphics::Draw(), testing::FieldsAre(1, 6));
    EXPECT_GT(At(0, -3).r, 100);
    EXPECT_THAT(At(0, 0), Shows("black"));
}

}  // namespace
}  // namespace hoplark
