#include "minigame/camera/MiniGameCamera.h"
#include "minigame/court/CourtPlacer.h"
#include "play/CourtGameTest.h"

namespace hoplark {
namespace {

using WholeGame = CourtGameTest;

// All that a court game draws at once must fit the picture's budget on the software rasteriser at 1280 x 720.
constexpr int kTriangleBudget = 60'000;
constexpr int kDrawBudget = 200;
// Less than this and something a game shows has gone missing from the picture.
constexpr int kFewestTriangles = 50'000;

TEST_F(WholeGame, HallCourtFullBoardCrowdAvatarAndScreenFitTheDrawingBudgetTogether) {
    Driver& game = LaunchIntoPlay("GamePreview");
    const CourtPlacer& court = *Scenes::FindNamed("Court")->Get<CourtPlacer>();
    EXPECT_GE(court.CurrentItems.size(), 24u) << "the board is full, but for what the avatar lands on";
    ASSERT_TRUE(Scenes::FindNamed("Crowd"));
    ASSERT_TRUE(Scenes::FindNamed("Player"));

    // Through the game's camera once play has begun, and again with the avatar moved across the court, where other
    // parts of the hall come into view.
    for (int look = 0; look < 2; ++look) {
        const Driver::Stats stats = game.Measure();
        EXPECT_GT(stats.triangles, kFewestTriangles);
        EXPECT_LE(stats.triangles, kTriangleBudget);
        EXPECT_LE(stats.draws, kDrawBudget);
        game.Stick({1, 0}, 0.6f);
        game.Wait(0.5f);
    }
}

// The intro sweeps the camera from a wider view of the hall down to the gameplay pose: every moment of it, the first
// ones under the fader too, must fit the budget as play does.
TEST_F(WholeGame, TheIntroSweepFitsTheDrawingBudgetAllTheWay) {
    Driver& game = LaunchAtBudgetSize("GamePreview");
    constexpr float kStep = 0.2f, kLongestIntro = 8;
    int sweeping = 0;
    for (float seconds = 0; Jumper().State != PlayerController::eStates::Jump; seconds += kStep) {
        ASSERT_LT(seconds, kLongestIntro) << "play never began";
        const Driver::Stats stats = game.Measure();
        EXPECT_LE(stats.triangles, kTriangleBudget) << seconds << " s into the scene";
        EXPECT_LE(stats.draws, kDrawBudget) << seconds << " s into the scene";
        if (const Ref<MiniGameCamera> camera = MiniGameCamera::GetInstance(); camera && camera->Busy) ++sweeping;
        game.Wait(kStep);
    }
    EXPECT_GE(sweeping, 10) << "the sweep was measured along its way";
}

}  // namespace
}  // namespace hoplark
