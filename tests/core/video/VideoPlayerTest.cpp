/*
 * Plays films through the video player and checks which film starts, how long isPlaying lasts and
 * whether the game stands still meanwhile. Play() takes the film at the current index and moves
 * the index on; the full-screen movie then holds the game, and isPlaying falls two frames after
 * the film's end. Unreadable films end at once, which lets some tests examine this order without
 * waiting for a real film.
 */
#include "core/CoreUiTest.h"
#include "core/video/VideoPlayer.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Time.h"

namespace hoplark {
namespace {

using testing::HasSubstr;

/// Counts the frames in which the game ran, so that a test sees the game held.
struct FrameCounter : Component {
    // Stands still while a film holds the game, because OnFrame is not called then.
    int frames = 0;
    static void Describe(Schema<FrameCounter>& type) { (void)type; }
    void OnFrame() override { ++frames; }
};

// Takes the root mean square of the mix, adding both channels' squares without halving: a steady
// 0.02 in each gives about 0.028. An empty mix counts as silence instead of dividing by zero.
float Loudness(const std::vector<Vec2>& mix) {
    double sum = 0;
    for (const Vec2& sample : mix) sum += sample.x * sample.x + sample.y * sample.y;
    return mix.empty() ? 0 : static_cast<float>(std::sqrt(sum / static_cast<double>(mix.size())));
}

struct VideoPlayerTest : CoreUiTest {
    VideoPlayerTest() { Register<FrameCounter>(); }
    static VideoPlayer& Player(std::string_view name) { return On<VideoPlayer>(name); }
};

TEST_F(VideoPlayerTest, GoesRoundItsListOneFilmAPressAndPlaysUntilTwoFramesAfterTheFilm) {
    // Films that cannot be read end at once, which shows the player's own bookkeeping alone.
    Load("- {name: Player, VideoPlayer: {moviesInStreamingAssets: [films/A.mp4, films/B.mp4, films/C.mp4]}}");
    RunFrames();
    std::vector<std::string> started;
    // Four presses on three films show the way round to A again, which leaves the index at 1 for
    // the next press.
    for (int press = 0; press < 4; ++press) {
        // Emptying the log first makes the search below find this press's line and not an earlier
        // one.
        log.Clear();
        Player("Player").Play();
        EXPECT_TRUE(Player("Player").isPlaying);
        RunFrames();
        EXPECT_TRUE(Player("Player").isPlaying) << "until the second frame's end";
        RunFrames();
        EXPECT_FALSE(Player("Player").isPlaying);
        const std::string text = log.Text();
        const size_t at = text.find("Playing file: ");
        ASSERT_NE(at, std::string::npos);
        // Cuts out the line up to its break. Without a break the length is huge, and substr stops
        // at the end of the text.
        started.push_back(text.substr(at, text.find('\n', at) - at));
    }
    EXPECT_THAT(started, testing::ElementsAre("Playing file: films/A.mp4 inside the StreamingAssetsFolder.",
                                              "Playing file: films/B.mp4 inside the StreamingAssetsFolder.",
                                              "Playing file: films/C.mp4 inside the StreamingAssetsFolder.",
                                              "Playing file: films/A.mp4 inside the StreamingAssetsFolder."));
    EXPECT_EQ(Player("Player").currentMovieIndex, 1);
    log.Clear();
}

TEST_F(VideoPlayerTest, AnIndexOutOfTheListStartsAgainAtTheFirstAndAnEmptyListPlaysNothing) {
    // Index 5 lies outside a list of two, so play starts at film 0 and leaves the index at 1.
    Load(
        "- {name: Player, VideoPlayer: {moviesInStreamingAssets: [films/A.mp4, films/B.mp4], currentMovieIndex: 5}}\n"
        "- {name: Empty, VideoPlayer: {}}\n");
    RunFrames();
    Player("Player").Play();
    EXPECT_THAT(log.Text(), HasSubstr("Playing file: films/A.mp4"));
    EXPECT_EQ(Player("Player").currentMovieIndex, 1);
    Player("Empty").Play();
    EXPECT_FALSE(Player("Empty").isPlaying);
    RunFrames(3);
    log.Clear();
}

TEST_F(VideoPlayerTest, TheFilmButtonPlaysTheParksFilmWithItsSoundHoldingTheGameAndThenTheGameGoesOn) {
    // The loopback lets the test collect the mixed sound, which TakeMix hands over further down.
    Audio::OpenLoopback();
    Show(
        "- {name: Place, UiRect: {Anchor: bottom-left, Size: [420, 160], Margins: 60}, children: [{template: "
        "kiosk/FilmButton}]}\n- {name: Counter, FrameCounter: {}}");
    const FrameCounter& counter = On<FrameCounter>("Counter");
    Tap("FilmButton");
    EXPECT_TRUE(Player("FilmButton").isPlaying);
    EXPECT_THAT(log.Text(), HasSubstr("Playing file: films/ParkTour.mp4 inside the StreamingAssetsFolder."));
    EXPECT_EQ(Player("FilmButton").currentMovieIndex, 1) << "the next press plays the next film";

    RunFrames();
    ASSERT_TRUE(FullScreenMovie::Current().Holding());
    const int framesBefore = counter.frames;
    const float gameTime = Time::Now();
    // Discards the sound gathered so far, so the next TakeMix covers only the two seconds of film.
    Audio::TakeMix();
    RunSeconds(2);
    EXPECT_GT(Loudness(Audio::TakeMix()), 0.02f) << "the film's music is heard";
    EXPECT_EQ(counter.frames, framesBefore) << "the game is held";
    // The game's clock must not move at all during the film, hence the exact comparison.
    EXPECT_EQ(Time::Now(), gameTime);
    EXPECT_TRUE(Player("FilmButton").isPlaying);

    ASSERT_TRUE(RunUntil([] { return !FullScreenMovie::Current().Holding(); }, 15));
    // A film that cannot be read also stops holding, so the empty failure shows that this one
    // really played.
    EXPECT_TRUE(Player("FilmButton").Showing()->failure.empty());
    // Three frames cover the two that isPlaying lasts beyond the film and let the counter move
    // again.
    RunFrames(3);
    EXPECT_FALSE(Player("FilmButton").isPlaying);
    EXPECT_GT(counter.frames, framesBefore) << "and goes on";
}

TEST_F(VideoPlayerTest, APlayBeforeTheLastFilmHasHandedBackKeepsPlayingUntilTwoFramesAfterTheNewerFilm) {
    // The first film cannot be read and ends at once; a scene event plays the next one a frame later, while the first
    // has yet to hand the screen back. Input is held during a film, so only content could do this.
    Load("- {name: Player, VideoPlayer: {moviesInStreamingAssets: [films/Missing.mp4, films/ParkTour.mp4]}}");
    RunFrames();
    VideoPlayer& player = Player("Player");
    player.Play();
    RunFrames();
    ASSERT_TRUE(player.isPlaying);
    // Only one frame has passed since the first film, so its end is still pending when the second
    // begins.
    player.Play();
    ASSERT_TRUE(FullScreenMovie::Current().Holding());
    // The older film's two frames run out well within this second, and their end must not clear
    // isPlaying for the newer one.
    RunSeconds(1);
    EXPECT_TRUE(player.isPlaying);

    ASSERT_TRUE(RunUntil([] { return !FullScreenMovie::Current().Holding(); }, 15));
    // The two-frame count starts afresh from the newer film's end: still playing after the first
    // frame, finished after the second.
    RunFrames();
    EXPECT_TRUE(player.isPlaying) << "the older film's end does not end the newer one's playing";
    RunFrames();
    EXPECT_FALSE(player.isPlaying);
    log.Clear();
}

}  // namespace
}  // namespace hoplark
