/*
 * Hands the types declared in the core headers to the type registry, in one function made up of
 * Add calls and nothing else. The types go in as template arguments, so a misspelt name fails to
 * compile, whereas a type that is left out raises no error here. The function keeps no state of
 * its own: whatever it changes is in the registry that the caller passes in.
 */
#include "core/CoreTypes.h"

#include "core/animation/AnimatorDrivers.h"
#include "core/animation/AnimatorSetup.h"
#include "core/animation/AnimatorWatchers.h"
#include "core/audio/FireWorks.h"
#include "core/audio/FootSteps.h"
#include "core/audio/LobbyMusic.h"
#include "core/audio/MuteMusic.h"
#include "core/audio/SoundPoolManager.h"
#include "core/audio/SoundPoolPusher.h"
#include "core/audio/SoundPoolSettingsGUI.h"
#include "core/audio/speech/DialogueTypewriter.h"
#include "core/audio/speech/MerrowishDictionary.h"
#include "core/audio/speech/VoiceHandler.h"
#include "core/cameras/CameraAids.h"
#include "core/cameras/FPSCamera.h"
#include "core/cameras/OrbitTarget.h"
#include "core/demo/DemoController.h"
#include "core/demo/DemoDisabler.h"
#include "core/device/AndroidBackButton.h"
#include "core/device/AutoPauseOnExternalAppLaunch.h"
#include "core/device/Display.h"
#include "core/device/Quality.h"
#include "core/effects/AnimateTexture.h"
#include "core/effects/BlopShadow.h"
#include "core/effects/CombineChildrenAdvanced.h"
#include "core/effects/CycleBlendShapes.h"
#include "core/effects/FadeHierarchy.h"
#include "core/effects/Scroll.h"
#include "core/effects/ShaderTest.h"
#include "core/events/FlumboEventTrigger.h"
#include "core/files/StreamingAssetsManager.h"
#include "core/kiosk/FranchiseController.h"
#include "core/kiosk/FranchiseSwitch.h"
#include "core/levels/CleanDialogueGlobals.h"
#include "core/levels/LevelsManager.h"
#include "core/levels/Tags.h"
#include "core/motion/FollowClosedSpline.h"
#include "core/motion/Followers.h"
#include "core/motion/Patrols.h"
#include "core/motion/Shakes.h"
#include "core/motion/TestNpc.h"
#include "core/notifications/NotificationListeners.h"
#include "core/objects/ContactRelays.h"
#include "core/objects/Removers.h"
#include "core/objects/Switches.h"
#include "core/scenes/SceneFade.h"
#include "core/scenes/SceneHelpers.h"
#include "core/singletons/SceneSingleton.h"
#include "core/singletons/ScreenManager.h"
#include "core/ui/colour/ColourEffects.h"
#include "core/ui/controls/ButtonPress.h"
#include "core/ui/controls/CanvasJoystick.h"
#include "core/ui/controls/CatchUI.h"
#include "core/ui/controls/Keyboard.h"
#include "core/ui/layout/LayoutHelpers.h"
#include "core/ui/text/CurveText3D.h"
#include "core/ui/text/RandomTexts.h"
#include "core/ui/text/TextHelpers.h"
#include "core/video/VideoPlayer.h"
#include "core/web/GetImageInformation.h"
#include "core/web/LoadWebImage.h"
#include "core/web/LoadWebImageCanvas.h"
#include "engine/scene/types/TypeRegistry.h"

namespace hoplark {

// A new type needs its header among the includes above and its name in one of these calls. One
// header may declare several of them: AnimatorDrivers.h accounts for four. No type is named twice.
void RegisterCoreTypes(TypeRegistry& types) {
    // Add receives no string, so any name the registry needs for a type has to come from the type
    // itself. The names of fields and actions are different: they are spelled out as strings in
    // the Describe functions, apart from the C++ members they stand for.
    types.Add<SingletonPersistor, ScreenManager, StreamingAssetsManager, DemoController, FranchiseController,
              FranchiseSwitch>();
    types.Add<CleanDialogueGlobals, MainInitializer, Tags>();
    types.Add<DemoDisabler, VideoPlayer>();
    types.Add<GetImageInformation, LoadWebImage, LoadWebImageCanvas>();
    types.Add<GlobalDataNotificationListener, GlobalGameplayNotificationListener, GlobalRefreshRetranslator>();
    types.Add<LevelLoadAdd, SceneAddDisable, SceneFade, SceneReloader>();
    // These four each bring a Describe of their own. The one of RandomAnimatorInt also names
    // DebugBehaviour as its base, a type that this function does not add.
    types.Add<Animate, AnimateOnTrigger, AnimatorParameterSetter, RandomAnimatorInt>();
    // HashIDs has no Describe of its own, as its ids are filled in by their initializers.
    // AnimatorSetup, which holds a reference to it, is a plain class built through its constructor
    // and not a component, so it is absent from the list.
    types.Add<EnableAtAnimation, HashIDs, SyncAnimation>();
    types.Add<CameraFacingTransform, FPSCamera, InvertAspectRatio, OrbitTarget>();
    types.Add<FollowClosedSpline, FollowTarget, LookAt, StickToGround, TestNpc, WalkAround, WalkAroundRandom>();
    types.Add<ShakeObject, SoftBackToOriginalRotation, SoftBackToOriginalTransform, SoftBody>();
    types.Add<DeActivateAfterTime, DisableChilderensRenders, DisableMobileContent, EnableDisableObjects>();
    types.Add<AutoDestruct, DeleteChildrenAtRuntime, DeleteOnCreate, PlatformDisable>();
    types.Add<CollisionChecker, ExecuteEventOnTrigger, MessageTrigger>();
    // Advanced, AudioAsset and Categories have a Describe too, but they are plain structs held by
    // value inside one another, not components, and no call here names them.
    types.Add<SoundPoolManager, SoundPoolPusher, SoundPoolSettingsGUI, MuteMusic, LobbyMusic, FootSteps, FireWorks>();
    types.Add<VoiceHandler, VoiceBehavior, MerrowishDictionary, DialogueTypewriter>();
    // A call may list a single type as here, or up to seven as in the longest ones.
    types.Add<FlumboEventTrigger>();
    types.Add<AndroidBackButton, AutoPauseOnExternalAppLaunch, QualitySetter, QualityToggle>();
    types.Add<DisplayFPS, FPSLimiter, ImmersiveFullScreenInitializer, NeverSleep>();
    types.Add<AnimateTexture, BlopShadow, CombineChildrenAdvanced, CycleBlendShapes, FadeHierarchy, Scroll,
              ShaderTest>();
    types.Add<ButtonPress, CanvasJoystick, CanvasJoystickResizer, CatchUI, Keyboard, ExtendedGradient, UIColorPong>();
    types.Add<GridLayoutElementsResizer, GridResizeByElements, ScreenSpaceSwitcher, UIOrderSwitch>();
    types.Add<CurveText3D, DuplicateText, DuplicateTextPro, GUITextScaler, ScrollRectMarquee, TextView>();
    types.Add<LoadingTextRandomizer, SetTextOnActive>();
}

}  // namespace hoplark
