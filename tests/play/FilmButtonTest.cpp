/*
 * Unlocks the kiosk, then presses the same button twice and expects a different film each time.
 * For each film it checks the log, the sound, the halted game clock and the return to the screen.
 * The loopback is opened before the loop because Peak() reads the mixed sound.
 */
#include "core/video/VideoPlayer.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Time.h"
#include "engine/video/FullScreenMovie.h"
#include "play/KioskRoad.h"
#include "play/PlayTest.h"

namespace hoplark {
namespace {

/// The park's screen, unlocked by its staff, and its film button pressed by a visitor.
struct FilmButton : PlayTest {
    /// The loudest sample heard while the game runs this long.
    float Peak(float seconds) {
        // Throws away what was mixed before, so the peak covers only the wait that follows.
        Audio::TakeMix();
        driver->Wait(seconds);
        float peak = 0;
        for (const Vec2& sample : Audio::TakeMix()) peak = std::max({peak, std::abs(sample.x), std::abs(sample.y)});
        return peak;
    }
    static const VideoPlayer& Player() { return *Named("FilmButton").Get<VideoPlayer>(); }
    static bool Held() { return FullScreenMovie::Current().Holding(); }
};

TEST_F(FilmButton, PlaysTheParksFilmsInTurnWithTheirSoundWhileTheScreenWaitsAndThenGoesOn) {
    Launch("", KioskOptions());
    TapTheKioskCode(*driver);
    driver->WaitForScene("FranchiseSelectionScene");
    Audio::OpenLoopback();
    driver->Wait(1);

    for (const char* film : {"films/ParkTour.mp4", "films/BounceTogether.mp4"}) {
        // Without this, lines logged during the first film would still be there when the second is
        // checked.
        log.Clear();
        driver->Tap("Our park's film");
        EXPECT_THAT(log.Text(), testing::HasSubstr(std::string("Playing file: ") + film)) << film;
        driver->Step();
        ASSERT_TRUE(Held()) << film;
        // Taken once the film holds the screen: Peak() then lets two seconds run, and the clock
        // must not have moved.
        const float gameTime = Time::Now();
        EXPECT_GT(Peak(2), 0.02f) << film << ": its music is heard";
        EXPECT_EQ(Time::Now(), gameTime) << film << ": the screen waits";
        // Skips the six characters of "films/", so the first picture is "film-ParkTour.mp4.png".
        Picture(std::string("film-") + (film + 6) + ".png");
        driver->WaitUntil([] { return !Held(); }, "the film's end", 15);
        driver->WaitUntil([] { return !Player().isPlaying; }, "the player to hand back");
        EXPECT_GT(Time::Now(), gameTime) << film << ": the screen goes on";
        EXPECT_TRUE(driver->Shows("The trophy boards open in a moment")) << film;
    }
}

}  // namespace
}  // namespace hoplark
