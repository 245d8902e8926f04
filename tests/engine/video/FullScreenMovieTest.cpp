/*
 * Plays films through the FullScreenMovie that Current() gives and checks the game around them:
 * hooks, clock, input and drawing stand still while a film holds the game, and go on once it ends,
 * fails or is stopped. Play returns a showing whose ended and failure tell the outcome, and
 * WatchThenNote waits on it as a game routine would. The fixture keeps one Probe in the scene;
 * Heard() hands over what it recorded and empties the record, so a check sees what happened since
 * the last call.
 */
#include "engine/video/FullScreenMovie.h"

#include "engine/audio/Audio.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Probe.h"
#include "platform/Files.h"
#include "platform/http/HttpClient.h"
#include "support/Pictures.h"
#include "support/TestWebServer.h"

namespace hoplark {
namespace {

using testing::HasSubstr;
using testing::Not;

// The film's name is taken by value because the coroutine outlives the call: a reference to the
// caller's temporary string would dangle by the time the routine is resumed.
Routine WatchThenNote(Ref<Probe> probe, std::string film) {
    const auto showing = FullScreenMovie::Current().Play(film, MovieScaling::AspectFit);
    co_await Until([seen = showing.get()] { return seen->ended; });
    probe->Note(showing->failure.empty() ? "Watched" : "Failed");
}

/// Counts the cameras that ask it for its picture.
struct CountsViews : Component, Drawable {
    int views = 0;
    static void Describe(Schema<CountsViews>&) {}
    void Draw(CameraQueue&) override { ++views; }
};

// Root mean square of the mix, with both channels' squares added per sample pair: a steady 0.1 on
// both sides gives the root of 0.02, about 0.14. An empty mix gives 0 instead of dividing by zero.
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
    // Throws away what was mixed up to here, so the loudness is that of the next two seconds.
    Audio::TakeMix();
    RunSeconds(2);
    EXPECT_GT(Loudness(Audio::TakeMix()), 0.02f) << "the film's music is heard";
    EXPECT_EQ(Time::Now(), gameTime) << "the game's clock waits";

    // Starts at 120 for the two seconds already run and ends near 600 for a film of ten. The stop
    // at 720 keeps a film that never lets go from hanging the test.
    int frames = 2 * 60;
    for (; FullScreenMovie::Current().Holding() && frames < 12 * 60; ++frames) RunFrames();
    EXPECT_NEAR(frames / 60.f, 10, 0.1f) << "the film lasts as long as it says";
    RunFrames();
    EXPECT_EQ(Heard(), "A.Step A.Frame A.Watched A.Late A.Gui") << "the next frame resumes the routine";
}

TEST_F(FullScreenMovieTest, AFilmThatCannotBeReadEndsAtOnceWithItsFailure) {
    // Four thousand letters make a file that exists but is no film; the other name is not provided
    // here. No frame runs before the checks, so Play itself must settle both.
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

TEST_F(FullScreenMovieTest, WhatIsPressedDuringAFilmIsNotDoneAfterIt) {
    std::string seen;
    for (const std::string hook : {"Frame", "Step"}) {
        probe->on[hook] = [&seen, hook] {
            if (Input::ButtonPressed("Jump")) seen += hook + " ";
        };
    }
    auto& input = world.Service<InputSystem>();
    const auto showing = FullScreenMovie::Current().Play("films/ParkTour.mp4", MovieScaling::AspectFit);
    RunFrames();
    // The key goes down and up again under the film, so it is not still held when the game goes
    // on.
    for (const auto kind : {InputEvent::Kind::KeyDown, InputEvent::Kind::KeyUp}) input.Post({kind, Key::Space});
    RunFrames(10);
    FullScreenMovie::Current().Stop();
    RunFrames(10);
    EXPECT_EQ(seen, "");
    // The same press with no film showing proves that the hooks do report Jump, once each over ten
    // frames; without it the empty string above would prove little.
    for (const auto kind : {InputEvent::Kind::KeyDown, InputEvent::Kind::KeyUp}) input.Post({kind, Key::Space});
    RunFrames(10);
    EXPECT_EQ(seen, "Step Frame ");
}

TEST_F(FullScreenMovieTest, AFilmFromTheWebIsFetchedWhileTheGameIsHeldThenPlays) {
    TestWebServer server;
    HttpClient::Current().SetExtraCaFile(server.CaFile());
    server.Serve("/videos/ParkTour", {.body = content.ReadFile("films/ParkTour.mp4"), .contentType = "video/mp4"});
    probe->Start(WatchThenNote(probe, server.Url("/videos/ParkTour")));
    // Counts the checks of the wait, one a frame. A fetch that failed would let go early, well
    // short of the 570 asked for below.
    int frames = 0;
    ASSERT_TRUE(RunUntil([&] { return ++frames, !FullScreenMovie::Current().Holding(); }, 20));
    EXPECT_GT(frames, 9.5 * 60) << "it played";
    RunFrames();
    EXPECT_THAT(Heard(), HasSubstr("A.Watched"));

    probe->Start(WatchThenNote(probe, server.Url("/videos/Gone")));
    ASSERT_TRUE(RunUntil([] { return !FullScreenMovie::Current().Holding(); }, 15));
    RunFrames();
    EXPECT_THAT(Heard(), HasSubstr("A.Failed"));
    EXPECT_THAT(log.Text(), HasSubstr("could not be fetched"));
    EXPECT_THAT(log.Text(), Not(HasSubstr(server.Url()))) << "an address may carry a key";
    log.Clear();
}

TEST_F(FullScreenMovieTest, TheScalingPlacesThePictureOnBlack) {
    Register<CountsViews>();
    Load(
        "- {name: Eye, tag: MainCamera, Camera: {Background: coral}}\n"
        "- {name: Thing, CountsViews: {}}",
        "Stage");
    // The tour's picture is light everywhere: black shows only where it is not. Fractions of the screen, from below.
    const auto blackAt = [](const Bitmap& screen, float x, float y) {
        const Pixel pixel = PixelAt(screen, x, y);
        return pixel.r + pixel.g + pixel.b < 30;
    };
    struct Case {
        int width, height;
        MovieScaling scaling;
        bool barsAbove, barsAside;
    };
    // The film fits 160x90 exactly. At 120x90 its fitted height is 67.5, which leaves 11.25 above
    // and below; at 210x90 it is 160 wide, which leaves 25 on either side. The last case shows it
    // unscaled on a screen larger than it both ways.
    for (const Case& c :
         {Case{160, 90, MovieScaling::AspectFit, false, false}, Case{120, 90, MovieScaling::AspectFit, true, false},
          Case{210, 90, MovieScaling::AspectFit, false, true}, Case{120, 90, MovieScaling::AspectFill, false, false},
          Case{120, 90, MovieScaling::Fill, false, false}, Case{1280, 720, MovieScaling::None, true, true}}) {
        Screen::Resize(c.width, c.height);
        FullScreenMovie::Current().Play("films/ParkTour.mp4", c.scaling);
        RunFrames(30);
        const Bitmap screen = Graphics::Capture();
        const std::string name = fmt::format("{}x{} {}", c.width, c.height, int(c.scaling));
        EXPECT_EQ(blackAt(screen, 0.5f, 0.995f), c.barsAbove) << name;
        EXPECT_EQ(blackAt(screen, 0.005f, 0.5f), c.barsAside) << name;
        EXPECT_FALSE(blackAt(screen, 0.5f, 0.6f)) << name;
        const int views = On<CountsViews>("Thing").views;
        Graphics::Draw();
        EXPECT_EQ(On<CountsViews>("Thing").views, views) << "the scene under the film is not drawn";
        FullScreenMovie::Current().Stop();
    }
    // With the film gone the same call reaches the scene, so the equal counts above came from the
    // film and not from a drawable that no camera sees.
    Graphics::Draw();
    EXPECT_GT(On<CountsViews>("Thing").views, 0);
}

/// The memory of this process in use, in megabytes.
double ResidentMegabytes() {
    std::istringstream statm(Files::Read("/proc/self/statm"));
    long pages = 0, resident = 0;
    // statm gives its sizes in pages, total first and resident second: 25600 resident pages of
    // 4096 bytes are 100 megabytes.
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1048576.0);
}

TEST_F(FullScreenMovieTest, NothingIsKeptAfterAShowing) {
    Audio::OpenLoopback();
    Screen::Resize(640, 360);
    const auto showOnce = [&] {
        const auto showing = FullScreenMovie::Current().Play("films/BounceTogether.mp4", MovieScaling::AspectFit);
        for (int frame = 0; frame < 40; ++frame) {
            RunFrames();
            if (frame % 20 == 0) Graphics::Draw();
        }
        FullScreenMovie::Current().Stop();
        // Empties the loopback's mix, so that recorded sound is not measured as memory kept by the
        // film.
        Audio::TakeMix();
    };
    // The first showings pay for what is set up once and stays, so the baseline is taken after
    // them.
    for (int i = 0; i < 5; ++i) showOnce();
    const double before = ResidentMegabytes();
    for (int i = 0; i < 40; ++i) showOnce();
#if defined(__SANITIZE_ADDRESS__)
    // The address sanitizer holds freed memory back for a while, so the resident size says nothing here; its leak
    // checker looks at what is kept instead.
    (void)before;
#else
    EXPECT_LT(ResidentMegabytes() - before, 16) << "forty showings of a second of film leave nothing behind";
#endif
}

}  // namespace
}  // namespace hoplark
