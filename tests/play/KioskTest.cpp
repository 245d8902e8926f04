/*
 * Launches the kiosk in full and works it through the driver by taps, keys and waits, then judges
 * it by labels, loaded scenes and stored settings. A kiosk test starts at LaunchKiosk, gets past
 * the passcode, and reaches the selection scene, whose page must be woken by a tap before its
 * buttons answer. Left alone, that page goes on to the trophy boards. Stored settings carry the
 * staff's choices over a reset, so some tests read them directly. The last test launches without
 * the kiosk options and expects neither the panel nor the controller.
 */
#include "core/kiosk/FranchiseController.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/text/Label.h"
#include "lobby/parks/HoplarkLocalizer.h"
#include "platform/StoredSettings.h"
#include "play/KioskRoad.h"
#include "play/PlayTest.h"

namespace hoplark {
namespace {

/// The park's unattended screen, from its passcode on, played as the park's staff would.
struct Kiosk : PlayTest {
    // Returns once the passcode panel shows, so a caller may type at once. The wait is also a
    // check: a launch that skips the code fails here.
    Driver& LaunchKiosk() {
        Launch("", KioskOptions());
        driver->WaitForText("Staff only");
        return *driver;
    }
    // Types without tapping a field first, so it relies on the panel taking keys as soon as it
    // shows; TapTheKioskCode goes by the panel's own keys instead.
    void Unlock() {
        driver->Type(kKioskCode);
        driver->Press(Key::Return);
        driver->WaitForScene(FranchiseController::kSelectionScene);
    }
    // Needs the selection scene at rest, since the first tap looks for the text that a woken
    // screen no longer shows.
    void OpenSettings() {
        driver->Wait(1);
        driver->Tap("Tap to start!");
        driver->Tap("Settings");
    }
    static std::string Text(std::string_view node) { return Named(node).Get<Label>()->Text; }
    // The fallback differs from the playlist values that the tests expect, so a key missing from
    // the store fails them.
    static std::string Stored(std::string_view key) { return StoredSettings::Current().GetString(key, "?"); }
    /// What the after-game board offers, and the kiosk must not: a way into the phone game.
    void ExpectTheBoardsKeepToThePark() const {
        for (const char* text : {"Play again", "Lobby", "You haven't played this game yet"}) {
            EXPECT_FALSE(driver->Shows(text)) << text;
            EXPECT_FALSE(driver->Offers(text)) << text;
        }
    }
};

TEST_F(Kiosk, AWrongCodeOpensNothingTheRightOneOpensTheParkWhichLeftAloneTurnsToTheBoards) {
    LaunchKiosk();
    driver->Type("1357");
    EXPECT_EQ(Named("Code").Get<InputField>()->Text, "1357") << "typed as soon as the panel shows";
    driver->Press(Key::Return);
    driver->WaitForText("Passcode invalid,\nplease re-enter...");
    // The refused code must be gone before Unlock types, or the field would hold 13572468.
    EXPECT_EQ(Named("Code").Get<InputField>()->Text, "");
    driver->Wait(4);
    EXPECT_TRUE(Scenes::IsLoaded("Loading"));
    EXPECT_FALSE(Named("Loader").IsActive()) << "start-up still waits";
    Picture("kiosk-passcode.png");

    Unlock();
    driver->WaitUntil(
        [] {
            // The park may not be known yet; the lambda then yields false and the wait goes on.
            const auto park = HoplarkLocalizer::Instance()->GetNearbyHoplark();
            return park && Text("Name") == park->name;
        },
        "the park's name");
    EXPECT_NE(Text("Name"), "Hoplark");
    driver->Wait(3);
    // The band leaves room for the time the waits above took: a countdown at 10 when the three
    // seconds began reads about 7 here.
    const int secondsLeft = std::stoi(Text("Seconds"));
    EXPECT_GE(secondsLeft, 5);
    EXPECT_LE(secondsLeft, 8);
    Picture("kiosk-selection.png");
    driver->WaitForScene("TrophyScene");
    EXPECT_EQ(StoredSettings::Current().GetInt(FranchiseController::kDisplayTypeSetting, 0), -1)
        << "the boards begin at the first step of their cycle";
    driver->Wait(3);
    ExpectTheBoardsKeepToThePark();
}

TEST_F(Kiosk, AWokenScreenLeftAloneDimsAgainAndEndsOnTheBoards) {
    LaunchKiosk();
    Unlock();
    driver->Wait(1);
    driver->Tap("Tap to start!");
    // Twenty seconds outlast the countdown of a screen nobody woke, which the test above finds at
    // 8 or less after three seconds.
    driver->Wait(20);
    EXPECT_TRUE(Scenes::IsLoaded(FranchiseController::kSelectionScene)) << "a woken screen waits for the staff";
    EXPECT_FALSE(driver->Shows("Tap to start!"));
    driver->WaitForText("Tap to start!");
    EXPECT_TRUE(driver->Shows("The trophy boards open in a moment..."));
    driver->WaitForScene("TrophyScene");
    driver->Wait(3);
    ExpectTheBoardsKeepToThePark();
}

TEST_F(Kiosk, TheStaffWakeTheScreenVisitTheScannerAndOpenItsSettingsAndResetIt) {
    LaunchKiosk();
    TapTheKioskCode(*driver);
    driver->WaitForScene(FranchiseController::kSelectionScene);
    driver->Wait(1);
    EXPECT_FALSE(driver->Offers("Settings")) << "the staff's button waits until the screen is woken";
    driver->Tap("Tap to start!");
    driver->Tap("Scan a code");
    driver->WaitForScene("AR");
    driver->WaitForText("Back to the park");  // this machine has no camera
    // Coming back from the scanner finds the page at rest again, so it has to be woken a second
    // time before Settings can be tapped.
    driver->Tap("ParkBack");
    driver->WaitForScene(FranchiseController::kSelectionScene);
    driver->Wait(1);
    driver->Tap("Tap to start!");
    driver->Tap("Settings");
    driver->WaitForText("Can not retrieve statistics, are you connected to the internet?");
    Picture("kiosk-statistics.png");
    driver->Tap("History");
    driver->WaitForText("No prizes collected here yet.");
    // The same button closes the page, which the return of "Scan a code" confirms, and the next
    // tap opens it afresh.
    driver->Tap("Settings");
    driver->WaitForText("Scan a code");
    driver->Tap("Settings");
    driver->Tap("Films");
    driver->Tap("Link");
    driver->Type("https://films.example/playlist?list=PLhoplarkbrandfilms");
    driver->Press(Key::Return);
    driver->WaitForText("Succes! Playlist is linked and saved.");
    // What is stored is the value of the list parameter, not the whole address that was typed.
    EXPECT_EQ(Stored(FranchiseController::kPlayListSetting), "PLhoplarkbrandfilms");
    driver->Tap("Back");
    driver->Tap("Reset screen");
    driver->WaitForScene("Loading");
    driver->WaitForText("Staff only");
    EXPECT_EQ(Stored(FranchiseController::kPlayListSetting), "") << "the park's playlist is forgotten";
    EXPECT_EQ(Scenes::FindAll<FranchiseController>(Include::Inactive).size(), 1u) << "the restart's own switch only";
}

TEST_F(Kiosk, TheStaffLetTheNextStartSkipTheCodeOnceAndQuittingTakesItBack) {
    LaunchKiosk();
    Unlock();
    OpenSettings();
    driver->Tap("Next start opens without the code, once");
    driver->Tap("Reset screen");
    driver->WaitForScene("Lobby");
    EXPECT_FALSE(driver->Shows("Staff only"));
    // The fallback of -1 makes a 0 here proof that the setting was written back, so the skip is
    // spent after one start.
    EXPECT_EQ(StoredSettings::Current().GetInt(FranchiseController::kDemoModeSetting, -1), 0);

    LaunchKiosk();
    Unlock();
    OpenSettings();
    driver->Tap("Next start opens without the code, once");
    driver->Tap("Settings");
    driver->WaitForText("Tap to start!");  // the page rests and opens again
    driver->Tap("Tap to start!");
    driver->Tap("Settings");
    EXPECT_TRUE(Named("DemoRun").Get<Toggle>()->IsOn) << "the page shows what the next start will do";
    // The switch was on when this launch began, yet LaunchKiosk still has to find the passcode
    // panel.
    LaunchKiosk();
    EXPECT_TRUE(Scenes::IsLoaded("Loading")) << "a demo lasts until the program quits";
}

TEST_F(Kiosk, ThePhoneGameNeverShowsThePasscode) {
    Launch("");
    driver->WaitUntil(
        [&] {
            // Checked inside the wait's condition, so that a panel which shows briefly during
            // start-up is caught, not just one still up in the lobby.
            EXPECT_FALSE(driver->Shows("Staff only"));
            return Scenes::IsLoaded("Lobby");
        },
        "the lobby");
    EXPECT_FALSE(FranchiseController::Instance());
}

}  // namespace
}  // namespace hoplark
