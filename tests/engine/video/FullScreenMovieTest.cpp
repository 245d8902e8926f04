#include "engine/video/FullScreenMovie.h"

#include "engine/audio/Audio.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Probe.h"

namespace hoplark {
namespace {

using testing::HasSubstr;

Routine WatchThenNote(Ref<Probe> probe, std::string film) {
    const auto showing = FullScreenMovie::Current().Play(film, MovieScaling::AspectFit);
    co_await Until([seen = showing.get()] { return seen->ended; });
    probe->Note(showing->failure.empty() ? "Watched" : "Failed");
}

float Loudness(const std::vector<Vec2>& mix) {
    double sum = 0;
    for (const Vec2& sample : mix) sum += sample.x * sample.x + sample.y * sample.y;
    return mix.empty() ? 0 : static_cast<float>(std::sqrt(sum / mix.size()));
}

struct FullScreenMovieTest : ProbeTest {
    FullScreenMovieTest() {
        Load("[{name: A, Probe: }]");
        probe = ProbeOn("A");
        RunFrames();
        Heard();
    }

    Ref<Probe> probe;
};

TEST_F(FullScreenMovieTest, AFilmHoldsTheGameWhileItPlaysAndTheRoutineGoesOnAfter) {
    Audio::OpenLoopback();
    probe->Start(WatchThenNote(probe, "films/ParkTour.mp4"));
    const float gameTime = Time::Now();
    RunFrames();
    EXPECT_TRUE(FullScreenMovie::Current().Holding());
    EXPECT_EQ(Heard("Frame"), "") << "no hook runs under the film";
    Audio::TakeMix();
    RunSeconds(2);
    EXPECT_GT(Loudness(Audio::TakeMix()), 0.02f) << "the film's music is heard";
    EXPECT_EQ(Time::Now(), gameTime) << "the game's clock waits";

    int frames = 2 * 60;
    for (; FullScreenMovie::Current().Holding() && frames < 12 * 60; ++frames) RunFrames();
    EXPECT_NEAR(frames / 60.f, 10, 0.1f) << "the film lasts as long as it says";
    RunFrames();
    EXPECT_EQ(Heard(), "A.Step A.Frame A.Watched A.Late A.Gui") << "the next frame resumes the routine";
}

TEST_F(FullScreenMovieTest, AFilmThatCannotBeReadEndsAtOnceWithItsFailure) {
    content.Provide("films/Broken.mp4", std::string(4000, 'x'));
    for (const char* film : {"films/Broken.mp4", "films/Missing.mp4"}) {
        const auto showing = FullScreenMovie::Current().Play(film, MovieScaling::Fill);
        EXPECT_TRUE(showing->ended) << film;
        EXPECT_FALSE(showing->failure.empty()) << film;
        EXPECT_FALSE(FullScreenMovie::Current().Holding());
    }
    log.Clear();
}

TEST_F(FullScreenMovieTest, StopEndsTheShowingAndLetsTheGameGo) {
    const auto showing = FullScreenMovie::Current().Play("films/ParkTour.mp4", MovieScaling::AspectFit);
    RunFrames(30);
    FullScreenMovie::Current().Stop();
    EXPECT_TRUE(showing->ended);
    EXPECT_EQ(showing->failure, "");
    RunFrames();
    EXPECT_THAT(Heard(), HasSubstr("A.Frame"));
}

}  // namespace
}  // namespace hoplark
