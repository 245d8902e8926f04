#pragma once

#include <cstdint>
#include <string>

#include "engine/content/Content.h"
#include "engine/input/Screen.h"
#include "engine/scene/Component.h"
#include "social/ar/ARInteractionPage.h"

namespace hoplark {

class Animator;
class AugmentedAvatarManager;
class Camera;
class Image;
class Label;
class MakeTargets;
class QRScannerGUI;
class SoundPoolManager;
class Texture;
enum class TrackingInitError;

/// Drives the camera scene: the camera's permission and the tracking engine, the pages of on-screen controls, the
/// lens's focus, the two modes (figures standing on printed pictures, or the code scanner), the photo and a tap on a
/// figure. The lobby says which mode it wants through the stored setting "StartQR".
class ARInteraction : public Component {
public:
    /// The dialogue global that makes the lobby play the return from the dressing room.
    static constexpr int kBackFromCustomization = 5;
    /// The lobby's global for a return from this scene, set when it sent the player here; it is looked at before the
    /// dressing room's, so a way out through the dressing room puts it down.
    static constexpr int kBackFromAR = 13;
    static constexpr float kQRModeDelay = 0.25f;        ///< seconds after the start
    static constexpr float kPermissionCheckPeriod = 3;  ///< seconds between two asks for the camera
    static constexpr const char* kPhotoFile = "HLMagicMoment.jpg";

    ARInteractionPage currentPage = ARInteractionPage::None;
    ARInteractionPage nextPage = ARInteractionPage::Main;  ///< shown from the frame after it is asked for
    bool processing = false;                               ///< a photo is being taken
    Asset<Texture> screenshot;

    Ref<AugmentedAvatarManager> Manager;
    Ref<MakeTargets> TargetMaker;
    Ref<hoplark::QRScannerGUI> QRScannerGUI;

    // The pages' groups; each but the overlay has an animation state machine with the bool "Portrait".
    Ref<Node> MainNavigation;  ///< its machine also has the bool "Hide": the menu's drawer is open
    Ref<Node> SnapNavigation;
    Ref<Node> OverlayNavigation;
    Ref<Node> QRNavigation;
    Ref<Node> SquareFilter;  ///< darkens what lies outside the square photo; its rectangle is the square
    Ref<Node> NormalOverlay;
    Ref<Node> SquareOverlay;
    Ref<Image> rawImageNormal;
    Ref<Image> rawImageSquare;
    /// Told with the bool "Found" when a figure stands on a picture.
    Ref<Animator> scannerOverlay;
    Ref<Node> scannerOverlayObject;
    bool animBool = false;
    /// Shown, with the way back, when there is no camera to look through.
    Ref<Node> noCameraMessage;

    bool square = false;
    Ref<Label> focusText;
    int at = 0;  ///< the focus mode's number, 0 to 4

    Ref<Camera> mainCamera;
    int64_t cullMask = -1;  ///< the main camera's layers while the code scanner hides the figures; -1: none saved

    DeviceOrientation deviceOrientation = DeviceOrientation::LandscapeLeft;
    DeviceOrientation pictureOrientation = DeviceOrientation::LandscapeLeft;  ///< when the last photo was taken

    Ref<SoundPoolManager> SoundManager;
    bool sharing = false;  ///< the photo was handed on, and the player may come back from another program
    bool startQR = false;
    int layer = -1;  ///< that of "BackgroundPlane"; -1: not looked up yet
    bool hasPermission = false;
    float permissionCheck = 0;  ///< seconds since the camera's permission was last checked

    static void Describe(Schema<ARInteraction>& type);

    void SnapShot();
    void GoToARMode();
    void GoToQRMode();
    void QuitQRMode();
    void Share();
    /// A phone has two cameras and a mirror image; a desktop has neither.
    void SwapCamera() {}
    void MirrorImage() {}
    void ToggleMenu(bool open);
    void NextFocus();
    void SquarePhoto();
    /// The scene change itself is bound beside it.
    void GoToCustomization();

    void ChangePage();
    void RotateGUI(DeviceOrientation newOrientation);
    void CheckHit(Vec2 position);
    void ShowAR(bool show);
    void ToggleFocus(int value);
    void OnAREngineError(TrackingInitError error);

    void OnStart() override;
    void OnFrame() override;
    void OnFocus(bool focused) override;

private:
    Routine CaptureScreenshot();
    void StartTracking();
    /// Sizes the square's filter and frame to the part of the screen that a square photo keeps.
    void FitSquare();
    void Play(const char* sound);
    static void SetFlag(const Ref<Node>& group, const char* flag, bool value);
};

}  // namespace hoplark
