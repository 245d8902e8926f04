/*
 * Fills the lobby's own templates with a text full of markup tags and checks that the labels draw
 * the tags as plain characters. A case holds a small scene around one template, a function that
 * puts the text in, and the labels to read with what they should show. The loop loads the scene,
 * runs a frame, fills it, runs another frame and compares ShownText, which is what the label
 * displays and not just what was assigned to it.
 */
#include <functional>
#include <string>
#include <vector>

#include "avatar/AvatarTypes.h"
#include "engine/scene/Node.h"
#include "engine/ui/text/Label.h"
#include "lobby/LobbyTest.h"
#include "lobby/friends/FriendEntryUI.h"
#include "lobby/friends/FriendProfileUI.h"
#include "lobby/friends/FriendSystemUI.h"
#include "lobby/players/LobbyPlayerCustomization.h"
#include "progression/ProgressionTypes.h"
#include "social/SocialTypes.h"

namespace hoplark {
namespace {

/// Names that other players chose and texts that come from the park's feeds, as the lobby's own templates show them.
class PlainTextTest : public LobbyTest {
protected:
    PlainTextTest() {
        // The types are registered before a scene is loaded, since the templates name their
        // components by type.
        RegisterAvatarTypes(TypeRegistry::Current());
        RegisterProgressionTypes(TypeRegistry::Current());
        RegisterSocialTypes(TypeRegistry::Current());
    }
};

TEST_F(PlainTextTest, OtherPlayersNamesAndFeedTextsShowTheirTagsAsTyped) {
    // A label that took the tags as markup would show only "Zed x", so a comparison with the full
    // text tells the two apart.
    constexpr const char* kTyped = "<b>Zed</b> <color=red>x</color>";
    // The fill is a function because the nodes it looks up exist only once the case's scene has
    // been loaded. An entry in shown names the node to look for and the exact text, which for
    // Question is a sentence around the typed name.
    const struct {
        const char* what;
        const char* scene;
        std::function<void()> fill;
        std::vector<std::pair<const char*, std::string>> shown;  ///< label, text
    } cases[] = {
        {"a lobby player's bubble",
         "[{name: Place, template: lobby/LobbyPlayer}]",
         [&] {
             auto& place = On<LobbyPlayerCustomization>("Place");
             place.info.playerName = kTyped;
             place.ShowTextBox();
         },
         {{"NameText", kTyped}}},
        {"a row of the friends list",
         "[{name: Friends, active: false, FriendSystemUI: {}},"
         " {name: Screen, Canvas: {}, children: [{name: Row, template: lobby/FriendRow}]}]",
         [&] {
             FriendsPlayerEntry entry;
             entry.playerName = kTyped;
             On<FriendEntryUI>("Row").SetFriendEntry(entry, On<FriendSystemUI>("Friends"), 0);
         },
         {{"RowName", kTyped}}},
        {"a player's page",
         "[{name: Screen, Canvas: {}, children: [{name: Page, template: lobby/FriendProfile}]}]",
         [&] {
             FriendsPlayerInfo info;
             info.playerName = kTyped;
             On<FriendProfileUI>("Page").UpdateProfilePage(info, FriendProfileUI::Tab::Friends);
         },
         {{"ShownName", kTyped}, {"Question", "Stop being friends with <b>Zed</b> <color=red>x</color>?"}}},
        // The feeds' own components need the network; what they write lands in these labels.
        {"the news panel",
         "[{name: Screen, Canvas: {}, children: [{name: News, template: lobby/NewsPanel}]}]",
         [&] { Named("Message").Get<Label>()->Text = kTyped; },
         {{"Message", kTyped}}},
        {"the tweet board",
         "[{name: Board, template: lobby/TweetBoard}]",
         [&] {
             for (const char* line : {"NameLine", "MessageLine"}) Named(line).Child(0)->Get<Label>()->Text = kTyped;
         },
         {{"NameLine", kTyped}, {"MessageLine", kTyped}}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        Load(each.scene);
        RunFrames();
        // Runs after a frame, when the components of the scene have started, and is followed by
        // another so that the labels can take up the text.
        each.fill();
        RunFrames();
        for (const auto& [label, text] : each.shown) {
            Node& node = Named(label);
            // The label may sit on the named node or on its first child, as on the tweet board,
            // whose lines are filled through Child(0).
            const Ref<Label> shown = node.Get<Label>() ? node.Get<Label>() : node.Child(0)->Get<Label>();
            ASSERT_TRUE(shown) << label;
            EXPECT_EQ(shown->ShownText(), text) << label;
        }
    }
}

}  // namespace
}  // namespace hoplark
