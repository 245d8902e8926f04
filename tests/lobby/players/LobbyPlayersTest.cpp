#include "avatar/AvatarTypes.h"
#include "avatar/dressing/CustomizeCharacter.h"
#include "engine/ui/canvas/UiGroup.h"
#include "engine/ui/text/Label.h"
#include "lobby/LobbyTest.h"
#include "lobby/friends/FriendLobby.h"
#include "lobby/players/LobbyPlayerCustomization.h"
#include "lobby/players/LobbyPlayerHandler.h"
#include "progression/ProgressionTypes.h"
#include "progression/players/LobbyClient.h"

namespace hoplark {
namespace {

using testing::Contains;

constexpr const char* kKim = "5f1a2b3c4d5e6f7a8b9c0d1e";
constexpr const char* kLu = "5f1a2b3c4d5e6f7a8b9c0d1f";
constexpr const char* kExtra = "5f1a2b3c4d5e6f7a8b9c0d20";

/// Three places about a floor, with bubbles whose labels lie at different depths, and an avatar beside the first.
class LobbyPlayersTest : public LobbyTest {
protected:
    LobbyPlayersTest() {
        RegisterAvatarTypes(TypeRegistry::Current());
        RegisterProgressionTypes(TypeRegistry::Current());
        content.Provide("templates/test/Place.yaml", R"(
LobbyPlayerCustomization: {textBox: ./Bubble, characterRoot: ./Figure}
children:
  - name: Figure
  - name: Bubble
    UiGroup: {}
    children:
      - {name: NameText, Label: {RichText: false}}
      - {name: Lines, active: false, children: [{name: MessageText, Label: {RichText: false}}]}
      - {name: Friend, FriendLobby: {}}
)");
    }

    void Open(const std::string& players) {
        Load(R"(
- {name: Client, LobbyClient: {}}
- {name: Avatar, at: [1, 0, 0]}
- {name: Eye, tag: MainCamera, at: [0, 0, -5], Camera: {}}
- {name: World, UiGroup: {}}
- name: Players
  LobbyPlayerHandler: {lobbyClient: /Client, player: /Avatar, worldLayer: /World}
  children:
    - {name: A, template: test/Place}
    - {name: B, template: test/Place, at: [10, 0, 0]}
    - {name: C, template: test/Place, at: [20, 0, 0]}
)");
        RunFrames();
        // As the backend would have answered by now.
        On<LobbyClient>("Client").LoadJSON(Json::Parse(players));
        ASSERT_TRUE(RunUntil([] { return On<LobbyPlayerHandler>("Players").IsFilled(); }));
    }

    static LobbyPlayerCustomization& Place(std::string_view name) { return On<LobbyPlayerCustomization>(name); }
    static std::string Text(std::string_view place, std::string_view label) {
        return Named(place).FindNamed(label, Include::Inactive)->Get<Label>()->Text;
    }
    static bool Bubble(std::string_view place) { return Named(place).At("Bubble")->IsActiveSelf(); }
};

TEST_F(LobbyPlayersTest, ThePlacesTakeThePlayersInOrderAndOnlyTheNearestBubbleShows) {
    Open(fmt::format(R"({{"players": [
        {{"profile": "{}", "playerName": "<b>Kim</b>", "lastGame": 3, "state": 1}},
        {{"profile": "", "playerName": "Nobody"}},
        {{"profile": "{}", "playerName": "Lu", "lastGame": 2}},
        {{"profile": "{}", "playerName": "Extra", "lastGame": 0}}]}})",
                     kKim, kLu, kExtra));
    EXPECT_EQ(Place("A").info.profile.ToString(), kKim);
    EXPECT_EQ(Text("A", "NameText"), "<b>Kim</b>") << "a name is shown as it was typed";
    EXPECT_EQ(Text("A", "MessageText"), "I just finished a game of Lark Slam!") << "an inactive label too";
    EXPECT_EQ(Named("A").FindNamed("Friend", Include::Inactive)->Get<FriendLobby>()->LobbyInfo().playerName,
              "<b>Kim</b>");
    EXPECT_TRUE(Bubble("A"));
    // While the screen fades the world's buttons away, the bubble goes with them.
    On<UiGroup>("World").Opacity = 0.2f;
    RunFrames();
    EXPECT_FLOAT_EQ(On<UiGroup>("Bubble").Opacity, 0.2f);
    EXPECT_FALSE(On<UiGroup>("Bubble").Interactable);
    On<UiGroup>("World").Opacity = 1;

    // An entry without an id leaves its place to the place's own look, with no bubble.
    EXPECT_FALSE(Place("B").HasPlayer());
    EXPECT_EQ(Place("B").info.playerName, "Zanbo");
    EXPECT_FALSE(Bubble("B"));

    // The zovi duve game has no line of its own; a bubble far from the avatar waits.
    EXPECT_THAT(Place("C").defaultTexts, Contains(Text("C", "MessageText")));
    EXPECT_FALSE(Bubble("C"));
    Named("Avatar").SetPosition({18, 0, 0});
    RunFrames();
    EXPECT_TRUE(Bubble("C"));
    EXPECT_FALSE(Bubble("A")) << "one bubble at a time";
    Named("Avatar").SetPosition({10, 0, 0});
    RunFrames();
    EXPECT_FALSE(Bubble("A") || Bubble("B") || Bubble("C")) << "nobody within reach";

    // A figure far from the camera is left out of the picture until the camera comes nearer.
    EXPECT_TRUE(Named("A").At("Figure")->IsActiveSelf());
    EXPECT_FALSE(Named("C").At("Figure")->IsActiveSelf());
    Named("Eye").SetPosition({12, 0, -5});
    RunFrames();
    EXPECT_TRUE(Named("C").At("Figure")->IsActiveSelf());

    // Another visit dresses the same figures again with the one dresser each.
    for (int visit = 0; visit < 3; ++visit) Place("A").Customize();
    RunFrames();
    EXPECT_EQ(Named("A").GetAll<CustomizeCharacter>().size(), 1u);
}

TEST_F(LobbyPlayersTest, EachGameHasItsLineAndTheOthersAFriendlyOne) {
    Open(R"({"players": []})");
    const std::pair<int, const char*> lines[] = {
        {0, "I just finished a game of Zovez'e!"},    {1, "I just finished a game of Dudezev Avez!"},
        {3, "I just finished a game of Lark Slam!"},  {4, "I just finished a game of Rezure Reze!"},
        {5, "I just finished a game of Dezod Edod!"},
    };
    LobbyPlayerCustomization& place = Place("A");
    Label& label = *Named("A").FindNamed("MessageText", Include::Inactive)->Get<Label>();
    for (const auto& [game, line] : lines) {
        place.info.lastGame = static_cast<GameType>(game);
        place.DisplayLastGame(label);
        EXPECT_EQ(label.Text, line) << game;
    }
    for (const int other : {2, 6, -1, 42}) {
        place.info.lastGame = static_cast<GameType>(other);
        place.DisplayLastGame(label);
        EXPECT_THAT(place.defaultTexts, Contains(label.Text)) << other;
    }
}

TEST_F(LobbyPlayersTest, APlaceWhoseOwnLookDoesNotReadSaysWhichPlaceItIs) {
    // The colour of the headwear reads before that of the body fails: the place keeps none of it.
    Load(
        "[{name: Broken, LobbyPlayerCustomization: {customizationXML: "
        "'<HeadwearColor>ff0000</HeadwearColor><BodyColor>nothex</BodyColor>'}}]");
    EXPECT_THAT(log.Text(), testing::HasSubstr("Error in LobbyPlayerCustomization customizationXML for 'Broken'"));
    const CustomizationSet& look = Place("Broken").info.character;
    EXPECT_EQ(look.headwearColor, CustomizationSet().headwearColor) << "an empty look";
    EXPECT_EQ(look.bodyColor, CustomizationSet().bodyColor);
}

}  // namespace
}  // namespace hoplark
