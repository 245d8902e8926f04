/*
 * Checks playback in two ways: by the position a source reports, and by measuring the samples that
 * come out of the mixer. For the second, a test opens the loopback, loads a scene with one
 * listener and one source, and lets Hear collect the mix of a stretch of time. Loudness and
 * SecondsOfSound then turn the samples into numbers to compare. Most checks are ratios against an
 * earlier recording of the same clip, so settings are put back between steps where a later ratio
 * depends on them.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/SoundSource.h"
#include "support/WorldTest.h"

namespace hoplark {
namespace {

using testing::HasSubstr;

class AudioTest : public WorldTest {
protected:
    // Loads a new scene, so a reference from an earlier call should not be used after it. The
    // filter is there from the start but switched off, so a test can record the clip both ways.
    SoundSource& Speaker(const std::string& clip) {
        Load(
            "- {name: Ears, SoundListener: {}}\n"
            "- {name: Speaker, SoundSource: {Clip: " +
            clip + "}, LowPassFilter: {Cutoff: 500, Enabled: false}}");
        return On<SoundSource>("Speaker");
    }

    std::vector<Vec2> Hear(float seconds) {
        // The first TakeMix throws away whatever has gathered so far, so the result covers just
        // the seconds run here.
        Audio::TakeMix();
        RunSeconds(seconds);
        return Audio::TakeMix();
    }

    /// The whole clip, with the silence after it.
    std::vector<Vec2> HearOnce(SoundSource& source) {
        source.Play();
        return Hear(1.5f);
    }

    // Root mean square for each channel, x being left and y right. Left samples of 0.6 and 0.8
    // give sqrt((0.36 + 0.64) / 2) = 0.71. The mix must not be empty, as the sum is divided by its
    // size.
    static Vec2 Loudness(const std::vector<Vec2>& mix) {
        Vec2 sum(0);
        for (const Vec2& sample : mix) sum += sample * sample;
        return glm::sqrt(sum / static_cast<float>(mix.size()));
    }

    static float SecondsOfSound(const std::vector<Vec2>& mix) {
        // Searches backwards for the last left sample above 0.005. If that is sample 99, rend() -
        // last is 100, the number of samples up to and including it; if none is loud enough the
        // result is 0 seconds.
        const auto last = std::find_if(mix.rbegin(), mix.rend(), [](Vec2 sample) { return sample.x > 0.005f; });
        return static_cast<float>(mix.rend() - last) / Audio::kLoopbackRate;
    }
};

TEST_F(AudioTest, KeepsRealTimeWithoutADevice) {
    SoundSource& source = Speaker("music/ChristmasMusic7");
    // A time scale of 0 stops the world's clock but not the sound: one real second at pitch 2
    // moves the source on by 2 seconds.
    Time::SetScale(0);
    source.Pitch = 2;
    source.Play();
    RunSeconds(1);
    EXPECT_NEAR(source.Time(), 2, 1e-3);

    source.Pause();
    RunSeconds(1);
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    // The source is told to play, but the global pause holds it, so its time is still 2 after this
    // second.
    Audio::SetPaused(true);
    RunSeconds(1);
    EXPECT_NEAR(source.Time(), 2, 1e-3);

    Audio::SetPaused(false);
    source.Loop = true;
    // 35 plus one second at pitch 2 makes 37, which comes back as 1, so the clip is 36 seconds
    // long.
    source.SetTime(35);
    RunSeconds(1);
    EXPECT_NEAR(source.Time(), 1, 1e-3);
    source.Loop = false;
    // From 1, 18 seconds at pitch 2 run past the end at 36. Without Loop the source stops and its
    // time returns to 0.
    RunSeconds(18);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0);
}

TEST_F(AudioTest, AnUnknownSoundStopsTheLoad) {
    EXPECT_THAT(LoadError("- {name: A, SoundSource: {Clip: ui/Clack}}"), HasSubstr("unknown sound 'ui/Clack'"));
}

TEST_F(AudioTest, VolumePitchAndFilterShapeTheMix) {
    Audio::OpenLoopback();
    SoundSource& source = Speaker("effects/Coin");
    const std::vector<Vec2> plain = HearOnce(source);
    const float full = Loudness(plain).x;
    // The ratios below divide by full, so a silent recording must end the test here.
    ASSERT_GT(full, 0.005f);

    On<LowPassFilter>("Speaker").SetEnabled(true);
    EXPECT_LT(Loudness(HearOnce(source)).x, full * 0.6f);
    On<LowPassFilter>("Speaker").SetEnabled(false);

    source.Pitch = 2;
    EXPECT_NEAR(SecondsOfSound(HearOnce(source)), SecondsOfSound(plain) / 2, 0.02f);
    source.Pitch = 1;

    source.Volume = 0.5f;
    Audio::SetVolume(0.5f);
    // The source's volume and the global one multiply: 0.5 * 0.5 = 0.25.
    EXPECT_NEAR(Loudness(HearOnce(source)).x / full, 0.25f, 0.02f);
    Audio::SetControlVolume(0.2f);
    Audio::PlayControlSound(source.Clip);
    // A control sound takes the global volume and the control volume, 0.5 * 0.2 = 0.1. The
    // source's own 0.5 has no part in it, or the result would be 0.05.
    EXPECT_NEAR(Loudness(Hear(1.5f)).x / full, 0.1f, 0.01f);
    source.Mute = true;
    EXPECT_LT(Loudness(HearOnce(source)).x, 1e-4f);
}

TEST_F(AudioTest, ASoundInTheWorldComesFromItsSideAndFadesWithDistance) {
    Audio::OpenLoopback();
    SoundSource& source = Speaker("effects/Coin");
    source.SpatialBlend = 1;
    source.Falloff = Rolloff::Linear;
    source.MaxDistance = 21;
    source.Owner().SetPosition({1, 0, 0});
    const Vec2 near = Loudness(HearOnce(source));
    // The source sits at +x of a listener that has not been turned, so the right channel must be
    // clearly the louder.
    EXPECT_GT(near.y, near.x * 2);

    // Half a turn puts +x on the listener's left, so the left channel is now compared with the
    // earlier right one. Distance 11 is halfway between 1 and the maximum of 21, hence half the
    // loudness.
    Named("Ears").SetEuler({0, 180, 0});
    source.Owner().SetPosition({11, 0, 0});
    EXPECT_NEAR(Loudness(HearOnce(source)).x / near.y, 0.5f, 0.03f);
}

TEST_F(AudioTest, ASongStreamsAcrossItsLoopAndEndsWithItsNode) {
    Audio::OpenLoopback();
    SoundSource& source = Speaker("music/ChristmasMusic7");
    source.Loop = true;
    // The clip lasts 36 seconds, so 0.4 seconds from here stay before the loop point and the next
    // 0.2 cross it.
    source.SetTime(35.5f);
    source.Play();
    EXPECT_LT(Loudness(Hear(0.4f)).x, 0.01f) << "the last chord has died away";
    RunSeconds(0.2f);
    // Each second is measured by itself, so a long gap in the stream after the loop shows up
    // instead of being averaged away.
    for (int second = 0; second < 5; ++second) EXPECT_GT(Loudness(Hear(1)).x, 0.02f);

    source.Owner().Destroy();
    RunFrames(3);
    EXPECT_LT(Loudness(Hear(0.2f)).x, 1e-4f);
}

}  // namespace
}  // namespace hoplark
