/*
 * Tests what the backend keeps for a player as named variables, what it pays when some of them
 * count mission steps, and how it serves the shipped or a replaced content folder. Variables
 * arrive by two routes: /variables/write carries just a timestamp, while /variables/set is a
 * numbered transaction, which mission variables require. The tests read the results back through
 * requests or from the player's block.
 */
#include "platform/Files.h"
#include "platform/http/Url.h"
#include "server/ServerTest.h"

namespace hoplark {
namespace {

using ProfileData = ServerTest;
using testing::HasSubstr;

TEST_F(ProfileData, AVariableKeepsItsNewestValueAndTheClientsStamp) {
    const Player player = Register();
    // A name with a quote and SQL in it must come back as an ordinary key, which fails if it is
    // ever pasted into a statement as text.
    const std::string name = "Flags:'); DROP TABLE variables; --";
    // Takes a value that is already percent-encoded and returns what a read gives afterwards, so a
    // write that was passed over shows up as the older value.
    const auto write = [&](const std::string& value, int stamp) {
        Post(fmt::format("/variables/write?name={}&value={}&timestamp={}&{}", Url::Escape(name), value, stamp,
                         player.Key()));
        return Get("/variables/read?" + player.Key())[name];
    };
    const auto holds = [](const std::string& value, int stamp) {
        return Json::Object({{"value", value}, {"timestamp", stamp}});
    };
    // In the query %c3%ab is ë in UTF-8, the plus sign is a space, and %26, %2B, %3D and %22 stand
    // for &, +, = and the quotation mark.
    EXPECT_EQ(write("Zo%c3%ab+%26%2B%3D%22", 2000), holds("Zoë &+=\"", 2000));
    // An equal stamp still replaces the value, and 007 keeps its zeros because values are text.
    // The stamp 1999 below is older and changes nothing.
    EXPECT_EQ(write("007", 2000), holds("007", 2000));
    EXPECT_EQ(write("older", 1999), holds("007", 2000));
    Post("/variables/set?name=" + Url::Escape(name) + "&value=&" + player.Numbered(0, 3000) + "&" + player.Key());
    // The empty value set at 3000 counts as a value like any other and holds off the write stamped
    // 2999.
    EXPECT_EQ(write("older", 2999), holds("", 3000));
    write("5", 4000);
    // Looks at the raw reply because both members must be quoted text, which the comparisons with
    // a whole-number stamp above do not pin down.
    EXPECT_THAT(Send("/variables/read?" + player.Key()).body,
                testing::HasSubstr(R"({"value":"5","timestamp":"4000"})"));
    EXPECT_EQ(Get("/variables/read?" + Register().Key()).Size(), 0u);
}

/// The shipped tuning: a can of 8 pieces pays 20 LarkBucks, a stamp 10, a day's first stamp on a card of 7.
TEST_F(ProfileData, OnlyAMissionsOrderedNextStepPays) {
    const Player player = Register();
    int number = 0;
    // Each call takes the next transaction number, whether or not the step is accepted.
    const auto set = [&](const std::string& name, const std::string& value, int64_t stamp) {
        return Post(fmt::format("/variables/set?name={}&value={}&{}&{}", name, value, player.Numbered(number++, stamp),
                                player.Key()));
    };
    const auto count = [&](QuestCounter counter) {
        return backend.Block(player.Profile()).QuestCount[static_cast<int>(counter)];
    };
    // Each value is one more than the last, so all eight pieces count, and the eighth fills the
    // can and pays.
    for (int piece = 1; piece <= 8; ++piece) set("LitterCollected", std::to_string(piece), 1000 + piece);
    set("LitterCollected", "8", 2000);  // the same again
    set("LitterCollected", "0", 1500);  // older than the last, so out of order
    set("LitterCollected", "0", 2001);  // the can emptied, paid already
    EXPECT_EQ(backend.Block(player.Profile()).LarkBucks, 20);
    EXPECT_EQ(count(QuestCounter::PickupTrash), 8);
    EXPECT_EQ(count(QuestCounter::PickupTrashFull), 1);

    // No game played, so no cash machine pays; two letters at once are none found.
    set("ATMCollected", "1", 2100);
    set("LettersCollected", "3", 2100);
    EXPECT_EQ(backend.Block(player.Profile()).LarkBucks, 20);
    EXPECT_EQ(count(QuestCounter::PickupLetter), 0);

    // Today's stamp once; starting the card again the same day is refused.
    const int64_t today = backend.clock.UnixMs();
    set("StampCardCounter", "0", today);
    set("StampCardCounter", "1", today + 1);
    set("StampCardCounter", "2", today + 2);
    // If the card could start again, its first stamp would pay a second time on the same day.
    EXPECT_THAT(set("StampCardCounter", "0", today + 3)["error"].AsText(), HasSubstr("stamp card"));
    // The 20 for the can and 10 for one stamp: the second stamp of the day added nothing.
    EXPECT_EQ(backend.Block(player.Profile()).LarkBucks, 30);

    // Out of the queue a mission's write could come in any order, so it is refused.
    EXPECT_TRUE(
        Post(fmt::format("/variables/write?name=ATMCollected&value=1&timestamp=3000&{}", player.Key())).Has("error"));
    // The stamp is that of the unpaid step above, which was stored all the same. The refused write
    // at 3000 left no trace.
    EXPECT_EQ(Get("/variables/read?" + player.Key())["ATMCollected"]["timestamp"].AsText(), "2100");
}

TEST_F(ProfileData, TheShippedContentLetsAGameBecomeReady) {
    const Json welcome = Get("/welcome");
    EXPECT_TRUE(welcome["geoip"].Has("latitude") && welcome["geoip"].Has("longitude"));
    EXPECT_FALSE(welcome.Has("hosts"));
    const Json update = Get("/tuning/update");
    // The shipped content must not announce a newer build than the code it comes with.
    EXPECT_LE(update["build"]["latest"].AsInt(), GameVersion::Build);
    EXPECT_GT(update["versions"].Size(), 0u);
}

TEST_F(ProfileData, TuningIdsFollowTheContent) {
    const TempFolder content;
    Files::MakeFolders(content / "tuning");
    Files::Replace(content / "welcome.yaml", "{}");
    backend.contentFolder = content.Path();
    const auto publish = [&](const std::string& yaml) {
        Files::Replace(content / "tuning/all.yaml", yaml);
        // The new file is read when the backend starts, so the restart has to come before the
        // request.
        backend.Restart();
        return Get("/tuning/update")["versions"];
    };
    const Json before = publish("store: {price: 5}\n'set:1:2': {odds: [1, 2.5], open: true}");
    const Json after = publish("store: {price: 6}\n'set:1:2': {odds: [1,   2.5], open: true}  # as before");
    EXPECT_NE(before["store"], after["store"]);
    // The second text differs for this entry just in spacing and a YAML comment, so an id follows
    // the parsed values and not the file's bytes. The price went from 5 to 6, which gives the
    // store a new id.
    EXPECT_EQ(before["set:1:2"], after["set:1:2"]);
    EXPECT_EQ(Get("/tuning/document?name=set:1:2&id=" + after["set:1:2"].AsText()),
              Json::Parse(R"({"odds": [1, 2.5], "open": true})").Set("_id", after["set:1:2"]));
    // An id that is out of date no longer fetches the document.
    EXPECT_FALSE(Get("/tuning/document?name=store&id=" + before["store"].AsText()).Has("_id"));
    // A key given twice must stop the restart, with the file and the line of the second one in the
    // message.
    EXPECT_THAT([&] { publish("store: {}\nstore: {}"); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("all.yaml:2")));
}

}  // namespace
}  // namespace hoplark
