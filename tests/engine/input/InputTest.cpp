/*
 * Posts raw device events and checks what game code sees of them through Input, in frames, in
 * fixed steps and as presses on colliders. Events wait in a queue until a frame runs, and several
 * posted together may be spread over later frames so that no change is lost. The tests therefore
 * post first, run frames, and then read the state or what the probes heard.
 */
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/scene/Probe.h"

namespace hoplark {
namespace {

using Kind = InputEvent::Kind;

struct Devices : ProbeTest {
    void Post(const InputEvent& event) { world.Service<InputSystem>().Post(event); }
};

TEST_F(Devices, EachPressAndReleaseIsSeenOnceByFramesAndOnceBySteps) {
    // At 0.25 several frames pass for each step, and at 3 several steps fall into one frame.
    // Either way no press may be lost or seen twice.
    for (const float scale : {1.f, 0.25f, 3.f}) {
        Load("[{name: A, Probe: }]");
        Time::SetScale(scale);
        std::map<std::string, std::string> seen;
        for (const std::string hook : {"Frame", "Step"}) {
            // hook is captured by value, as the loop variable is gone by the time the probe calls
            // the handler.
            ProbeOn("A").on[hook] = [&seen, hook] {
                if (Input::ButtonPressed("Jump")) seen[hook] += 'v';
                if (Input::ButtonReleased("Jump")) seen[hook] += '^';
            };
        }
        // All four events are queued before any frame runs. Merged into one frame they would show
        // less than two full presses.
        for (const Kind kind : {Kind::KeyDown, Kind::KeyUp, Kind::KeyDown, Kind::KeyUp}) Post({kind, Key::Space});
        RunFrames(30);
        EXPECT_EQ(seen["Frame"], "v^v^") << scale;
        EXPECT_EQ(seen["Step"], "v^v^") << scale;
    }
}

TEST_F(Devices, TheMouseMakesATouchThatIsSeenWhereItBeganAndEnded) {
    Post({.kind = Kind::MouseMove, .position = {10, 20}});
    Post({Kind::KeyDown, Key::MouseLeft});
    Post({.kind = Kind::MouseMove, .position = {15, 20}});
    Post({Kind::KeyUp, Key::MouseLeft});
    RunFrames();
    ASSERT_EQ(Input::Touches().size(), 1u);
    EXPECT_EQ(Input::Touches()[0].Phase, TouchPhase::Began);
    // The move to 15 is already queued, but the touch is first shown where the button went down.
    EXPECT_EQ(Input::Touches()[0].Position, Vec2(10, 20));
    RunFrames();
    EXPECT_EQ(Input::Touches()[0].Phase, TouchPhase::Ended);
    // The move and the release share the next frame, so the last movement, 15 - 10 = 5, is still
    // reported with the end of the touch.
    EXPECT_EQ(Input::Touches()[0].Delta, Vec2(5, 0));
    RunFrames();
    EXPECT_TRUE(Input::Touches().empty());
}

TEST_F(Devices, FingersKeepTheirIdsAndTheFirstWorksTheMouse) {
    Post({.kind = Kind::FingerDown, .position = {1, 1}, .finger = 70});
    Post({.kind = Kind::FingerDown, .position = {9, 9}, .finger = 80});
    RunFrames();
    EXPECT_TRUE(Input::Pressed(Key::MouseLeft));
    EXPECT_EQ(Input::MousePosition(), Vec2(1, 1));

    Post({.kind = Kind::FingerUp, .position = {1, 1}, .finger = 70});
    // One frame shows the first touch as ended, and the next no longer lists it.
    RunFrames(2);
    ASSERT_EQ(Input::Touches().size(), 1u);
    // Ids are handed out from 0, whatever number the device gives: finger 70 was 0 and 80 is 1.
    // The second keeps its 1 after the first has gone.
    EXPECT_EQ(Input::Touches()[0].FingerId, 1);
    // The left button stays held as long as another finger is down, even though the first was the
    // one that pressed it.
    EXPECT_TRUE(Input::Held(Key::MouseLeft));

    Post({Kind::KeyDown, Key::W});
    // No release events come for W or the second finger; losing the focus must let go of both.
    Post({Kind::FocusLost});
    RunFrames(2);
    EXPECT_FALSE(Input::AnyHeld());
}

TEST_F(Devices, KeysSteerUnlessTextIsBeingTypedAndARightDragLooksRound) {
    Post({Kind::KeyDown, Key::W});
    Post({Kind::KeyDown, Key::Right});
    Post({Kind::KeyDown, Key::MouseRight});
    Post({.kind = Kind::MouseMove, .position = {450, 0}});
    RunFrames();
    // W and Right together would make (1, 1); the stick is cut back to length 1, about (0.71,
    // 0.71).
    EXPECT_THAT(Input::Stick(), IsNear(Normalized(Vec2(1, 1))));
    // The move to x = 450 with the right button held turns the view a quarter round, from forward
    // to right.
    EXPECT_THAT(Input::GyroscopeAttitude() * kForward, IsNear(kRight));
    Input::SetTextEntry(true);
    EXPECT_EQ(Input::Stick(), Vec2(0));
}

TEST_F(Devices, WhatIsPressedWhileTimeStandsStillIsNotReplayedToTheSteps) {
    Load("[{name: A, Probe: }]");
    // This check runs only when a step does, which is why the number of steps is checked at the
    // end.
    ProbeOn("A").on["Step"] = [] { EXPECT_FALSE(Input::AnyPressed()); };
    Time::SetScale(0);
    for (const Kind kind : {Kind::KeyDown, Kind::KeyUp}) Post({kind, Key::Space});
    // No step runs at scale 0, so these frames use up the press and the release.
    RunFrames(2);
    Time::SetScale(1);
    RunFrames(3);
    EXPECT_EQ(Heard("Step"), "A.Step A.Step A.Step");
}

TEST_F(Devices, APressReachesTheNearestColliderThatIsSeenAndNotUnderUi) {
    Load(R"(
- {name: Eye, Camera: {Layers: [Default]}}
- {name: Unseen, layer: Preview, at: [0, 0, 3], BoxCollider: , Probe: }
- {name: Near, at: [0, 0, 5], BoxCollider: , Probe: }
- {name: Far, at: [0, 0, 9], BoxCollider: , Probe: }
- {name: Cover, active: false, Canvas: , children: [{name: Button, template: ui/Button}]})");
    // Takes the place as a share of the screen, so {0.5, 0.5} is the middle, straight ahead of the
    // camera. It returns the presses heard since the last call.
    const auto tap = [&](Vec2 share) {
        for (const Kind kind : {Kind::FingerDown, Kind::FingerUp})
            Post({.kind = kind, .position = Screen::Size() * share});
        RunFrames(3);
        return Heard("Press");
    };
    // The nearest box, at z = 3, is on a layer this camera does not draw, so the press passes
    // through it to the one at 5 and does not go on to the one at 9.
    EXPECT_EQ(tap({0.5f, 0.5f}), "Near.Press");
    EXPECT_EQ(tap({0.1f, 0.5f}), "");
    // The button now covers the middle of the screen and keeps the press from the boxes behind it.
    Named("Cover").SetActive(true);
    EXPECT_EQ(tap({0.5f, 0.5f}), "");
}

}  // namespace
}  // namespace hoplark
