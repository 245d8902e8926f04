/*
 * Checks the shop, the token unlocks and the gift vault from outside: a test sends numbered
 * transactions and then compares the profile's block and its vault with what they should hold. A
 * refusal comes back as status 200 with an "error" member, so these tests look for that member and
 * not for a status. Balances are set directly through the backend, which lets a test start with an
 * exact sum.
 */
#include "economy/rules/InventoryRules.h"
#include "server/ServerTest.h"
#include "server/SignInToken.h"

namespace hoplark {
namespace {

using testing::HasSubstr;

constexpr int kPartyHat = 208;    // 60 LarkBucks, the newcomer's gift
constexpr int kPartyShirt = 186;  // 100, on sale for 75
constexpr int kBunnyEars = 210;   // 150, unlocked for everyone until 2027-05-01
constexpr int kPizza = 253;       // a coupon

// The parsed date is dereferenced unchecked, so pass only valid ISO dates.
int64_t Ms(const char* iso) {
    return CalendarTime::ParseIso(iso)->UnixMs();
}

class Shop : public ServerTest {
protected:
    // Registers first, because the block is stored under the profile's id. The new block replaces
    // the whole old one, so apart from the two balances it holds default values.
    Player Funded(int larkBucks, int larkTokens = 0) {
        Player player = Register();
        VarointData block;
        block.LarkBucks = larkBucks;
        block.LarkTokens = larkTokens;
        backend.SetBlock(player.Profile(), block);
        return player;
    }
    /// A transaction made at `timestamp`, by the game's clock.
    Json At(const Player& player, int number, const std::string& start, int64_t timestamp) {
        // Differs from Transact only in the timestamp, which there is Numbered's default of 1000
        // ms, one second into 1970.
        return Post(start + player.Numbered(number, timestamp) + "&" + player.Key());
    }
    Json Vault(const Player& player) { return Get("/gift/list?" + player.Key())["vault"]; }
};

// The time that counts is the earlier of the sent timestamp and the server's clock. A purchase
// made offline keeps the terms of its day, while a clock set ahead gains or loses nothing.
TEST_F(Shop, APurchaseIsJudgedWhenThePlayerMadeItButNeverLaterThanNow) {
    const Player early = Funded(1000);
    // By the sent date of 2030 the ears' unlock would be over, but the server's clock stands in
    // 2025, so the purchase is judged in 2025 and goes through.
    EXPECT_FALSE(At(early, 0, "/inventory/buy?product=210&", Ms("2030-01-01")).Has("error"))
        << "a clock ahead of the server's cannot end an unlock early";
    EXPECT_FALSE(At(early, 1, "/inventory/buy?product=186&", Ms("2025-01-01")).Has("error"));
    // 1000 - 150 - 75 leaves 775; the list price of 100 for the shirt would leave 750.
    EXPECT_EQ(backend.Block(early.Profile()).LarkBucks, 1000 - 150 - 75) << "the sale price, whatever was sent";

    // 820 days from 2025-03-01 lead to 2027-05-30, past the end of the ears' unlock. From here the
    // sent timestamps are the earlier ones and decide.
    backend.clock.Advance(std::chrono::hours(24 * 820));  // June 2027
    const Player offline = Funded(1000);
    const Player late = Funded(1000);
    // Two players, so that each sends number 0 and neither purchase can influence the other: one
    // is dated the day before the unlock ends, the other the day after.
    EXPECT_FALSE(At(offline, 0, "/inventory/buy?product=210&", Ms("2027-04-30")).Has("error"));
    EXPECT_TRUE(At(late, 0, "/inventory/buy?product=210&", Ms("2027-05-02")).Has("error"));
    EXPECT_EQ(backend.Block(late.Profile()).LarkBucks, 1000);
    EXPECT_TRUE(InventoryRules::IsOwned(backend.Block(offline.Profile()), kBunnyEars));
    EXPECT_FALSE(InventoryRules::IsOwned(backend.Block(late.Profile()), kBunnyEars));
}

TEST_F(Shop, WhatTheRulesRefuseChangesNothing) {
    const Player player = Funded(100, 1);
    const Player other = Register();
    // A refused transaction uses up its number too, so the count runs on through the whole list
    // below.
    int number = 0;
    // The hat costs 60 of the 100 LarkBucks and leaves 40, too few for the shirt at 75. Together
    // with the token unlock it also sets up the "already" cases.
    EXPECT_FALSE(Transact(player, number++, "/inventory/buy?product=208&").Has("error"));
    EXPECT_FALSE(Transact(player, number++, "/tokens/use?gameType=0&difficulty=0&").Has("error"));
    const std::string welcome = Vault(player)[0]["code"].AsText();
    // Taken after the two accepted transactions, so that a later difference can only come from a
    // refused one.
    const VarointData block = backend.Block(player.Profile());
    const std::string vault = Vault(player).Write();

    const std::string refused[] = {
        "/inventory/buy?product=208&",  // owned already
        "/inventory/buy?product=186&",  // 75 for 40 LarkBucks
        "/inventory/buy?product=195&",  // locked
        "/inventory/buy?product=253&",  // a coupon is not for sale
        "/inventory/buy?product=5000&",
        "/inventory/buy?product=hat&",
        "/tokens/use?gameType=0&difficulty=0&",  // unlocked already
        "/tokens/use?gameType=1&difficulty=1&",  // Easy first
        "/tokens/use?gameType=4&difficulty=0&",  // 2 tokens for 1
        "/tokens/use?gameType=2&difficulty=0&",  // no price
        "/tokens/use?gameType=6&difficulty=0&",
        "/tokens/use?gameType=0&difficulty=-1&",
        "/gift/create?product=253&",  // none held
        "/gift/create?product=195&",
        "/gift/create?product=1024&",
        "/gift/redeem?code=nothing&",
        "/gift/sellback?code=nothing&",
        "/gift/expire?code=" + welcome + "&",  // never expires
        "/gift/denotify?code=nothing&",
        "/gift/send?code=" + welcome + "&friend=" + player.Profile() + "&",
        "/gift/send?code=" + welcome + "&friend=00000000000000000000abcd&",
        "/gift/send?code=" + welcome + "&friend=x&",
        "/gift/send?code=nothing&friend=" + other.Profile() + "&",
        "/gift/redeem?code=" + Vault(other)[0]["code"].AsText() + "&",  // another player's
    };
    for (const std::string& start : refused) {
        const Json reply = Transact(player, number++, start);
        EXPECT_TRUE(reply.Has("error")) << start;
    }
    EXPECT_EQ(backend.Block(player.Profile()), block);
    EXPECT_EQ(Vault(player).Write(), vault);
    EXPECT_EQ(Vault(other).Size(), 1u);
    EXPECT_THAT(log.Text(), HasSubstr("the product cannot be bought"));
}

// Follows two welcome gifts, each a hat and 100 LarkBucks, through sending, redeeming, selling and
// wrapping again. The vault lists older gifts first, so bo's own gift is at index 0 and ann's at
// index 1.
TEST_F(Shop, GiftsMoveBetweenVaultsAndPayWhenRedeemedOrSold) {
    const Player ann = Register();
    const Player bo = Register();
    const Json welcome = Vault(ann)[0];
    EXPECT_EQ(welcome["message"], "Welcome to the park! Here is something to start you off.");
    EXPECT_EQ(welcome["notify"], 1);
    EXPECT_EQ(welcome["items"].Write(), R"({"208":1})");
    EXPECT_EQ(welcome["larkBucks"], 100);

    const std::string code = welcome["code"].AsText();
    EXPECT_FALSE(Transact(ann, 0, "/gift/send?code=" + code + "&friend=" + bo.Profile() + "&").Has("error"));
    EXPECT_EQ(Vault(ann).Size(), 0u);
    ASSERT_EQ(Vault(bo).Size(), 2u);
    // Sending gives the gift a new code, so bo's transactions must use the one read from bo's
    // vault. It also arrives with its notify mark set.
    const std::string sent = Vault(bo)[1]["code"].AsText();
    EXPECT_NE(sent, code);
    EXPECT_EQ(Vault(bo)[1]["items"], welcome["items"]);
    EXPECT_EQ(Vault(bo)[1]["notify"], 1);

    EXPECT_FALSE(Transact(bo, 0, "/gift/denotify?code=" + sent + "&").Has("error"));
    EXPECT_EQ(Vault(bo)[1]["notify"], 0);
    EXPECT_FALSE(Transact(bo, 1, "/gift/redeem?code=" + sent + "&").Has("error"));
    // The first redeemed gift has left the vault, so bo's own has become the only entry.
    const std::string second = Vault(bo)[0]["code"].AsText();
    EXPECT_FALSE(Transact(bo, 2, "/gift/redeem?code=" + second + "&").Has("error"));
    VarointData block = backend.Block(bo.Profile());
    // Both gifts pay their 100 at once, although the second hat cannot be added to the inventory.
    EXPECT_EQ(block.LarkBucks, 200);
    ASSERT_EQ(Vault(bo).Size(), 1u) << "a second hat cannot be worn twice, so it waits in the vault";
    const Json hat = Vault(bo)[0];
    EXPECT_EQ(hat["items"].Write(), R"({"208":1})");
    EXPECT_EQ(hat["sellback"]["larkBucks"], 30);

    // Selling the spare hat brings 30, so 200 becomes 230. The create that follows takes the worn
    // hat out of the inventory and puts it into the vault, which again holds one gift.
    EXPECT_FALSE(Transact(bo, 3, "/gift/sellback?code=" + hat["code"].AsText() + "&").Has("error"));
    EXPECT_FALSE(Transact(bo, 4, "/gift/create?product=208&").Has("error"));
    block = backend.Block(bo.Profile());
    EXPECT_EQ(block.LarkBucks, 230);
    EXPECT_FALSE(InventoryRules::IsOwned(block, kPartyHat));
    ASSERT_EQ(Vault(bo).Size(), 1u);
    EXPECT_EQ(Vault(bo)[0]["items"].Write(), R"({"208":1})");

    // Edits the block fetched just above and writes it back whole, so nothing may change the
    // profile in between. Two coupons are held, unlocked and owned; two creates use them up and
    // the third is refused.
    block.InvNum[kPizza] = 2;
    InventoryRules::AddUnlockedItem(block, kPizza);
    block.InvOwn = block.InvUnl;
    backend.SetBlock(bo.Profile(), block);
    EXPECT_FALSE(Transact(bo, 5, "/gift/create?product=253&").Has("error"));
    EXPECT_FALSE(Transact(bo, 6, "/gift/create?product=253&").Has("error"));
    EXPECT_TRUE(Transact(bo, 7, "/gift/create?product=253&").Has("error"));
    EXPECT_EQ(backend.Block(bo.Profile()).InvNum[kPizza], 0);
    // The wrapped hat and the two coupons.
    EXPECT_EQ(Vault(bo).Size(), 3u);
    EXPECT_EQ(Vault(bo)[2]["sellback"]["larkBucks"], 0) << "a coupon is not sold back";
}

TEST_F(Shop, ANewcomerWhoSignsInFindsTheWelcomeGiftToo) {
    // Signed with the same secret that the fixture gives the backend as signInSecret.
    const std::string token = SignInToken::Make("sesame", "ann", backend.clock.UnixMs() + 1000);
    const Player ann{Post("/profile/auth?source=1", Json::Object({{"data", token}}).Write())};
    ASSERT_EQ(Vault(ann).Size(), 1u);
    EXPECT_EQ(Vault(ann)[0]["larkBucks"], 100);
    // The same token sent again leads to the same profile, and the vault still holds a single
    // gift.
    EXPECT_EQ(Post("/profile/auth?source=1", Json::Object({{"data", token}}).Write())["profile"], ann.Profile());
    EXPECT_EQ(Vault(ann).Size(), 1u) << "only a new profile is given one";
}

}  // namespace
}  // namespace hoplark
