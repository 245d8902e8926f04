/*
 * Drives the device components through memory sizes, taps, key strokes and pauses, and reads the
 * effect from the graphics, the stored settings, the time scale and the screen's wishes. Stored
 * settings outlive a newly shown scene, and the quality tests rely on this to play a second visit.
 */
#include "core/CoreUiTest.h"
#include "core/device/AutoPauseOnExternalAppLaunch.h"
#include "engine/render/Graphics.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/text/Label.h"
#include "platform/Device.h"
#include "platform/StoredSettings.h"

namespace hoplark {
namespace {

class DeviceBehaviours : public CoreUiTest {
protected:
    // -1 stands for nothing stored, since 0 is a real level.
    static int StoredLevel() { return StoredSettings::Current().GetInt("QualitySettings", -1); }
};

TEST_F(DeviceBehaviours, TheFirstQualityFollowsTheMemoryAndOnlyTheFullOneIsStored) {
    // The order matters: the second row stores level 0, and the third finds it there and keeps
    // smooth edges in spite of the low memory.
    for (const auto& [memory, stored, smooth] : {std::tuple{256, -1, false}, {512, 0, true}, {256, 0, true}}) {
        Graphics::SetSmoothEdges(true);
        Device::Current().SetGraphics({.memoryMb = memory});
        Show("- {name: Setter, QualitySetter: {}}");
        EXPECT_EQ(StoredLevel(), stored);
        EXPECT_EQ(Graphics::SmoothEdges(), smooth);
    }
}

TEST_F(DeviceBehaviours, TheChosenQualityIsKeptEvenIfTheSettingsCloseAtOnce) {
    const std::string settings = R"(
- {name: Setter, QualitySetter: {}}
- {name: Wait, active: false}
- name: Switch
  template: ui/Toggle
  with: {changed: {call: QualityToggle.SwapQualitySettings}}
  QualityToggle: {qualityToggle: ., popUp: Wait})";
    Device::Current().SetGraphics({.memoryMb = 1024});
    Show(settings);
    EXPECT_TRUE(On<Toggle>("Switch").IsOn);
    Tap("Switch");
    EXPECT_TRUE(Named("Wait").IsActive());
    RunSeconds(0.4f);
    EXPECT_FALSE(Named("Wait").IsActive() || Graphics::SmoothEdges());

    // Undoes the choice by hand, so that the reloaded scene has to bring it back from the
    // settings.
    Graphics::SetSmoothEdges(true);
    Show(settings);
    EXPECT_FALSE(On<Toggle>("Switch").IsOn || Graphics::SmoothEdges());
    Tap("Switch");
    // Closes the switch without running out the wait, so the change has to be completed on the way
    // out.
    Named("Switch").SetActive(false);
    EXPECT_EQ(StoredLevel(), 0);
    EXPECT_TRUE(Graphics::SmoothEdges());
    EXPECT_FALSE(Named("Wait").IsActive());
}

TEST_F(DeviceBehaviours, AStrokePressesItsButtonOnceButNotANewOrLockedOne) {
    Show(R"(
- {name: Back, template: ui/Button, AndroidBackButton: {}}
- {name: Yes, template: ui/Button, AndroidBackButton: {buttonType: Confirm}})");
    std::string pressed;
    for (const char* name : {"Back", "Yes"}) {
        On<Button>(name).OnClick.Connect(On<Button>(name), [&pressed, name] { pressed += name; });
    }
    Hit(kBackKey);
    Hit(Key::Return);
    EXPECT_EQ(std::exchange(pressed, ""), "BackYes");

    On<Button>("Yes").Interactable = false;
    // Switching off and on makes the button new again, and a stroke must not press it straight
    // away.
    Named("Back").SetActive(false);
    Named("Back").SetActive(true);
    Hit(kBackKey);
    Hit(Key::Return);
    EXPECT_EQ(pressed, "");
}

TEST_F(DeviceBehaviours, ASecondPauseDoesNotFreezeTheGame) {
    Load("- {name: Pauser, AutoPauseOnExternalAppLaunch: {}}");
    AutoPauseOnExternalAppLaunch& pauser = *AutoPauseOnExternalAppLaunch::Instance();
    Time::SetScale(0.5f);
    pauser.SetIsPaused(false);
    pauser.SetIsPaused(true);
    // The second pause meets a scale that is already 0; saving that as the scale to return to
    // would leave the game frozen after the resume.
    world.SetPaused(true);
    RunFrames();
    EXPECT_EQ(Time::Scale(), 0);
    world.SetPaused(false);
    EXPECT_EQ(Time::Scale(), 0.5f);
}

TEST_F(DeviceBehaviours, TheDisplayShowsItsRateAndStaysAwake) {
    world.Clock().PicturesPerSecond = 8;
    Show(
        "- {name: Rate, Label: {}, DisplayFPS: {}, NeverSleep: {}, ImmersiveFullScreenInitializer: {}, FPSLimiter: "
        "{}}");
    RunFrames(2);
    EXPECT_EQ(On<Label>("Rate").Text, "8.00 FPS");
    EXPECT_EQ(On<Label>("Rate").Tint, (Color{1, 0, 0}));
    EXPECT_TRUE(Screen::Wishes().neverSleep && Screen::Wishes().fullScreen);
}

}  // namespace
}  // namespace hoplark
