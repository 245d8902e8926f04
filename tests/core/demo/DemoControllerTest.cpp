/*
 * Loads a loader beside a DemoController with demo mode off or on, and checks which scene the
 * loader ends up with and what becomes of the stored pick. The pick is stored before the load,
 * because the controller can act as early as that.
 */
#include "core/CoreTest.h"
#include "core/TestLoader.h"
#include "core/demo/DemoController.h"
#include "platform/StoredSettings.h"

namespace hoplark {
namespace {

struct DemoSwitch : CoreTest {
    DemoSwitch() { Register<TestLoader>(); }
    void LoadSwitch(const std::string& fields) {
        Load("- {name: Loader, TestLoader: {}}\n- {name: Demo, DemoController: {WaitLoader: Loader, " + fields +
             "}}\n");
    }
};

TEST_F(DemoSwitch, OffItIsGoneAtOnceAndTheLoaderKeepsItsScene) {
    StoredSettings::Current().SetString(DemoController::kPickedGameSetting, "RezureReze");
    LoadSwitch("demoMode: false");
    // No frame has run yet, so the controller must already have gone during the load.
    EXPECT_FALSE(DemoController::Instance());
    EXPECT_FALSE(Scenes::FindNamed("Demo", Include::Inactive));
    RunFrames(1);
    EXPECT_FALSE(DemoController::Instance());
    EXPECT_EQ(On<TestLoader>("Loader").scene, "Lobby");
    EXPECT_EQ(StoredSettings::Current().GetString(DemoController::kPickedGameSetting), "RezureReze");
}

TEST_F(DemoSwitch, OnItSendsTheLoaderToThePickerAndMayForgetTheLastPick) {
    StoredSettings::Current().SetString(DemoController::kPickedGameSetting, "RezureReze");
    LoadSwitch("demoMode: true, clearDemo: true");
    RunFrames(1);
    EXPECT_TRUE(DemoController::Instance());
    EXPECT_EQ(On<TestLoader>("Loader").scene, "DemoScene");
    // The fallback tells a missing key from a stored value.
    EXPECT_EQ(StoredSettings::Current().GetString(DemoController::kPickedGameSetting, "unset"), "");
}

}  // namespace
}  // namespace hoplark
