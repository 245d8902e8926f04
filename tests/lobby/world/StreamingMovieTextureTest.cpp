/*
 * Runs a movie panel through opening, playing, pausing, stopping and closing, and checks its
 * picture, buttons, fill bar and effect on the lobby music. The scene gives the movie two pictures
 * at two a second, while the bar measures progress against a length of 16.05 seconds. The poster
 * is whatever picture the screen holds before playing, so tests fetch it first and compare against
 * it later.
 */
#include "core/audio/LobbyMusic.h"
#include "engine/ui/graphics/Image.h"
#include "lobby/LobbyTest.h"
#include "lobby/world/StreamingMovieTexture.h"

namespace hoplark {
namespace {

using State = StreamingMovieTexture::eState;

/// A panel with its screen, buttons and bar, and the lobby's music in the scene.
class MoviePanel : public LobbyTest {
protected:
    MoviePanel() {
        Load(R"yaml(
- {name: Music, LobbyMusic: {}}
- name: Panel
  Canvas: {Space: world, Size: [800, 600]}
  StreamingMovieTexture:
    ProjectedObject: ./Player/Screen
    PlayerContainer: ./Player
    PlayButton: ./Player/Play
    PauseButton: ./Player/Pause
    StopButton: ./Player/Stop
    FillBar: ./Player/Bar
    Frames: [icons/gift, icons/chat]
    FramesPerSecond: 2
  children:
    - name: Player
      active: false
      UiRect: {Anchor: fill}
      children:
        - {name: Screen, UiRect: {Size: [600, 400]}, Image: {Picture: icons/star}}
        - {name: Play, UiRect: {Size: 100}, Image: {}}
        - {name: Pause, UiRect: {Size: 100}, Image: {}}
        - {name: Stop, UiRect: {Size: 100}, Image: {}}
        - {name: Bar, UiRect: {Size: [600, 20]}, Image: {FillAmount: 0}}
)yaml");
        RunFrames();
    }
    static StreamingMovieTexture& Movie() { return On<StreamingMovieTexture>("Panel"); }
    static LobbyMusic& Music() { return On<LobbyMusic>("Music"); }
    static float Fill() { return On<Image>("Bar").FillAmount; }
    // A bare pointer is enough, since the tests only ask whether two pictures are the same
    // texture.
    static const Texture* Picture() { return On<Image>("Screen").Picture.get(); }
    /// Play, pause, stop.
    static std::array<bool, 3> Buttons() {
        // Reads each button's own flag, which does not depend on whether the Player node above
        // them is shown.
        return {Named("Play").IsActiveSelf(), Named("Pause").IsActiveSelf(), Named("Stop").IsActiveSelf()};
    }
};

TEST_F(MoviePanel, PlayingFillsTheBarPausingHoldsItAndStoppingEmptiesIt) {
    const Texture* poster = Picture();
    Movie().OpenPlayer();
    RunFrames();
    EXPECT_TRUE(Named("Player").IsActive());
    EXPECT_EQ(Buttons(), (std::array{true, false, false}));

    Movie().PlayMovie();
    RunSeconds(4);
    EXPECT_NEAR(Fill(), 4 / 16.05f, 0.01f);
    EXPECT_EQ(Buttons(), (std::array{false, true, true}));
    EXPECT_NE(Picture(), poster) << "the movie's pictures";
    // Moves to 4.25 s, the middle of a half-second picture slot. Another 0.5 s gives 4.75 s, the
    // middle of the next slot, so a frame more or less cannot hide the change.
    RunSeconds(0.25f);
    const Texture* frame = Picture();
    RunSeconds(0.5f);
    EXPECT_NE(Picture(), frame) << "two a second";

    Movie().PauseMovie();
    RunSeconds(3);
    // Still 4.75 s, about 0.296 of the bar; had the pause not held, it would show 7.75 s, about
    // 0.483.
    EXPECT_NEAR(Fill(), 4.75f / 16.05f, 0.01f);
    EXPECT_EQ(Buttons(), (std::array{true, false, true}));

    Movie().StopMovie();
    RunFrames();
    EXPECT_EQ(Fill(), 0);
    EXPECT_EQ(Picture(), poster);
    EXPECT_EQ(Buttons(), (std::array{true, false, false}));

    Movie().PlayMovie();
    RunSeconds(1);
    // Closing in the middle of playing has to stop the movie as well as hide the panel.
    Movie().ClosePlayer();
    RunFrames();
    EXPECT_FALSE(Named("Player").IsActive());
    EXPECT_EQ(Movie().State, State::Stopped);
    EXPECT_EQ(Picture(), poster);
}

TEST_F(MoviePanel, TheMovieStopsByItselfAtItsEndAndShowsThePosterAgain) {
    const Texture* poster = Picture();
    Movie().OpenPlayer();
    Movie().PlayMovie();
    // 16 s is just short of the 16.05 s length, and the further 0.1 s passes it, so the two checks
    // bracket the end.
    RunSeconds(16);
    EXPECT_EQ(Movie().State, State::Playing);
    EXPECT_FALSE(Movie().MovieCompleted);
    RunSeconds(0.1f);
    EXPECT_EQ(Movie().State, State::Stopped);
    EXPECT_TRUE(Movie().MovieCompleted);
    EXPECT_EQ(Picture(), poster);
    RunFrames();
    EXPECT_EQ(Fill(), 0);
}

TEST_F(MoviePanel, ClosingPlaysTheMusicAgainOnlyIfOpeningStoppedIt) {
    Movie().OpenPlayer();
    EXPECT_TRUE(Music().IsStopped());
    // A second opening finds the music already stopped by the first. It must not take that for a
    // stop from elsewhere, or closing would leave the music off.
    Movie().OpenPlayer();
    Movie().ClosePlayer();
    EXPECT_FALSE(Music().IsStopped());

    // Stopped by something else, the music stays off when the panel closes.
    Music().StopLobbyMusic(0);
    Movie().OpenPlayer();
    Movie().ClosePlayer();
    EXPECT_TRUE(Music().IsStopped());
    // Closing a panel that is already closed must not start the music either.
    Movie().ClosePlayer();
    EXPECT_TRUE(Music().IsStopped());
}

}  // namespace
}  // namespace hoplark
