/*
 * Plays the court by tapping cells, through the same finger events a player's touch gives. A tap
 * is aimed by projecting the cell's position through the main camera, so the test also covers the
 * way back from a pixel to a cell. It walks the avatar to two corners, pounds with a double tap,
 * and checks that a press on a button does not reach the court.
 */
#include <cstdlib>

#include "engine/render/Camera.h"
#include "engine/render/effects/Ribbons.h"
#include "minigame/court/CourtPlacer.h"
#include "minigame/game/MiniGame.h"
#include "minigame/player/NavigatePushField.h"
#include "minigame/player/PlayerController.h"
#include "play/CourtGameTest.h"

namespace hoplark {
namespace {

using TapPreview = CourtGameTest;
using Kind = InputEvent::Kind;

TEST_F(TapPreview, TapsOnTheCellsWalkTheAvatarAcrossTheHallsCourtASecondTapPoundsAndControlsKeepTheirPresses) {
    Driver& game = LaunchUntilPlay("TapPreview");
    NavigatePushField& navigator = *Named("Jumper").Get<NavigatePushField>();
    const PlayerController& controller = *Named("Jumper").Get<PlayerController>();
    game.WaitUntil([&] { return navigator.setupDone; }, "the navigator");
    const CourtPlacer& court = *CourtPlacer::GetInstance();
    const auto tap = [&](int cell) {
        const Vec2 at(Camera::Main()->WorldToScreen(court.CellPositions.at(cell)));
        game.Post({.kind = Kind::FingerDown, .position = at});
        // A frame passes between down and up, so the press and the release are seen one after the
        // other.
        game.Step();
        game.Post({.kind = Kind::FingerUp, .position = at});
        game.Step();
    };

    // The far right corner, then the near left one: each tap hits the cell drawn where the finger is.
    for (const int corner : {0, 24}) {
        SCOPED_TRACE(corner);
        tap(corner);
        EXPECT_FALSE(Named("PlannedPath").Get<LineRenderer>()->Points.empty()) << "the path is drawn";
        // The cell index alone is not enough: the avatar must also have stopped waiting for its
        // idle before it counts as arrived.
        game.WaitUntil([&] { return controller.CellIndex == corner && !controller.WaitForIdle; }, "the corner", 10);
        // A second more, to catch an avatar that hops on from the corner.
        game.Wait(1);
        EXPECT_EQ(controller.CellIndex, corner) << "it stays";
        EXPECT_TRUE(Named("PlannedPath").Get<LineRenderer>()->Points.empty()) << "the path is walked";
    }
    // The loop ended on cell 24, so both taps hit the cell the avatar stands on.
    tap(24);
    game.Wait(0.3f);
    tap(24);
    // Waits for the start first, as the wait for the end would otherwise pass before the pound had
    // begun.
    game.WaitUntil([&] { return navigator.isGroundPounding; }, "the pound");
    game.WaitUntil([&] { return !navigator.isGroundPounding; }, "the pound's end");
    EXPECT_EQ(controller.CellIndex, 24);

    // The pause button takes its own press: the avatar plans nothing towards the court behind it.
    game.Tap("PauseButton");
    EXPECT_TRUE(MiniGame::GetInstance()->IsPaused());
    // Looked at while still paused, before a planned move could be used up.
    EXPECT_TRUE(navigator.swipeList.empty());
    game.Tap("Resume");
    // Gives a hop planned by mistake the time to show.
    game.Wait(2);
    EXPECT_EQ(controller.CellIndex, 24);
    if (const char* folder = std::getenv("HOPLARK_PICTURES"))
        game.Screenshot(std::filesystem::path(folder) / "tap-court.png");
}

}  // namespace
}  // namespace hoplark
