/*
 * Runs the demo's picker scene in a test world and checks what a pick does: refused without a
 * name, kept with one, skipped when an earlier one is stored. Each test enters through OpenPicker,
 * after the constructor has registered the types that the scene's YAML names. Outcomes are read
 * from the field's tint, the stored setting, the backend's PlayerName variable and the loaded
 * scenes. The last test adds a park localizer to the same scene and reads the log as well.
 */
#include "backend/BackendTest.h"
#include "backend/variables/ProfileVariable.h"
#include "core/demo/DemoController.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/graphics/Image.h"
#include "lobby/LobbyTypes.h"
#include "lobby/demo/DemoLoader.h"
#include "lobby/parks/HoplarkLocalizer.h"
#include "platform/StoredSettings.h"

namespace hoplark {
namespace {

/// The demo's picker scene as it ships, with a profile on the backend behind it.
struct DemoLoaderTest : BackendTest {
    DemoLoaderTest() {
        RegisterLobbyTypes(TypeRegistry::Current());
        InstallLobby(world);
    }

    // `more` is pasted onto the end of the scene's YAML, so it has to begin on a new line and
    // continue the same top-level list.
    void OpenPicker(const std::string& more = "") {
        if (!ProfileClient::Instance()) Launch();
        Load(content.ReadFile("scenes/DemoScene.yaml") + more, "DemoScene");
        RunFrames(2);
    }
    static DemoLoader& Picker() { return On<DemoLoader>("Screen"); }
    static Color FieldColour() { return Named("Field").Get<Image>()->Tint; }
    // The fallback "unset" stands for no stored pick, so a refused pick can be told from one
    // stored as empty text.
    static std::string Picked() {
        return StoredSettings::Current().GetString(DemoController::kPickedGameSetting, "unset");
    }
};

TEST_F(DemoLoaderTest, APickWithoutANameFlashesTheFieldAndAFreshPickEndsTheOlderFlash) {
    OpenPicker();
    ASSERT_TRUE(Named("Picker").IsActiveSelf());
    Picker().SetGame("RezureReze");
    RunSeconds(0.1f);
    EXPECT_GT(FieldColour().r, 0.95f);
    EXPECT_LT(FieldColour().g, 0.3f) << "red at first";
    RunSeconds(1.5f);
    const float halfway = FieldColour().g;
    EXPECT_GT(halfway, 0.5f);

    // The fresh flash holds a moment before its red, and the older one's steps come faster than that: were it
    // still going, it would lighten the field once more first.
    Picker().SetGame("RezureReze");
    // `halfway` is a copy of the tint, so this stops at the first frame whose green differs at
    // all, whichever flash changed it.
    ASSERT_TRUE(RunUntil([halfway] { return FieldColour().g != halfway; }, 1));
    EXPECT_LT(FieldColour().g, 0.3f) << "the older flash gives way at once, and the next colour is the new red";
    RunSeconds(4);
    EXPECT_GT(FieldColour().g, 0.95f) << "back to nearly white";

    EXPECT_EQ(Picked(), "unset");
    EXPECT_TRUE(Scenes::IsLoaded("DemoScene"));
    EXPECT_EQ(Client().AccessVariable("PlayerName", "")->asString(), "");
}

TEST_F(DemoLoaderTest, ANamedPickKeepsTheGameAndTheNameAndGoesToTheHelpPage) {
    OpenPicker();
    // playerName may still be null after OpenPicker's two frames, so the name is typed and the
    // pick made once it is there.
    ASSERT_TRUE(RunUntil([] { return Picker().playerName != nullptr; }));
    On<InputField>("Field").Text = "Player1";
    Picker().SetGame("RezureReze");
    EXPECT_EQ(Picked(), "RezureReze");
    EXPECT_EQ(Client().AccessVariable("PlayerName", "")->asString(), "Player1_RezureReze");
    ASSERT_TRUE(RunUntil([] { return Scenes::IsLoaded("Tutorial"); }, 3));
}

TEST_F(DemoLoaderTest, AnEarlierPickSkipsThePicker) {
    // Stored before the scene opens, because the picker already leaves for the next scene within
    // OpenPicker's two frames.
    StoredSettings::Current().SetString(DemoController::kPickedGameSetting, "ZoviDuve");
    OpenPicker();
    EXPECT_TRUE(Scenes::IsLoaded("Tutorial"));
    EXPECT_FALSE(Scenes::IsLoaded("DemoScene"));
}

TEST_F(DemoLoaderTest, ThePickerMakesTheParkTheDeviceIsAtItsHomeOnce) {
    platform.installation.Set("devicePosition", "39.7589,-104.9846");
    OpenPicker("\n- {name: Parks, HoplarkLocalizer: {}}\n");
    ASSERT_TRUE(RunUntil([] { return HoplarkLocalizer::Instance()->searchDone(); }));
    // These extra frames give a repeated setting of the home park time to reach the log, which the
    // last check searches past the first match.
    RunFrames(3);
    const HoplarkLocalizer& parks = *HoplarkLocalizer::Instance();
    ASSERT_TRUE(parks.HasHomeBase());
    EXPECT_EQ(parks.GetHomeBaseLocation()->id, parks.GetNearbyHoplark()->id);
    const std::string text = log.Text();
    const size_t first = text.find("Setting Homebase");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(text.find("Setting Homebase", first + 1), std::string::npos) << "once, not every frame";
}

}  // namespace
}  // namespace hoplark
