/*
 * Feeds finger, mouse and key events to the input system and checks what InputBehaviour makes of
 * them: taps, swipes with direction and length, key directions, and the trained gesture templates.
 * SwipeLog polls Get2DInput in each of its frames and stores both the answers and the swipe events
 * it hears. Post sends one event and runs one frame, so a swipe takes as many frames as it has
 * steps and its times can be worked out exactly. The log goes on growing, so tests clear it before
 * the part they want to judge.
 */
#include "minigame/input/InputBehaviour.h"

#include "engine/input/InputSystem.h"
#include "engine/scene/types/Schema.h"
#include "support/WorldTest.h"

namespace hoplark {
namespace {

/// Reads the pointer every frame, as a user of the component does, and keeps what it hears.
class SwipeLog : public InputBehaviour {
public:
    std::vector<SwipeEventArgs> events;
    std::vector<bool> answers;

    static void Describe(Schema<SwipeLog>& type) { type.Base<InputBehaviour>(); }
    void OnCreate() override {
        // Connected at creation, before the first frame reads the pointer, so that no event is
        // missed.
        OnSwipe.Connect(*this, [this](InputBehaviour& sender, const SwipeEventArgs& args) {
            EXPECT_EQ(&sender, this);
            events.push_back(args);
        });
    }
    // The answer is true while a press goes on, which the tests read apart from the events: a
    // resting finger gives answers but no events.
    void OnFrame() override { answers.push_back(Get2DInput()); }

    std::vector<SwipeEventKind> Kinds() const {
        std::vector<SwipeEventKind> kinds;
        for (const SwipeEventArgs& event : events) kinds.push_back(event.Kind);
        return kinds;
    }
};

class TouchInput : public WorldTest {
protected:
    TouchInput() {
        Register<SwipeLog>();
        Load("- {name: Reader, SwipeLog: {}}");
        // The component has had one frame without any press before a test begins.
        RunFrames(1);
    }

    SwipeLog& Log() { return On<SwipeLog>("Reader"); }
    void Post(InputEvent::Kind kind, Vec2 at = Vec2(0), Key key = Key::None) {
        world.Service<InputSystem>().Post({.kind = kind, .key = key, .position = at});
        // One frame for each event keeps a press, its moves and its release apart; posted together
        // they would fall into the same frame.
        RunFrames(1);
    }
    /// A finger down at `from`, along `moves` a frame each, and up where the last one ends.
    void Swipe(Vec2 from, std::initializer_list<Vec2> moves) {
        Post(InputEvent::Kind::FingerDown, from);
        Vec2 at = from;
        // The sum is kept in at, so each move is relative to the one before and the release lands
        // on the last position.
        for (const Vec2& move : moves) Post(InputEvent::Kind::FingerMove, at += move);
        Post(InputEvent::Kind::FingerUp, at);
    }
    /// The same with the mouse: it goes to `from`, its left button goes down, it moves, and the button comes up.
    void Drag(Vec2 from, std::initializer_list<Vec2> moves) {
        // The button events carry no place of their own, so the pointer has to be at the start
        // before the button goes down.
        Post(InputEvent::Kind::MouseMove, from);
        Post(InputEvent::Kind::KeyDown, Vec2(0), Key::MouseLeft);
        Vec2 at = from;
        for (const Vec2& move : moves) Post(InputEvent::Kind::MouseMove, at += move);
        Post(InputEvent::Kind::KeyUp, Vec2(0), Key::MouseLeft);
    }
};

using Kind = SwipeEventKind;

TEST_F(TouchInput, ATravelUpToTheMinimumIsATapAndBeyondItASwipeWithItsDirection) {
    struct Case {
        std::initializer_list<Vec2> moves;
        std::vector<Kind> kinds;
        Direction direction;
        float degrees;
        float length;
    };
    // Degrees run clockwise from straight up: right is 90, and (-30, -30) is down left at 225 with
    // a length of sqrt(1800) = 42.43. A travel of 1.5 pixels stays a tap and 2.5 is a swipe,
    // though a touch reports progress for both.
    const Case cases[] = {
        {{{1.5f, 0}}, {Kind::Start, Kind::InProgress, Kind::Tap}, Direction::None, 0, 1.5f},
        {{{0, 2.5f}}, {Kind::Start, Kind::InProgress, Kind::End}, Direction::Up, 0, 2.5f},
        {{{0, 30}, {0, 30}}, {Kind::Start, Kind::InProgress, Kind::InProgress, Kind::End}, Direction::Up, 0, 60},
        {{{40, 0}}, {Kind::Start, Kind::InProgress, Kind::End}, Direction::Right, 90, 40},
        {{{-30, -30}}, {Kind::Start, Kind::InProgress, Kind::End}, Direction::DownLeft, 225, 42.43f},
    };
    for (const Case& swipe : cases) {
        Log().events.clear();
        Swipe({400, 300}, swipe.moves);
        const std::vector<SwipeEventArgs>& events = Log().events;
        ASSERT_EQ(Log().Kinds(), swipe.kinds) << "after " << swipe.length << " pixels";
        EXPECT_EQ(events.front().Origin, EventOrigin::Touch);
        EXPECT_EQ(events.front().Position, Vec3(400, 300, 0));
        EXPECT_EQ(events.front().SwipeLength, 0);
        const SwipeEventArgs& last = events.back();
        EXPECT_EQ(last.direction, swipe.direction);
        EXPECT_NEAR(last.Degrees, swipe.degrees, 1e-3f);
        EXPECT_NEAR(last.SwipeLength, swipe.length, 1e-2f);
        // The start comes with the press; each move adds a frame and the release one more, so two
        // moves end 3/60 s after it.
        EXPECT_NEAR(last.TimeSinceSwipeStart, static_cast<float>(swipe.moves.size() + 1) / 60, 1e-4f);
    }
    EXPECT_EQ(Log().events.back().ToString(), "End, Direction = DownLeft, Degrees = 225, Length = 42.426407");
}

TEST_F(TouchInput, TheMouseCountsOnlyTravelOfTheLeastLengthUntilItHasMoved) {
    struct Case {
        std::initializer_list<Vec2> moves;
        std::vector<Kind> kinds;
        std::vector<float> lengths;  ///< of each event after the start
    };
    // A mouse move counts once its own step is long enough. Four steps of 1 therefore stay a tap
    // of length 0, although they add up to 4. In the last case the first 1 is dropped, the 3
    // counts, and after it the small steps count too: 3, 4, 5, and an end at 5 though the pointer
    // travelled 6.
    const Case cases[] = {
        {{{1.5f, 0}}, {Kind::Start, Kind::Tap}, {0}},
        {{{0, 2.5f}}, {Kind::Start, Kind::InProgress, Kind::End}, {2.5f, 2.5f}},
        {{{0, 1}, {0, 1}, {0, 1}, {0, 1}}, {Kind::Start, Kind::Tap}, {0}},
        {{{0, 1}, {0, 3}, {0, 1}, {0, 1}},
         {Kind::Start, Kind::InProgress, Kind::InProgress, Kind::InProgress, Kind::End},
         {3, 4, 5, 5}},
    };
    for (const Case& drag : cases) {
        Log().events.clear();
        Drag({400, 300}, drag.moves);
        const std::vector<SwipeEventArgs>& events = Log().events;
        ASSERT_EQ(Log().Kinds(), drag.kinds) << "after " << drag.moves.size() << " moves";
        EXPECT_EQ(events.front().Position, Vec3(400, 300, 0));
        for (size_t i = 1; i < events.size(); ++i) {
            // The origin must hold for the whole drag, not just its start.
            EXPECT_EQ(events[i].Origin, EventOrigin::Mouse);
            EXPECT_NEAR(events[i].SwipeLength, drag.lengths[i - 1], 1e-4f) << "event " << i;
        }
        EXPECT_EQ(events.front().Origin, EventOrigin::Mouse);
    }
    EXPECT_EQ(Log().events.back().direction, Direction::Up);
    EXPECT_FALSE(Log().answers.back()) << "no press goes on after the button is up";

    // A finger after the mouse is a touch again.
    Log().events.clear();
    Swipe({100, 100}, {{40, 0}});
    EXPECT_EQ(Log().Kinds(), (std::vector{Kind::Start, Kind::InProgress, Kind::End}));
    EXPECT_EQ(Log().events.back().Origin, EventOrigin::Touch);
}

TEST_F(TouchInput, TheVeryFirstTouchBeginsItsSwipe) {
    Swipe({100, 100}, {{0, 50}});
    ASSERT_FALSE(Log().events.empty());
    EXPECT_EQ(Log().events.front().Kind, Kind::Start);
    // A frame has already passed in the fixture, so a time counted from anywhere but this press
    // would come out longer than the two frames for the move and the release.
    EXPECT_NEAR(Log().events.back().TimeSinceSwipeStart, 2.f / 60, 1e-4f) << "timed from its own start";
}

TEST_F(TouchInput, AFingerHeldStillIsAPressWithoutEventsAndACalledOffOneEndsInNothing) {
    Post(InputEvent::Kind::FingerDown, {200, 200});
    Post(InputEvent::Kind::FingerMove, {200, 260});
    // Drops the start and the progress made so far, so that the five quiet frames are judged
    // alone.
    Log().events.clear();
    Log().answers.clear();
    RunFrames(5);
    EXPECT_TRUE(Log().events.empty());
    EXPECT_THAT(Log().answers, testing::Each(true));

    // Losing the focus calls the press off in the same frame: the answer turns false without a
    // closing event, and stays false in the frames after it.
    Post(InputEvent::Kind::FocusLost);
    EXPECT_TRUE(Log().events.empty()) << "neither an end nor a tap";
    EXPECT_FALSE(Log().answers.back());
    RunFrames(2);
    EXPECT_FALSE(Log().answers.back());
}

TEST_F(TouchInput, TheArrowKeysMakeADirectionHeldPressedAndReleased) {
    Post(InputEvent::Kind::KeyDown, Vec2(0), Key::Up);
    // Up went down a frame earlier. It is still held but no longer newly pressed, so the repeat
    // kind sees Up and Left together while the key-down kind sees Left alone.
    world.Service<InputSystem>().Post({.kind = InputEvent::Kind::KeyDown, .key = Key::Left});
    RunFrames(1);
    EXPECT_EQ(InputBehaviour::GetKeyboardInput(KeyboardInputKind::KeyRepeat), Direction::UpLeft);
    EXPECT_EQ(InputBehaviour::GetKeyboardInput(KeyboardInputKind::KeyDown), Direction::Left);
    EXPECT_EQ(InputBehaviour::GetKeyboardInput(), Direction::Left) << "the default is a key down";
    Post(InputEvent::Kind::KeyUp, Vec2(0), Key::Up);
    EXPECT_EQ(InputBehaviour::GetKeyboardInput(KeyboardInputKind::KeyUp), Direction::Up);
    EXPECT_EQ(InputBehaviour::GetKeyboardInput(KeyboardInputKind::KeyRepeat), Direction::Left);
    // A value outside the enumeration is answered with no direction.
    EXPECT_EQ(InputBehaviour::GetKeyboardInput(static_cast<KeyboardInputKind>(7)), Direction::None);
}

TEST_F(TouchInput, TheTemplatesAreReadOnceFromTheContentAndAFailureIsTriedAgain) {
    constexpr const char* kTick = R"(<?xml version="1.0"?><Gesture Name="tick"><Stroke>
        <Point X="0" Y="5"/><Point X="3" Y="0"/><Point X="9" Y="12"/></Stroke></Gesture>)";
    // Made with no folders, this content holds just what the test provides, and TrainedGestures
    // reads from it in place of the shipped files.
    Content bare(std::vector<std::filesystem::path>{});
    EXPECT_THROW(InputBehaviour::TrainedGestures(), std::runtime_error) << "no folder of templates";
    bare.Provide("gestures/b.xml",
                 "<?xml version=\"1.0\"?><Gesture Name=\"dot\"><Stroke><Point X=\"1\" Y=\"1\"/>"
                 "</Stroke></Gesture>");
    // Provided after b.xml yet expected first in the result, so the order follows the file names
    // and not the order of arrival.
    bare.Provide("gestures/a.xml", kTick);
    // Without a Gesture element this file is passed over; the error below comes from the one-point
    // template alone.
    bare.Provide("gestures/notes.xml", "a note, not a template");
    EXPECT_THROW(InputBehaviour::TrainedGestures(), std::invalid_argument) << "a template of no length";
    // The bad template is replaced by a good one under the same name. The failed attempt must have
    // kept nothing, or this reading would not find both.
    bare.Provide("gestures/b.xml", std::string(kTick).replace(std::string(kTick).find("tick"), 4, "check"));
    const std::span<const GestureRecognizer::Gesture> gestures = InputBehaviour::TrainedGestures();
    ASSERT_EQ(gestures.size(), 2u);
    EXPECT_EQ(gestures[0].Name, "tick");
    EXPECT_EQ(gestures[1].Name, "check");
    // A file added after a successful reading goes unnoticed, because the templates are kept from
    // then on.
    bare.Provide("gestures/c.xml", kTick);
    EXPECT_EQ(InputBehaviour::TrainedGestures().size(), 2u) << "kept from the first reading";
}

TEST_F(TouchInput, TheShippedTemplatesNameAStraightLineAtAnyAngleALine) {
    const std::span<const GestureRecognizer::Gesture> shipped = InputBehaviour::TrainedGestures();
    // Stopping short of 180 is enough: beyond it the same lines come back, drawn from the other
    // end.
    for (int degrees = 0; degrees < 180; degrees += 15) {
        const Vec2 along(std::cos(Radians(static_cast<float>(degrees))),
                         std::sin(Radians(static_cast<float>(degrees))));
        std::vector<Vec2> stroke;
        for (int i = 0; i <= 20; ++i) stroke.push_back(Vec2(300, 200) + along * (10.f * static_cast<float>(i)));
        EXPECT_EQ(GestureRecognizer::Classify(GestureRecognizer::Gesture(stroke), shipped), "line")
            << degrees << " degrees";
    }
    std::vector<Vec2> zigzag;
    // Four legs of six steps, each 50 wide, swing between 40 and -40. Point 24 closes the last leg
    // at x = 200.
    for (int i = 0; i <= 24; ++i) {
        const float along = static_cast<float>(i % 6) / 6;
        zigzag.push_back(
            {50 * (static_cast<float>(i / 6) + along), (i / 6 % 2 == 0 ? 1 - 2 * along : -1 + 2 * along) * 40});
    }
    // Guards the other side: templates that accept a line at any angle must not draw in a shape
    // with corners.
    EXPECT_EQ(GestureRecognizer::Classify(GestureRecognizer::Gesture(zigzag), shipped), "zig zag") << "still itself";
}

}  // namespace
}  // namespace hoplark
