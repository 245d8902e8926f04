#include "economy/rules/InventoryRules.h"
#include "server/ServerTest.h"

namespace hoplark {
namespace {

constexpr int kPizza = 253;  // a coupon
constexpr int kPartyHat = 208;

/// A park's screen and the players around it: two at its park, one at another. No sample player lives at either.
class FranchiseLists : public ServerTest {
protected:
    Player AtPark(const std::string& name, const std::string& park) {
        Player player = Register();
        backend.SetVariable(player.Profile(), "PlayerName", name, 1);
        backend.SetVariable(player.Profile(), "HomeBase", park, 1);
        return player;
    }
    /// Hands `coupons` pizzas and a hat to the player's vault.
    void Prizes(const Player& player, int coupons, int& number) {
        VarointData block = backend.Block(player.Profile());
        block.InvNum[kPizza] = coupons;
        InventoryRules::AddUnlockedItem(block, kPizza);
        InventoryRules::AddUnlockedItem(block, kPartyHat);
        block.InvOwn = block.InvUnl;
        backend.SetBlock(player.Profile(), block);
        for (int i = 0; i < coupons; ++i)
            ASSERT_FALSE(Transact(player, number++, "/gift/create?product=253&").Has("error"));
        ASSERT_FALSE(Transact(player, number++, "/gift/create?product=208&").Has("error"));
    }
    void RedeemWelcome(const Player& player, int& number, int64_t when) {
        const std::string code = Get("/gift/list?" + player.Key())["vault"][0]["code"].AsText();
        ASSERT_FALSE(Post("/gift/redeem?code=" + code + "&" + player.Numbered(number++, when) + "&" + player.Key())
                         .Has("error"));
    }

    Player screen = AtPark("", "HLQA");
    Player ann = AtPark("Ann", "HLQA");
    Player bo = AtPark("Bo", "HLQA");
    Player cy = AtPark("Cy", "HLQB");
};

TEST_F(FranchiseLists, StatisticsCountThePlayersAndTheCouponsWaitingAtTheScreensOwnPark) {
    int annNumber = 0, boNumber = 0, cyNumber = 0;
    Prizes(ann, 2, annNumber);
    Prizes(bo, 1, boNumber);
    Prizes(cy, 3, cyNumber);

    const Json stats = Get("/franchise/stats?" + screen.Key());
    EXPECT_EQ(stats["profiles"], 3) << "the screen's own profile is at the park too";
    EXPECT_EQ(stats["gifts"].Write(), R"({"253":3})") << "only coupons are prizes to collect, and only this park's";

    EXPECT_EQ(Get("/franchise/stats?" + cy.Key())["gifts"].Write(), R"({"253":3})");
    const Player nowhere = Register();
    EXPECT_EQ(Get("/franchise/stats?" + nowhere.Key()).Write(), R"({"profiles":0,"gifts":{}})");
    EXPECT_NE(Send("/franchise/stats?device=nobody&key=none").status, 200) << "only a known device may ask";
}

TEST_F(FranchiseLists, HistoryListsTheParksRedemptionsNewestFirstWithOwnerAndReward) {
    int annNumber = 0, boNumber = 0, cyNumber = 0;
    RedeemWelcome(ann, annNumber, 1000);
    RedeemWelcome(bo, boNumber, 5000);
    RedeemWelcome(cy, cyNumber, 3000);

    const Json history = Get("/franchise/history?" + screen.Key())["history"];
    ASSERT_EQ(history.Size(), 2u);
    EXPECT_EQ(history[0]["owner"], "Bo");
    EXPECT_EQ(history[0]["redeemed"].AsInt64(), 5000);
    EXPECT_EQ(history[1]["owner"], "Ann");
    EXPECT_EQ(history[1]["larkBucks"], 100) << "the reward in its bundle form, in the entry itself";
    EXPECT_EQ(Get("/franchise/history?" + Register().Key())["history"].Size(), 0u);
}

}  // namespace
}  // namespace hoplark
