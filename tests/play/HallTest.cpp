#include "play/PlayTest.h"

namespace hoplark {
namespace {

using Hall = PlayTest;

// What the hall may cost by itself, seen from where a game's camera stands, so that the court, the avatar, the
// pickups and the screen's controls still fit within the picture's budget of 60,000 triangles and 200 draws.
constexpr int kHallTriangles = 26'000;
constexpr int kHallDraws = 30;

TEST_F(Hall, OpensByItselfWithinItsShareOfTheDrawingBudget) {
    GameOptions options;
    options.width = 1280;
    options.height = 720;
    Driver& game = Launch("StaticHoplarkEnvironment", options);
    game.Wait(1);
    const Driver::Stats stats = game.Measure();
    EXPECT_GT(stats.triangles, 0);
    EXPECT_LE(stats.triangles, kHallTriangles);
    EXPECT_LE(stats.draws, kHallDraws);
}

}  // namespace
}  // namespace hoplark
