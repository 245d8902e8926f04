/*
 * Tests how a gift passes from its owner to another player who scans its code: the scanner locks
 * it, then redeems or cancels. Each gift starts as a coupon from a redeemed card. Locks are plain
 * posts that answer with "success", while redeem and cancel are numbered transactions that answer
 * with "error" when refused. The fixture keeps each player's next number, so the tests name only
 * players and codes.
 */
#include "server/ServerTest.h"

namespace hoplark {
namespace {

constexpr const char* kCoupon = "254";

class Trades : public ServerTest {
protected:
    /// A player with a coupon in the vault, from a card; returns the gift's code, percent-encoded.
    std::string GiftOf(const Player& owner) {
        // The card is locked by the same player before it is redeemed. The lock carries no number,
        // so the player's count does not move.
        EXPECT_EQ(Post("/cards/lock?code=PARTY%20%26%20PALS%207&" + owner.Key())["success"], 1);
        EXPECT_FALSE(
            Transact(owner, next_[owner.Device()]++, "/cards/redeem?code=PARTY%20%26%20PALS%207&").Has("error"));
        const Json vault = Vault(owner);
        // Searched by content, since the welcome gift lies in the same vault.
        for (const Json& gift : vault.Items()) {
            if (gift["items"].Has(kCoupon)) return Encoded(gift["code"].AsText());
        }
        ADD_FAILURE() << "no coupon in the vault";
        return "";
    }
    Json Redeem(const Player& player, const std::string& code) {
        return Transact(player, next_[player.Device()]++, "/gift/redeem?code=" + code + "&");
    }
    Json Cancel(const Player& player, const std::string& code) {
        return Transact(player, next_[player.Device()]++, "/gift/cancel?code=" + code + "&");
    }
    /// Every newcomer finds a welcome gift there too.
    Json Vault(const Player& player) { return Get("/gift/list?" + player.Key())["vault"]; }
    int Coupons(const Player& player) {
        const Json vault = Vault(player);
        const auto& items = vault.Items();
        return static_cast<int>(
            std::ranges::count_if(items, [](const Json& gift) { return gift["items"].Has(kCoupon); }));
    }
    // Escapes every character other than a letter or digit, so "a-b" becomes "a%2db". The loop
    // variable is unsigned because std::isalnum is undefined for negative values.
    static std::string Encoded(const std::string& code) {
        std::string encoded;
        for (const unsigned char c : code) {
            encoded += std::isalnum(c) ? std::string(1, static_cast<char>(c)) : fmt::format("%{:02x}", c);
        }
        return encoded;
    }

    // Next transaction number by device, starting at 0 on first use. GiftOf, Redeem and Cancel all
    // draw from it, and refused transactions count as well; one sent past this map would put the
    // numbers out of step.
    std::map<std::string, int> next_;
};

// In the info, state 0 means that the asking profile can still lock the gift. The owner sees 1
// from the start, and a third player sees 1 once the scanner holds the lock.
TEST_F(Trades, AGiftChangesHandsOnlyThroughTheLockOfTheOneWhoScannedIt) {
    const Player owner = Register(), scanner = Register(), other = Register();
    const std::string code = GiftOf(owner);

    const Json info = Get("/gift/info?code=" + code + "&profile=" + scanner.Profile());
    EXPECT_EQ(info["items"][kCoupon].AsInt(), 1);
    EXPECT_EQ(info["state"].AsInt(), 0);
    EXPECT_FALSE(info["autoscan"].AsBool());
    EXPECT_EQ(Get("/gift/info?code=" + code + "&profile=" + owner.Profile())["state"].AsInt(), 1);
    EXPECT_EQ(Post("/gift/lock?code=" + code + "&" + owner.Key())["success"].AsInt(), 0) << "not for its owner";
    EXPECT_TRUE(Redeem(other, code).Has("error")) << "not without a lock";

    EXPECT_EQ(Post("/gift/lock?code=" + code + "&" + scanner.Key())["success"].AsInt(), 1);
    EXPECT_EQ(Post("/gift/lock?code=" + code + "&" + other.Key())["success"].AsInt(), 0);
    EXPECT_EQ(Get("/gift/info?code=" + code + "&profile=" + other.Profile())["state"].AsInt(), 1);
    EXPECT_TRUE(Redeem(other, code).Has("error"));
    EXPECT_FALSE(Redeem(scanner, code).Has("error"));
    EXPECT_TRUE(Redeem(scanner, code).Has("error")) << "spent";

    // The coupon has left the owner's vault and stands in the scanner's, and the old code now
    // leads nowhere.
    EXPECT_EQ(Coupons(owner), 0);
    EXPECT_EQ(Coupons(scanner), 1);
    EXPECT_EQ(Coupons(other), 0);
    EXPECT_TRUE(Get("/gift/info?code=" + code + "&profile=" + scanner.Profile()).Has("error"));
    EXPECT_EQ(Post("/gift/lock?code=" + code + "&" + other.Key())["success"].AsInt(), 0);
}

// A cancel from a player without the lock is accepted but releases nothing, so the next lock
// attempt still fails. After the scanner's own cancel even the scanner cannot redeem, and the gift
// is free for another player to lock.
TEST_F(Trades, ACancelReleasesOnlyItsOwnLock) {
    const Player owner = Register(), scanner = Register(), other = Register();
    const std::string code = GiftOf(owner);
    ASSERT_EQ(Post("/gift/lock?code=" + code + "&" + scanner.Key())["success"].AsInt(), 1);
    EXPECT_FALSE(Cancel(other, code).Has("error"));
    EXPECT_EQ(Post("/gift/lock?code=" + code + "&" + other.Key())["success"].AsInt(), 0);
    EXPECT_FALSE(Cancel(scanner, code).Has("error"));
    EXPECT_TRUE(Redeem(scanner, code).Has("error"));
    EXPECT_EQ(Post("/gift/lock?code=" + code + "&" + other.Key())["success"].AsInt(), 1);
    EXPECT_FALSE(Redeem(other, code).Has("error"));
    EXPECT_EQ(Coupons(other), 1);
}

TEST_F(Trades, AnUnknownCodeIsRefused) {
    const Player player = Register();
    // An unknown code still gets status 200 here, with an "error" member; the lock reports it as
    // success 0.
    EXPECT_TRUE(Get("/gift/info?code=nothing&profile=" + player.Profile()).Has("error"));
    EXPECT_EQ(Post("/gift/lock?code=nothing&" + player.Key())["success"].AsInt(), 0);
    EXPECT_TRUE(Redeem(player, "nothing").Has("error"));
}

}  // namespace
}  // namespace hoplark
