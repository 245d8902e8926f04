#include "server/ServerTest.h"

namespace hoplark {
namespace {

using testing::ElementsAre;

class LobbyPlayers : public ServerTest {
protected:
    Json Ask(const Player& player, const std::string& body) { return Post("/lobby/players?" + player.Key(), body); }

    /// Each entry as "name:lastGame", with ":state" after it when there is a high five either way.
    static std::vector<std::string> Entries(const Json& reply, const Player& viewer) {
        std::vector<std::string> entries;
        for (const Json& entry : reply["players"].Items()) {
            EXPECT_NE(entry["profile"].AsText(), viewer.Profile()) << "never the viewer";
            EXPECT_EQ(entry["profile"].AsText().size(), 24u);
            EXPECT_TRUE(entry["character"].IsObject());
            const std::string state = entry["state"].AsText();
            entries.push_back(entry["playerName"].AsText() + ":" + entry["lastGame"].AsText() +
                              (state == "0" ? "" : ":" + state));
        }
        return entries;
    }
};

TEST_F(LobbyPlayers, RecentPlayersComeFirstWithTheirLastGamesThenTheSamplePlayers) {
    const Player pia = Register();
    // The sample players talk about the game of their latest score; Skye greets a newcomer with a high five.
    EXPECT_THAT(Entries(Ask(pia, R"({"lastGame": 3})"), pia), ElementsAre("Skye:0:2", "Marco:0", "Priya:0", "Jonah:3"));
    EXPECT_TRUE(Ask(pia, R"({"lastGame": 3})")["players"][0]["character"].Has("bodywear"));

    const Player bea = Register();
    backend.SetVariable(bea.Profile(), "PlayerName", "Bea", 1000);
    EXPECT_THAT(Entries(Ask(bea, R"({"lastGame": -1})"), bea), ElementsAre("Skye:0:2", "Marco:0", "Priya:0", "Jonah:3"))
        << "a player without a name yet is left out";
    backend.SetVariable(pia.Profile(), "PlayerName", "Pia", 1000);
    EXPECT_THAT(Entries(Ask(bea, R"({"lastGame": -1})"), bea), ElementsAre("Pia:3", "Skye:0:2", "Marco:0", "Priya:0"));
    // A high five shows on both sides, each as it sees it.
    Transact(pia, 0, "/friends/request?friend=" + bea.Profile() + "&");
    EXPECT_THAT(Entries(Ask(pia, R"({"lastGame": 4})"), pia),
                ElementsAre("Bea:-1:1", "Skye:0:2", "Marco:0", "Priya:0"));
    // No game, as a new launch sends, or whatever is not a game leaves the last one as it was.
    for (const char* body : {R"({"lastGame": -1})", R"({"lastGame": 99})", R"({"lastGame": "zoveze"})", "{}"}) {
        Ask(pia, body);
        EXPECT_THAT(Entries(Ask(bea, "{}"), bea), ElementsAre("Pia:4:2", "Skye:0:2", "Marco:0", "Priya:0")) << body;
    }
}

TEST_F(LobbyPlayers, TheListHasNoMoreThanTheLobbysPlaces) {
    std::vector<Player> players;
    for (int i = 0; i < 6; ++i) {
        players.push_back(Register());
        backend.SetVariable(players.back().Profile(), "PlayerName", fmt::format("P{}", i), 1000);
        Ask(players.back(), fmt::format(R"({{"lastGame": {}}})", i));
    }
    // The latest visitors, newest first.
    EXPECT_THAT(Entries(Ask(players[0], "{}"), players[0]), ElementsAre("P5:5", "P4:4", "P3:3", "P2:2"));
}

}  // namespace
}  // namespace hoplark
