/*
 * Drives the avatar with key events to check what happens at the court's edge and when time runs
 * out, then checks the direction helpers as plain functions. The border tests push right to the
 * last column and wait on the controller's state, while one calls CheckRicochet on cells set by
 * hand. The end test brings the avatar into four different states before it calls TimesUp.
 * WaitForIdle turning false marks a landing, so positions and states are read after it.
 */
#include "minigame/court/Direction.h"
#include "minigame/player/PlayerTest.h"

namespace hoplark {
namespace {

struct PlayerBorders : PlayerTest {
    /// Pushes from the middle cell to the right until the avatar is at the wall.
    void PushRightToTheWall() {
        Reveal();
        ASSERT_TRUE(RunToLanding());
        Key(Key::Right, true);
        // Cells are numbered row by row, five to a row, so 14 is row 2, column 4: the last column
        // of the middle row. The key stays down past this landing, because the continued push is
        // what sends the avatar against the wall.
        ASSERT_TRUE(RunUntil([] { return Player().CellIndex == 14 && !Player().WaitForIdle; }, 6));
        ASSERT_TRUE(
            RunUntil([] { return Player().State == States::Border || Player().State == States::BorderWalk; }, 3));
        Key(Key::Right, false);
    }
};

TEST_F(PlayerBorders, AStepAgainstTheWallBouncesBackACellAndCountsTheBounce) {
    LoadPlayer();
    PushRightToTheWall();
    ASSERT_TRUE(RunUntil([] { return Player().State == States::BorderBounce; }, 3));
    ASSERT_TRUE(RunUntil([] { return !Player().WaitForIdle; }, 3));
    EXPECT_EQ(Player().State, States::Jump);
    EXPECT_EQ(Player().CellPos, Vec2(3, 2));
    EXPECT_EQ(Stats().wallBounces, 1);
    EXPECT_EQ(Player().UpForce(), Player().JumpPower1st) << "a bounce off the wall springs higher";
}

TEST_F(PlayerBorders, ABounceOffTheWallOfACornerCellMirrorsOrComesBack) {
    LoadPlayer();
    RunFrames(1);
    PlayerController& p = Player();
    struct Case {
        Vec2 from, step;
        int cells;
        Vec2 to;
    };
    // Straight at the wall, one cell of the travel is spent on the wall itself: from column 4, one
    // cell to the right ends on 4 again and two end on 3. The corner does the same on both axes,
    // so two cells from (0, 0) end on (1, 1). The diagonal from (4, 2) keeps column 4 and still
    // climbs two rows, to row 0.
    const Case cases[] = {{{0, 0}, {-1, -1}, 1, {0, 0}},
                          {{0, 0}, {-1, -1}, 2, {1, 1}},
                          {{4, 2}, {1, -1}, 2, {4, 0}},
                          {{4, 2}, {1, 0}, 2, {3, 2}},
                          {{4, 2}, {1, 0}, 1, {4, 2}}};
    for (const Case& c : cases) {
        p.CellPos = c.from;
        p.LastDirection = c.step;
        p.CheckRicochet(c.cells);
        EXPECT_EQ(p.CellPos, c.to) << c.from.x << "," << c.from.y << " step " << c.step.x << "," << c.step.y;
        p.StopRoutines();
    }
}

TEST_F(PlayerBorders, WithPadsTheAvatarWalksAlongTheBorderAndComesBackWhenLeftAlone) {
    LoadPlayer(kPlayable, ", useBorderPositions: true");
    PushRightToTheWall();
    // On the pads there is no bounce to wait through: a push held as the avatar comes down carries it on.
    EXPECT_EQ(Player().State, States::BorderWalk);
    ASSERT_TRUE(RunToDescent());
    Key(Key::Up, true);
    // Pads lie 3 apart at z = 6 - row * 3, so going from row 2 to row 1 moves the avatar from z 0
    // to z 3. That row is also why it later returns to cell (4, 1).
    ASSERT_TRUE(RunUntil([] { return Distance(Player().Owner().Position(), Vec3(8.25f, 0.5f, 3)) < 0.01f; }, 3))
        << "one pad along the wall";
    Key(Key::Up, false);
    EXPECT_TRUE(Player().borderWalk);
    ASSERT_TRUE(RunUntil([] { return !Player().borderWalk && Player().State == States::Jump; }, 5));
    EXPECT_EQ(Player().CellPos, Vec2(4, 1)) << "left alone, back onto the nearest cell";
}

/// The game ends whatever the avatar is doing when time runs out.
struct PlayerEnd : PlayerTest {};

TEST_F(PlayerEnd, TimeUpEndsTheJumpFromEveryStateOnTheMiddleCell) {
    enum class Doing { Bouncing, Hopping, Charging, Pounding };
    for (const Doing doing : {Doing::Bouncing, Doing::Hopping, Doing::Charging, Doing::Pounding}) {
        SCOPED_TRACE(static_cast<int>(doing));
        LoadPlayer();
        Reveal();
        ASSERT_TRUE(RunToLanding());
        switch (doing) {
            case Doing::Bouncing: RunFrames(5); break;
            case Doing::Hopping:
                ASSERT_TRUE(RunToDescent());
                Key(Key::Left, true);
                ASSERT_TRUE(RunUntil([] { return Player().State == States::Hop; }));
                Key(Key::Left, false);
                RunFrames(5);
                break;
            case Doing::Charging:
            case Doing::Pounding:
                ASSERT_TRUE(HoldActionAtTheTop());
                // Ten frames are a sixth of a second, well inside the 0.6 s charge, so the button
                // is still charging here. The pounding case waits for the charge to run out before
                // it releases the button.
                RunFrames(10);
                ASSERT_TRUE(Player().ActionCharge);
                if (doing == Doing::Pounding) {
                    ASSERT_TRUE(RunUntil([] { return !Player().ActionCharge; }, 2));
                    Key(Key::Space, false);
                    ASSERT_TRUE(Player().GroundPoundActivated);
                    RunFrames(3);
                }
                break;
        }
        Game().TimesUp();
        ASSERT_TRUE(RunUntil([] { return Player().EndPosition; }, 6));
        // In the charging case the button was held right through the end jump, which shows that
        // time up overrides a charge in progress.
        Key(Key::Space, false);
        EXPECT_EQ(Game().endJumps, 1);
        EXPECT_FALSE(Player().ActionCharge);
        EXPECT_FALSE(Player().ControllerEnabled);
        EXPECT_THAT(Player().Owner().Position(), IsNear(Vec3(0, 0.66f, 0), 0.05f)) << "on the middle cell";
        Player().EndJump(false, Vec3(0), Vec3(0), Vec2(0));
        RunSeconds(1);
        EXPECT_EQ(Game().endJumps, 1) << "a second end jump does nothing";
    }
}

TEST(DirectionTable, ConvertsAnglesStepsAndReversals) {
    using enum Direction;
    namespace D = DirectionExtensions;
    // Each direction owns 45 degrees centred on its own angle, with the lower edge included: -22.5
    // is still Up, but 22.5 is already UpRight. Right ends at 112.5, between the 112 and 113
    // below.
    EXPECT_EQ(D::AngleToDirection(-22.5f), Up);
    EXPECT_EQ(D::AngleToDirection(22.5f), UpRight);
    EXPECT_EQ(D::AngleToDirection(350.f), Up);
    EXPECT_EQ(D::AngleToDirection(112), Right);
    EXPECT_EQ(D::AngleToDirection(113), DownRight);
    struct Turn {
        Direction from, to;
        float degrees;
    };
    for (const Turn& t :
         {Turn{Up, Left, -90}, Turn{Left, Up, 90}, Turn{Up, Down, -180}, Turn{Down, Up, -180}, Turn{Up, DownLeft, -135},
          Turn{UpRight, Down, 0}, Turn{Right, InPlaceDown, 90}, Turn{Up, InPlace, 0}}) {
        EXPECT_EQ(D::ShortestAngleToDirection(t.from, t.to), t.degrees)
            << static_cast<int>(t.from) << " to " << static_cast<int>(t.to);
    }
    EXPECT_EQ(D::DxDyToDirection(0, 0, 0), DownRight);
    EXPECT_EQ(D::DxDyToDirection(0, 0, 0.5f), InPlace);
    EXPECT_EQ(D::DxDyToDirection(-1, -1, 0.5f), UpLeft);
    // Parts of 0.9 exceed the 0.5 threshold and still make no step, whereas the whole -1 above
    // does.
    EXPECT_EQ(D::Vector2ToDirection({0.9f, -0.9f}, 0.5f), InPlace);
    EXPECT_EQ(D::DirectionToVector2(DownLeft), Vec2(-1, 1));
    EXPECT_EQ(D::DirectionToVector2(InPlaceUp), Vec2(0, 0));
    EXPECT_THROW(D::DirectionToVector2(static_cast<Direction>(5)), std::out_of_range);
    EXPECT_EQ(D::Dx(UpLeft), -1);
    EXPECT_EQ(D::Dy(InPlaceDown), 0);
    EXPECT_EQ(D::ReverseUpDown(InPlaceUp), InPlaceDown);
    EXPECT_EQ(D::ReverseLeftRight(DownLeft), DownRight);
    EXPECT_TRUE(D::IsDirectionOpposite(DownLeft, UpRight));
    EXPECT_TRUE(D::IsDirectionOpposite(InPlaceUp, InPlaceDown));
    // An in-place direction is compared by the way it faces, so Left opposes InPlaceRight. Plain
    // InPlace faces nowhere and has no opposite, not even itself.
    EXPECT_TRUE(D::IsDirectionOpposite(Left, InPlaceRight));
    EXPECT_FALSE(D::IsDirectionOpposite(UpRight, Left));
    EXPECT_FALSE(D::IsDirectionOpposite(InPlace, InPlace));
    // The first flag alone flips left and right, and both flags together flip both axes. With
    // neither flag, Up still comes back as Down.
    EXPECT_EQ(D::Reflect(Up, false, false), Down);
    EXPECT_EQ(D::Reflect(UpRight, true, false), UpLeft);
    EXPECT_EQ(D::Reflect(UpRight, true, true), DownLeft);
    EXPECT_EQ(D::DirectionToAngle(InPlaceLeft), 270);
    EXPECT_EQ(D::DirectionToAngle(InPlaceUp), 0);
}

}  // namespace
}  // namespace hoplark
