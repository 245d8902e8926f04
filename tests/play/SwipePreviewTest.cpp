#include <cmath>
#include <cstdlib>

#include "engine/render/effects/Ribbons.h"
#include "minigame/game/MiniGame.h"
#include "play/CourtGameTest.h"

namespace hoplark {
namespace {

using SwipePreview = CourtGameTest;
using Kind = InputEvent::Kind;

TEST_F(SwipePreview, AFingerDrawsATrailAcrossTheCourtThatGoesWhenItLifts) {
    Driver& game = LaunchUntilPlay("SwipePreview");
    const TrailRenderer& trail = *Named("FingerTrail").Get<TrailRenderer>();

    // A curving stroke from the left of the court up to the right, held at its end.
    game.Post({.kind = Kind::FingerDown, .position = {300, 250}});
    game.Step();
    for (int frame = 1; frame <= 20; ++frame) {
        const float t = static_cast<float>(frame) / 20;
        game.Post({.kind = Kind::FingerMove, .position = {300 + 650 * t, 250 + 300 * std::sin(t * 2.5f)}});
        game.Step();
    }
    EXPECT_TRUE(trail.Emitting);
    EXPECT_GT(trail.PointCount(), 10);
    // With HOPLARK_PICTURES set to a folder, keeps a picture of the stroke there.
    if (const char* folder = std::getenv("HOPLARK_PICTURES"))
        game.Screenshot(std::filesystem::path(folder) / "swipe-trail.png");
    game.Post({.kind = Kind::FingerUp, .position = {950, 430}});
    game.Wait(0.1f);
    EXPECT_FALSE(trail.Emitting);
    EXPECT_EQ(trail.PointCount(), 0);
}

}  // namespace
}  // namespace hoplark
