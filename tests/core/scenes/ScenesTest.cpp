/*
 * Runs the scene fade and its neighbouring helpers through small scenes written as text, then
 * checks cover, volume, active scene and notices after a measured stretch of time. The fixture
 * registers two test components and provides a second scene, Next, with a fader of its own, so
 * that a change of scene finds one at the far end too. A change of scene replaces the fader
 * object, which is why the tests look it up again through Fader() instead of holding on to it.
 */
#include "core/CoreTest.h"
#include "core/RunningGame.h"
#include "core/scenes/FadeParticipants.h"
#include "core/scenes/SceneFade.h"
#include "core/scenes/SceneHelpers.h"
#include "engine/audio/Audio.h"
#include "engine/ui/canvas/UiGroup.h"
#include "support/GuiHook.h"

namespace hoplark {
namespace {

using namespace testing;

struct SlowPart : Component, SlowScenePart {
    Kind kind = Kind::CourtBuilder;
    bool ready = false;

    Kind PartKind() const override { return kind; }
    bool IsPartReady() const override { return ready; }
};

// One component stands in for both the game and the lobby, so the same counter takes the notice
// whichever trigger setting a case uses.
struct WaitingGame : Component, RunningGame, RevealedLobby {
    int notices = 0;

    bool IsPaused() const override { return false; }
    Ref<Node> AvatarNode() override { return {}; }
    void SceneFadeIsDone() override { ++notices; }
};

class SceneChanges : public CoreTest {
protected:
    SceneChanges() {
        Register<SlowPart, WaitingGame>();
        content.Provide("scenes/Next.yaml", kFader);
    }

    static constexpr const char* kFader = "- {name: Fader, SceneFade: {Duration: 1, ColorTransition.Enabled: true}}";

    static SceneFade& Fader() { return *SceneFade::GetInstance(); }
    // An alpha that is set but not drawn reads as 0 here, because the alpha counts only when the
    // picture has a shape in it.
    static float Cover() {
        const GuiPicture picture;
        return picture.shapes.empty() ? 0 : Fader().CurrentAlpha();
    }
};

TEST_F(SceneChanges, TheFirstTargetWinsAndNoFrameShowsThroughTheChange) {
    Load(kFader);
    // A quarter of the one-second fade leaves 1 - 0.25 = 0.75 of the cover, while the volume rises
    // by the same share to 0.25.
    RunSeconds(0.25f);
    EXPECT_NEAR(Cover(), 0.75f, 0.001f);
    EXPECT_NEAR(Audio::Volume(), 0.25f, 0.001f);

    // With the game's time stopped, the waits below succeed only if the fade runs on unscaled
    // time.
    Time::SetScale(0);
    Fader().StartFadeIn("Next");
    EXPECT_EQ(Fader().CurrentAlpha(), 0);
    // These three requests arrive while the change to Next is under way and must not alter its
    // target or its timing.
    Fader().StartFadeIn("Test");
    Fader().StartFadeOut();
    Fader().ReloadScene();
    RunSeconds(0.95f);
    EXPECT_EQ(Scenes::Active().Name(), "Test");
    ASSERT_TRUE(RunUntil([] { return Scenes::Active().Name() == "Next"; }, 0.1f));
    // Next has to begin fully covered and silent, or its first frame would flash up between the
    // two fades.
    EXPECT_EQ(Cover(), 1);
    EXPECT_EQ(Audio::Volume(), 0);

    ASSERT_TRUE(RunUntil([] { return Fader().isDone(); }, 1.1f));
    EXPECT_THAT(GuiPicture().shapes, IsEmpty());
    EXPECT_EQ(Audio::Volume(), 1);

    const Ref<SceneFade> old = SceneFade::GetInstance();
    // The reload destroys the old fader, so the reference held to it turns empty although the
    // scene's name stays the same.
    old->ReloadScene();
    RunSeconds(1.1f);
    EXPECT_FALSE(old);
    EXPECT_EQ(Scenes::Active().Name(), "Next");
    Fader().DisableFade(true);
    RunFrames();
    EXPECT_FALSE(SceneFade::GetInstance());
}

TEST_F(SceneChanges, TheStartNoticeComesOnceInTheFirstFrameThatNothingHolds) {
    using enum SlowScenePart::Kind;
    // Each row pairs settings with the kind of the unready part, and holds tells whether that part
    // keeps the cover up. The last two rows differ only in the seasonalLobby setting: without it,
    // the same part is not waited for.
    const struct {
        std::string settings;
        SlowScenePart::Kind kind;
        bool holds;
    } cases[] = {
        {"TriggerMiniGame: true, DependentClasses.courtBuilder: Part", CourtBuilder, true},
        {"TriggerLobby: true", CharacterCustomizer, true},
        {"TriggerLobby: true, DependentClasses.youtubePlaylist: true", Playlist, true},
        {"TriggerLobby: true, DependentClasses.seasonalLobby: true", SeasonalLobby, true},
        {"TriggerLobby: true", SeasonalLobby, false},
    };
    for (const auto& [settings, kind, holds] : cases) {
        SCOPED_TRACE(settings);
        Load("[{name: Part, SlowPart: {}, WaitingGame: {}}, {name: Fader, SceneFade: {" + settings + "}}]");
        On<SlowPart>("Part").kind = kind;
        RunFrames(5);
        EXPECT_EQ(Fader().CurrentAlpha() == 1, holds);
        EXPECT_EQ(On<WaitingGame>("Part").notices, holds ? 0 : 1);
        // One frame after the part is ready a held case goes from 0 notices to 1, while the last
        // case stays at the 1 it had.
        On<SlowPart>("Part").ready = true;
        RunFrames();
        EXPECT_EQ(On<WaitingGame>("Part").notices, 1);
        RunFrames(5);
        EXPECT_EQ(On<WaitingGame>("Part").notices, 1);
    }
}

TEST_F(SceneChanges, AGroupStaysCoveredWithoutATargetAndAPictureTurnsOversized) {
    Load(R"(
- name: Fader
  UiGroup: {}
  SceneFade: {useAtStartup: false, Duration: 0, useCanvasFade: true, canvasGroup: ., triggerAudioType: none})");
    // A Duration of 0 completes a fade at once, and triggerAudioType none leaves the volume at 1
    // even under full cover.
    Fader().StartFadeIn("");
    RunFrames(3);
    EXPECT_EQ(On<UiGroup>("Fader").Opacity, 1);
    EXPECT_EQ(Audio::Volume(), 1);
    Fader().StartFadeOut();
    RunFrames();
    EXPECT_EQ(On<UiGroup>("Fader").Opacity, 0);

    Load("- {name: Fader, SceneFade: {Duration: 1, ImageTransition: {Enabled: true, TextureFade: icons/up}}}");
    // At 0.75 of the fade the alpha is 0.25, and the box of 1080 by 1920 is 720 by 1280 enlarged
    // 1.5 times, as the picture is caught on its side.
    RunSeconds(0.75f);
    const GuiPicture quarterTurn;
    ASSERT_THAT(quarterTurn.shapes, SizeIs(1));
    EXPECT_THAT(quarterTurn.shapes[0].box.Size(), IsNear(Vec2(1080, 1920), 2));
    EXPECT_NEAR(quarterTurn.shapes[0].tint.a, 0.25f, 0.01f);
}

TEST_F(SceneChanges, NodesAnswerToTheLoadedScenesUnlessTheirListsClash) {
    // Adder brings in Next after Test, yet Elsewhere stays active. Torn names Test in both lists,
    // so neither is applied and the clash is logged. Gone outlives the check at 0.9 seconds and is
    // missing at 1.1, on either side of its delay of 1.
    Load(R"(
- {name: Off, SceneAddDisable: {DisableInTheseScenes: [Test]}}
- {name: Elsewhere, SceneAddDisable: {DisableInTheseScenes: [Next]}}
- {name: Gone, SceneAddDisable: {DestroyInTheseScenes: [Test], DestroyDelay: 1}}
- {name: Torn, SceneAddDisable: {DisableInTheseScenes: [Test], EnableInTheseScenes: [Test]}}
- {name: Adder, LevelLoadAdd: {_sceneName: Next}})");
    RunSeconds(0.9f);
    EXPECT_THAT(Scenes::LoadedNames(), ElementsAre("Test", "Next"));
    EXPECT_FALSE(Named("Off").IsActive());
    EXPECT_TRUE(Named("Elsewhere").IsActive() && Named("Torn").IsActive() && Named("Gone").IsActive());
    EXPECT_THAT(log.Text(), HasSubstr("and DisableInTheseScenes should never contain a same entry (Test)"));
    RunSeconds(0.2f);
    EXPECT_FALSE(Scenes::FindNamed("Gone"));
}

TEST_F(SceneChanges, TheWayBackSkipsRepeats) {
    Load("- {name: Trail, SceneReloader: {}}");
    SceneReloader& trail = *SceneReloader::Instance();
    // The second Shop is dropped, leaving Lobby and Shop; otherwise Peek after the first Pop would
    // give Shop again.
    for (const char* scene : {"Lobby", "Shop", "Shop"}) trail.Push(scene);
    EXPECT_EQ(trail.Pop(), "Shop");
    EXPECT_EQ(trail.Peek(), "Lobby");
    EXPECT_EQ(trail.Pop(), "Lobby");
    EXPECT_FALSE(trail.Pop() || trail.Peek());
}

}  // namespace
}  // namespace hoplark
