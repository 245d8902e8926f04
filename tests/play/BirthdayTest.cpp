#include "avatar/screen/CustomiserGUI.h"
#include "drive/Sights.h"
#include "engine/ui/canvas/Popup.h"
#include "engine/ui/text/Label.h"
#include "lobby/birthday/BirthdayManager.h"
#include "platform/StoredSettings.h"
#include "play/KioskRoad.h"
#include "play/PlayTest.h"

namespace hoplark {
namespace {

constexpr int kPartyHat = 208;

/// On the park's screen an operator passes the code, adds a birthday child, names and dresses it in the dressing room,
/// sets its party just before now with the held hour button, and opens the show, which greets the child and hands over
/// to the trophy boards.
class BirthdayRoad : public PlayTest {
protected:
    static BirthdayManager& Editor() { return *Scenes::Find<BirthdayManager>(); }
    static Vec2 PlaceOf(std::string_view name) {
        for (const Sight& sight : LookAtScreen())
            if (sight.name == name && sight.reachable) return sight.place;
        throw DriveError(fmt::format("'{}' is not on the screen", name));
    }
    static std::string TextOf(std::string_view path) {
        const Ref<Node> node = Scenes::FindNamed(path.substr(0, path.find('/')), Include::Inactive);
        const Ref<Node> part = path.find('/') == std::string_view::npos
                                   ? node
                                   : node->FindNamed(path.substr(path.find('/') + 1), Include::Inactive);
        return part->Find<Label>(Include::Inactive)->Text;
    }
    /// The kiosk at five past three in the morning, its code typed on the keyboard.
    void LaunchAndUnlockAtFivePastThree() {
        GameOptions options = KioskOptions();
        options.platform.virtualTime = CalendarTime{2025, 5, 14, 3, 5};
        Launch("", options);
        driver->WaitForText("passcode");
        driver->Tap("Code");
        driver->Type(kKioskCode);
        driver->Press(Key::Return);
    }
    static bool WearsPartyHat(std::string_view figure) {
        return static_cast<bool>(Named(figure).FindNamed("HW_PartyHat"));
    }
};

TEST_F(BirthdayRoad, AnOperatorAddsAndDressesABirthdayChildAndOpensItsShowAtThePartysHour) {
    // Five past three in the morning: a party set for three has just begun.
    LaunchAndUnlockAtFivePastThree();
    driver->WaitForScene("FranchiseSelectionScene");
    driver->WaitUntil([] { return Editor().IsReady(); }, "the birthday list");

    driver->Tap("Birthdays");
    driver->Tap("Add a birthday");
    driver->WaitUntil([] { return !Editor().birthdayCharacters.empty() && Editor().birthdayCharacters[0].button; },
                      "the new child's card");
    EXPECT_TRUE(driver->Shows("New"));
    EXPECT_TRUE(driver->Shows("12:00 PM"));
    Picture("birthday-list.png");

    driver->Tap("Dress");
    driver->WaitForScene("Customization");
    driver->WaitUntil([] { return Scenes::Find<CustomiserGUI>()->IsSetUp(); }, "the dressing room");
    driver->Tap("BirthdayName");
    driver->Type("Mia<3>");
    driver->Tap("HatsTab");
    driver->Tap(std::to_string(kPartyHat));
    driver->Wait(1);
    Picture("birthday-dressing.png");
    driver->Tap("OK");

    driver->WaitForScene("FranchiseSelectionScene");
    driver->WaitUntil([] { return Editor().IsReady(); }, "the birthday list, back from the dressing room");
    EXPECT_TRUE(Named("List").Get<Popup>()->IsOpen()) << "the list opens again";
    const std::string saved = StoredSettings::Current().GetString(BirthdayManager::kListSetting);
    EXPECT_THAT(saved, testing::HasSubstr("<Name>Mia3</Name>")) << "the name is stored without its angle brackets";
    EXPECT_THAT(saved, testing::HasSubstr("HW_PartyHat"));
    driver->WaitForText("Mia3");

    driver->Tap("SetClock");
    driver->WaitForText("Party time");
    EXPECT_EQ(TextOf("Hour/Value"), "12");
    // Held: a step at once, then one after 0.3 s and another after 0.6 s.
    const Vec2 up = PlaceOf("HourUp");
    driver->Swipe(up, up, 0.05f, 0.72f);
    EXPECT_EQ(TextOf("Hour/Value"), "03");
    EXPECT_EQ(TextOf("Half/Value"), "AM");
    Picture("birthday-clock.png");
    driver->Tap("TimeDone");
    driver->WaitForText("03:00 AM");

    driver->Tap("Start the party show");
    driver->WaitForScene("Birthday");
    driver->WaitForText("Happy birthday");
    driver->WaitForText("Mia3");
    driver->Wait(1);
    Picture("birthday-show.png");
    EXPECT_TRUE(WearsPartyHat("Party")) << "the birthday child wears its look";
    driver->WaitForScene("TrophyScene");
}

TEST_F(BirthdayRoad, BeforeTheFirstPartyOfTheDayTheListSaysSoAndTheShowGoesOnToTheBoards) {
    LaunchAndUnlockAtFivePastThree();
    driver->WaitForScene("FranchiseSelectionScene");
    driver->WaitUntil([] { return Editor().IsReady(); }, "the birthday list");
    driver->Tap("Birthdays");
    EXPECT_FALSE(driver->Shows("No party is on")) << "an empty list has no party to wait for";

    driver->Tap("Add a birthday");
    driver->WaitForText("12:00 PM");
    driver->WaitForText("No party is on before 12:00 PM");
    driver->Wait(1);
    Picture("birthday-no-party.png");
    driver->Tap("Start the party show");
    driver->WaitForScene("TrophyScene");
    EXPECT_FALSE(driver->Shows("Happy birthday"));
}

}  // namespace
}  // namespace hoplark
