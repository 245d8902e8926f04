/*
 * Walks a visitor to the fact board and then to the film panel, and checks how each reacts to
 * coming near, to taps and to leaving. The order of the walks matters: the board's text may change
 * only after the visitor has left it, and the lobby music, silenced at the panel, must return once
 * the visitor has gone on to the check-in stand. The helpers look their nodes up by name on each
 * call, so they need the lobby to be open.
 */
#include "core/audio/LobbyMusic.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/WorldText.h"
#include "lobby/world/StreamingMovieTexture.h"
#include "play/LobbyVisit.h"

namespace hoplark {
namespace {

using Film = StreamingMovieTexture::eState;

/// The two small attractions in the lobby's front corner, walked up to by stick and worked by taps.
struct FactBoardAndFilm : LobbyVisit {
    static std::string Fact() { return Named("FactBoard").At("Near/Board/FactMessage/Text")->Get<WorldText>()->Text; }
    static bool Near() { return Named("FactBoard").At("Near/Board")->Get<Animator>()->GetBool("Near"); }
    static StreamingMovieTexture& Movie() { return *Named("MoviePanel").At("Panel")->Get<StreamingMovieTexture>(); }
    static float Fill() { return Named("MoviePanel").At("Controls/Player/Progress/Fill")->Get<Image>()->FillAmount; }
    static LobbyMusic& Music() { return *Scenes::Find<LobbyMusic>(); }
};

TEST_F(FactBoardAndFilm, TheBoardMovesOnAfterAVisitAndTheFilmPlaysPausesAndStopsByTaps) {
    Open();
    const std::string first = Fact();
    EXPECT_EQ(first, "Larks sing while they fly, high up where you can hardly see them.");

    // Straight at the board's face, as a player would come up to read it.
    const Ref<Node> approach = Node::Create("Approach");
    // The point is given in the spot's own space, two units along its negative z, so it stays in
    // front of the board however the board is turned.
    approach->SetPosition(Named("FactBoard").At("Spot")->PointToWorld({0, 0, -2}));
    WalkTo(approach);
    WalkTo(Named("FactBoard").At("Spot"));
    driver->Wait(1);
    EXPECT_TRUE(Near());
    Picture("lobby-fact-board.png");
    EXPECT_EQ(Fact(), first) << "not while the player reads it";

    WalkTo(Named("MoviePanel").At("Spot"));
    driver->Wait(1.5f);
    EXPECT_FALSE(Near());
    EXPECT_EQ(Fact(), "A trampoline bed is woven, a bit like a basket.");
    EXPECT_TRUE(Music().IsStopped()) << "the panel, open, has faded the music";

    driver->Tap("PlayFilm");
    driver->Wait(5);
    EXPECT_EQ(Movie().State, Film::Playing);
    Picture("lobby-film-playing.png");
    const Driver::Stats stats = driver->Measure();
    EXPECT_LT(stats.triangles, 60000);
    EXPECT_LT(stats.draws, 200);
    driver->Tap("PauseFilm");
    // Read only after the pause, so that the same value two seconds later proves that the film
    // stands still.
    const float paused = Fill();
    driver->Wait(2);
    EXPECT_NEAR(Fill(), paused, 1e-4f);
    EXPECT_GT(paused, 0.25f);
    // Sets the film going again, so that the stop is tried on a playing film and the fill has to
    // fall back to 0 from above a quarter.
    driver->Tap("PlayFilm");
    driver->Wait(1);
    driver->Tap("StopFilm");
    driver->Wait(0.5f);
    EXPECT_EQ(Movie().State, Film::Stopped);
    EXPECT_EQ(Fill(), 0);
    EXPECT_FALSE(driver->Offers("StopFilm"));

    WalkTo(Named("Talk").At("CheckInStand"), 1);
    driver->Wait(1);
    EXPECT_FALSE(Named("MoviePanel").At("Controls/Player")->IsActive());
    EXPECT_FALSE(Music().IsStopped()) << "and brought it back when closed";
}

}  // namespace
}  // namespace hoplark
