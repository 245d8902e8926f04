/*
 * Checks how loud each layer of crowd sound plays for a given state of the game. LoadCrowd builds
 * the crowd, the tests set the multiplier and meter or the final ranking by hand, and after a few
 * frames they read the level in CheerProcentage and the volumes of the sources. During play the
 * level is the meter's share times the multiplier's share of 4; after the game it comes from the
 * stars. Sources are compared by position, so their order must match the list of clips.
 */
#include "engine/audio/SoundSource.h"
#include "minigame/crowd/AudioCheerManager.h"
#include "minigame/game/MiniGameTest.h"

namespace hoplark {
namespace {

/// The crowd's five layers, the murmur first, at a full volume of 0.8, in a game whose meter the test sets by hand.
class CrowdAudio : public MiniGameTest {
protected:
    // `more` is pasted right after the clip list, so a further field must bring its own line break
    // and four spaces. A volumeSpeed of 100 lets a volume cover its whole range in a single frame,
    // which keeps fading out of the tests that only check targets.
    void LoadCrowd(const std::string& more = "") {
        LoadGame("{StartTime: 100}", "",
                 R"(
- name: Crowd
  AudioCheerManager:
    is2D: false
    volumeMultiply: 0.8
    volumeSpeed: 100
    volumeCurve: {0: 0, 1 linear: 1}
    cheers: [crowd/Murmur, crowd/Clapping, crowd/Cheering, crowd/Roar, crowd/Frenzy])" +
                     more + R"(
  children:
    - {name: AudioHolder, SoundSource: {}}
)");
    }

    static AudioCheerManager& Crowd() { return On<AudioCheerManager>("Crowd"); }
    static std::vector<float> Volumes() {
        std::vector<float> volumes;
        for (const Ref<SoundSource>& source : Crowd().Sources()) volumes.push_back(source->Volume);
        return volumes;
    }
    // The size is asserted first because the loop indexes both lists. A failed assertion leaves
    // only this helper, and the calling test goes on.
    static void ExpectVolumes(const std::vector<float>& expected, const std::string& why) {
        const std::vector<float> volumes = Volumes();
        ASSERT_EQ(volumes.size(), expected.size()) << why;
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(volumes[i], expected[i], 1e-3f) << why << ", layer " << i;
    }
};

TEST_F(CrowdAudio, EachClipIsALoopingLayerAndOnlyTheMurmurIsHeardAtFirst) {
    LoadCrowd();
    RunFrames(1);
    ASSERT_EQ(Crowd().Sources().size(), 5u);
    EXPECT_FALSE(Named("Crowd").At("AudioHolder")) << "the pattern goes once copied";
    for (const Ref<SoundSource>& source : Crowd().Sources()) {
        EXPECT_TRUE(source->Loop);
        EXPECT_TRUE(source->IsPlaying()) << "all play, the silent ones at 0";
        // The layers hang directly on the crowd's node, where the single pattern child was before.
        EXPECT_TRUE(source->Owner().Parent().Is(&Named("Crowd")));
    }
    ExpectVolumes({0.8f, 0, 0, 0, 0}, "before play");
}

TEST_F(CrowdAudio, TheLayersFadeInOneAfterAnotherAsTheMeterAndTheMultiplierRise) {
    LoadCrowd();
    Reveal();
    // The level is fill / 100 * multiplier / 4, so 60 at 2 gives 0.3. The four layers above the
    // murmur share it in bands of 0.25: the first is full, the second is 0.05 / 0.25 = 20 % in,
    // and 20 % of 0.8 is 0.16. The murmur stays at 0.8 even at level 0.
    const struct {
        float fill, multiplier, level;
        std::vector<float> volumes;
    } cases[] = {
        {60, 4, 0.6f, {0.8f, 0.8f, 0.8f, 0.32f, 0}},  // bands of 0.25: the third layer 40 % in
        {60, 1, 0.15f, {0.8f, 0.48f, 0, 0, 0}},       // the multiplier counts for no less than a quarter
        {60, 2, 0.3f, {0.8f, 0.8f, 0.16f, 0, 0}},
        {100, 8, 1, {0.8f, 0.8f, 0.8f, 0.8f, 0.8f}},  // a multiplier past the top counts as the top
        {0, 4, 0, {0.8f, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        Game().Multiplier = {cMultiplier(c.multiplier, true)};
        Game().CheerMeter.SuccessProcentage = c.fill;
        RunFrames(2);
        EXPECT_NEAR(Crowd().CheerProcentage, c.level, 1e-4f) << c.fill << " x " << c.multiplier;
        ExpectVolumes(c.volumes, "at a level of " + std::to_string(c.level));
    }
}

TEST_F(CrowdAudio, VolumesMoveAtTheirSpeed) {
    LoadCrowd();
    // Slowed down before play starts, so that the fade can be caught halfway.
    Crowd().volumeSpeed = 0.5f;
    Reveal();
    Game().Multiplier = {cMultiplier(4, true)};
    Game().CheerMeter.SuccessProcentage = 100;
    RunSeconds(0.5f);
    const std::vector<float> halfway = Volumes();
    EXPECT_NEAR(halfway[4], 0.25f, 0.02f) << "half a second at 0.5 a second";
    // Two seconds at 0.5 a second would reach 1, so a volume of 0.8 shows that the fade stops at
    // its target.
    RunSeconds(1.5f);
    ExpectVolumes({0.8f, 0.8f, 0.8f, 0.8f, 0.8f}, "there, and no further");
}

// The level keeps the highest value reached: 0.7 holds when the meter falls to 20, yet it still
// rises to 0.9 later, so it is not frozen.
TEST_F(CrowdAudio, WithNoDropTheCrowdNeverQuietensInPlay) {
    LoadCrowd("\n    NoDrop: true");
    Reveal();
    Game().Multiplier = {cMultiplier(4, true)};
    Game().CheerMeter.SuccessProcentage = 70;
    RunFrames(2);
    Game().CheerMeter.SuccessProcentage = 20;
    RunFrames(2);
    EXPECT_NEAR(Crowd().CheerProcentage, 0.7f, 1e-4f);
    Game().CheerMeter.SuccessProcentage = 90;
    RunFrames(2);
    EXPECT_NEAR(Crowd().CheerProcentage, 0.9f, 1e-4f);
}

TEST_F(CrowdAudio, AfterTheGameTheStarsSayHowLoud) {
    LoadCrowd();
    Reveal();
    Game().ClearGamePush();
    // The stars count only once the game has left its states of play, so the ranking is set after
    // this wait.
    ASSERT_TRUE(RunUntil([] { return Game().GameState == MiniGame::eGameStates::None; }, 10));
    const struct {
        GameRanking ranking;
        float level;
        std::vector<float> volumes;
    } cases[] = {
        {GameRanking::ThreeStars, 1.5f, {0.8f, 0.8f, 0.8f, 0.8f, 0.8f}},
        {GameRanking::OneStar, 0.5f, {0.8f, 0.8f, 0.8f, 0, 0}},
        {GameRanking::Failed, 0, {0.8f, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        Stats().ranking = c.ranking;
        RunFrames(2);
        EXPECT_EQ(Crowd().CheerProcentage, c.level);
        ExpectVolumes(c.volumes, "after " + std::to_string(static_cast<int>(c.ranking)) + " stars");
    }
}

}  // namespace
}  // namespace hoplark
