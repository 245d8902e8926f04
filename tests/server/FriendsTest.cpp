#include "backend/protocol/ContactHash.h"
#include "server/ServerTest.h"

namespace hoplark {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

constexpr int kNone = 0, kSent = 1, kReceived = 2, kComplete = 3;

class FriendsRoutes : public ServerTest {
protected:
    /// A new player with a name, and the next number of each player's transactions.
    Player Named(const std::string& name) {
        Player player = Register();
        backend.SetVariable(player.Profile(), "PlayerName", name, 1);
        return player;
    }
    Json Transaction(const Player& player, const std::string& handler, const Player& other) {
        return Transact(player, counters[player.Device()]++, handler + "?friend=" + other.Profile() + "&");
    }
    Json Transaction(const Player& player, const std::string& handler, const std::string& friendId) {
        return Transact(player, counters[player.Device()]++, handler + "?friend=" + friendId + "&");
    }
    /// By name, each "name=state", leaving out the greeters.
    std::vector<std::string> Friends(const Player& player) {
        std::vector<std::string> rows;
        const Json reply = Get("/friends/list?" + player.Key());
        for (const Json& entry : reply["list"].Items()) {
            const std::string name = entry["playerName"].AsText();
            if (name != "Skye" && name != "Luna") rows.push_back(name + "=" + entry["state"].AsText());
        }
        return rows;
    }
    std::vector<std::string> Names(const Json& entries) {
        std::vector<std::string> names;
        for (const Json& entry : entries.Items()) names.push_back(entry["playerName"].AsText());
        return names;
    }

    std::map<std::string, int> counters;
};

TEST_F(FriendsRoutes, AHighFiveBackMakesFriendsAndADeclineUndoesBothWays) {
    const Player ann = Named("Ann"), bo = Named("Bo");
    EXPECT_THAT(Friends(ann), IsEmpty());

    EXPECT_FALSE(Transaction(ann, "/friends/request", bo).Has("error"));
    EXPECT_FALSE(Transaction(ann, "/friends/request", bo).Has("error"));  // a repeat does nothing
    EXPECT_THAT(Friends(ann), ElementsAre("Bo=1"));
    EXPECT_THAT(Friends(bo), ElementsAre("Ann=2"));

    Transaction(bo, "/friends/accept", ann);
    EXPECT_THAT(Friends(ann), ElementsAre("Bo=3"));
    EXPECT_THAT(Friends(bo), ElementsAre("Ann=3"));

    // Ending a friendship, from either side, leaves nothing either way.
    Transaction(bo, "/friends/reject", ann);
    EXPECT_THAT(Friends(ann), IsEmpty());
    EXPECT_THAT(Friends(bo), IsEmpty());

    // A declined high five can be sent again, and taken back by its sender.
    Transaction(bo, "/friends/request", ann);
    EXPECT_THAT(Friends(ann), ElementsAre("Bo=2"));
    Transaction(bo, "/friends/reject", ann);
    EXPECT_THAT(Friends(ann), IsEmpty());

    // Friends come first, then those waiting for an answer, then those waited for.
    const Player cy = Named("cy"), di = Named("Di");
    Transaction(ann, "/friends/request", di);
    Transaction(cy, "/friends/request", ann);
    Transaction(ann, "/friends/request", bo);
    Transaction(bo, "/friends/request", ann);
    EXPECT_THAT(Friends(ann), ElementsAre("Bo=3", "cy=2", "Di=1"));
}

TEST_F(FriendsRoutes, HighFivesToNobodyOrOneselfAreRefused) {
    const Player ann = Named("Ann");
    EXPECT_TRUE(Transaction(ann, "/friends/request", ann).Has("error"));
    EXPECT_TRUE(Transaction(ann, "/friends/request", "0123456789abcdef01234567").Has("error"));
    EXPECT_TRUE(Transaction(ann, "/friends/request", "Bo").Has("error"));
    EXPECT_TRUE(Transaction(ann, "/friends/reject", ann).Has("error"));
    EXPECT_THAT(Friends(ann), IsEmpty());
    EXPECT_EQ(Send("/friends/list").status, 401);
}

TEST_F(FriendsRoutes, GreetersHighFiveEveryNewcomer) {
    const Player ann = Register();
    const Json list = Get("/friends/list?" + ann.Key())["list"];
    EXPECT_THAT(Names(list), ElementsAre("Luna", "Skye"));
    for (const Json& entry : list.Items()) EXPECT_EQ(entry["state"].AsInt(), kReceived);
    // Sample players were last seen hours or days before the backend began, each at another time.
    const int64_t start = CalendarTime::ParseIso("2025-03-01")->UnixMs();
    constexpr int64_t kHourMs = 3600 * 1000;
    const int64_t lunaSeen = list[0]["loginTimestamp"].AsInt64(), skyeSeen = list[1]["loginTimestamp"].AsInt64();
    for (const int64_t seen : {lunaSeen, skyeSeen}) {
        EXPECT_GT(seen, start - 7 * 24 * kHourMs);
        EXPECT_LT(seen, start - kHourMs);
    }
    EXPECT_NE(lunaSeen, skyeSeen);

    // A greeter's page counts the newcomers.
    const Player bo = Register();
    const Json skye = Get("/friends/info?" + bo.Key() + "&friend=" + list[1]["profile"].AsText())["info"];
    EXPECT_EQ(skye["playerName"].AsText(), "Skye");
    EXPECT_EQ(skye["highFiveReceived"].AsInt(), 0);
    EXPECT_EQ(skye["homeBase"].AsText(), "HLSF");
    EXPECT_THAT(skye["character"].Members(), Not(IsEmpty()));
    const Json annPage = Get("/friends/info?" + bo.Key() + "&friend=" + ann.Profile())["info"];
    EXPECT_EQ(annPage["highFiveReceived"].AsInt(), 2);
    EXPECT_EQ(annPage["playerName"].AsText(), "Jumper");
    EXPECT_EQ(annPage["level"].AsInt(), 1);
    EXPECT_GT(annPage["loginTimestamp"].AsInt64(), 0);
    EXPECT_TRUE(Send("/friends/info?" + bo.Key() + "&friend=0123456789abcdef01234567").body.find("error") !=
                std::string::npos);
}

TEST_F(FriendsRoutes, SearchFindsOthersByAPieceOfTheirName) {
    const Player ann = Named("Annabel"), bo = Named("Hannah"), cy = Named("Cy");
    EXPECT_THAT(Names(Get("/friends/search?" + ann.Key() + "&playerName=ANN")["found"]), ElementsAre("Hannah"));
    EXPECT_THAT(Names(Get("/friends/search?" + cy.Key() + "&playerName=ann")["found"]),
                ElementsAre("Annabel", "Hannah"));
    EXPECT_THAT(Names(Get("/friends/search?" + cy.Key() + "&playerName=a")["found"]), IsEmpty());
    Named("Élise");
    EXPECT_THAT(Names(Get("/friends/search?" + cy.Key() + "&playerName=%C3%A9lis")["found"]), ElementsAre("Élise"));
    EXPECT_THAT(Names(Get("/friends/search?" + cy.Key() + "&playerName=%C3%89LIS")["found"]), ElementsAre("Élise"));
    // Sample players are there to be found too, twenty at most.
    EXPECT_THAT(Names(Get("/friends/search?" + cy.Key() + "&playerName=Sky")["found"]), ElementsAre("Skye"));
    EXPECT_THAT(Get("/friends/search?" + cy.Key() + "&playerName=%25")["found"].Items(), IsEmpty());
    for (int i = 0; i < 22; ++i) Named(fmt::format("Twin{}", i));
    EXPECT_THAT(Get("/friends/search?" + cy.Key() + "&playerName=twin")["found"].Items(), SizeIs(20));
}

TEST_F(FriendsRoutes, SuggestionsPutTheAddressBookFirstAndNeverFriends) {
    const Player ann = Named("Ann"), bo = Named("Bo");
    backend.SetVariable(ann.Profile(), "HomeBase", "HLDV", 1);
    backend.SetVariable(bo.Profile(), "HomeBase", "HLDV", 1);
    const std::string book =
        Json::Object(
            {{"contacts", Json::Array({ContactHash(" Marco.Bounces@example.com "), ContactHash("+1 555 0142")})}})
            .Write();
    EXPECT_EQ(Post("/friends/connect?" + ann.Key(), book)["contacts"].AsInt(), 2);

    Friends(bo);  // seen lately

    std::vector<std::string> names = Names(Get("/friends/suggest?" + ann.Key())["suggested"]);
    ASSERT_THAT(names, SizeIs(20));
    // Marco from the book, then the park's own, those seen lately first.
    EXPECT_THAT(std::vector(names.begin(), names.begin() + 2), ElementsAre("Marco", "Bo"));
    EXPECT_THAT(std::vector(names.begin() + 2, names.begin() + 4), ElementsAre("Hana", "Owen"));
    // Then those seen lately, and the sample players in the order of the world, the same on every backend.
    EXPECT_THAT(std::vector(names.begin() + 4, names.begin() + 7), ElementsAre("Skye", "Priya", "Jonah"));
    EXPECT_EQ(std::ranges::count(names, "Ann"), 0);

    // A friend is no longer suggested; a new upload replaces the old.
    Transaction(ann, "/friends/request", bo);
    Transaction(bo, "/friends/request", ann);
    Post("/friends/connect?" + ann.Key(), R"({"contacts": []})");
    names = Names(Get("/friends/suggest?" + ann.Key())["suggested"]);
    EXPECT_EQ(std::ranges::count(names, "Bo"), 0);
    EXPECT_NE(names[0], "Marco");

    EXPECT_EQ(Send("/friends/connect?" + ann.Key(), R"({"contacts": ["someone@example.com"]})").status, 400);
}

}  // namespace
}  // namespace hoplark
