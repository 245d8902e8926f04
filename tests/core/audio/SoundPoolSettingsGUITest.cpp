/*
 * Puts two volume sliders on a screen, moves them by touch, and checks that each reads and writes
 * its own stored setting and leaves the other alone.
 */
#include "core/CoreUiTest.h"
#include "engine/ui/controls/Slider.h"
#include "platform/StoredSettings.h"

namespace hoplark {
namespace {

using VolumeSliders = CoreUiTest;

TEST_F(VolumeSliders, EachShowsAndStoresItsOwnVolume) {
    StoredSettings& stored = StoredSettings::Current();
    // Stored before the screen is built, because the sliders take their first values from there.
    stored.SetFloat("FxVolume", 0.2f);
    stored.SetFloat("MusicVolume", 0.8f);
    Show(R"(
- {name: Sounds, template: audio/SoundPool}
- repeat: {each: [Fx, Music], as: kind, index: n}
  name: $kind
  template: ui/Slider
  with: {changed: {on: Settings, call: SoundPoolSettingsGUI.VolumeHasChanged, with: .}}
  UiRect: {Offset: [0, $(n * 300)]}
- {name: Settings, SoundPoolSettingsGUI: {FxSlider: Fx, MusicSlider: Music}})");
    EXPECT_FLOAT_EQ(On<Slider>("Fx").Value, 0.2f);
    EXPECT_FLOAT_EQ(On<Slider>("Music").Value, 0.8f);
    Tap("Music");
    EXPECT_NEAR(stored.GetFloat("MusicVolume"), 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(stored.GetFloat("FxVolume"), 0.2f);
    // The Fx slider lies across the middle, and the drag ends beyond its right end, so the value
    // stops at 1.
    Swipe(kMiddle, {2000, 768}, 3);
    EXPECT_EQ(stored.GetFloat("FxVolume"), 1);
}

}  // namespace
}  // namespace hoplark
