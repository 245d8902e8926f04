/*
 * Plays the high-five sequence frame by frame in a test world and checks its effect on the game
 * around it: time scale, cameras, canvas and input block. Most tests load a lobby scene and let
 * its handler load the stage as a second scene, then wait with RunUntil for the handler's busy
 * flag or the stage's content to change. The slow motion tests load the stage alone and drive or
 * configure its connector directly. The scenes are tied to the tests by node names, so renaming a
 * node in the scene text means changing the lookups too.
 */
#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Canvas.h"
#include "social/SocialTypes.h"
#include "social/highfive/HighFiveHandler.h"
#include "social/highfive/HighFiveHandler_Connector.h"
#include "support/WorldTest.h"

namespace hoplark {
namespace {

using testing::HasSubstr;

/// A stage whose figures play a 2.6 s run, as the game's does. `tuning` is laid over the connector's fields.
std::string Stage(const std::string& tuning = "") {
    // The tuning lands at the connector's field indent of four spaces, so a tuning of several
    // fields must carry that indent itself after each line break.
    return R"(
- name: Stage
  HighFiveHandler_Connector:
    mainObject: ./Content
    myCamera: ./Content/StageCamera
    avatar1: ./Content/One
    avatar2: ./Content/Two
    puffParticle: ./Content/Puff
    )" + tuning +
           R"(
  children:
    - name: Content
      children:
        - {name: StageCamera, Camera: {Enabled: false}}
        - {name: One, Animator: {Controller: {states: {Ready: , HighFiveRun: {clip: {length: 2.6, tracks: {.: {move.z: {0: 0, 2.6: 4}}}}}}}}}
        - {name: Two, Animator: {Controller: {states: {Ready: , HighFiveRun: {clip: {length: 2.6, tracks: {.: {move.z: {0: 0, 2.6: 4}}}}}}}}}
        - {name: Puff, active: false}
)";
}

/// The lobby's side: its main camera, its screen and the handler.
constexpr const char* kLobby = R"(
- {name: LobbyCamera, tag: MainCamera, Camera: {}}
- {name: Screen, Canvas: {}}
- {name: Handler, HighFiveHandler: {_showDebug: true, UICanvases: [/Screen]}}
)";

class HighFive : public WorldTest {
protected:
    HighFive() { RegisterSocialTypes(TypeRegistry::Current()); }
    // The time scale is global, so a test that ends in mid slow motion would otherwise hand its
    // scale to the next one.
    ~HighFive() override { Time::SetScale(1); }

    /// The lobby, with the stage as a scene of its own that has not been loaded yet.
    void OpenLobby(const std::string& stage = Stage()) {
        // This only makes the stage available under its path; the handler's first high five is
        // what loads it.
        content.Provide("scenes/HighFive.yaml", stage);
        Load(kLobby);
        RunFrames(1);
    }
    static HighFiveHandler& Handler() { return On<HighFiveHandler>("Handler"); }
    static Camera& LobbyCamera() { return On<Camera>("LobbyCamera"); }
    static HighFiveHandler_Connector& Connector() { return On<HighFiveHandler_Connector>("Stage"); }
    static bool Playing() {
        // Inactive nodes are searched too, as the content is switched off between runs. Before the
        // stage is loaded nothing is found, which counts as not playing, so this can be polled
        // from the start.
        const Ref<Node> content = Scenes::FindNamed("Content", Include::Inactive);
        return content && content->IsActive();
    }

    /// A look that can be told apart from the default.
    static CustomizationSet Look(Color body) {
        CustomizationSet look;
        look.bodyColor = body;
        return look;
    }
};

/// A tuning of the slow motion and the time scale that it gives at each normalised time of the run.
struct SlowMotionCase {
    const char* tuning;
    float (*scaleAt)(float t);
};

float SlowDown(float t) {
    // Falls from 1 at 0.55 to the floor of 0.05 at 0.55 + 0.95 * 0.025 = 0.57375; at 0.56 it gives
    // 0.6. Before 0.55 it would exceed 1, so callers handle those times themselves.
    return std::max(0.05f, 1 - (t - 0.55f) / 0.025f);
}

TEST_F(HighFive, TheSlowMotionRampsDownBeforeTheHitHoldsThenComesBackAtItsEnd) {
    const SlowMotionCase cases[] = {
        // The defaults: back to full speed at once at 0.6.
        {"", [](float t) { return t < 0.55f || t >= 0.6f ? 1 : SlowDown(t); }},
        // A speed-up that begins at 0.58 and is done by 0.62.
        {"slomoRange: [0.55, 0.62]\n    slomoLerpTimes: [0.575, 0.58]",
         [](float t) {
             if (t < 0.55f) return 1.f;
             if (t < 0.58f) return SlowDown(t);
             // The climb is 0.04 wide: 0.05 at 0.58, 0.55 at 0.6, and the cap of 1 is met at
             // 0.618, a little before the range ends.
             return std::min(1.f, 0.05f + 1 + (t - 0.62f) / 0.04f);
         }},
    };
    for (const SlowMotionCase& test : cases) {
        SCOPED_TRACE(test.tuning);
        Load(Stage(test.tuning));
        Connector().ShowAvatars(std::nullopt, std::nullopt);
        float slowest = -1;
        while (Connector().RunTime() < 0.7f) {
            // The routine reads the run's time before this frame's animation moves it on.
            const float t = Connector().RunTime();
            RunFrames(1);
            SCOPED_TRACE(t);
            EXPECT_NEAR(Time::Scale(), test.scaleAt(t), 1e-4f);
            // Keeps the first time at which the floor is met exactly. If it never is, the -1 stays
            // and the check after the loop fails.
            if (Time::Scale() == 0.05f && slowest < 0) slowest = t;
        }
        EXPECT_NEAR(slowest, 0.574f, 0.007f) << "the slow motion is at its slowest by about 0.574";
        EXPECT_EQ(Time::Scale(), 1);
    }
}

TEST_F(HighFive, ASlowMotionTuningThatWouldDivideByZeroIsRefused) {
    // The first ramp down would be 0.55 - 0.55 = 0 wide, the second would end at 0.5, before its
    // start at 0.55, and the third asks for a scale of zero.
    for (const char* tuning : {"slomoRange: [0.55, 0.6]\n    slomoLerpTimes: [0.55, 0.6]",
                               "slomoRange: [0.55, 0.6]\n    slomoLerpTimes: [0.5, 0.6]", "slomoTargetTimeScale: 0"}) {
        SCOPED_TRACE(tuning);
        EXPECT_THAT(LoadError(Stage(tuning)), HasSubstr("slomo"));
    }
}

TEST_F(HighFive, TheFirstWaitsForTheStageToLoadAndTheNextStartsAtOnce) {
    OpenLobby();
    Handler().ActivateHighFiveSequence(Look(Color::White()), std::nullopt);
    // No frame has run since the call, so these checks see what it does at once: input is blocked
    // immediately, while the lobby camera stays on until the stage can take over the picture.
    EXPECT_TRUE(Handler().isBusy);
    EXPECT_TRUE(Input::IsBlocked()) << "the lobby under the stage takes no input";
    EXPECT_FALSE(Scenes::IsLoaded("HighFive"));
    EXPECT_TRUE(LobbyCamera().IsEnabled());

    ASSERT_TRUE(RunUntil([] { return Playing(); }, 1));
    EXPECT_TRUE(Handler().sceneLoaded);
    EXPECT_FALSE(LobbyCamera().IsEnabled());
    EXPECT_FALSE(On<Canvas>("Screen").IsEnabled());
    EXPECT_TRUE(On<Camera>("StageCamera").IsEnabled());

    ASSERT_TRUE(RunUntil([] { return !Handler().isBusy; }, 10));
    EXPECT_FALSE(Playing());
    EXPECT_TRUE(LobbyCamera().IsEnabled());
    EXPECT_TRUE(On<Canvas>("Screen").IsEnabled());
    EXPECT_FALSE(On<Camera>("StageCamera").IsEnabled());
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_FALSE(Input::IsBlocked());

    Handler().ActivateHighFiveSequence(std::nullopt, std::nullopt);
    // Again no frame runs in between, so with the stage already loaded the start must happen
    // within the call itself.
    EXPECT_TRUE(Playing());
    EXPECT_FALSE(LobbyCamera().IsEnabled());
}

TEST_F(HighFive, ASecondRequestWhileOnePlaysChangesNothing) {
    OpenLobby();
    Handler().ActivateHighFiveSequence(Look(Color::White()), Look(Color::White()));
    ASSERT_TRUE(RunUntil([] { return Playing(); }, 1));
    RunSeconds(1);
    const float runTime = Connector().RunTime();

    Handler().ActivateHighFiveSequence(std::nullopt, Look(Color{1, 0, 0, 1}));
    EXPECT_EQ(Handler().set2->bodyColor, Color::White());
    // A single frame is enough to tell: a run started afresh could not have passed the second
    // already played.
    RunFrames(1);
    EXPECT_GT(Connector().RunTime(), runTime) << "the run went on rather than starting again";
}

TEST_F(HighFive, StoppedEarlyItLeavesTheGameAtFullSpeedWithTheLobbyCameraOn) {
    const auto intoTheSlowMotion = [this] {
        OpenLobby();
        Handler().ActivateHighFiveSequence(std::nullopt, std::nullopt);
        // A failed assertion here leaves only the lambda, not the test that called it. On the
        // default ramp, a scale below 0.1 means a run time past 0.5725.
        ASSERT_TRUE(RunUntil([] { return Time::Scale() < 0.1f; }, 5));
    };
    {
        SCOPED_TRACE("the lobby's handler switched off");
        intoTheSlowMotion();
        Named("Handler").SetActive(false);
        // Checked without running a frame, so switching the handler off has to undo everything on
        // the spot.
        EXPECT_EQ(Time::Scale(), 1);
        EXPECT_TRUE(LobbyCamera().IsEnabled());
        EXPECT_TRUE(On<Canvas>("Screen").IsEnabled());
        EXPECT_FALSE(Handler().isBusy);
        EXPECT_FALSE(Input::IsBlocked());
        EXPECT_FALSE(Playing());
    }
    {
        SCOPED_TRACE("the stage taken away");
        intoTheSlowMotion();
        Named("Stage").DestroyNow();
        EXPECT_EQ(Time::Scale(), 1);
        // The time scale is back as soon as the stage goes, but the handler is given frames in
        // which to notice the loss and release the lobby.
        ASSERT_TRUE(RunUntil([] { return !Handler().isBusy; }, 5));
        EXPECT_TRUE(LobbyCamera().IsEnabled());
        EXPECT_FALSE(Input::IsBlocked());
    }
}

TEST_F(HighFive, AStageWithoutItsConnectorIsGivenUpAfterAFewSeconds) {
    OpenLobby("- {name: EmptyStage}");
    Handler().ActivateHighFiveSequence(std::nullopt, std::nullopt);
    // The limit follows the handler's own timeout, with one second to spare, so changing that
    // timeout does not break the test.
    ASSERT_TRUE(RunUntil([] { return !Handler().isBusy; }, Handler().connectorTimeout + 1));
    EXPECT_TRUE(LobbyCamera().IsEnabled());
    EXPECT_FALSE(Input::IsBlocked());
    EXPECT_THAT(log.Text(), HasSubstr("no high-five stage"));
}

TEST_F(HighFive, AStageThatFailedToLoadIsLoadedAgainByTheNextHighFive) {
    OpenLobby("- {name: Stage, NoSuchStage: {}}");
    Handler().ActivateHighFiveSequence(std::nullopt, std::nullopt);
    ASSERT_TRUE(RunUntil([] { return !Handler().isBusy; }, Handler().connectorTimeout + 1));
    // The flag must stay false after a failed load, since the second half relies on the next
    // request loading the scene again.
    EXPECT_FALSE(Handler().sceneLoaded);
    EXPECT_THAT(fmt::format("{}", fmt::join(world.TakeFaults(), "\n")), HasSubstr("NoSuchStage"));

    // Replaces the broken stage under the same path, and has to come before the request that loads
    // it.
    content.Provide("scenes/HighFive.yaml", Stage());
    Handler().ActivateHighFiveSequence(std::nullopt, std::nullopt);
    ASSERT_TRUE(RunUntil([] { return Playing(); }, 1));
    EXPECT_TRUE(Handler().sceneLoaded);
}

}  // namespace
}  // namespace hoplark
