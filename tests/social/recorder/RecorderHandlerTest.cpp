/*
 * Plays a one-second animation in front of a recording camera and follows the record button
 * through its cycle: hidden until a whole run is kept, shown, pressed, hidden again while the next
 * run plays. Taps go through the input system, and results are read from the handler's fields, the
 * recorder's buffer, the log and the saved GIF files. The tests depend on simulated time, with
 * each wait placed just before or just after the moment at which something must change.
 */
#include "social/recorder/RecorderHandler.h"

#include "engine/animation/Animator.h"
#include "engine/capture/GifRecorder.h"
#include "engine/input/InputSystem.h"
#include "social/SocialTypes.h"
#include "support/FilmProbe.h"
#include "support/GuiHook.h"

namespace hoplark {
namespace {

/// A spinning box whose one-second state "Idle" a camera records.
class RecorderHandlerTest : public WorldTest {
protected:
    RecorderHandlerTest() { RegisterSocialTypes(TypeRegistry::Current()); }

    // Doubled braces come out of fmt as single ones, while the inserted texts are not parsed again
    // and so use single braces. The arguments fill the gaps in the order of the text: `parameters`
    // comes before "states" and must end with a comma, `extraStates` follows the clip of Idle and
    // must begin with one.
    void Open(const std::string& extraStates = "", const std::string& parameters = "") {
        Load(fmt::format(R"([
            {{name: Eye, Camera: {{Background: sky}}, GifRecorder: {{Width: 40, Height: 24, FramesPerSecond: 10}}}},
            {{name: Spinner, at: [0, 0, 4], MeshRenderer: {{Model: {{box: 1, colour: coral}}}},
              Animator: {{Controller: {{{} states: {{
                  Idle: {{clip: {{length: 1, loop: true, tracks: {{.: {{turn.y: {{0: 0, 1: 360}}}}}}}} {}}},
                  Elsewhere: {{clip: {{length: 1, tracks: {{.: {{turn.x: {{0: 0, 1: 90}}}}}}}}}}}}}}}},
              RecorderHandler: {{recorder: Eye, stateAnimation: ., _showDebug: true}}}}])",
                         parameters, extraStates));
    }

    RecorderHandler& Handler() { return On<RecorderHandler>("Spinner"); }

    void TapRecord() {
        for (const auto kind : {InputEvent::Kind::FingerDown, InputEvent::Kind::FingerUp}) {
            // Input counts y upwards from the bottom: 30 below the top of a screen 720 high is
            // 690. Finger down and finger up each get frames of their own.
            world.Service<InputSystem>().Post({.kind = kind, .position = {30, 720 - 30}});
            RunFrames();
        }
    }
};

TEST_F(RecorderHandlerTest, TheButtonComesAfterOneFullRunAndAfterEachSaveWhenTheStateHasPlayedAgain) {
    Open();
    // 0.9 seconds falls short of the one-second run; the 0.2 added below passes it.
    RunSeconds(0.9f);
    EXPECT_FALSE(Handler().showRecordButton);
    TapRecord();
    EXPECT_FALSE(Handler().triggerdClearText) << "no button to press yet";
    RunSeconds(0.2f);
    ASSERT_TRUE(Handler().showRecordButton);
    EXPECT_FLOAT_EQ(Handler().animationTime, 1);
    // One second at 10 pictures a second.
    EXPECT_EQ(On<GifRecorder>("Eye").BufferedFrames(), 10) << "one run of the state";

    TapRecord();
    EXPECT_FALSE(Handler().showRecordButton);
    EXPECT_LT(On<Animator>("Spinner").CurrentState().NormalizedTime, 0.1f) << "the state starts again";
    // The two checks close in on the moment: still hidden after 59 frames, back within three more.
    RunFrames(59);
    EXPECT_FALSE(Handler().showRecordButton);
    RunFrames(3);
    EXPECT_TRUE(Handler().showRecordButton) << "its length and one frame after the press";
    EXPECT_TRUE(On<GifRecorder>("Eye").IsRecording());

    // The save ends some frames after the press; this flag, set when a file is reported saved,
    // marks its end.
    ASSERT_TRUE(RunUntil([&] { return Handler().triggerdClearText; }));
    EXPECT_THAT(log.Text(), testing::HasSubstr("Saved to file 1 : "));

    // A press as soon as the button is back saves the whole run that played meanwhile.
    TapRecord();
    ASSERT_TRUE(RunUntil([&] { return log.Text().find("Saved to file 2 : ") != std::string::npos; }));
    const std::filesystem::path gifs = platform.data.Join("gifs");
    ASSERT_TRUE(std::filesystem::is_directory(gifs));
    // A default-made iterator is the end of the directory. The order of the files is unspecified,
    // so both are held to the same facts.
    std::vector<std::filesystem::path> files(std::filesystem::directory_iterator(gifs), {});
    ASSERT_EQ(files.size(), 2u);
    if (!CanProbeFilms()) GTEST_SKIP() << "no reader of films is installed";
    for (const std::filesystem::path& file : files) {
        const std::optional<FilmFacts> facts = ProbeFilm(file);
        ASSERT_TRUE(facts) << file;
        EXPECT_EQ(facts->frames, 10) << file;
        EXPECT_EQ(facts->width, 40);
        // GIF delays are whole hundredths of a second, so the total may be off by one of them.
        EXPECT_NEAR(facts->seconds, 1, 0.011);
    }
}

TEST_F(RecorderHandlerTest, EachSaveShowsTheLabelAndTheFirstClearingHidesIt) {
    Open();
    RunFrames();
    // The saves are reported by hand to set their times. The first, at 0, clears at 2.0; the
    // second, at 0.5, clears at 2.5. The label still shows at 1.9 and is gone at 2.1, when the
    // third save shows it again; at 2.6 the second's clearing has hidden it early.
    Handler().OnFileSaved(1, "first.gif");
    RunSeconds(0.5f);
    Handler().OnFileSaved(2, "second.gif");
    RunSeconds(1.4f);
    EXPECT_TRUE(Handler().triggerdClearText);
    RunSeconds(0.2f);
    EXPECT_FALSE(Handler().triggerdClearText) << "two seconds after the first";
    Handler().OnFileSaved(3, "third.gif");
    RunSeconds(0.5f);
    EXPECT_FALSE(Handler().triggerdClearText) << "the second's clearing still falls due";
}

TEST_F(RecorderHandlerTest, SwitchedOffItStopsTheRecorderAndSwitchedOnItStartsAfresh) {
    Open();
    RunSeconds(1.2f);
    ASSERT_TRUE(Handler().showRecordButton);
    TapRecord();
    Handler().SetEnabled(false);
    // Twice the length of the state, so a return of the button left over from the press would have
    // come due.
    RunSeconds(2);
    const GifRecorder& recorder = On<GifRecorder>("Eye");
    EXPECT_FALSE(recorder.IsRecording()) << "not even when the pressed button would have come back";
    EXPECT_EQ(recorder.BufferedFrames(), 0);
    EXPECT_FALSE(Handler().showRecordButton);

    Handler().SetEnabled(true);
    RunFrames();
    EXPECT_TRUE(recorder.IsRecording());
    // Counting starts anew: 0.8 seconds is less than a run, 1.2 is more. Pictures from before the
    // break do not count.
    RunSeconds(0.8f);
    EXPECT_FALSE(Handler().showRecordButton) << "not before a whole run is kept";
    RunSeconds(0.4f);
    EXPECT_TRUE(Handler().showRecordButton);
    EXPECT_EQ(recorder.BufferedFrames(), 10);
}

TEST_F(RecorderHandlerTest, AStateThatIsNeverReachedLeavesItWaitingWithNoButton) {
    // The condition is true from the start and the fade takes no time, so the animator leaves Idle
    // at once and its length is never learnt.
    Open(", transitions: {to: Elsewhere, when: Away, fade: 0}", "bools: {Away: true},");
    RunSeconds(5);
    EXPECT_FALSE(Handler().showRecordButton);
    EXPECT_EQ(Handler().animationTime, 0);
    EXPECT_TRUE(On<GifRecorder>("Eye").IsRecording());
}

}  // namespace
}  // namespace hoplark
