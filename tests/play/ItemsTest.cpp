#include "minigame/court/CourtPlacer.h"
#include "play/PlayTest.h"

namespace hoplark {
namespace {

using CourtItems = PlayTest;

// A board full of items costs no more than its share of the picture: the court and hall take up to 38,000 triangles
// and 90 draws of the 60,000 and 200, and the avatar, the crowd and the screen's controls need the rest.
constexpr int kBoardTriangles = 8'000;
constexpr int kBoardDraws = 35;

TEST_F(CourtItems, AFullBoardStaysWithinItsShareOfTheDrawingBudgetAndIsClearedInPlay) {
    GameOptions options;
    options.width = 1280;
    options.height = 720;
    Driver& game = Launch("ItemsPreview", options);
    game.Wait(2);
    const CourtPlacer& court = *Scenes::FindNamed("Court")->Get<CourtPlacer>();
    ASSERT_EQ(court.CurrentItems.size(), 25u) << "the pattern fills the court";
    const Driver::Stats full = game.Measure();
    EXPECT_LE(full.triangles, 38'000 + kBoardTriangles);
    EXPECT_LE(full.draws, 90 + kBoardDraws);

    // The ball pops the near row, takes the magnet, and the bomb that the magnet draws in collects the rest; with the
    // shards left on the court the bomb stays on its list until its blast has reached its full size.
    game.Wait(5);
    EXPECT_LE(court.CurrentItems.size(), 20u);
    game.Wait(10);
    for (const cCurrentItems& record : court.CurrentItems) {
        EXPECT_TRUE(record.item && !record.coinBase)
            << "only shards are left: " << (record.item ? record.item->Name() : "");
    }
}

}  // namespace
}  // namespace hoplark
