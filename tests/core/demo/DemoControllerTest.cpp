#include "core/CoreTest.h"
#include "core/demo/DemoController.h"
#include "core/scenes/FirstSceneLoader.h"
#include "platform/StoredSettings.h"

namespace hoplark {
namespace {

/// Stands in for the loading screen.
class TestLoader : public Component, public FirstSceneLoader {
public:
    std::string scene = "Lobby";
    static void Describe(Schema<TestLoader>& type) { (void)type; }
    void SetSceneToLoad(std::string next) override { scene = std::move(next); }
};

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
    EXPECT_EQ(StoredSettings::Current().GetString(DemoController::kPickedGameSetting, "unset"), "");
}

}  // namespace
}  // namespace hoplark
