/*
 * Tests the screens of an unattended kiosk: the passcode panel in front of the loader, the idle
 * countdown that acts for an absent visitor, the dimmed buttons and the selection page. Small
 * scenes are built from templates, then driven by typed keys, taps and passing time, or by direct
 * calls. Results are read from labels, active nodes, stored settings and the log. Timing is part
 * of what is checked, so the seconds and frames run between steps matter.
 */
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Label.h"
#include "lobby/LobbyTest.h"
#include "lobby/kiosk/AutoSelection.h"
#include "lobby/kiosk/CheckFranchise.h"
#include "lobby/kiosk/FranchisePasscode.h"
#include "lobby/kiosk/FranchiseSelectionUI.h"
#include "platform/StoredSettings.h"

namespace hoplark {
namespace {

/// The passcode panel of the loading screen, in front of a node that stands for the loader.
class PasscodePanel : public LobbyTest {
protected:
    // The code is stored before the panel is shown, so it is there from the panel's first frame.
    // The loader starts inactive and is named in the release list, so its becoming active is the
    // sign that the code was accepted.
    void ShowPanel(const std::string& configured) {
        platform.installation.Set("kioskPasscode", configured);
        Show(R"(- {name: Loader, active: false}
- {name: PassCode, template: kiosk/PasscodePanel, with: {release: [Loader]}})");
    }
    static bool Released() { return Named("Loader").IsActive(); }
    static std::string Line() { return On<Label>("Line").Text; }
    static constexpr const char* kError = "Passcode invalid,\nplease re-enter...";
};

TEST_F(PasscodePanel, OnlyTheConfiguredCodeTypedExactlyReleasesTheLoader) {
    struct Case {
        const char* configured;
        const char* typed;
        bool opens;
    };
    // 12345 begins with the right code and must still fail, so a match of the first digits is not
    // enough.
    for (const Case& test : {Case{"1234", "1234", true}, Case{"1234", "1233", false}, Case{"1234", "12345", false},
                             Case{"1234", "", false}, Case{"", "", false}}) {
        SCOPED_TRACE(std::string(test.configured) + " / " + test.typed);
        // A fresh panel and a loader switched off again for each case, or the release in the first
        // one would count for those that follow.
        ShowPanel(test.configured);
        Type(test.typed);
        Hit(Key::Return);
        RunFrames(2);
        EXPECT_EQ(Released(), test.opens);
        if (!test.opens) {
            EXPECT_EQ(Line(), kError);
            EXPECT_EQ(On<InputField>("Code").Text, "") << "the wrong code is cleared for the next go";
        }
    }
}

TEST_F(PasscodePanel, DigitsTypedInTheFirstFrameOfThePanelAreKept) {
    // Done by hand instead of through ShowPanel, with no frames run between loading and typing.
    // Digits lost while the panel opens would leave the field short and the loader shut.
    platform.installation.Set("kioskPasscode", "2468");
    Load(R"(- name: Screen
  Canvas: {}
  children:
    - {name: Loader, active: false}
    - {name: PassCode, template: kiosk/PasscodePanel, with: {release: [Loader]}})");
    Type("2468");
    EXPECT_EQ(On<InputField>("Code").Text, "2468") << "typed while the panel eases in";
    Hit(Key::Return);
    RunFrames(2);
    EXPECT_TRUE(Released());
}

TEST_F(PasscodePanel, TheTypedCodeShowsAsDotsAndIsNeverLogged) {
    ShowPanel("4321");
    Type("99");
    // The label gets one dot for each character, while the field's own Text keeps the real digits
    // for the check.
    EXPECT_EQ(Named("Code").At("Window/Text")->Get<Label>()->Text, "••");
    Hit(Key::Return);
    // The refused 99 must be gone by now; were it still in the field, this would make 994321 and
    // be refused too.
    Type("4321");
    Hit(Key::Return);
    RunFrames(2);
    EXPECT_TRUE(Released());
    EXPECT_FALSE(Named("PassCode").IsActive()) << "the loading screen takes over";
    // Both the accepted and the refused code are looked for, since a mistyped code can be close to
    // the real one.
    EXPECT_EQ(log.Text().find("4321"), std::string::npos);
    EXPECT_EQ(log.Text().find("99"), std::string::npos);
}

TEST_F(PasscodePanel, TheOwnKeysTypeEraseAndSubmit) {
    ShowPanel("1204");
    // The field goes 1, 12, 129, then 12 after Erase, then 120 and 1204.
    for (const char* key : {"Key1", "Key2", "Key9", "Erase", "Key0", "Key4"}) Tap(key);
    EXPECT_EQ(On<InputField>("Code").Text, "1204");
    Type("5");
    EXPECT_EQ(On<InputField>("Code").Text, "12045") << "the keyboard goes on where the keys stopped";
    // Takes the extra 5 off again, so that Enter submits 1204. Screen keys and keyboard edit one
    // and the same text.
    Hit(Key::Backspace);
    Tap("Enter");
    RunFrames(2);
    EXPECT_TRUE(Released());
}

TEST_F(PasscodePanel, ASecondSubmissionInTheSameFrameIsIgnored) {
    ShowPanel("1234");
    FranchisePasscode& panel = On<FranchisePasscode>("PassCode");
    // No frame runs between the two calls. The first closes the panel to further checks for now,
    // so the second is ignored although its code is right; the same call succeeds once frames have
    // run.
    panel.CheckPassCode("0000");
    panel.CheckPassCode("1234");
    RunFrames(2);
    EXPECT_FALSE(Released());
    panel.CheckPassCode("1234");
    RunFrames(2);
    EXPECT_TRUE(Released()) << "a frame later the panel listens again";
}

/// A countdown that presses `Go`, or fills in `Field`, and what it shows.
class IdleSelection : public LobbyTest {
protected:
    // The mode is put into the scene text as the countdown's type and decides whether it watches
    // for input or for a filled field. The handlers are connected after Show, when the nodes
    // exist, and note presses and finished edits for the tests.
    void ShowCountdown(const std::string& mode) {
        Show(R"(- {name: Go, template: ui/Button, with: {text: Go}}
- {name: Field, template: ui/InputField, UiRect: {Offset: [0, 400]}}
- name: Countdown
  AutoSelection: {UIParent: ./Dial, fillImage: ./Dial/Fill, timeDisplayText: ./Dial/Seconds, type: )" +
             mode + R"(, triggerButton: Go, inputTextField: Field, enterString: "1234"}
  children:
    - name: Dial
      children:
        - {name: Fill, UiRect: {Size: 100, Offset: [0, -400]}, Image: {}}
        - {name: Seconds, UiRect: {Size: 100}, Label: {}})");
        On<Button>("Go").OnClick.Connect(On<Button>("Go"), [this] { ++presses; });
        On<InputField>("Field").OnEndEdit.Connect(On<InputField>("Field"),
                                                  [this](const std::string& text) { entered.push_back(text); });
    }
    static AutoSelection& Countdown() { return On<AutoSelection>("Countdown"); }
    static std::string Seconds() { return On<Label>("Seconds").Text; }

    int presses = 0;
    std::vector<std::string> entered;
};

TEST_F(IdleSelection, LeftAloneItPressesItsButtonOnceAndAnyInputStartsTheCountAgain) {
    ShowCountdown("TouchKeyInput");
    // The count starts at 10 and the opening has used 0.5 s, so 4.5 s are left. The label rounds
    // that up to 5, and the fill is 4.5 / 10 = 0.45.
    RunSeconds(5);
    EXPECT_EQ(Seconds(), "5") << "4.5 s left, the half second of the panel's opening taken";
    EXPECT_NEAR(On<Image>("Fill").FillAmount, 0.45f, 0.02f);
    // A bare key down with its release held back for 3 s. The count stays full for as long as the
    // key is held and runs from the release.
    Post({.kind = InputEvent::Kind::KeyDown, .key = Key::A});
    RunSeconds(3);
    Post({.kind = InputEvent::Kind::KeyUp, .key = Key::A});
    EXPECT_EQ(Seconds(), "10") << "a held key keeps it full";
    // 9.8 s are just short of the full count and 0.3 s more make 10.1, so the press falls between
    // the two checks.
    RunSeconds(9.8f);
    EXPECT_EQ(presses, 0);
    RunSeconds(0.3f);
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(Countdown().isTriggered);
    // The countdown has already fired. The tap adds its own press, and 12 s, longer than a whole
    // count, bring no other.
    Tap("Go");
    RunSeconds(12);
    EXPECT_EQ(presses, 2) << "the tap's own press, and no second one of the countdown's";
}

TEST_F(IdleSelection, AFieldHoldingOnlyASpaceStillCountsDownAndIsThenFilledIn) {
    ShowCountdown("EnterTextfield");
    // A space is text, but doesn't count as an entry, so the countdown goes on. With the opening's
    // 0.5 s, 9.7 s make 10.2 and the field is filled.
    On<InputField>("Field").Text = " ";
    RunSeconds(9.7f);
    EXPECT_EQ(On<InputField>("Field").Text, "1234");
    // Filling in also ends the edit, exactly once, so listeners get the text as if a visitor had
    // entered it. The text stays out of the log.
    EXPECT_EQ(entered, std::vector<std::string>{"1234"});
    EXPECT_EQ(log.Text().find("1234"), std::string::npos);
}

TEST_F(IdleSelection, DisablingItResetsTheCountAndHidesItsFace) {
    ShowCountdown("TouchKeyInput");
    RunSeconds(4);
    Countdown().SetEnabled(false);
    EXPECT_FALSE(Named("Dial").IsActive());
    // Holds the time left, not the time passed: after about 4.5 s of running, disabling puts it
    // back to the full 10.
    EXPECT_FLOAT_EQ(Countdown()._curTime, 10);
    Countdown().SetEnabled(true);
    EXPECT_TRUE(Named("Dial").IsActive());
}

class ButtonDimmer : public LobbyTest {};

TEST_F(ButtonDimmer, DimsItsButtonsUntilWokenWhileTheCountdownRuns) {
    // Boards names its picture under icon and Scan under rawIcon, so both ways of finding the
    // picture are covered.
    Show(R"(- {name: Boards, template: ui/Button, with: {text: Boards, icon: trophy}}
- {name: Scan, template: ui/Button, with: {text: Scan, icon: camera}}
- {name: Countdown, AutoSelection: {triggerButton: Boards}}
- name: Dimmer
  CheckFranchise:
    autoSelection: Countdown
    buttonHolders:
      - {mainButton: Boards, icon: Boards/Face/Icon, buttonNameText: Boards/Face/Text}
      - {mainButton: Scan, rawIcon: Scan/Face/Icon, buttonNameText: Scan/Face/Text})");
    // The alphas of the button's background, its icon and its text, in that order. Comparing them
    // as one vector shows that the three dim together.
    const auto alphas = [](const char* button) {
        const std::string path = button;
        return std::vector<float>{On<Image>(path).Tint.a, Named(path).At("Face/Icon")->Get<Image>()->Tint.a,
                                  Named(path).At("Face/Text")->Get<Label>()->Tint.a};
    };
    const std::vector<float> dim(3, CheckFranchise::kDimmedAlpha);
    EXPECT_EQ(alphas("Boards"), dim);
    EXPECT_EQ(alphas("Scan"), dim) << "the raw icon dims when there is no icon";
    EXPECT_FALSE(On<Button>("Scan").Interactable);
    EXPECT_TRUE(On<AutoSelection>("Countdown").IsEnabled());

    // Waking undoes the dimming and stops the countdown. The two go together: the count runs while
    // the buttons are dim and is off once they can be pressed.
    On<CheckFranchise>("Dimmer").ToggleElements(true);
    // Round brackets make three values of 1; braces would make a list of the two values 3 and 1.
    EXPECT_EQ(alphas("Boards"), std::vector<float>(3, 1));
    EXPECT_TRUE(On<Button>("Scan").Interactable);
    EXPECT_FALSE(On<AutoSelection>("Countdown").IsEnabled());
}

class SelectionPage : public LobbyTest {};

TEST_F(SelectionPage, WithoutAParkLocatorTheNameKeepsItsTextAndTheButtonsSetUpTheirScenes) {
    Show("- {name: Page, FranchiseSelectionUI: {hoplarkLocationName: Name}}\n- {name: Name, Label: {Text: Hoplark}}");
    EXPECT_EQ(On<Label>("Name").Text, "Hoplark");
    StoredSettings& settings = StoredSettings::Current();
    for (const char* key : {"FranchiseStateGame", "FranchiseStateDifficulty", "FranchiseStateOrientation",
                            "FranchiseStateDType", "StartQR"}) {
        // 7 is none of the values expected below, so a key that the page fails to write shows up
        // instead of passing by its default.
        settings.SetInt(key, 7);
    }
    On<FranchiseSelectionUI>("Page").StartLeaderBoard();
    On<FranchiseSelectionUI>("Page").StartQR();
    EXPECT_EQ(settings.GetInt("FranchiseStateGame"), -1);
    EXPECT_EQ(settings.GetInt("FranchiseStateDifficulty"), 0);
    EXPECT_EQ(settings.GetInt("FranchiseStateOrientation"), 0);
    EXPECT_EQ(settings.GetInt("FranchiseStateDType"), -1) << "the boards begin at the first step of their cycle";
    EXPECT_EQ(settings.GetInt("StartQR"), 1);
}

}  // namespace
}  // namespace hoplark
