#include "platform/Files.h"
#include "platform/Strings.h"
#include "platform/TempFolder.h"
#include "server/ServerTest.h"
#include "server/store/CardCodes.h"

namespace hoplark {
namespace {

using Cards = ServerTest;

struct Described {
    std::string code;  ///< as it stands in a query
    std::string name;
    int state;
    bool shareable;
    bool treasure;
    bool autoscan;
};

TEST_F(Cards, TheSampleCardsAreDescribedAsTheyStand) {
    const Player player = Register();
    const Described cards[] = {
        {"HL-WELC-0001", "Welcome Card", 0, false, false, false},
        {"HL-WELC-0000", "Welcome Card", 2, false, false, false},
        {"HL-OPENDAY", "Opening Day", 0, true, false, false},
        {"HL-LUCK-0001", "Lucky Token", 0, false, false, true},
        {"HL-WINTER-24", "Winter Festival 2024", 3, false, false, false},
        {"PARTY%20%26%20PALS%207", "Party & Pals", 0, false, false, false},
        {"HL-HUNT-PIT", "Treasure at the Foam Pit", 0, true, true, false},
    };
    for (const Described& card : cards) {
        SCOPED_TRACE(card.code);
        const Json info = Get("/cards/info?code=" + card.code + "&profile=" + player.Profile());
        EXPECT_EQ(info["card"]["name"].AsText(), card.name);
        EXPECT_EQ(info["code"]["state"].AsInt(), card.state);
        EXPECT_EQ(info["batch"]["shareable"].AsBool(), card.shareable);
        EXPECT_EQ(info["treasure"].AsBool(), card.treasure);
        EXPECT_EQ(info["card"]["autoscan"].AsBool(), card.autoscan);
    }
    const Json welcome = Get("/cards/info?code=HL-WELC-0002&profile=" + player.Profile());
    EXPECT_EQ(welcome["card"]["larkBucks"].AsInt(), 50);
    EXPECT_EQ(welcome["card"]["items"]["209"].AsInt(), 1);
    EXPECT_TRUE(Get("/cards/info?code=HL-NOPE&profile=" + player.Profile()).Has("error"));
    EXPECT_TRUE(Get("/cards/info?code=hl-welc-0002&profile=" + player.Profile()).Has("error"));
}

TEST_F(Cards, ACodePaysOnceAndOnlyToTheDeviceThatLockedIt) {
    const Player first = Register(), second = Register();
    EXPECT_EQ(Post("/cards/lock?code=HL-WELC-0003&" + first.Key())["success"], 1);
    EXPECT_EQ(Post("/cards/lock?code=HL-WELC-0003&" + first.Key())["success"], 1) << "the holder may ask again";
    EXPECT_EQ(Post("/cards/lock?code=HL-WELC-0003&" + second.Key())["success"], 0);
    EXPECT_EQ(Get("/cards/info?code=HL-WELC-0003&profile=" + second.Profile())["code"]["state"], 1);
    EXPECT_EQ(Get("/cards/info?code=HL-WELC-0003&profile=" + first.Profile())["code"]["state"], 0);

    EXPECT_TRUE(Transact(second, 0, "/cards/redeem?code=HL-WELC-0003&").Has("error"));
    EXPECT_EQ(backend.Block(second.Profile()).LarkBucks, 0);
    EXPECT_FALSE(Transact(first, 0, "/cards/redeem?code=HL-WELC-0003&").Has("error"));
    EXPECT_TRUE(Transact(first, 1, "/cards/redeem?code=HL-WELC-0003&").Has("error"));
    EXPECT_EQ(backend.Block(first.Profile()).LarkBucks, 50);
    EXPECT_EQ(backend.Block(first.Profile()).ExpPoints, 20);
    EXPECT_EQ(Get("/cards/info?code=HL-WELC-0003&profile=" + first.Profile())["code"]["state"], 2);
    EXPECT_EQ(Post("/cards/lock?code=HL-WELC-0003&" + first.Key())["success"], 0);
}

TEST_F(Cards, OfManyDevicesThatLockACodeAtOnceOneGetsIt) {
    std::vector<Player> players;
    for (int i = 0; i < 8; ++i) players.push_back(Register());
    std::vector<HttpCall> calls;
    for (const Player& player : players)
        calls.push_back(
            http.Start({.url = backend.Url() + "/cards/lock?code=HL-WELC-0004&" + player.Key(), .body = "{}"}));
    int locked = 0;
    for (HttpCall& call : calls) locked += Accepted(call.Response())["success"].AsInt();
    EXPECT_EQ(locked, 1);
}

TEST_F(Cards, ACancelReleasesOnlyItsOwnLock) {
    const Player first = Register(), second = Register();
    ASSERT_EQ(Post("/cards/lock?code=HL-WELC-0005&" + first.Key())["success"], 1);
    EXPECT_FALSE(Transact(second, 0, "/cards/cancel?code=HL-WELC-0005&").Has("error"));
    EXPECT_EQ(Post("/cards/lock?code=HL-WELC-0005&" + second.Key())["success"], 0);
    EXPECT_FALSE(Transact(first, 0, "/cards/cancel?code=HL-WELC-0005&").Has("error"));
    EXPECT_TRUE(Transact(first, 1, "/cards/redeem?code=HL-WELC-0005&").Has("error"));
    EXPECT_EQ(Post("/cards/lock?code=HL-WELC-0005&" + second.Key())["success"], 1);
}

TEST_F(Cards, AShareableCardPaysEachProfileOnce) {
    const Player first = Register(), second = Register();
    EXPECT_FALSE(Transact(first, 0, "/cards/redeem?code=HL-OPENDAY&").Has("error"));
    EXPECT_TRUE(Transact(first, 1, "/cards/redeem?code=HL-OPENDAY&").Has("error"));
    EXPECT_EQ(Post("/cards/lock?code=HL-OPENDAY&" + first.Key())["success"], 0);
    EXPECT_EQ(Get("/cards/info?code=HL-OPENDAY&profile=" + first.Profile())["code"]["state"], 2);
    EXPECT_EQ(Get("/cards/info?code=HL-OPENDAY&profile=" + second.Profile())["code"]["state"], 0);
    EXPECT_FALSE(Transact(second, 0, "/cards/redeem?code=HL-OPENDAY&").Has("error"));
    EXPECT_EQ(backend.Block(first.Profile()).LarkBucks, 25);
    EXPECT_EQ(backend.Block(second.Profile()).LarkBucks, 25);
}

TEST_F(Cards, AnExpiredCardNeitherLocksNorPays) {
    const Player player = Register();
    EXPECT_EQ(Post("/cards/lock?code=HL-WINTER-24&" + player.Key())["success"], 0);
    EXPECT_TRUE(Transact(player, 0, "/cards/redeem?code=HL-WINTER-24&").Has("error"));
    EXPECT_EQ(backend.Block(player.Profile()).LarkBucks, 0);
}

TEST_F(Cards, EachFindOfAHuntPaysItsBonusAndTheLastOneItsPrize) {
    const Player player = Register();
    EXPECT_TRUE(Transact(player, 0, "/cards/redeem?code=HL-HUNT-PIT&").Has("error")) << "treasure needs a lock";
    int number = 1;
    const std::string codes[] = {"HL-HUNT-PIT", "HL-HUNT-NETS", "HL-HUNT-DUNK"};
    for (int find = 1; find <= 3; ++find) {
        SCOPED_TRACE(find);
        const std::string& code = codes[find - 1];
        const Json lock = Post("/cards/lock?code=" + code + "&" + player.Key());
        ASSERT_EQ(lock["success"], 1);
        const Json& treasure = lock["treasure"];
        EXPECT_EQ(treasure["progress"][0]["progress"], find);
        EXPECT_EQ(treasure["progress"][0]["total"], 3);
        EXPECT_EQ(treasure["bonus"]["larkBucks"], find < 3 ? 20 : 120);
        ASSERT_EQ(treasure["messages"].Size(), 2U);
        EXPECT_EQ(treasure["messages"][0].AsText(),
                  find < 3 ? fmt::format("You found treasure {} of 3!", find) : "You found all 3 treasures!");
        EXPECT_FALSE(Transact(player, number++, "/cards/redeem?code=" + code + "&").Has("error"));
    }
    EXPECT_EQ(backend.Block(player.Profile()).LarkBucks, 20 + 20 + 120);
    EXPECT_EQ(backend.Block(player.Profile()).ExpPoints, 30);
}

TEST_F(Cards, NoCardCodeIsLoggedOrStoredInTheClear) {
    const Player player = Register();
    ASSERT_EQ(Post("/cards/lock?code=HL-WELC-0006&" + player.Key())["success"], 1);
    Transact(player, 0, "/cards/redeem?code=HL-WELC-0006&");
    Transact(player, 1, "/cards/redeem?code=HL-WELC-0006&");
    ASSERT_THAT(log.Text(), testing::HasSubstr("refused"));

    std::string everything = log.Text();
    for (const std::string& name : Files::List(backend.Folder())) everything += Files::Read(backend.Folder() / name);
    ASSERT_TRUE(Strings::Contains(everything, player.Profile()));
    for (const std::string code : {"HL-WELC-0006", "HL-WELC-0001", "HL-HUNT-PIT", "PARTY & PALS 7"}) {
        EXPECT_FALSE(Strings::Contains(everything, code)) << code;
    }
}

TEST(CardSamples, AMistakeNamesItsBatch) {
    const std::pair<std::string, std::string> cases[] = {
        {R"({"hunt": "nowhere", "shareable": true, "codes": ["A"]})", "'odd' is in no known hunt"},
        {R"({"hunt": "h", "codes": ["A"]})", "'odd' of a hunt must be shareable"},
        {R"({"hunt": "h", "shareable": true, "codes": ["A", "B"]})",
         "'odd' of a hunt must be shareable, with one code"},
        {R"({"expires": "soon", "codes": ["A"]})", "'odd' expires on no date"},
    };
    for (const auto& [batch, error] : cases) {
        const TempFolder folder;
        Database database(folder.Path() / "cards.sqlite");
        CardCodes::CreateTables(database);
        const Json samples =
            Json::Parse(R"({"hunts": {"h": {"messages": [], "finished": []}}, "batches": {"odd": )" + batch + "}}");
        EXPECT_THAT([&] { CardCodes::Seed(database, samples); },
                    testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr(error)));
    }
}

}  // namespace
}  // namespace hoplark
