/*
 * Feeds stick positions to the zip menu's player head, one a frame, and checks that its angle
 * swings with a turn, stays within -40 to 60 degrees and eases back to 0. The figure's rotation is
 * compared with that angle too.
 */
#include "engine/scene/Node.h"
#include "lobby/LobbyTest.h"
#include "lobby/ui/ZipMenuPlayerHead.h"

namespace hoplark {
namespace {

struct ZipMenuPlayerHeadTest : LobbyTest {
    void Open() {
        Load(R"(
- {name: Hud, Canvas: {}, children: [{template: ui/Joystick}]}
- {name: Head, ZipMenuPlayerHead: {}, children: [{name: Figure}]}
)");
        RunFrames(2);
    }
    void Hold(Vec2 stick) {
        Post({.kind = InputEvent::Kind::Stick, .position = stick});
        RunFrames();
    }
    static ZipMenuPlayerHead& Head() { return On<ZipMenuPlayerHead>("Head"); }
    static float Turned() { return Named("Figure").LocalEuler().y; }
};

TEST_F(ZipMenuPlayerHeadTest, TheHeadSwingsTowardsATurnOfTheStickWithinItsLimitsAndEasesBack) {
    Open();
    EXPECT_FALSE(Head().Dressed()) << "no customiser to dress it";
    // Three seconds straight ahead let the head settle, so the swing measured next comes from the
    // turn alone.
    for (int frame = 0; frame < 60 * 3; ++frame) Hold({0, 1});
    float swung = 0;
    for (int frame = 0; frame < 60 * 2; ++frame) {
        Hold({1, 0});
        swung = std::max(swung, Head().Angle());
    }
    EXPECT_GT(swung, 5) << "a turn to the right swings it";
    for (int frame = 0; frame < 60 * 8; ++frame) Hold({1, 0});
    EXPECT_LT(Head().Angle(), swung / 10) << "held steady, the stick is caught up with and the head eases back";

    float least = 0, most = 0;
    for (int frame = 0; frame < 60 * 12; ++frame) {
        // Spins the stick by 0.2 radians a frame for six seconds, then the other way for six, to
        // push the head to both limits.
        const float turn = frame * 0.2f * (frame < 60 * 6 ? 1.f : -1.f);
        Hold({std::cos(turn), std::sin(turn)});
        least = std::min(least, Head().Angle());
        most = std::max(most, Head().Angle());
    }
    EXPECT_GE(least, -40);
    EXPECT_LE(most, 60);
    EXPECT_LT(least, -30) << "stick spun one way";
    EXPECT_GT(most, 30) << "and the other";
    // The figure's angle is compared in the range from 0 to 360: an Angle of -30 is expected as
    // 330.
    EXPECT_NEAR(Turned(), std::fmod(Head().Angle() + 360, 360), 0.01f);

    // A stick event without a position stands at the centre, as when the thumb lets go.
    Post({InputEvent::Kind::Stick});
    RunSeconds(8);
    EXPECT_NEAR(Head().Angle(), 0, 0.5f) << "let go, it looks ahead";
}

}  // namespace
}  // namespace hoplark
