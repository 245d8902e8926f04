/*
 * Covers the park locator and what hangs on it: finding the nearest park, the home park and its
 * rules, the score boards' names, links and texts made from park data, web pictures, and the
 * dialogue in which a player chooses a park. Locate launches a profile if there is none and hands
 * over to Relocate, which sets the device's position, loads a scene with a new locator and waits
 * for its search to end. Profile variables such as HomeBase are therefore written before the scene
 * that should see them. Tests of the static helpers build their parks by hand and need no search.
 */
#include "backend/BackendTest.h"
#include "core/web/LoadWebImage.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/text/Label.h"
#include "lobby/LobbyTypes.h"
#include "lobby/dialogue/DialogueDataManager.h"
#include "lobby/dialogue/DialogueSystem.h"
#include "lobby/parks/HoplarkLocalizer.h"
#include "lobby/parks/LocalContact.h"
#include "lobby/parks/LocalizedText.h"
#include "lobby/parks/LocalizedTexture.h"
#include "lobby/parks/LocationGUI.h"
#include "lobby/ui/UIManager.h"
#include "platform/Json.h"
#include "platform/Strings.h"
#include "progression/ProgressionTypes.h"
#include "progression/scores/LobbyRanking.h"
#include "progression/scores/ScoreBoardRanking.h"

namespace hoplark {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;

// The numbers by which these tests read two of the dialogue's global booleans.
constexpr int kHomeParkKnown = 6;
constexpr int kMustChooseHomePark = 18;
constexpr float kKmPerDegree = 111.19493f;  ///< of latitude, on the locator's earth
// Latitude in x and longitude in y, as in the other positions here. It is where the tests place
// the park HLDV.
constexpr Vec2 kMileHigh{39.7589f, -104.9846f};
constexpr int64_t kDayMs = 24 * 60 * 60 * 1000;

// An absent list and an empty one both give no ids, so a test that must tell them apart looks at
// the optional itself first.
std::vector<std::string> Ids(const std::optional<std::vector<HoplarkLocation>>& parks) {
    std::vector<std::string> ids;
    for (const HoplarkLocation& park : parks.value_or(std::vector<HoplarkLocation>{})) ids.push_back(park.id);
    return ids;
}

/// The backend's own parks, a profile, and the locator in a scene.
struct ParksTest : BackendTest {
    ParksTest() {
        RegisterLobbyTypes(TypeRegistry::Current());
        InstallLobby(world);
        platform.installation.Set("parkPictures", backend.Url() + "/gameimages/");
    }

    /// With the device at this "LATITUDE,LONGITUDE", or without one.
    HoplarkLocalizer& Locate(const std::string& position = "", const std::string& more = "") {
        // Launches once at most, so a test may launch by itself to write profile variables and
        // call this afterwards.
        if (!ProfileClient::Instance()) Launch();
        return Relocate(position, more);
    }
    /// A new scene, with a new locator.
    HoplarkLocalizer& Relocate(const std::string& position, const std::string& more = "") {
        platform.installation.Set("devicePosition", position);
        // `more` follows the locator inside the list, so it has to begin with a comma.
        Load("[{name: Parks, HoplarkLocalizer: {_showDebug: true}}" + more + "]");
        EXPECT_TRUE(RunUntil([] { return HoplarkLocalizer::Instance()->searchDone(); }));
        // The reference is to the locator of the scene just loaded. After another Relocate, use
        // the one that call returns.
        return *HoplarkLocalizer::Instance();
    }

    /// A position this far north of the park.
    static std::string North(Vec2 park, float km) { return fmt::format("{},{}", park.x + km / kKmPerDegree, park.y); }
};

TEST_F(ParksTest, WithoutADevicePositionTheBackendsGuessFindsTheNearestOfItsParks) {
    HoplarkLocalizer& parks = Locate();
    ASSERT_EQ(parks.hoplarkLocations.size(), 12u);
    EXPECT_TRUE(parks.IsLocated());
    EXPECT_THAT(parks.GetLocation(), IsNear(Vec2(39.74f, -104.99f)));
    EXPECT_EQ(parks.GetNearbyHoplark()->id, "HLDV");
    // The guess of 39.74, -104.99 is about 2 km from the park, which is inside the five kilometres
    // that count as being there.
    EXPECT_TRUE(parks.AtLocalHoplark());
    EXPECT_FALSE(parks.HasHomeBase());
    EXPECT_THAT(log.Text(), HasSubstr("HoplarkLocalizer : GeoIP found: lat 39.74, long -104.99"));

    const HoplarkLocation sound = *parks.GetLocationViaHomeBase("HLSE");
    EXPECT_EQ(sound.name, "Hoplark Sound");
    EXPECT_EQ(sound.town, "Seattle");
    EXPECT_EQ(sound.addressLine, "1225 Westlake Avenue");
    EXPECT_EQ(sound.phone, "+1 206 555 0199");
    EXPECT_EQ(sound.prizeLevel, PrizeLevel::None);
    EXPECT_NEAR(sound.distance, 1642, 5) << "Denver to Seattle";
    // Nearest first, from where the player is.
    EXPECT_THAT(Ids(parks.GetClosestHoplarks(4)), ElementsAre("HLDV", "HLPX", "HLDA", "HLAU"));
    // Asking for more than there are gives all twelve parks and no empty places.
    EXPECT_THAT(Ids(parks.GetClosestHoplarks(40)).size(), 12u);
}

TEST_F(ParksTest, AParkUnderFiveKilometresAwayIsWhereThePlayerIsAndFartherTheHomeParkTakesItsPlace) {
    // The device's fix wins over the backend's guess.
    EXPECT_TRUE(Locate(North(kMileHigh, 4.95f)).AtLocalHoplark());
    EXPECT_NEAR(HoplarkLocalizer::Instance()->GetNearbyHoplark()->distance, 4.95f, 0.01f);

    // Written before the new scene, whose locator needs a home park to fall back on. The device is
    // now 5.05 km away, just beyond the limit that 4.95 km kept.
    Client().AccessVariable("HomeBase")->SetString("HLNY");
    HoplarkLocalizer& far = Relocate(North(kMileHigh, 5.05f));
    EXPECT_EQ(far.GetNearbyHoplark()->id, "HLNY");
    EXPECT_FALSE(far.AtLocalHoplark());
    EXPECT_TRUE(far.HasHomeBase());
    // The prize level asked about is that of the park now taken as nearby, which is the home park
    // in New York.
    EXPECT_TRUE(far.HasPrizeLevel(PrizeLevel::MerrowMerchandise));
}

TEST_F(ParksTest, AnUnknownHomeParkIsNoneAndABadDevicePositionFallsBackOnTheGuess) {
    Launch();
    Client().AccessVariable("HomeBase")->SetString("HLXX");
    // Neither half of this is a number, so the locator logs that it has no device position and
    // uses the backend's guess.
    HoplarkLocalizer& parks = Locate("north,pole");
    EXPECT_THAT(log.Text(), HasSubstr("Unable to determine device location"));
    EXPECT_EQ(parks.GetNearbyHoplark()->id, "HLDV");
    EXPECT_FALSE(parks.HasHomeBase());
    EXPECT_FALSE(parks.GetHomeBaseLocation());
    EXPECT_FALSE(parks.AtHomeBase());
    // The answer is true even though no park was changed, so it does not tell whether the id was
    // found.
    EXPECT_TRUE(parks.SetClosestHoplark("HLXX")) << "no park has the id, so the current one stays";
    EXPECT_EQ(parks.GetNearbyHoplark()->id, "HLDV");
}

TEST_F(ParksTest, TheScoreBoardsNameTheHomeParkElseTheParkThePlayerIsAtAndOnlyAHomeParkOpensTheLocalBoards) {
    RegisterProgressionTypes(TypeRegistry::Current());
    Launch();
    const std::string board = R"(, {name: Board, ScoreBoardRanking: {}},
        {name: Ranking, LobbyRanking: {orientationPanel: ./Scope},
         children: [{name: Scope, children: [{name: Global}, {name: Local}, {name: NoBase}]}]})";
    // No home park, an id that is no park of the chain, and a park of the chain.
    for (const auto& [homeBase, boardName, localName] :
         {std::tuple{"", "Hoplark Mile High", ""}, std::tuple{"HLXX", "Hoplark Mile High", ""},
          std::tuple{"HLPX", "Hoplark Desert Bounce", "Hoplark Desert Bounce"}}) {
        SCOPED_TRACE(homeBase);
        Client().AccessVariable("HomeBase")->SetString(homeBase);
        Relocate("", board);
        EXPECT_EQ(On<ScoreBoardRanking>("Board").LocalHoplarkName(), boardName);
        LobbyRanking& ranking = On<LobbyRanking>("Ranking");
        // The ranking takes up its home park in this call, so it has to come before the checks of
        // its name and panels.
        ranking.StartShop();
        EXPECT_EQ(ranking.homeBaseName, localName);
        EXPECT_EQ(ranking.localBoardDisabled, std::string(localName).empty());
        // The local list and the hint about having no home park exclude each other, and both
        // follow the one flag.
        EXPECT_EQ(Named("Scope").At("Local")->IsActiveSelf(), !ranking.localBoardDisabled);
        EXPECT_EQ(Named("Scope").At("NoBase")->IsActiveSelf(), ranking.localBoardDisabled);
    }
}

TEST_F(ParksTest, StateCodesAreFoundInEitherCaseAndTheUnitedStatesOnlyByState) {
    HoplarkLocalizer& parks = Locate();
    EXPECT_THAT(Ids(parks.GetStateHoplarks("tx")), ElementsAre("HLDA", "HLAU"));
    EXPECT_THAT(Ids(parks.GetStateHoplarks("Ca")), ElementsAre("HLSF", "HLLA", "HLSD"));
    EXPECT_THAT(Ids(parks.GetStateHoplarks("ZZ")), testing::IsEmpty());
    // No list at all for the United States in either case, whereas a country without parks gives
    // an empty list. "ca" shows the difference: it is California as a state, with three parks, and
    // a country without any here.
    EXPECT_FALSE(parks.GetCountryHoplarks("us"));
    EXPECT_FALSE(parks.GetCountryHoplarks("US"));
    ASSERT_TRUE(parks.GetCountryHoplarks("ca"));
    EXPECT_THAT(Ids(parks.GetCountryHoplarks("ca")), testing::IsEmpty());
}

TEST_F(ParksTest, TheDocumentsOwnIdAndParksWithoutANameOrAPlaceAreNotParks) {
    // One entry for each reason to be left out: "_id" is a plain string, B has an empty name, C
    // has latitude 0, which counts as no place, and D has no longitude. A and E remain. A's prize
    // level is written as text and still read as a number, and E shows that negative coordinates
    // are fine.
    const Json franchise = Json::Parse(R"({
        "_id": "0123456789abcdef01234567",
        "A": {"name": "Alpha", "latitude": 1.5, "longitude": 2.5, "state": "ny", "prizeLevel": "2"},
        "B": {"name": "", "latitude": 1, "longitude": 1},
        "C": {"name": "Gamma", "latitude": 0, "longitude": 3},
        "D": {"name": "Delta", "latitude": "4"},
        "E": {"name": "Epsilon", "latitude": -1, "longitude": -1}})");
    const std::vector<HoplarkLocation> parks = HoplarkLocalizer::ReadParks(franchise);
    ASSERT_EQ(parks.size(), 2u);
    EXPECT_EQ(parks[0].id, "A");
    EXPECT_EQ(parks[0].state, "NY") << "kept in capitals";
    EXPECT_EQ(parks[0].town, "");
    EXPECT_EQ(parks[0].prizeLevel, PrizeLevel::MerrowMerchandise);
    EXPECT_EQ(parks[1].id, "E");
}

TEST_F(ParksTest, TheHomeParkChangesOnceAWeekAndNotWhileThePlayerStandsThere) {
    HoplarkLocalizer& parks = Locate(North(kMileHigh, 1));
    EXPECT_TRUE(parks.CanChangeHomebase()) << "never chosen";
    // Midnight of the local day, so the ages below are whole days back from the start of today and
    // do not depend on the hour at which the test runs.
    CalendarTime today = platform.clock.Local();
    today.hour = today.minute = today.second = today.millisecond = 0;
    const auto chosen = [&](const std::string& id, int daysBeforeToday) {
        // Writes the id together with the time of the choice, since the weekly rule goes by when
        // the variable was written.
        Client().WriteVariable(*parks.homeBase, id, today.UnixMs() - daysBeforeToday * kDayMs);
    };
    chosen("HLNY", 6);
    EXPECT_FALSE(parks.CanChangeHomebase());
    chosen("HLNY", 8);
    EXPECT_TRUE(parks.CanChangeHomebase());
    // Old enough to change, but the device is 1 km from HLDV, and standing in the home park is
    // enough to refuse it.
    chosen("HLDV", 8);
    EXPECT_TRUE(parks.AtHomeBase());
    EXPECT_FALSE(parks.CanChangeHomebase());
}

TEST_F(ParksTest, ACheckInWithoutAHomeParkAsksForOneUnlessItIsTheFirstLaunch) {
    HoplarkLocalizer& parks = Locate();
    DialogueSystem::Initialize();
    Client().AccessVariable("FirstTimeLaunch")->SetBool(true);
    parks.ForceHomeBase();
    EXPECT_FALSE(DialogueSystem::GetGlobalBoolean(kMustChooseHomePark));
    // Written as 0 with a time three days back, so neither the value nor its age speaks of a first
    // launch any more.
    Client().WriteVariable(*Client().AccessVariable("FirstTimeLaunch"), "0", platform.clock.UnixMs() - 3 * kDayMs);
    parks.ForceHomeBase();
    EXPECT_TRUE(DialogueSystem::GetGlobalBoolean(kMustChooseHomePark));
}

TEST_F(ParksTest, ServerTextGoesIntoLinksEscapedSoThatItStaysTheNumberOrTheLabel) {
    // The id and the name hold characters with a meaning in links: a way up out of a folder, a
    // bracket that would close the label, and a question mark and an equals sign as in a query.
    HoplarkLocation park{.id = "../HL 1", .name = "Pier%209 & Co)?z=1", .location = {40.742f, -74.0094f}};
    park.phone = "+1 212;555 0120";
    // The plus sign stays, as part of the number; blanks become %20 and the semicolon %3B.
    EXPECT_EQ(LocalContact::CallLink(park), "tel:+1%20212%3B555%200120");
    // The name's own %20 comes out as %20 and not as %2520, so it is decoded before the whole is
    // escaped. The six decimals show the nearest float: 40.742 is written 40.742001.
    EXPECT_EQ(LocalContact::MapLink(park),
              "geo:40.742001,-74.009399?q=40.742001,-74.009399(Pier%209%20%26%20Co%29%3Fz%3D1)");
    // The slash becomes %2F, so the whole id stays one folder name under /gameimages/ and cannot
    // lead out of it.
    EXPECT_EQ(LocalizedTexture::PictureLink(park.id, "front 1.png"),
              backend.Url() + "/gameimages/..%2FHL%201/front%201.png");
}

TEST_F(ParksTest, TheParkTextsFillInOnceThePlayerHasAHomePark) {
    HoplarkLocation park{.name = "Hoplark Pier 9", .town = "New York", .addressLine = "9 West Side Pier"};
    park.phone = "+1 212 555 0120";
    // In a raw string \n is a backslash and a letter. Fill turns the pair into a line break, as
    // the expected texts show.
    const std::string text = R"(@Location, @Town\n@Address: @Phone)";
    EXPECT_EQ(LocalizedText::Fill(text, park, true, false),
              "Hoplark Pier 9, New York\n9 West Side Pier: +1 212 555 0120");
    EXPECT_EQ(LocalizedText::Fill(text, park, true, true),
              "HOPLARK PIER 9, NEW YORK\n9 WEST SIDE PIER: +1 212 555 0120");
    // Without a home park each placeholder becomes empty while the punctuation between them stays.
    EXPECT_EQ(LocalizedText::Fill(text, park, false, true), ", \n: ");
    // A park named like a placeholder: filling it in must not be followed by another search of the
    // result, or the phone number would appear in place of the name.
    park.name = "@Phone";
    EXPECT_EQ(LocalizedText::Fill("@Location", park, true, false), "@Phone") << "a park's text is no placeholder";
}

TEST_F(ParksTest, APictureComesFromTheParksOwnFolderElseFromItsBrands) {
    const std::string scene = R"(,
  {name: Board, MeshRenderer: {Model: {box: 1}}, LocalizedTexture: {textureName: front.png, targetRenderer: ./}},
  {name: Contact, LocalContact: {callButton: /Call}},
  {name: Call, Button: {}})";
    Locate(North(kMileHigh, 1), scene);
    // True when loading has ended either way, so each wait is followed by a check of the state
    // reached.
    const auto loaded = [] { return On<LoadWebImage>("Board").GetState() != LoadWebImage::LoadState::Loading; };
    ASSERT_TRUE(RunUntil(loaded));
    EXPECT_EQ(On<LoadWebImage>("Board").GetState(), LoadWebImage::LoadState::LoadedOnline);
    EXPECT_THAT(On<LoadWebImage>("Board").Url, EndsWith("/gameimages/HLDV/front.png"));
    EXPECT_TRUE(Named("Call").IsActive());
    On<LocalContact>("Contact").Call();
    EXPECT_THAT(platform.opener.Opened(), ElementsAre("tel:+1%20303%20555%200129"));

    Relocate(North(Vec2(30.2616f, -97.7583f), 1), scene);
    // The picture is tried twice here. The first attempt, in the park's own folder, has to end,
    // then the address moves to the brand's folder, and the last wait is for that second attempt.
    ASSERT_TRUE(RunUntil(loaded));
    ASSERT_TRUE(RunUntil([] { return Strings::Contains(On<LoadWebImage>("Board").Url, "/hoplark/"); }));
    ASSERT_TRUE(RunUntil(loaded));
    EXPECT_EQ(On<LoadWebImage>("Board").GetState(), LoadWebImage::LoadState::LoadedOnline);
}

TEST_F(ParksTest, ChoosingAParkMakesItTheHomeParkAndTheDialogueGoesOnEitherWay) {
    content.Provide("talk/globals.yaml", content.ReadFile("dialogue/globals.yaml"));
    content.Provide("talk/speakers.yaml", "[Pip]");
    // The talk asks, branches on HomeParkKnown and goes back to the question, so one dialogue can
    // be taken through both outcomes of the chooser.
    content.Provide("talk/Park.yaml", R"(number: 5
steps:
  - label: Ask
  - Pip: Which park?
    choices: [Ok]
  - if: HomeParkKnown
    then: [{Pip: Chosen}]
    else: [{Pip: Later}]
  - goto: Ask
)");
    Locate("", R"(, {name: UI, UIManager: {}},
  {name: Screen, Canvas: {}, children: [{name: Chooser, template: lobby/ParkChooser}]})");
    DialogueSystem::Initialize();
    DialogueDataManager::Initialize("talk");
    std::vector<std::string> lines;
    DialogueSystem::events().textPhase.Connect(Named("UI"),
                                               [&](const DialogueLine& line) { lines.push_back(line.text); });
    LocationGUI& chooser = On<LocationGUI>("Chooser");
    // Reads the list as the player sees it. Buttons that are not needed stay in Buttons() but are
    // inactive, so they are passed over.
    const auto shown = [&] {
        std::vector<std::string> ids;
        for (const Ref<Node>& button : chooser.Buttons()) {
            if (button->IsActiveSelf()) ids.push_back(button->Name());
        }
        return ids;
    };

    DialogueSystem::StartDialogue(5);
    chooser.ShowLocalHoplarks(On<UIManager>("UI"));
    RunSeconds(0.5f);
    EXPECT_TRUE(Named("Chooser").At("Panel")->IsActive());
    EXPECT_THAT(shown(), ElementsAre("HLDV", "HLPX", "HLDA", "HLAU"));
    EXPECT_EQ(On<UIManager>("UI").Location(), "") << "a line's @Location names no park before a home park";
    EXPECT_EQ(Named("HLPX").At("ParkName")->Get<Label>()->Text, "Hoplark Desert Bounce");
    EXPECT_EQ(Named("HLPX").At("ParkTown")->Get<Label>()->Text, "Phoenix US");
    // Each button's node is named after its park's id, and choosing hands over that node.
    chooser.ChooseHoplark(Named("HLPX"));
    EXPECT_EQ(Client().AccessVariable("HomeBase")->value(), "HLPX");
    EXPECT_TRUE(DialogueSystem::GetGlobalBoolean(kHomeParkKnown));
    EXPECT_EQ(On<UIManager>("UI").Location(), "Hoplark Mile High") << "the park the player stands in";
    RunSeconds(0.5f);
    EXPECT_FALSE(Named("Chooser").At("Panel")->IsActive());

    // Goes on from "Chosen" and round to the question again, so that the chooser can be opened a
    // second time.
    On<UIManager>("UI").ContinueDialogue();
    chooser.ShowLocalHoplarks(On<UIManager>("UI"));
    // A cancelled visit sets the global to false although a park was chosen a moment ago: it tells
    // how the last visit to the chooser ended, and the dialogue takes its "Later" branch from it.
    chooser.Cancel();
    EXPECT_FALSE(DialogueSystem::GetGlobalBoolean(kHomeParkKnown));
    EXPECT_THAT(lines, ElementsAre("Which park?", "Chosen", "Which park?", "Later"));

    Named("Chooser").At("CodeInput/Panel/Body/Code")->Get<InputField>()->Text = "ca";
    chooser.ShowStateHoplarks(Named("Code").Get<InputField>());
    EXPECT_THAT(shown(), ElementsAre("HLSF", "HLLA", "HLSD"));
    // Four buttons were made for the first list. California needs three, so one is hidden and none
    // is destroyed.
    EXPECT_EQ(chooser.Buttons().size(), 4u) << "buttons are kept for the next list";
    // The same code read as a country finds no park, and the buttons of the former list must all
    // be hidden.
    chooser.ShowCountryHoplarks(Named("Code").Get<InputField>());
    EXPECT_THAT(shown(), testing::IsEmpty());
}

}  // namespace
}  // namespace hoplark
