/*
 * Runs the camera scene as a set of pages that is polled once a frame. Most buttons only set
 * `nextPage`; OnFrame compares it with `currentPage` and lets ChangePage swap the groups of
 * controls. OnStart either begins tracking at once or opens the code scanner after a short delay,
 * in which case tracking waits for QuitQRMode. A photo is a routine that spans frames: it passes
 * through the overlay page, fills `screenshot`, and writes the file that Share later hands on.
 */
#include "social/ar/ARInteraction.h"

#include <algorithm>

#include "core/audio/SoundPoolManager.h"
#include "core/files/StreamingAssetsManager.h"
#include "engine/animation/Animator.h"
#include "engine/ar/TrackingEngine.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/scene/types/Schema.h"
#include "engine/ui/Ui.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/UiRect.h"
#include "engine/ui/text/Label.h"
#include "platform/Device.h"
#include "platform/EnumNames.h"
#include "platform/Log.h"
#include "platform/StoredSettings.h"
#include "social/DialogueFlags.h"
#include "social/ar/RotateTexture.h"
#include "social/ar/targets/AugmentedAvatar.h"
#include "social/ar/targets/AugmentedAvatarManager.h"
#include "social/ar/targets/MakeTargets.h"
#include "social/qr/QRScannerGUI.h"
#include "social/share/SocialManager.h"

namespace hoplark {
namespace {

// `name` is what the player reads after "FOCUS MODE "; `mode` is what the lens is given.
struct FocusStep {
    const char* name;
    FocusMode mode;
};

/// In the order that the focus button goes through them.
constexpr FocusStep kFocusSteps[] = {
    {"CONTINUOUS", FocusMode::ContinuousAuto}, {"NORMAL", FocusMode::Normal},     {"MACRO", FocusMode::Macro},
    {"TRIGGER AUTO", FocusMode::TriggerAuto},  {"INFINITY", FocusMode::Infinity},
};
// Counted from the table, so a new step also moves the point where ToggleFocus wraps round.
constexpr int kFocusModes = static_cast<int>(std::size(kFocusSteps));

bool IsPortrait(DeviceOrientation orientation) {
    return orientation == DeviceOrientation::Portrait || orientation == DeviceOrientation::PortraitUpsideDown;
}

// Null while there is no engine, so callers test the result before they use it.
CameraDevice* Lens() {
    const Ref<TrackingEngine> engine = TrackingEngine::Instance();
    return engine ? engine->GetCameraDevice() : nullptr;
}

void Show(const Ref<Node>& node, bool show) {
    if (node) node->SetActive(show);
}

/// The part of the drawn screen that a photo keeps: all of it, or the centred square on its shorter side.
Bitmap Crop(const Bitmap& screen, bool square) {
    if (!square) return screen;
    // A 1920 by 1080 screen gives side 1080, left 420 and bottom 0: columns 420 to 1499 are kept.
    // An odd difference is rounded down, which puts the spare column or row on the right or at the
    // top.
    const int side = std::min(screen.Width(), screen.Height());
    const int left = (screen.Width() - side) / 2;
    const int bottom = (screen.Height() - side) / 2;
    Bitmap photo(side, side);
    for (int y = 0; y < side; ++y) {
        std::copy_n(&screen.At(left, bottom + y), side, &photo.At(0, y));
    }
    return photo;
}

}  // namespace

// Run-time state such as `processing`, `sharing`, `cullMask` and `layer` is left out of the list.
void ARInteraction::Describe(Schema<ARInteraction>& type) {
    type.Field("currentPage", &ARInteraction::currentPage)
        .Field("nextPage", &ARInteraction::nextPage)
        .Field("Manager", &ARInteraction::Manager)
        .Field("TargetMaker", &ARInteraction::TargetMaker)
        .Field("QRScannerGUI", &ARInteraction::QRScannerGUI)
        .Field("MainNavigation", &ARInteraction::MainNavigation)
        .Field("SnapNavigation", &ARInteraction::SnapNavigation)
        .Field("OverlayNavigation", &ARInteraction::OverlayNavigation)
        .Field("QRNavigation", &ARInteraction::QRNavigation)
        .Field("SquareFilter", &ARInteraction::SquareFilter)
        .Field("NormalOverlay", &ARInteraction::NormalOverlay)
        .Field("SquareOverlay", &ARInteraction::SquareOverlay)
        .Field("rawImageNormal", &ARInteraction::rawImageNormal)
        .Field("rawImageSquare", &ARInteraction::rawImageSquare)
        .Field("scannerOverlay", &ARInteraction::scannerOverlay)
        .Field("noCameraMessage", &ARInteraction::noCameraMessage)
        .Field("square", &ARInteraction::square)
        .Field("focusText", &ARInteraction::focusText)
        .Field("at", &ARInteraction::at)
        .Field("mainCamera", &ARInteraction::mainCamera)
        .Field("SoundManager", &ARInteraction::SoundManager)
        .Action("SnapShot", &ARInteraction::SnapShot)
        .Action("GoToARMode", &ARInteraction::GoToARMode)
        .Action("GoToQRMode", &ARInteraction::GoToQRMode)
        .Action("QuitQRMode", &ARInteraction::QuitQRMode)
        .Action("Share", &ARInteraction::Share)
        .Action("SwapCamera", &ARInteraction::SwapCamera)
        .Action("MirrorImage", &ARInteraction::MirrorImage)
        .Action("ToggleMenu", &ARInteraction::ToggleMenu)
        .Action("NextFocus", &ARInteraction::NextFocus)
        .Action("SquarePhoto", &ARInteraction::SquarePhoto)
        .Action("GoToCustomization", &ARInteraction::GoToCustomization);
}

void ARInteraction::OnStart() {
    // Taken from `scannerOverlay` itself, so OnFrame's test of this node also covers its SetBool
    // call on the machine.
    if (scannerOverlay) scannerOverlayObject = Ref<Node>(&scannerOverlay->Owner());
    // An opaque black picture the size of the screen, so that `screenshot` holds a texture before
    // the first photo.
    screenshot = std::make_shared<Texture>(Bitmap(Screen::Width(), Screen::Height(), {0, 0, 0, 255}));
    if (!SoundManager) SoundManager = SoundPoolManager::GetInstance();
    Show(noCameraMessage, false);

    const Ref<TrackingEngine> engine = TrackingEngine::Instance();
    // Registered before Init is called below, so that the outcome of that first attempt is
    // reported too.
    if (engine) engine->RegisterInitErrorCallback(*this, [this](TrackingInitError error) { OnAREngineError(error); });
    if (Device::HasUserAuthorizedPermission(Device::kCameraPermission)) {
        hasPermission = true;
        if (engine && !engine->IsInitialized()) engine->Init();
    } else {
        Device::RequestUserPermission(Device::kCameraPermission);
    }

    deviceOrientation = Screen::Orientation();
    if (Lens()) ToggleFocus(at);

    StoredSettings& settings = StoredSettings::Current();
    // The wish is read once and put down at once; the next visit starts with the figures unless
    // the setting is made again.
    startQR = settings.GetInt("StartQR") == 1;
    settings.SetInt("StartQR", 0);
    if (startQR)
        CallAfter(kQRModeDelay, [this] { GoToQRMode(); });
    else
        StartTracking();
}

void ARInteraction::OnFrame() {
    // Comes before the tap test, so a click is judged by the page that is now shown.
    if (currentPage != nextPage) ChangePage();
    if (const DeviceOrientation now = Screen::Orientation(); now != deviceOrientation) RotateGUI(now);
    if (Input::Released(Key::MouseLeft) && currentPage == ARInteractionPage::Main) CheckHit(Input::MousePosition());
    // Fitted again each frame, because the canvas may change size while the square is on.
    if (square) FitSquare();

    if (scannerOverlayObject && scannerOverlayObject->IsActive()) {
        const bool shown = Manager && Manager->IsShown();
        // The machine is told only when the answer changes. While the overlay is off the
        // remembered value falls back to false, so a figure already standing when the overlay
        // returns is announced again.
        if (shown != animBool) {
            animBool = shown;
            scannerOverlay->SetBool("Found", shown);
        }
    } else {
        animBool = false;
    }

    // The timer starts again from zero after each check, so the player is asked about every three
    // seconds and not every frame. Once `hasPermission` is true this block is not entered again.
    if (!hasPermission) {
        permissionCheck += Time::Delta();
        if (permissionCheck > kPermissionCheckPeriod) {
            permissionCheck = 0;
            if (Device::HasUserAuthorizedPermission(Device::kCameraPermission))
                hasPermission = true;
            else
                Device::RequestUserPermission(Device::kCameraPermission);
            const Ref<TrackingEngine> engine = TrackingEngine::Instance();
            if (engine && !engine->IsInitialized()) engine->Init();
        }
    }
}

void ARInteraction::OnFocus(bool focused) {
    // Acts once per share: the flag is cleared, then the current focus mode is given to the lens
    // again after the time spent in another program.
    if (!focused || !sharing) return;
    sharing = false;
    ToggleFocus(at);
}

void ARInteraction::StartTracking() {
    if (TargetMaker) TargetMaker->StartInit();
}

void ARInteraction::FitSquare() {
    const Ref<Canvas> canvas = Owner().Get<Canvas>();
    if (!canvas) return;
    // Measured on the canvas, while Crop counts pixels of the captured screen. Both take the
    // shorter side, which keeps the frame in step with the photo.
    const Vec2 screen = canvas->Area().Size();
    const float side = std::min(screen.x, screen.y);
    for (const Ref<Node>& group : {SquareFilter, SquareOverlay}) {
        if (!group) continue;
        if (const Ref<UiRect> rect = group->Get<UiRect>()) rect->Size = Vec2(side);
    }
}

void ARInteraction::Play(const char* sound) {
    if (SoundManager) SoundManager->PlaySoundPushed(sound);
}

void ARInteraction::SetFlag(const Ref<Node>& group, const char* flag, bool value) {
    if (!group) return;
    if (const Ref<Animator> machine = group->Get<Animator>()) machine->SetBool(flag, value);
}

// Pages

void ARInteraction::ChangePage() {
    Show(MainNavigation, nextPage == ARInteractionPage::Main);
    Show(SnapNavigation, nextPage == ARInteractionPage::SnapShot);
    Show(OverlayNavigation, nextPage == ARInteractionPage::Overlay);
    Show(QRNavigation, nextPage == ARInteractionPage::QRScan);
    // The orientation is applied again even if it did not change. OnStart only stores it, so
    // without this call the first page would not learn it until the screen was turned.
    RotateGUI(deviceOrientation);
    currentPage = nextPage;
}

void ARInteraction::RotateGUI(DeviceOrientation newOrientation) {
    const bool portrait = IsPortrait(newOrientation);
    for (const Ref<Node>& group : {MainNavigation, SnapNavigation, NormalOverlay, SquareOverlay})
        SetFlag(group, "Portrait", portrait);
    deviceOrientation = newOrientation;
}

void ARInteraction::ToggleMenu(bool open) {
    Play(open ? "ButtonBlueOut" : "ButtonBlueIn");
    SetFlag(MainNavigation, "Hide", open);
}

void ARInteraction::SquarePhoto() {
    square = !square;
    // Sized before the groups are shown, so they do not appear with an old size.
    if (square) FitSquare();
    Show(SquareFilter, square);
    Show(SquareOverlay, square);
    Show(NormalOverlay, !square);
}

void ARInteraction::GoToCustomization() {
    // `SetBoolean` may be unset, and then neither global is touched.
    const auto& set = World::Current().Service<DialogueFlags>().SetBoolean;
    if (!set) return;
    set(kBackFromCustomization, true);
    set(kBackFromAR, false);
}

// A tap on a figure

void ARInteraction::CheckHit(Vec2 position) {
    // A tap on a control must not also reach a figure behind it.
    if (Ui::IsOver(position)) return;
    if (!mainCamera) mainCamera = Scenes::Find<Camera>();
    if (!mainCamera) return;
    const std::optional<RayHit> hit = Physics::CastRay(mainCamera->ScreenRay(position));
    if (!hit || !hit->Other) return;
    // The collider may sit on a part of the figure, so the figure is looked for up the tree from
    // it.
    if (const Ref<AugmentedAvatar> figure = hit->Other->Owner().FindAbove<AugmentedAvatar>()) figure->Tap();
}

// Focus

void ARInteraction::NextFocus() {
    Play("ARCamera");
    ToggleFocus(++at);
}

void ARInteraction::ToggleFocus(int value) {
    // After INFINITY, number 4, the next press passes 5; both `value` and `at` return to 0,
    // CONTINUOUS. Resetting `value` alone would leave `at` beyond the table.
    if (value >= kFocusModes) value = at = 0;
    CameraDevice* lens = Lens();
    // A negative number selects continuous focus with no name on the label, and leaves `at` as it
    // is.
    if (value < 0) {
        if (focusText) focusText->Text = "FOCUS MODE ";
        if (lens) lens->SetFocusMode(FocusMode::ContinuousAuto);
        return;
    }
    if (focusText) focusText->Text = std::string("FOCUS MODE ") + kFocusSteps[value].name;
    if (lens) lens->SetFocusMode(kFocusSteps[value].mode);
}

// Modes

void ARInteraction::GoToQRMode() {
    Play("ARScan");
    nextPage = ARInteractionPage::QRScan;
    // The page changes on a later OnFrame, but the scanner and the camera's layers switch at once.
    if (QRScannerGUI) QRScannerGUI->ActivateScanner();
    ShowAR(false);
}

void ARInteraction::QuitQRMode() {
    // Tracking was held back when the scene opened with the scanner. Clearing the flag makes later
    // exits skip this step.
    if (startQR) {
        startQR = false;
        StartTracking();
    }
    Play("ButtonCancel");
    nextPage = ARInteractionPage::Main;
    if (QRScannerGUI) QRScannerGUI->DeactivateScanner();
    ShowAR(true);
}

void ARInteraction::GoToARMode() {
    // Leaving the photo also drops a pending share, so a later return of focus does not set the
    // lens again.
    sharing = false;
    nextPage = ARInteractionPage::Main;
}

// Hides the figures by narrowing the camera's layers; their nodes stay active.
void ARInteraction::ShowAR(bool show) {
    if (!mainCamera) mainCamera = Scenes::Find<Camera>();
    // A successful lookup is kept. If the plane is not found, `layer` stays -1 and the next call
    // looks again.
    if (layer < 0) {
        if (const Ref<Node> background = Scenes::FindNamed("BackgroundPlane", Include::Inactive)) {
            layer = background->Layer();
            Log::Info("Layer is {}", layer);
        }
    }
    if (!mainCamera) return;
    if (!show) {
        if (layer < 0) return;
        // Held in 64 bits so that a full 32-bit mask, 0xFFFFFFFF, stays distinct from -1, which
        // means none saved.
        cullMask = mainCamera->Layers.Bits;
        // Only the plane's layer is still drawn: layer 8, for example, gives the mask 256.
        mainCamera->Layers = LayerMask{1u << layer};
    } else if (cullMask >= 0) {
        mainCamera->Layers = LayerMask{static_cast<uint32_t>(cullMask)};
        // Marks the mask as used, so showing twice in a row changes nothing the second time.
        cullMask = -1;
    }
}

void ARInteraction::OnAREngineError(TrackingInitError error) {
    // The callback reports success as well as failure, and success takes the message away.
    if (error == TrackingInitError::Success) {
        Log::Info("The camera is open");
        Show(noCameraMessage, false);
        return;
    }
    Log::Warning("The camera failed: {}", EnumName(error));
    if (const Ref<TrackingEngine> engine = TrackingEngine::Instance()) engine->Deinit();
    Show(noCameraMessage, true);
}

// The photo

void ARInteraction::SnapShot() {
    Play("ARSnapShot");
    // With no figure on a picture the press makes its sound but takes no photo.
    if (Manager && Manager->IsShown()) Start(CaptureScreenshot());
}

Routine ARInteraction::CaptureScreenshot() {
    if (processing) co_return;
    // Raised before the first wait and lowered after the file is saved, so a second press in
    // between ends at once.
    processing = true;
    nextPage = ARInteractionPage::Overlay;
    // Remembered now because OnFrame may change `deviceOrientation` during the waits below.
    pictureOrientation = deviceOrientation;
    co_await EndOfFrame();

    screenshot = std::make_shared<Texture>(Crop(Graphics::Capture(), square));
    co_await EndOfFrame();

    if (rawImageNormal) {
        rawImageNormal->Picture = square ? nullptr : screenshot;
        // Without its picture an image is a bare slab.
        rawImageNormal->SetEnabled(!square);
    }
    if (rawImageSquare) {
        rawImageSquare->Picture = square ? screenshot : nullptr;
        rawImageSquare->SetEnabled(square);
    }
    nextPage = ARInteractionPage::SnapShot;

    // Only the file is turned; the picture on the page stays as captured. An upright shot of 1080
    // by 1920 is saved 1920 wide and 1080 high.
    if (IsPortrait(pictureOrientation))
        StreamingAssetsManager::SaveTexture2D(kPhotoFile, Texture(RotateTexture::rotateTexture(screenshot->Pixels())));
    else
        StreamingAssetsManager::SaveTexture2D(kPhotoFile, *screenshot);
    processing = false;
    Play("ARSnapShot");
}

void ARInteraction::Share() {
    // Raised before the photo is handed on, so OnFocus knows why the focus comes back.
    sharing = true;
    if (const Ref<SocialManager> social = SocialManager::Instance()) social->Share(kPhotoFile);
}

}  // namespace hoplark
