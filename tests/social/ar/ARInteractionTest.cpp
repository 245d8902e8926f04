/*
 * Plays through the camera scene: pages, taps, photos, focus and code scanning are asked for
 * through ARInteraction, and the outcome is read from nodes that the tests look up by name.
 * ARScene supplies the scene text, a fake camera and a record of dialogue flags; Open loads the
 * scene, and StandOnPoster then brings a figure onto the poster where a test needs one. Page
 * changes wait for a frame, while camera layers, sounds and flags are checked straight after the
 * call, so the places where frames are run matter. A separate test covers the quarter turn of a
 * picture on its own.
 */
#include "social/ar/ARInteraction.h"

#include <fmt/format.h>

#include "avatar/AvatarTest.h"
#include "core/audio/SoundPoolManager.h"
#include "engine/animation/Animator.h"
#include "engine/ar/CameraDevice.h"
#include "engine/ar/ImageTarget.h"
#include "engine/ar/TrackingEngine.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/ui/Ui.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/UiRect.h"
#include "engine/ui/text/Label.h"
#include "platform/Files.h"
#include "platform/StoredSettings.h"
#include "social/DialogueFlags.h"
#include "social/SocialTypes.h"
#include "social/ar/RotateTexture.h"
#include "social/ar/targets/AugmentedAvatar.h"
#include "social/ar/targets/AugmentedAvatarManager.h"
#include "social/ar/targets/MakeTargets.h"
#include "social/ar/targets/TargetPlacer.h"
#include "social/qr/QRScanner.h"

namespace hoplark {
namespace {

using testing::HasSubstr;
using testing::Not;

TEST(RotateTextureTest, AQuarterTurnClockwiseSwapsTheSidesAndMovesEachPixel) {
    // Unequal sides make a result whose width and height were not swapped fail at once.
    constexpr int kWide = 5, kHigh = 3;
    Bitmap picture(kWide, kHigh);
    for (int y = 0; y < kHigh; ++y) {
        // The first two channels hold the pixel's own column and row, so all 15 pixels differ and
        // a mirrored or shifted one is noticed.
        for (int x = 0; x < kWide; ++x) picture.At(x, y) = {uint8_t(x), uint8_t(y), 7, 255};
    }
    const Bitmap turned = RotateTexture::rotateTexture(picture, 90);
    ASSERT_EQ(turned.Width(), kHigh);
    ASSERT_EQ(turned.Height(), kWide);
    for (int y = 0; y < kHigh; ++y) {
        // Column x, row y moves to column y, row 4 - x: the pixel at (0, 0) goes to (0, 4), and
        // the one at (4, 2) to (2, 0).
        for (int x = 0; x < kWide; ++x) EXPECT_EQ(turned.At(y, kWide - 1 - x), picture.At(x, y)) << x << ", " << y;
    }
    // The angle is not read: any call turns by one quarter.
    EXPECT_EQ(RotateTexture::rotateTexture(picture, 180), turned);
    // One step past each of the four sides: reading outside the picture gives a default pixel
    // instead of touching memory beyond it.
    for (const auto& [x, y] : {std::pair{-1, 0}, {0, -1}, {kWide, 0}, {0, kHigh}})
        EXPECT_EQ(RotateTexture::getPixel(picture, x, y), Pixel{}) << x << ", " << y;
}

/// The camera scene's pages, controls and photo views, the game's figure pool with the poster as a target whose
/// status the test sets as the tracking engine would, and a camera that shows a plain picture.
class ARScene : public AvatarTest {
protected:
    ARScene() {
        RegisterSocialTypes(TypeRegistry::Current());
        // The hook looks at cameraPresent when the camera is opened, not when the fixture is
        // built, so a test can still take the camera away before Open.
        platform.camera.open = [this](std::string& failure) -> std::unique_ptr<CameraSource> {
            if (!cameraPresent) {
                failure = "no video device";
                return nullptr;
            }
            // One frame of a single colour is enough, because the poster's status is set by hand
            // and not found in the picture.
            auto feed = std::make_unique<FrameFeed>();
            feed->Push(CameraFrame::FromColour(Bitmap(64, 48, {90, 160, 200, 255}), 1));
            return feed;
        };
        // Replaces the service's setter, so flags are recorded here in the order in which they are
        // set.
        world.Service<DialogueFlags>().SetBoolean = [this](int index, bool value) { flags.emplace_back(index, value); };
    }

    /// Returns once the avatar is dressed, unless `forCodes`: then on the frame on which the scene starts.
    void Open(bool forCodes = false) {
        // The setting is written in both cases, so a value left in the store cannot decide how the
        // scene opens.
        StoredSettings::Current().SetInt("StartQR", forCodes ? 1 : 0);
        // Stage waits for the avatar, and that would run past the first quarter second that the
        // code-scanning test measures; the other path therefore loads the same stage itself and
        // runs just a frame.
        if (!forCodes) return Stage(kScene);
        Load(std::string(kStage) + kScene);
        RunFrames();
    }
    // Node names serve as keys for Named and On, so renaming one here breaks the tests that ask
    // for it. The four page groups start inactive, which means that a page seen as shown was
    // switched on by the controller. Control also starts inactive, since it fills the screen and
    // would catch taps meant for the figure.
    static constexpr const char* kScene = R"(
- {name: Fader, template: scene/Fader}
- {name: Eye, tag: MainCamera, at: [0, 0.07, -0.5], Camera: {}, TrackingEngine: {}}
- {name: BackgroundPlane, layer: CameraPicture, MeshRenderer: {}, CameraBackground: {}}
- {name: Targets, template: ar/Targets}
- {name: Sounds, template: audio/SoundPool}
- name: Poster
  ImageTarget: {TargetName: HoplarkPoster}
  TargetPlacer: {augmentation: /Targets/Pool, currentItem: {targetName: HoplarkPoster, upright: true}}
- name: Scanner
  QRScanner: {Enabled: false}
  QRScannerGUI: {}
- name: UI
  Canvas: {}
  ARInteraction:
    MainNavigation: ./Main
    SnapNavigation: ./Snap
    OverlayNavigation: ./Overlay
    QRNavigation: ./QR
    SquareFilter: ./Main/Filter
    NormalOverlay: ./Overlay/Normal
    SquareOverlay: ./Overlay/Square
    rawImageNormal: ./Snap/Photo
    rawImageSquare: ./Snap/SquarePhoto
    noCameraMessage: ./NoCamera
    focusText: ./Main/Focus
    mainCamera: /Eye
    Manager: /Targets/Pool
    TargetMaker: /Targets/TargetMaker
    QRScannerGUI: /Scanner
    scannerOverlay: ./Main/Look
  children:
    - name: Main
      active: false
      Animator: {Controller: {bools: {Portrait: false, Hide: false}, states: {Idle: }}}
      children:
        - {name: Filter, active: false, UiRect: {Anchor: centre}}
        - {name: Look, Animator: {Controller: {bools: {Found: false}, states: {Idle: }}}}
        - {name: Focus, UiRect: {}, Label: {}}
        - {name: Control, active: false, UiRect: {Anchor: fill}, Image: {}, Button: {}}
    - {name: Snap, active: false, Animator: {Controller: {bools: {Portrait: false}, states: {Idle: }}}, children: [{name: Photo, UiRect: {Anchor: fill}, Image: {}}, {name: SquarePhoto, UiRect: {Anchor: fill}, Image: {}}]}
    - name: Overlay
      active: false
      children:
        - {name: Normal, Animator: {Controller: {bools: {Portrait: false}, states: {Idle: }}}}
        - {name: Square, active: false, UiRect: {Anchor: centre}, Animator: {Controller: {bools: {Portrait: false}, states: {Idle: }}}}
    - {name: QR, active: false}
    - {name: NoCamera, active: false}
)";

    static ARInteraction& Scene() { return On<ARInteraction>("UI"); }
    // Reads the node's own switch and not that of its parents, so a group inside a hidden page can
    // still count as shown.
    static bool Shown(std::string_view group) { return Named(group).IsActiveSelf(); }
    // Pages are listed in a fixed order, so a test can compare the whole list and also notice two
    // pages shown together.
    static std::vector<std::string> ShownPages() {
        std::vector<std::string> shown;
        for (const char* page : {"Main", "Snap", "Overlay", "QR"})
            if (Shown(page)) shown.emplace_back(page);
        return shown;
    }
    static bool Flag(std::string_view group, const char* flag) { return On<Animator>(group).GetBool(flag); }
    static bool Sounds(const char* sound) { return SoundPoolManager::GetInstance()->isPlaying(sound); }
    // Loading is recognised by a line in the log. The line stays there, so this can show that
    // loading has begun, not that it is still going on.
    static bool TargetsLoading(const LogCapture& log) { return log.Text().find("DataPath:") != std::string::npos; }

    /// Sees the poster until its figure stands on it.
    void StandOnPoster() {
        // The status is set directly, in place of a print found by the tracking engine. The waits
        // follow in order: the manager shows the figure, the placer holds it in augment, the
        // figure itself is shown, and its model comes to rest. Reading augment before the first
        // wait could find no figure.
        On<ImageTarget>("Poster").SetStatus(TrackableStatus::Detected);
        ASSERT_TRUE(RunUntil([] { return On<AugmentedAvatarManager>("Pool").IsShown(); }, 5));
        const Ref<AugmentedAvatar> figure = On<TargetPlacer>("Poster").augment;
        ASSERT_TRUE(figure);
        ASSERT_TRUE(RunUntil([&] { return figure->shown; }, 5));
        // Past the wave that it enters with.
        RunSeconds(1);
        // Ending in Idle gives the tap test a known state, from which a change to Hop can be put
        // down to the tap.
        ASSERT_TRUE(RunUntil([&] { return ModelState(*figure) == "Idle"; }, 5));
    }
    static std::string ModelState(AugmentedAvatar& figure) {
        // Inactive nodes are searched too, so the model's state can be read while it is hidden.
        return figure.avatar->Find<Animator>(Include::Inactive)->CurrentState().Name();
    }

    void Tap(Vec2 at) {
        // Down and up are posted with a frame run between them, so the press and the release are
        // not handled together.
        world.Service<InputSystem>().Post({.kind = InputEvent::Kind::FingerDown, .position = at});
        RunFrames();
        world.Service<InputSystem>().Post({.kind = InputEvent::Kind::FingerUp, .position = at});
        RunFrames();
    }

    /// The photo as it was saved.
    Bitmap SavedPhoto() const {
        // A missing file and one that cannot be decoded both come back as an empty bitmap, which
        // the shutter test takes to mean that nothing was saved.
        const std::optional<std::string> bytes = Files::ReadIfPresent(dataFolder.Path() / ARInteraction::kPhotoFile);
        if (!bytes) return {};
        return Bitmap::Decode(*bytes).value_or(Bitmap());
    }
    void TakePhoto() {
        // Needs a figure on the poster; without one no photo is taken and this wait runs out. Both
        // conditions count: processing is also false when no shot was made, and it is the page
        // that tells that one was.
        Scene().SnapShot();
        ASSERT_TRUE(RunUntil([] { return !Scene().processing && Scene().currentPage == ARInteractionPage::SnapShot; }));
    }

    // Change this before Open, since the camera hook reads it when the camera is opened.
    bool cameraPresent = true;
    std::vector<std::pair<int, bool>> flags;
};

TEST_F(ARScene, PagesChangeOnTheFrameAfterTheyAreAskedForAndShowOneGroupAtATime) {
    Open();
    RunFrames();
    EXPECT_EQ(Scene().currentPage, ARInteractionPage::Main);
    EXPECT_THAT(ShownPages(), testing::ElementsAre("Main"));

    Scene().GoToQRMode();
    EXPECT_EQ(Scene().currentPage, ARInteractionPage::Main) << "not before the next frame";
    EXPECT_TRUE(Shown("Main"));
    RunFrames();
    EXPECT_THAT(ShownPages(), testing::ElementsAre("QR"));
    // The scene text starts the scanner with Enabled set to false, so it was the page change that
    // turned it on.
    EXPECT_TRUE(On<QRScanner>("Scanner").IsEnabled());

    Scene().QuitQRMode();
    RunFrames();
    EXPECT_THAT(ShownPages(), testing::ElementsAre("Main"));
    EXPECT_FALSE(On<QRScanner>("Scanner").IsEnabled());
}

TEST_F(ARScene, OpenedForCodesShowsTheScannerAfterAQuarterSecondAndLoadsTargetsOnlyOnceItIsLeft) {
    Open(/*forCodes=*/true);
    // The fallback is -1, so reading 0 proves that the setting was written back and not merely
    // absent.
    EXPECT_EQ(StoredSettings::Current().GetInt("StartQR", -1), 0) << "read once, and reset";
    EXPECT_TRUE(Scene().startQR);
    // The two waits bracket the quarter second: nothing is shown after 0.2 seconds, and the page
    // is there after 0.3.
    RunSeconds(0.2f);
    EXPECT_FALSE(Shown("QR"));
    RunSeconds(0.1f);
    EXPECT_THAT(ShownPages(), testing::ElementsAre("QR"));

    // Waits a second longer than the loader's own delay, so a missing log line means that loading
    // is held back and not just late. The same wait after leaving the page then finds the line.
    RunSeconds(MakeTargets::kStartDelay + 1);
    EXPECT_FALSE(TargetsLoading(log)) << "no targets while codes are scanned";
    Scene().QuitQRMode();
    RunSeconds(MakeTargets::kStartDelay + 1);
    EXPECT_TRUE(TargetsLoading(log));
    EXPECT_FALSE(Scene().startQR);
}

TEST_F(ARScene, OpenedForPhotosStartsLoadingTargetsAtOnce) {
    Open();
    // Loading at once still includes the loader's start delay, hence the same wait as in the test
    // for codes.
    RunSeconds(MakeTargets::kStartDelay + 1);
    EXPECT_TRUE(TargetsLoading(log));
    EXPECT_THAT(ShownPages(), testing::ElementsAre("Main"));
}

TEST_F(ARScene, ATapOnAControlNeverReachesTheFigureButATapOnAPartOfTheFigureDoes) {
    Open();
    StandOnPoster();
    const Ref<AugmentedAvatar> figure = On<TargetPlacer>("Poster").augment;
    // A point on the model's body, which is a child of the figure's node.
    const Vec2 onFigure = Vec2(On<Camera>("Eye").WorldToScreen(figure->avatar->FindNamed("TapZone")->Position()));
    // A point off the screen would make every tap miss, and the checks that expect no hop would
    // pass for the wrong reason.
    ASSERT_TRUE(Rect::Between(Vec2(0), Screen::Size()).Contains(onFigure));
    const auto hopsAfterTap = [&] {
        Tap(onFigure);
        bool hopped = false;
        // The hop may begin some frames after the tap, so 30 frames are watched and a single one
        // in Hop is enough.
        for (int frame = 0; frame < 30; ++frame, RunFrames()) hopped |= ModelState(*figure) == "Hop";
        // Waits for the hop to end, so that it is not counted for the next tap.
        EXPECT_TRUE(RunUntil([&] { return ModelState(*figure) == "Idle"; }, 5));
        return hopped;
    };

    Named("Control").SetActive(true);
    EXPECT_FALSE(hopsAfterTap()) << "a control lies over the figure";
    // The same point is tapped with the control gone. The hop now shows that the control stopped
    // the earlier tap, not a bad position.
    Named("Control").SetActive(false);
    EXPECT_TRUE(hopsAfterTap());
    Scene().GoToQRMode();
    RunFrames();
    EXPECT_FALSE(hopsAfterTap()) << "only the camera's own page answers taps on figures";
}

TEST_F(ARScene, TurningTheScreenFlipsThePortraitFlagsAtOnceAndOnEveryPageChange) {
    Open();
    RunFrames();
    // Overlay has no animator of its own; its children Normal and Square carry the flag in its
    // place.
    const char* groups[] = {"Main", "Snap", "Normal", "Square"};
    for (const char* group : groups) EXPECT_FALSE(Flag(group, "Portrait")) << group;

    Screen::Resize(720, 1280);
    RunFrames();
    EXPECT_EQ(Scene().deviceOrientation, DeviceOrientation::Portrait);
    // Snap, Normal and Square get the flag too, although their pages are not on the screen.
    for (const char* group : groups) EXPECT_TRUE(Flag(group, "Portrait")) << group;

    // Another page's machine may have been reset while its group was away: the change sets it again.
    On<Animator>("Snap").SetBool("Portrait", false);
    Scene().GoToQRMode();
    RunFrames();
    EXPECT_TRUE(Flag("Snap", "Portrait"));

    Screen::Resize(1280, 720);
    RunFrames();
    for (const char* group : groups) EXPECT_FALSE(Flag(group, "Portrait")) << group;
}

TEST_F(ARScene, APhotoIsShownAsTakenAndSavedTurnedWhenTheScreenStandsUpright) {
    struct Case {
        // The size given to the screen before the photo is taken.
        int width, height;
        bool square;
        int shownWidth, shownHeight;  ///< the photo on the page
        int savedWidth, savedHeight;
    };
    // A square photo has the screen's shorter side as its edge: 320 x 180 and 180 x 320 both give
    // 180 x 180.
    const Case cases[] = {
        {320, 180, false, 320, 180, 320, 180},
        {180, 320, false, 180, 320, 320, 180},  // upright: saved a quarter turn round
        {320, 180, true, 180, 180, 180, 180},
        {180, 320, true, 180, 180, 180, 180},  // a square on a tall screen is as wide as the screen
    };
    Open();
    StandOnPoster();
    for (const Case& test : cases) {
        SCOPED_TRACE(fmt::format("{} x {}{}", test.width, test.height, test.square ? " square" : ""));
        Screen::Resize(test.width, test.height);
        // SquarePhoto switches between the two shapes and does not set one, so it is called just
        // where the case differs from the present state; the fourth case keeps what the third
        // chose.
        if (Scene().square != test.square) Scene().SquarePhoto();
        RunFrames();
        TakePhoto();
        EXPECT_EQ(Scene().screenshot->Width(), test.shownWidth);
        EXPECT_EQ(Scene().screenshot->Height(), test.shownHeight);
        const Bitmap saved = SavedPhoto();
        // The turn can be seen in the second case alone, where 180 x 320 on the page is saved as
        // 320 x 180. A square measures the same whether it was turned or not.
        EXPECT_EQ(saved.Width(), test.savedWidth);
        EXPECT_EQ(saved.Height(), test.savedHeight);
        const Image& shownIn = On<Image>(test.square ? "SquarePhoto" : "Photo");
        EXPECT_EQ(shownIn.Picture, Scene().screenshot);
        EXPECT_EQ(On<Image>("SquarePhoto").IsEnabled(), test.square);
        EXPECT_EQ(On<Image>("Photo").IsEnabled(), !test.square);
        EXPECT_EQ(Shown("Filter"), test.square);
        if (test.square) {
            // The darkened frame round the square and the photo's frame lie on the part of the screen kept.
            const float perPixel = 1 / On<Canvas>("UI").PixelsPerUnit();
            for (const char* group : {"Filter", "Square"}) {
                // Areas are in canvas units and photos in pixels: with 2 pixels to a unit, a
                // square of 180 pixels must measure 90. One unit of slack allows for rounding.
                EXPECT_NEAR(UiRect::AreaOf(Named(group)).Size().x, test.shownWidth * perPixel, 1) << group;
                EXPECT_NEAR(UiRect::AreaOf(Named(group)).Size().y, test.shownHeight * perPixel, 1) << group;
            }
        }
        EXPECT_THAT(ShownPages(), testing::ElementsAre("Snap"));
        // Back to the camera page before the next case; otherwise the wait in TakePhoto could end
        // at once on the page left by this photo.
        Scene().GoToARMode();
        RunFrames();
    }
}

TEST_F(ARScene, WithNoFigureOnAPrintTheShutterOnlySounds) {
    Open();
    RunFrames();
    Scene().SnapShot();
    EXPECT_TRUE(Sounds("ARSnapShot"));
    // These frames give a shot the chance to start, so the checks after them show that none did.
    RunFrames(3);
    EXPECT_FALSE(Scene().processing);
    EXPECT_THAT(ShownPages(), testing::ElementsAre("Main"));
    EXPECT_TRUE(SavedPhoto().IsEmpty());
}

TEST_F(ARScene, TheHintGoesOnceAFigureStandsOnAPrintAndIsReadyAgainAfterItsPageWasAway) {
    Open();
    RunFrames();
    EXPECT_FALSE(Flag("Look", "Found"));
    StandOnPoster();
    EXPECT_TRUE(Flag("Look", "Found"));
    // Losing the print hides the figure after some time and not on the spot, so the manager is
    // waited for before the hint is checked.
    On<ImageTarget>("Poster").SetStatus(TrackableStatus::NoPose);
    ASSERT_TRUE(RunUntil([] { return !On<AugmentedAvatarManager>("Pool").IsShown(); }, 5));
    RunFrames();
    EXPECT_FALSE(Flag("Look", "Found")) << "the print was lost";

    StandOnPoster();
    Scene().GoToQRMode();
    RunFrames(2);
    // With animBool cleared while the codes page is open, the return to Main sets Found afresh,
    // though the poster was neither lost nor found again in between.
    EXPECT_FALSE(Scene().animBool) << "forgotten while the hint's page is away";
    Scene().QuitQRMode();
    RunFrames(2);
    EXPECT_TRUE(Flag("Look", "Found")) << "told again when its page comes back";
}

TEST_F(ARScene, TheMenuSlidesOutAndInWithASoundEachWay) {
    Open();
    RunFrames();
    Scene().ToggleMenu(true);
    // No frame is run between the call and the checks: flag and sound must both follow from
    // ToggleMenu itself.
    EXPECT_TRUE(Flag("Main", "Hide"));
    EXPECT_TRUE(Sounds("ButtonBlueOut"));
    EXPECT_FALSE(Sounds("ButtonBlueIn"));
    RunSeconds(2);
    Scene().ToggleMenu(false);
    EXPECT_FALSE(Flag("Main", "Hide"));
    EXPECT_TRUE(Sounds("ButtonBlueIn"));
}

TEST_F(ARScene, TenPressesOfTheFocusButtonGoThroughTheFiveModesTwice) {
    Open();
    RunFrames();
    const CameraDevice* lens = TrackingEngine::Instance()->GetCameraDevice();
    ASSERT_TRUE(lens);
    EXPECT_EQ(On<Label>("Focus").Text, "FOCUS MODE CONTINUOUS");
    // The scene starts in continuous mode, which stands last here, so the first press leads to
    // NORMAL.
    const std::pair<const char*, FocusMode> cycle[] = {
        {"NORMAL", FocusMode::Normal},
        {"MACRO", FocusMode::Macro},
        {"TRIGGER AUTO", FocusMode::TriggerAuto},
        {"INFINITY", FocusMode::Infinity},
        {"CONTINUOUS", FocusMode::ContinuousAuto},
    };
    for (int press = 0; press < 10; ++press) {
        Scene().NextFocus();
        const auto& [name, mode] = cycle[press % 5];
        EXPECT_EQ(On<Label>("Focus").Text, std::string("FOCUS MODE ") + name) << press;
        EXPECT_EQ(lens->GetFocusMode(), mode) << press;
        // The position must wrap round and not grow with the presses: the sixth press, number 5 in
        // this loop, is back at NORMAL.
        EXPECT_LT(Scene().at, 5);
    }
    // An index outside the five modes leaves the name in the label empty and the lens in
    // continuous mode.
    Scene().ToggleFocus(-1);
    EXPECT_EQ(On<Label>("Focus").Text, "FOCUS MODE ");
    EXPECT_EQ(lens->GetFocusMode(), FocusMode::ContinuousAuto);
}

TEST_F(ARScene, TheCodeScannerShowsTheBareCameraPictureAndLeavingItBringsEveryLayerBack) {
    Open();
    RunFrames();
    const LayerMask before = On<Camera>("Eye").Layers;
    ASSERT_EQ(before, LayerMask::All()) << "a mask of every layer must come back too";
    Scene().GoToQRMode();
    // Unlike the page, the layers change within the call, with no frame run. The mask holds the
    // one bit of the camera picture's layer, so figures on other layers are not drawn.
    EXPECT_EQ(On<Camera>("Eye").Layers, LayerMask{1u << LayerIndex("CameraPicture")});
    Scene().QuitQRMode();
    EXPECT_EQ(On<Camera>("Eye").Layers, before);
    EXPECT_THAT(log.Text(), HasSubstr("Layer is " + std::to_string(LayerIndex("CameraPicture"))));
}

TEST_F(ARScene, WithoutACameraTheSceneSaysSoAndStaysOpen) {
    cameraPresent = false;
    Open();
    RunFrames();
    EXPECT_TRUE(Shown("NoCamera"));
    EXPECT_FALSE(TrackingEngine::Instance()->IsInitialized());
    EXPECT_THAT(log.Text(), HasSubstr("NoCameraDevice"));
    // The message lies beside the page and does not replace it: Main is still the page shown.
    EXPECT_THAT(ShownPages(), testing::ElementsAre("Main"));
}

TEST_F(ARScene, TheDressingRoomIsToldThatTheLobbyShouldWelcomeThePlayerBack) {
    Open();
    Scene().GoToCustomization();
    // The two flags may be set in either order, but a third one or a repeat would fail. Both must
    // be set by the call itself, as no frame follows.
    EXPECT_THAT(flags, testing::UnorderedElementsAre(std::pair{ARInteraction::kBackFromCustomization, true},
                                                     std::pair{ARInteraction::kBackFromAR, false}));
}

TEST_F(ARScene, TheFocusModeIsAppliedAgainWhenThePlayerComesBackFromSharing) {
    Open();
    RunFrames();
    Scene().NextFocus();  // normal
    CameraDevice* lens = TrackingEngine::Instance()->GetCameraDevice();
    // Changes the lens behind the controller's back, so that the mode really differs from the one
    // chosen. Normal can then return only if OnFocus applies the controller's choice again.
    lens->SetFocusMode(FocusMode::Infinity);
    Scene().Share();
    EXPECT_TRUE(Scene().sharing);
    // Called by hand in place of the window regaining focus; it also ends the sharing state that
    // Share began.
    Scene().OnFocus(true);
    EXPECT_FALSE(Scene().sharing);
    EXPECT_EQ(lens->GetFocusMode(), FocusMode::Normal);
}

}  // namespace
}  // namespace hoplark
