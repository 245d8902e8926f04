/*
 * Feeds mouse and key events into a running game, to check how drags become swipes and whether the
 * court can be played by arrow keys alone. The swipe tests place the pointer as a share of the
 * screen, run frames so the events are read, then look at the angles the test game recorded and at
 * the speed of the last swipe. Angles run clockwise from up. The bot closes the loop instead: it
 * reads the avatar's cell each frame and corrects its keys.
 */
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/effects/Ribbons.h"
#include "minigame/player/PlayerTest.h"

namespace hoplark {
namespace {

struct SwipeArea : PlayerTest {
    void Mouse(Vec2 share) {
        world.Service<InputSystem>().Post({.kind = InputEvent::Kind::MouseMove, .position = share * Screen::Size()});
    }
    void Button(bool down) { Key(Key::MouseLeft, down); }
    /// A game in play under a swipe area that covers the screen.
    void LoadFullScreenArea() {
        LoadPlayer(kPlayable, "", "{TimingType: CountDown, StartTime: 60}", R"(
- name: Pad
  Canvas: {}
  children:
    - {name: Area, UiRect: {Anchor: fill}, SwipeScreen: {firstClick: true, DistanceError: 40}}
)");
        Reveal();
    }
    /// A drag from one place to another, as shares of the screen from the bottom left.
    void Drag(Vec2 from, Vec2 to, float seconds = 0.1f) {
        Mouse(from);
        // The pointer gets a frame to arrive before the press, and the press a frame of its own
        // before the move, so the swipe starts at the given place and not where the last drag
        // ended.
        RunFrames(1);
        Button(true);
        RunFrames(1);
        Mouse(to);
        RunSeconds(seconds);
        Button(false);
        RunFrames(2);
    }
};

TEST_F(SwipeArea, OnlyAPressThatBeganInsideTheAreaMakesASwipe) {
    LoadPlayer(kPlayable, "", "{TimingType: CountDown, StartTime: 60}", R"(
- name: Pad
  Canvas: {}
  children:
    - {name: Area, UiRect: {Anchor: left, Size: [1024, 1536]}, SwipeScreen: {firstClick: true, DistanceError: 40}}
)");
    Reveal();
    Drag({0.8f, 0.5f}, {0.2f, 0.5f});
    EXPECT_TRUE(Game().swipeAngles.empty()) << "begun outside the area";
    Drag({0.25f, 0.3f}, {0.25f, 0.7f});
    Drag({0.25f, 0.5f}, {0.45f, 0.5f});
    Drag({0.25f, 0.7f}, {0.25f, 0.3f}, 0.05f);
    Drag({0.3f, 0.5f}, {0.301f, 0.5f});
    EXPECT_THAT(Game().swipeAngles, testing::ElementsAre(0, 90, 180)) << "up, right, down; a twitch is no swipe";
    const SwipeInfo& swipe = SwipeScreen::GetInstance()->LastSwipe();
    // This is still the downward drag of 0.05 s, as the twitch after it left the last swipe alone.
    EXPECT_EQ(swipe.NormalizedSpeed, 1) << "a quick one";
    Drag({0.25f, 0.5f}, {0.05f, 0.5f}, 0.5f);
    EXPECT_EQ(Game().swipeAngles.back(), 270);
    EXPECT_NEAR(SwipeScreen::GetInstance()->LastSwipe().NormalizedSpeed, 0.2f, 0.05f);
}

TEST_F(SwipeArea, AFlickThatLiftsInTheFrameItMovesCountsAndSlowMotionLeavesItsSpeedAlone) {
    LoadFullScreenArea();
    // At this scale the half-second drag below takes only 0.075 s of game time, about as long as
    // the quick drags elsewhere. Measured by the game clock it would come out fast, so a speed
    // near 0.2 shows that real time is used.
    Time::SetScale(0.15f);
    Mouse({0.5f, 0.4f});
    RunFrames(1);
    Button(true);
    RunFrames(1);
    Mouse({0.7f, 0.4f});
    Button(false);
    RunFrames(2);
    EXPECT_THAT(Game().swipeAngles, testing::ElementsAre(90)) << "moved and lifted in one frame";
    EXPECT_EQ(SwipeScreen::GetInstance()->LastSwipe().NormalizedSpeed, 1);
    // Half a second of the finger is a slow swipe, though little game time passes.
    Drag({0.5f, 0.4f}, {0.5f, 0.7f}, 0.5f);
    EXPECT_NEAR(SwipeScreen::GetInstance()->LastSwipe().NormalizedSpeed, 0.2f, 0.05f);
    // The scale is shared by the whole process, so it is put back before another test runs.
    Time::SetScale(1);
}

TEST_F(SwipeArea, APressThatEndsOutOfPlayIsOverAndTheNextIsMeasuredAfresh) {
    LoadFullScreenArea();
    Mouse({0.5f, 0.4f});
    RunFrames(1);
    Button(true);
    RunFrames(1);
    // Play ends under the finger, which then comes up.
    Game().GameState = MiniGame::eGameStates::EndState;
    Mouse({0.5f, 0.7f});
    RunFrames(1);
    Button(false);
    RunFrames(2);
    EXPECT_TRUE(Game().swipeAngles.empty());
    // A second later swipes count again: a quick one to the right is quick and to the right.
    RunSeconds(1);
    // The test does not return the game to Play, so this flag is what lets the area take swipes
    // here.
    SwipeScreen::GetInstance()->OverrideGameState = true;
    Drag({0.3f, 0.5f}, {0.6f, 0.5f});
    EXPECT_THAT(Game().swipeAngles, testing::ElementsAre(90));
    // A drag of half a second already drops to about 0.2, so a clock still running from the
    // earlier press, over a second ago, could not give this speed.
    EXPECT_GT(SwipeScreen::GetInstance()->LastSwipe().NormalizedSpeed, 0.9f) << "timed from its own press";
}

TEST_F(SwipeArea, TheTrailFollowsTheFingerOnlyWhileASwipeBegunInsideIsHeld) {
    LoadPlayer(kPlayable, "", "{TimingType: CountDown, StartTime: 60}", R"(
- {name: Eye, tag: MainCamera, at: [0, 10, -10], Camera: {}}
- {name: Finger, TrailRenderer: {Lifetime: 0.3, Spacing: 0.01}}
- name: Pad
  Canvas: {}
  children:
    - name: Area
      UiRect: {Anchor: left, Size: [1024, 1536]}
      SwipeScreen: {firstClick: true, DistanceError: 40, ArrowStyle: Trail, TrailObject: Finger}
)");
    Reveal();
    const TrailRenderer& trail = On<TrailRenderer>("Finger");
    EXPECT_FALSE(trail.Emitting) << "nothing before a swipe";
    // Held outside the area: no trail.
    Mouse({0.8f, 0.5f});
    RunFrames(1);
    Button(true);
    for (float x = 0.8f; x > 0.5f; x -= 0.05f) {
        Mouse({x, 0.5f});
        RunFrames(1);
    }
    EXPECT_FALSE(trail.Emitting);
    Button(false);
    RunFrames(1);

    Mouse({0.2f, 0.3f});
    RunFrames(1);
    Button(true);
    RunFrames(1);
    EXPECT_FALSE(trail.Emitting) << "not before the finger has moved";
    for (float y = 0.3f; y < 0.6f; y += 0.03f) {
        Mouse({0.2f, y});
        RunFrames(1);
    }
    EXPECT_TRUE(trail.Emitting);
    EXPECT_GT(trail.PointCount(), 3);
    const Camera& eye = On<Camera>("Eye");
    EXPECT_NEAR(Distance(Named("Finger").Position(), Named("Eye").Position()), eye.Near + 1, 0.3f)
        << "just in front of the camera";
    // Paused, what it has drawn stays as it is.
    Game().SetPaused(true);
    // The pause lasts over three times the trail's 0.3 s lifetime, so points that went on ageing
    // would all be gone by the end of it.
    const int drawn = trail.PointCount();
    RunSeconds(1);
    EXPECT_EQ(trail.PointCount(), drawn);
    Game().SetPaused(false);
    Button(false);
    RunFrames(2);
    EXPECT_FALSE(trail.Emitting);
    // Two frames are much shorter than the lifetime, so the points are cleared on release and do
    // not fade out.
    EXPECT_EQ(trail.PointCount(), 0);
    EXPECT_EQ(Game().swipeAngles.size(), 1u);
}

TEST(SwipeInfoSnap, SnapsToDirectionsWithHalvesToEven) {
    struct Case {
        float angle;
        int snapped;
        float precision;
    };
    // Eight directions are 45 degrees apart. 22.5 is half a step and rounds to 0, while 67.5 is
    // one and a half and rounds to 2, so 90. 350 rounds up to 360, which wraps to 0. Precision
    // falls from 100 on a direction to 0 half-way between two: 10 degrees off is 1 - 10 / 22.5, or
    // 55.6.
    for (const Case& c :
         {Case{22.5f, 0, 0}, Case{67.5f, 90, 0}, Case{350, 0, 55.6f}, Case{10, 0, 55.6f}, Case{90, 90, 100}}) {
        const SwipeInfo swipe{c.angle, 1};
        EXPECT_EQ(swipe.lastSnapAngle(8), c.snapped) << c.angle;
        EXPECT_NEAR(swipe.proAngleDifference(8), c.precision, 0.1f) << c.angle;
    }
}

/// Steers with the arrow keys alone, from what it sees of the avatar, until it stands on the cell it wants.
struct InputBot : PlayerTest {
    Vec2 held{0};

    void Steer(Vec2 toward) {
        const auto hold = [&](hoplark::Key key, bool now, bool before) {
            // Posts an event just when a key changes, judged against the held direction, so held
            // has to be updated after all four keys.
            if (now != before) Key(key, now);
        };
        hold(Key::Right, toward.x > 0, held.x > 0);
        hold(Key::Left, toward.x < 0, held.x < 0);
        hold(Key::Up, toward.y < 0, held.y < 0);  // up the screen is a row nearer the far wall
        hold(Key::Down, toward.y > 0, held.y > 0);
        held = toward;
    }

    [[nodiscard]] bool Reach(int cell, float seconds) {
        const Vec2 goal{static_cast<float>(cell % 5), static_cast<float>(cell / 5)};
        for (int frames = RoundToInt(seconds * 60); frames > 0; --frames) {
            // Worked out anew each frame, so a hop that goes astray is corrected by the next. From
            // cell 4 to 17 the offset is (-2, 3): both axes are pushed until the column fits, then
            // the row alone.
            const Vec2 offset = goal - Player().CellPos;
            Steer({offset.x > 0 ? 1.f : offset.x < 0 ? -1.f : 0.f, offset.y > 0 ? 1.f : offset.y < 0 ? -1.f : 0.f});
            RunFrames(1);
            // The cell number by itself is not enough, as the avatar must also have landed.
            // Letting go at that moment makes the next jump one in place.
            if (Player().CellIndex == cell && !Player().WaitForIdle) {
                Steer(Vec2(0));
                return true;
            }
        }
        return false;
    }
};

TEST_F(InputBot, ReachesAChosenCellByStickAloneAndStaysThere) {
    LoadPlayer();
    Reveal();
    for (const int cell : {0, 24, 4, 17}) {
        ASSERT_TRUE(Reach(cell, 12)) << "cell " << cell;
        // Two seconds leave time for further jumps, so a key left down would carry the avatar off
        // the cell.
        RunSeconds(2);
        EXPECT_EQ(Player().CellIndex, cell);
    }
}

}  // namespace
}  // namespace hoplark
