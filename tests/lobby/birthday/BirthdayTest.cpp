/*
 * Checks the stored form of a birthday child, the screen on which staff edit the list of children,
 * and the show that picks a child by the time of day. The first tests work on BirthdayCharacter
 * alone; the others share a fixture that opens either the editor or the show. The two sides meet
 * in the stored settings: a test writes "AllBirthdays" before it opens a screen, since that is
 * when the list is read, and reads back through StoredList what was saved. The clock stands at
 * noon, so the stored hours decide whose party is on.
 */
#include "avatar/AvatarTest.h"
#include "core/audio/SoundPoolManager.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/canvas/Popup.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Label.h"
#include "lobby/LobbyTypes.h"
#include "lobby/birthday/BirthdayManager.h"
#include "lobby/birthday/BirthdayScene.h"
#include "platform/StoredSettings.h"

namespace hoplark {
namespace {

// One entry in the order of parts that Save writes. Nothing is escaped, so `look` can carry tags
// of its own.
std::string Stored(std::string_view name, std::string_view look, int hour, int minutes) {
    return fmt::format("<Name>{}</Name><Customization>{}</Customization><Hour>{}</Hour><Minutes>{}</Minutes>", name,
                       look, hour, minutes);
}

// Wraps the entries in the tag that SplitList cuts at, one after the other with nothing between
// them.
std::string List(std::initializer_list<std::string> entries) {
    std::string list;
    for (const std::string& entry : entries) list += "<BirthdayCharacter>" + entry + "</BirthdayCharacter>";
    return list;
}

// An hour of 24 means that none is set. A bad part is dropped whole, so "5x" gives 0 minutes and
// not 5, and it leaves the other parts alone: 45 minutes are kept even where the hour is missing.
TEST(BirthdayCharacterTest, ReadsItsStoredFormAndFallsBackWhereAPartIsMissingOrBad) {
    struct Case {
        std::string stored;
        std::string name;
        std::string look;
        int hour;
        int minutes;
    };
    const Case cases[] = {
        {Stored("Ava", "<Eyes>EY_AvatarEye00</Eyes>", 14, 30), "Ava", "<Eyes>EY_AvatarEye00</Eyes>", 14, 30},
        {"", "", "", 24, 0},
        {"<Name>Bo</Name><Hour>7</Hour>", "Bo", "", 7, 0},
        {"<Name>Cy</Name><Hour>seven</Hour><Minutes>5x</Minutes>", "Cy", "", 24, 0},
        {"<Name>Di</Name><Minutes>45</Minutes>", "Di", "", 24, 45},
    };
    for (const Case& c : cases) {
        const BirthdayCharacter character(c.stored);
        EXPECT_EQ(character.name, c.name) << c.stored;
        EXPECT_EQ(character.customization, c.look) << c.stored;
        EXPECT_EQ(character.hour, c.hour) << c.stored;
        EXPECT_EQ(character.minutes, c.minutes) << c.stored;
        // Saved text is compared with saved text, not with the input, because a bad part such as
        // the hour "seven" has already become its default.
        const BirthdayCharacter again(character.Save());
        EXPECT_EQ(again.Save(), character.Save()) << "the stored form reads back as it was";
    }
    EXPECT_EQ(BirthdayCharacter(Stored("Ava", "", 14, 30)).Save(), Stored("Ava", "", 14, 30));
}

// The name closes its own tag, sets an hour and opens a second entry. Save strips the angle
// brackets and keeps the rest as plain letters; with them left in, the list would split into three
// entries and the first would read its hour as 3 instead of 15.
TEST(BirthdayCharacterTest, ATypedNameCannotCorruptOrForgeTheList) {
    BirthdayCharacter sneaky;
    sneaky.name = "Eve</Name><Hour>3</Hour></BirthdayCharacter><BirthdayCharacter><Name>Forged";
    sneaky.hour = 15;
    BirthdayCharacter plain;
    plain.name = "Finn";
    const std::string list = List({sneaky.Save(), plain.Save()});

    const std::vector<std::string_view> entries = BirthdayCharacter::SplitList(list);
    ASSERT_EQ(entries.size(), 2u) << "no child is forged into the list";
    const BirthdayCharacter first(entries[0]);
    EXPECT_EQ(first.name, "Eve/NameHour3/Hour/BirthdayCharacterBirthdayCharacterNameForged");
    EXPECT_EQ(first.hour, 15) << "the name does not set the hour";
    EXPECT_EQ(BirthdayCharacter(entries[1]).name, "Finn");
    EXPECT_EQ(BirthdayCharacter::CleanName("<<Mia>>"), "Mia");
}

TEST(BirthdayCharacterTest, TimeTextIsOnATwelveHourClock) {
    // The unset hour 24 reads as noon, while hour 0 is midnight and reads as 12 AM.
    const std::pair<std::pair<int, int>, const char*> cases[] = {
        {{24, 0}, "12:00 PM"}, {{0, 5}, "12:05 AM"},   {{11, 59}, "11:59 AM"},
        {{12, 0}, "12:00 PM"}, {{14, 30}, "02:30 PM"}, {{23, 1}, "11:01 PM"},
    };
    for (const auto& [time, text] : cases) {
        BirthdayCharacter character;
        character.hour = time.first;
        character.minutes = time.second;
        EXPECT_EQ(character.TimeText(), text) << time.first << ":" << time.second;
    }
}

/// The game's customizer and products, with the kiosk's birthday list on a screen or the birthday show's figures.
class BirthdayTest : public AvatarTest {
protected:
    static constexpr const char* kLook = "<Bodywear>BW_ShirtHL_BsktWhit</Bodywear><Eyes>EY_AvatarEye00</Eyes>";

    BirthdayTest() { RegisterLobbyTypes(TypeRegistry::Current()); }

    static StoredSettings& Settings() { return StoredSettings::Current(); }
    /// The children of "AllBirthdays", in stored order.
    static std::vector<BirthdayCharacter> StoredList() {
        // Reads the settings and not the editor, so it shows what was saved even where the screen
        // already differs. The entries are views into `list`, which therefore has to outlive the
        // loop.
        const std::string list = Settings().GetString("AllBirthdays");
        std::vector<BirthdayCharacter> children;
        for (const std::string_view entry : BirthdayCharacter::SplitList(list)) children.emplace_back(entry);
        return children;
    }

    // Settings that the editor should find have to be written before this call. A failed wait ends
    // this helper but not the test that called it.
    void OpenEditor() {
        Stage(R"(
- {name: Fader, template: scene/Fader}
- name: Screen
  Canvas: {}
  children:
    - {template: kiosk/BirthdayPanel}
)");
        ASSERT_TRUE(RunUntil([] { return Editor().IsReady(); }));
    }
    static BirthdayManager& Editor() { return On<BirthdayManager>("Birthdays"); }
    static std::string TextOf(std::string_view name) { return Named(name).Get<Label>()->Text; }
    static std::string CardText(size_t at, std::string_view child) {
        const Ref<Node> card = Editor().birthdayCharacters.at(at).button;
        // Inactive nodes are searched too, so a card can be read while its part of the screen is
        // hidden.
        const Ref<Node> part = card->FindNamed(child, Include::Inactive);
        return part->Find<Label>(Include::Inactive)->Text;
    }
    /// The dial's hour, minutes and half of the day, as shown.
    static std::string Dial() {
        return fmt::format("{}:{} {}", TextOf("Hour/Value"), TextOf("Minutes/Value"), TextOf("Half/Value"));
    }
    void AddOne() {
        Editor().MakeNewCharacterButton(Ref<Node>(Named("NewCard")));
        // The child joins the list before its card exists, so a caller that took `button` without
        // this wait could get an empty reference.
        ASSERT_TRUE(RunUntil([] { return static_cast<bool>(Editor().birthdayCharacters.back().button); }));
    }

    /// The game's show scene, with the stored list as it is; the clock says noon.
    void OpenShow() {
        // Empty scenes under the names of the two that the show can go on to: the tests see where
        // it went without loading what is in them.
        content.Provide("scenes/TrophyScene.yaml", "[]");
        content.Provide("scenes/FranchiseSelectionScene.yaml", "[]");
        Stage();
        Scenes::Load("Birthday");
        world.Settle();
        RunFrames(2);
    }
    // Takes the scene that was gone to, not the one that was left: Left("TrophyScene") turns true
    // once the boards are loaded.
    static bool Left(std::string_view scene) { return Scenes::IsLoaded(scene); }
    /// The headwear on the show's figure under `holder`.
    static std::string HatOn(std::string_view holder) {
        // The names of the active items are joined, so two hats worn at once fail a comparison
        // with one name, and a bare head gives an empty string.
        std::string hats;
        for (const Ref<Node>& item : Named(holder).FindNamed("HeadwearRoot", Include::Inactive)->Children()) {
            if (item->IsActive()) hats += item->Name();
        }
        return hats;
    }
    // Any state of the animator other than "Waiting" counts as the greeting.
    static bool Greeting() { return !Named("Greeting").Get<Animator>()->CurrentState().IsName("Waiting"); }

    // Several nodes share names such as "Value", so "Hour/Value" finds Hour first and then
    // searches below it, inactive nodes included. The path is split at its first slash.
    static Node& Named(std::string_view path) {
        if (path.find('/') == std::string_view::npos) return WorldTest::Named(path);
        const auto slash = path.find('/');
        return *WorldTest::Named(path.substr(0, slash)).FindNamed(path.substr(slash + 1), Include::Inactive);
    }
};

TEST_F(BirthdayTest, ANewChildReadsNewAndItsClockStepsRoundBothWays) {
    OpenEditor();
    AddOne();
    const Ref<Node> card = Editor().birthdayCharacters.back().button;
    EXPECT_EQ(CardText(0, "Name"), "New");
    EXPECT_EQ(CardText(0, "Time"), "12:00 PM");
    EXPECT_THAT(Editor().birthdayCharacters.back().customization,
                testing::AllOf(testing::HasSubstr("HW_PirateHat"), testing::HasSubstr("FW_PirateBeard")))
        << "a new child is dressed as a pirate until the staff choose otherwise";
    // With two cards in the row the new one has index 0, and 0 + 1 equals 2 - 1: just one card
    // comes after it.
    EXPECT_EQ(card->SiblingIndex() + 1, static_cast<int>(card->Parent()->Children().size()) - 1)
        << "the new-character card stays last";

    // The card read 12:00 PM for the unset hour 24; opening the dial turns that into hour 0.
    Editor().SetTime(card);
    EXPECT_EQ(TextOf("Who"), "New");
    EXPECT_EQ(Dial(), "12:00 AM") << "an unset hour starts at midnight on the dial";
    // A press steps at once and the release stops the repeat, so the pair makes exactly one step.
    Editor().CounterPlusPress("h");
    Editor().CounterReleased();
    EXPECT_EQ(Dial(), "01:00 AM");
    // The minutes wrap from 00 to 59 without taking an hour with them.
    Editor().CounterMinPress("m");
    Editor().CounterReleased();
    EXPECT_EQ(Dial(), "01:59 AM");
    // From 1 the hour steps back to 0 and then round to 23, which is 11 PM.
    for (int press = 0; press < 2; ++press) {
        Editor().CounterMinPress("h");
        Editor().CounterReleased();
    }
    EXPECT_EQ(Dial(), "11:59 PM");
    Editor().SetTimeDone();
    EXPECT_EQ(CardText(0, "Time"), "11:59 PM");
    EXPECT_EQ(StoredList().at(0).hour, 23);
}

// The log keeps what was written to it, so the quiet reader has to come first: after the chatty
// one its check for no text would fail.
TEST_F(BirthdayTest, AMissingTimeIsNotedOnlyInTheDebugLogOfTheListsReader) {
    Load("[{name: Quiet, BirthdayManager: {}}, {name: Chatty, BirthdayManager: {_showDebug: true}}]");
    const BirthdayCharacter unset("<Name>Bo</Name>", &On<BirthdayManager>("Quiet"));
    EXPECT_THAT(log.Text(), testing::Not(testing::HasSubstr("Set")));
    const BirthdayCharacter again("<Name>Bo</Name>", &On<BirthdayManager>("Chatty"));
    EXPECT_THAT(log.Text(), testing::HasSubstr("No Hour Set"));
    EXPECT_THAT(log.Text(), testing::HasSubstr("No Minutes Set"));
}

TEST_F(BirthdayTest, AHeldCounterRepeatsAfterAPauseAndThenFaster) {
    OpenEditor();
    AddOne();
    Editor().SetTime(Editor().birthdayCharacters.back().button);
    Editor().CounterPlusPress("m");
    // Steps at once, after 0.3, 0.6 and 0.9 s, and from then on every 0.2 s.
    const std::pair<float, int> heldFor[] = {{0.25f, 1}, {0.35f, 2}, {0.65f, 3}, {0.95f, 4}, {1.15f, 5}, {1.55f, 7}};
    float held = 0;
    for (const auto& [until, steps] : heldFor) {
        // The times count from the press, so each turn of the loop runs just the difference from
        // the one before.
        RunSeconds(until - held);
        held = until;
        EXPECT_EQ(Editor().birthdayCharacters.back().minutes, steps) << "held for " << until << " s";
    }
    Editor().CounterReleased();
    RunSeconds(1);
    EXPECT_EQ(Editor().birthdayCharacters.back().minutes, 7) << "no step once released";
}

TEST_F(BirthdayTest, BackFromTheDressingRoomTheChildTakesItsNewLookAndNameAndTheListIsSaved) {
    // The dressing room hands its result back through three settings: the child's place in the
    // list counted from 0, the new look and the new name. Here index 2 is Cy.
    Settings().SetString("AllBirthdays",
                         List({Stored("Ava", kLook, 10, 0), Stored("Bo", kLook, 14, 30), Stored("Cy", kLook, 18, 0)}));
    Settings().SetInt("CurrentBirthdayIndex", 2);
    Settings().SetString("CurrentBirthday",
                         "<Bodywear>BW_ShirtHL_BsktWhit</Bodywear><Headwear>HW_PirateHat</Headwear>");
    Settings().SetString("CurrentBirthdayName", "Zed<b>");
    OpenEditor();

    EXPECT_TRUE(Named("List").Get<Popup>()->IsOpen()) << "the list opens again";
    // The index is cleared once it is used, so opening the editor again does not apply the same
    // look a second time.
    EXPECT_EQ(Settings().GetInt("CurrentBirthdayIndex"), -1);
    ASSERT_EQ(Editor().birthdayCharacters.size(), 3u);
    EXPECT_EQ(CardText(2, "Name"), "Zedb");
    // No call here asks for a save: the list was written as the editor took the new look in.
    const std::vector<BirthdayCharacter> saved = StoredList();
    ASSERT_EQ(saved.size(), 3u);
    const BirthdayCharacter& third = saved[2];
    EXPECT_EQ(third.name, "Zedb");
    EXPECT_THAT(third.customization, testing::HasSubstr("HW_PirateHat"));
    EXPECT_EQ(saved[0].name, "Ava") << "the others are as they were";
}

TEST_F(BirthdayTest, ARemovedChildStaysStoredUntilTheNextSaveWhichAlsoSortsByTime) {
    Settings().SetString("AllBirthdays", List({Stored("Ava", kLook, 10, 0), Stored("Bo", kLook, 14, 30)}));
    OpenEditor();
    ASSERT_EQ(Editor().birthdayCharacters.size(), 2u);
    const Ref<Node> ava = Editor().birthdayCharacters[0].button;
    Editor().RemoveCharacter(ava);
    // The reference to the card turns empty once its node is destroyed, which takes a frame.
    RunFrames();
    EXPECT_FALSE(ava) << "its card is gone";
    EXPECT_EQ(StoredList().size(), 2u);

    // Bo moves to 09:00, before a new child whose time is unset.
    AddOne();
    // With Ava gone, Bo has moved up to index 0.
    Editor().SetTime(Editor().birthdayCharacters[0].button);
    // No time runs between these presses, so none of them repeats: five steps take 14 to 9, and
    // thirty more take the minutes from 30 round to 0 without raising the hour.
    for (int press = 0; press < 5; ++press) Editor().CounterMinPress("h");
    Editor().CounterReleased();
    for (int press = 0; press < 30; ++press) Editor().CounterPlusPress("m");
    Editor().CounterReleased();
    Editor().SetTimeDone();
    const std::vector<BirthdayCharacter> saved = StoredList();
    ASSERT_EQ(saved.size(), 2u);
    // Hour 9 sorts before the unset 24. The new child's stored name is empty; "New" is just what
    // its card shows.
    EXPECT_EQ(saved[0].name, "Bo");
    EXPECT_EQ(saved[0].TimeText(), "09:00 AM");
    EXPECT_EQ(saved[1].name, "");
}

// The search takes the time as a fraction of hours and gives the index of the latest party begun
// by then, or -1 before the first one and for an empty list. A party is on from its very minute,
// so 14.5 already finds the one at 14:30, and it lasts until the next begins: 23 still finds the
// one at 18:00.
TEST_F(BirthdayTest, TheShowPicksTheChildWhosePartyIsOnAndItsNeighbours) {
    BirthdayScene show;
    for (const int hour : {10, 14, 18}) show.birthdayList.emplace_back(Stored("", "", hour, hour == 14 ? 30 : 0));
    const std::pair<float, int> cases[] = {{9 + 59 / 60.f, -1}, {10, 0}, {14 + 29 / 60.f, 0}, {14.5f, 1}, {23, 2}};
    for (const auto& [now, expected] : cases) EXPECT_EQ(show.FindBirthdayCharacter(now), expected) << now;
    show.birthdayList.resize(1);
    EXPECT_EQ(show.FindBirthdayCharacter(23.9f), 0);
    show.birthdayList.clear();
    EXPECT_EQ(show.FindBirthdayCharacter(12), -1);

    // The test's clock says noon: the 10:00 party is on, 14:30 is next and 18:00 the one before, round the day.
    Settings().SetString("AllBirthdays", List({Stored("Ava", "<Headwear>HW_PirateHat</Headwear>", 10, 0),
                                               Stored("Bo", "<Facewear>FW_PirateBeard</Facewear>", 14, 30),
                                               Stored("Cy", "<Bodywear>BW_ShirtHL_BsktWhit</Bodywear>", 18, 0)}));
    Stage(R"(
- {name: Current, template: figures/Avatar}
- {name: Coming, template: figures/Avatar}
- {name: Before, template: figures/Avatar}
- name: Screen
  Canvas: {}
  children: [{name: Greeting, UiRect: {}, Label: {Text: ""}}]
- name: Show
  BirthdayScene: {birthdayCharacter: /Current, nextBirthdayCharacter: /Coming, lastBirthdayCharacter: /Before, birthdayName: /Screen/Greeting}
)");
    RunFrames(2);
    // The figures are dressed over several frames, so what they wear is read once the customizer
    // has finished.
    ASSERT_TRUE(RunUntil([] { return Customizer().IsFinished(); }));
    EXPECT_EQ(TextOf("Greeting"), "Ava");
    // Every child has a different single item, which tells whose look a figure was given.
    EXPECT_THAT(Worn("Current"), testing::HasSubstr("HW_PirateHat"));
    EXPECT_THAT(Worn("Coming"), testing::HasSubstr("FW_PirateBeard"));
    EXPECT_THAT(Worn("Before"), testing::HasSubstr("BW_ShirtHL_BsktWhit"));
}

TEST_F(BirthdayTest, TheShowButtonIsOfferedOnlyWithAChildAndSavesTheListBeforeTheShow) {
    // An empty scene takes the place of the show, so that leaving for it can be seen without
    // playing it.
    content.Provide("scenes/Birthday.yaml", "[]");
    OpenEditor();
    EXPECT_FALSE(Named("ShowNow").IsActiveSelf()) << "no show without a child";
    AddOne();
    EXPECT_TRUE(Named("ShowNow").IsActiveSelf());
    Editor().RemoveCharacter(Editor().birthdayCharacters.back().button);
    EXPECT_FALSE(Named("ShowNow").IsActiveSelf());

    AddOne();
    EXPECT_TRUE(StoredList().empty()) << "a new child is not stored yet";
    Named("ShowNow").Get<Button>()->Click();
    // Checked before another frame runs: the click itself saves, ahead of the change of scene.
    EXPECT_EQ(StoredList().size(), 1u) << "the show reads what is stored";
    EXPECT_TRUE(RunUntil([] { return Left("Birthday"); }));
}

// At noon neither party has begun, so there is a list but no child to show. An empty list is
// treated differently: then the show stays.
TEST_F(BirthdayTest, BeforeTheDaysFirstPartyTheShowGoesStraightToTheBoards) {
    Settings().SetString("AllBirthdays", List({Stored("Ava", kLook, 14, 0), Stored("Bo", kLook, 16, 0)}));
    OpenShow();
    EXPECT_TRUE(RunUntil([] { return Left("TrophyScene"); }, 1.5f));
}

TEST_F(BirthdayTest, ASingleChildIsEveryFigureAndTheShowKeepsItsTimes) {
    Settings().SetString("AllBirthdays", List({Stored("Ava", "<Headwear>HW_PirateHat</Headwear>", 10, 0)}));
    OpenShow();
    ASSERT_TRUE(RunUntil([] { return SoundPoolManager::GetInstance()->isPlaying("BirthdayThemeShort"); }, 5));
    // With one entry, the next and the last child both come round to the same one.
    for (const char* holder : {"Party", "Next", "Last"}) EXPECT_EQ(HatOn(holder), "HW_PirateHat") << holder;
    EXPECT_EQ(Named("Party").Position(), Vec3(0)) << "the child comes up to the podium";
    EXPECT_EQ(TextOf("Name"), "Ava");

    // The greeting 2.5 s after the tune, the boards 13 s after that.
    RunSeconds(2.3f);
    EXPECT_FALSE(Greeting());
    RunSeconds(0.4f);
    EXPECT_TRUE(Greeting());
    RunSeconds(12.6f);
    EXPECT_FALSE(Left("TrophyScene"));
    EXPECT_TRUE(RunUntil([] { return Left("TrophyScene"); }, 2));
}

TEST_F(BirthdayTest, WithNoChildTheShowStandsFestiveUntilTheStaffGoBack) {
    OpenShow();
    ASSERT_TRUE(RunUntil([] { return Named("NoParty").IsActive(); }, 5));
    ASSERT_TRUE(RunUntil([] { return Customizer().IsFinished(); }));
    RunFrames(2);
    // Without a child the figures wear a party hat in place of a stored look.
    for (const char* holder : {"Party", "Next", "Last"}) EXPECT_EQ(HatOn(holder), "HW_PartyHat") << holder;
    EXPECT_EQ(Named("Party").Position(), Vec3(0));
    // About twice as long as a show with a child takes, so a timer still running would have
    // changed the scene by now.
    RunSeconds(30);
    EXPECT_TRUE(Left("Birthday")) << "it stays";
    EXPECT_FALSE(Greeting());

    // The button leads back to the franchise selection and not to the boards, where a finished
    // show goes.
    Named("NoParty").FindNamed("Back")->Get<Button>()->Click();
    EXPECT_TRUE(RunUntil([] { return Left("FranchiseSelectionScene"); }, 3));
}

}  // namespace
}  // namespace hoplark
