/*
 * Runs the kiosk's start in a small loading scene and checks the loader, the passcode panel and
 * the stored settings. LoadSwitch first writes settings as an earlier run would have left them,
 * then loads the scene with the wanted controller fields. Loading again within one test plays the
 * next start of the program, with the demo setting carried over from the last. The static helpers
 * then read back what the controller changed or left alone.
 */
#include "core/CoreTest.h"
#include "core/TestLoader.h"
#include "core/kiosk/FranchiseController.h"
#include "core/kiosk/FranchiseSwitch.h"
#include "core/kiosk/PasscodeLock.h"
#include "platform/StoredSettings.h"

namespace hoplark {
namespace {

/// Stands in for the passcode panel: it releases the node named Released.
class TestLock : public Component, public PasscodeLock {
public:
    static void Describe(Schema<TestLock>& type) { (void)type; }
    // Searching inactive nodes too lets this work even if Released is already off.
    void HoldReleased() override { Scenes::FindNamed("Released", Include::Inactive)->SetActive(false); }
};

struct KioskSwitch : CoreTest {
    KioskSwitch() {
        Register<TestLoader>();
        Register<TestLock>();
    }
    /// The loading scene's part of the kiosk, with the stored settings that an earlier run left.
    void LoadSwitch(const std::string& fields, const std::string& more = "") {
        StoredSettings& settings = StoredSettings::Current();
        // These values differ from what a kiosk start writes, so a test can tell a setting that
        // was changed from one left alone. The 7 is what BoardsUntouched looks for. The demo
        // setting is not touched here, because the demo test carries it from one load to the next.
        settings.SetFloat("FxVolume", 0.3f);
        settings.SetFloat("MusicVolume", 0.2f);
        for (const auto& place : FranchiseController::kResetBoardPlace) settings.SetInt(place.key, 7);
        settings.SetString(FranchiseController::kPlayListSetting, "PLparkfilms");
        Load(R"(- {name: Loader, TestLoader: {}}
- {name: Released}
- {name: PassCode, active: false, TestLock: {}}
- {name: Kiosk, FranchiseController: {WaitLoader: Loader, passCodeUI: PassCode, )" +
             fields + "}}\n" + more);
    }
    static TestLoader& Loader() { return On<TestLoader>("Loader"); }
    // A missing key reads as -99, so a test that expects 0 passes only if 0 was really written.
    static int Stored(std::string_view key) { return StoredSettings::Current().GetInt(key, -99); }
    static bool BoardsAtStart() {
        for (const auto& place : FranchiseController::kResetBoardPlace) {
            if (Stored(place.key) != place.value) return false;
        }
        return true;
    }
    static bool BoardsUntouched() {
        for (const auto& place : FranchiseController::kResetBoardPlace) {
            if (Stored(place.key) != 7) return false;
        }
        return true;
    }
    static std::string PlayList() { return StoredSettings::Current().GetString(FranchiseController::kPlayListSetting); }
};

TEST_F(KioskSwitch, TheKioskStartHoldsTheLoaderBehindThePanelAndSetsTheParkScreen) {
    struct Case {
        const char* fields;
        bool resetsBoards;
    };
    for (const Case& test :
         {Case{"FranchiseMode: true", true}, Case{"FranchiseMode: true, resetCarrouselMode: false", false}}) {
        SCOPED_TRACE(test.fields);
        LoadSwitch(test.fields);
        // The controller does its work as it starts, which takes a frame after loading.
        RunFrames(1);
        ASSERT_TRUE(FranchiseController::Instance());
        // The loader gets its new target and is switched off, so it waits behind the panel instead
        // of going there at once.
        EXPECT_EQ(Loader().scene, FranchiseController::kSelectionScene);
        EXPECT_FALSE(Named("Loader").IsActive());
        EXPECT_TRUE(Named("PassCode").IsActive());
        EXPECT_FALSE(Named("Released").IsActive()) << "nothing the code releases shows before it is typed";
        EXPECT_EQ(StoredSettings::Current().GetFloat("FxVolume"), 1);
        EXPECT_EQ(StoredSettings::Current().GetFloat("MusicVolume"), 0.5f);
        EXPECT_EQ(BoardsAtStart(), test.resetsBoards);
        EXPECT_EQ(BoardsUntouched(), !test.resetsBoards);
        EXPECT_EQ(PlayList(), "PLparkfilms") << "a start keeps the park's playlist";
    }
}

TEST_F(KioskSwitch, InThePhoneGameItIsGoneAndChangesNothing) {
    LoadSwitch("FranchiseMode: false");
    // No frame has run yet: outside the kiosk the controller is removed while the scene loads,
    // before it could start and write settings. The next check also searches inactive nodes, so
    // the node is really gone and not merely off.
    EXPECT_FALSE(FranchiseController::Instance());
    EXPECT_FALSE(Scenes::FindNamed("Kiosk", Include::Inactive));
    EXPECT_FALSE(Named("PassCode").IsActive());
    EXPECT_TRUE(Named("Loader").IsActive());
    EXPECT_EQ(Loader().scene, "Lobby");
    EXPECT_TRUE(BoardsUntouched());
    EXPECT_EQ(StoredSettings::Current().GetFloat("FxVolume"), 0.3f);
}

TEST_F(KioskSwitch, ADemoRunSkipsTheCodeOnceAndQuittingEndsIt) {
    LoadSwitch("FranchiseMode: true");
    RunFrames(1);
    FranchiseController::Instance()->SetDemoMode(true);
    EXPECT_EQ(Stored(FranchiseController::kDemoModeSetting), 1);

    // This load is the next start. It finds the demo setting at 1, leaves the loader running with
    // its own target, and puts the setting back to 0 so that the start after it is a normal one.
    LoadSwitch("FranchiseMode: true");
    RunFrames(1);
    ASSERT_TRUE(FranchiseController::Instance());
    EXPECT_EQ(Loader().scene, "Lobby") << "the loader keeps the scene's own target";
    EXPECT_TRUE(Named("Loader").IsActive());
    EXPECT_TRUE(BoardsAtStart());
    // A demo start empties the playlist that LoadSwitch had just written, whereas a normal start
    // keeps it.
    EXPECT_EQ(PlayList(), "");
    EXPECT_EQ(Stored(FranchiseController::kDemoModeSetting), 0) << "only once";

    LoadSwitch("FranchiseMode: true");
    RunFrames(1);
    EXPECT_EQ(Loader().scene, FranchiseController::kSelectionScene) << "the next start asks for the code again";
    FranchiseController::Instance()->SetDemoMode(true);
    // Written after SetDemoMode, so the empty playlist below can come only from quitting.
    StoredSettings::Current().SetString(FranchiseController::kPlayListSetting, "PLparkfilms");
    world.Quit();
    EXPECT_EQ(Stored(FranchiseController::kDemoModeSetting), 0) << "a demo lasts one run";
    EXPECT_EQ(PlayList(), "");
}

TEST_F(KioskSwitch, TheSwitchOfObjectsActsOnlyOnTheKioskAndRemovesItselfInBoth) {
    // The phone goes first because the log may still hold the kiosk's warning in a later round,
    // and the phone round expects not to find it.
    for (const bool kiosk : {false, true}) {
        SCOPED_TRACE(kiosk ? "kiosk" : "phone");
        // The ~ is an empty entry in the list. On the kiosk it is reported and skipped; on the
        // phone the list is not acted on, so nothing is logged.
        LoadSwitch(kiosk ? "FranchiseMode: true" : "FranchiseMode: false", R"(- {name: Shown, active: false}
- {name: Hidden}
- {name: ShowOnKiosk, FranchiseSwitch: {enableObject: true, SceneObjects: [Shown, ~]}}
- {name: HideOnKiosk, FranchiseSwitch: {enableObject: false, SceneObjects: [Hidden]}}
)");
        RunFrames(1);
        EXPECT_EQ(Named("Shown").IsActive(), kiosk);
        EXPECT_EQ(Named("Hidden").IsActive(), !kiosk);
        EXPECT_EQ(Scenes::FindAll<FranchiseSwitch>(Include::Inactive).size(), 0u);
        EXPECT_EQ(log.Text().find("Empty arrayitem found in: ShowOnKiosk, please remove") != std::string::npos, kiosk);
    }
}

}  // namespace
}  // namespace hoplark
