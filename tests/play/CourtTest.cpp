#include "minigame/court/CourtBuilder.h"
#include "minigame/game/MiniGame.h"
#include "play/PlayTest.h"

namespace hoplark {
namespace {

using Court = PlayTest;

// The hall and its built court, as a game's camera sees them, leave room in the picture's budget of 60,000 triangles
// and 200 draws for the avatar, the pickups, the crowd and the screen's controls.
constexpr int kCourtAndHallTriangles = 38'000;
constexpr int kCourtAndHallDraws = 90;

TEST_F(Court, StandsInTheHallWithinItsShareOfTheDrawingBudget) {
    GameOptions options;
    options.width = 1280;
    options.height = 720;
    Driver& game = Launch("CourtPreview", options);
    game.Wait(2);
    const Driver::Stats stats = game.Measure();
    EXPECT_GT(stats.triangles, 30'000) << "the court is there";
    EXPECT_LE(stats.triangles, kCourtAndHallTriangles);
    EXPECT_LE(stats.draws, kCourtAndHallDraws);
}

struct CourtGame : PlayTest, testing::WithParamInterface<const char*> {};

// The cover lifts only once the hall has come and the court stands built on its marker, whatever else the scene
// waits for: the game starts on the court the player sees.
TEST_P(CourtGame, StartsOnlyOnceItsCourtIsBuilt) {
    Launch(GetParam());
    driver->WaitUntil([] { return MiniGame::GetInstance() && MiniGame::GetInstance()->SceneFadeDone; }, "the reveal");
    EXPECT_TRUE(Scenes::Find<CourtBuilder>(Include::Inactive)->IsReady);
}

INSTANTIATE_TEST_SUITE_P(Scenes, CourtGame,
                         testing::Values("Zoveze", "DodizazirOder", "DezodEdod", "RezureReze", "Basketball", "ZoviDuve",
                                         "DodgeBall", "LarkManSays", "ZevoDarud", "ColourField"));

}  // namespace
}  // namespace hoplark
