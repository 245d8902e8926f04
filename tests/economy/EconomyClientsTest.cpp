/*
 * Plays the vault, the inventory, the shop, the game unlocks and the prize machine against a test
 * backend. A purchase or a redeem changes the device's block at once and queues a transaction;
 * Settle lets the queue through, after which LocalBlock and ServerBlock must be equal. In between,
 * the tests stop the backend, restart the device with Replay, spoil the cache file or fill the
 * disk. Gifts made on the device wait in the vault under codes of their own until a list from the
 * backend takes their place.
 */
#include "economy/EconomyTest.h"
#include "economy/rules/InventoryRules.h"
#include "platform/Files.h"
#include "support/FailingDisk.h"

namespace hoplark {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using Economy = EconomyTest;

constexpr int kPartyHat = 208;    // the newcomer's gift, 60 LarkBucks in the shop
constexpr int kPartyShirt = 186;  // 100 LarkBucks, on sale for 75
constexpr int kDinoSuit = 195;    // locked
constexpr int kPizza = 253;       // a coupon

TEST_F(Economy, ANewcomerRedeemsTheWelcomeGiftAndTheBackendAgrees) {
    Play();
    ASSERT_EQ(Codes().size(), 1u);
    const auto& [code, gift] = *Gifts().Vault().begin();
    EXPECT_EQ(gift.message, "Welcome to the park! Here is something to start you off.");
    EXPECT_TRUE(gift.notify);
    EXPECT_TRUE(Tokens().IsGameUnlocked(GameType::Zoveze, GameDifficulty::Easy)) << "free, so unlocked at the start";

    const int counter = Gifts().UpdateCounter();
    Gifts().Redeem(code);
    EXPECT_TRUE(Items().IsOwned(kPartyHat));
    EXPECT_EQ(Block().LarkBucks, 100);
    EXPECT_TRUE(Codes().empty());
    EXPECT_GT(Gifts().UpdateCounter(), counter);
    Settle();
    EXPECT_EQ(LocalBlock(), ServerBlock());
    EXPECT_TRUE(Codes().empty());

    Items().AddOwnedItem(kPizza, 3);
    EXPECT_EQ(Block().InvNum[kPizza], 0) << "a coupon goes on to the vault";
    EXPECT_FALSE(Items().IsOwned(kPizza));
    EXPECT_EQ(Codes().size(), 3u);
}

TEST_F(Economy, PurchasesAndUnlocksAgreeWithTheBackendAlsoWhenMadeOffline) {
    Play();
    Fund(500, 3);
    Replay();
    ASSERT_EQ(Block().LarkBucks, 500);
    EXPECT_TRUE(Items().IsUnlocked(kPartyShirt));
    EXPECT_TRUE(Items().IsUnlockable(kDinoSuit));
    EXPECT_EQ(Store().GetPrice(kPartyShirt), 75);

    // 500 - 75 = 425: the second shirt is owned already and the suit is locked, so neither costs
    // anything.
    Items().Buy(kPartyShirt);
    Items().Buy(kPartyShirt);
    Items().Buy(kDinoSuit);
    EXPECT_EQ(Block().LarkBucks, 425) << "the sale price, once; nothing for what is locked";
    EXPECT_TRUE(Tokens().UnlockGame(GameType::DudezevAvez, GameDifficulty::Easy));
    EXPECT_FALSE(Tokens().UnlockGame(GameType::DudezevAvez, GameDifficulty::Hard));
    EXPECT_EQ(Block().LarkTokens, 2);
    Settle();
    EXPECT_EQ(LocalBlock(), ServerBlock());

    // Turns the list into counts by product number. A product listed with count 0 and one that is
    // not listed are different answers, and both are checked.
    const auto counts = [](const std::vector<InventoryItem>& items) {
        std::map<int, int> found;
        for (const InventoryItem& item : items) found[item.product.id->idx] = item.count;
        return found;
    };
    const std::map<int, int> bodywear = counts(Items().GetItemsByType(ProductType::Bodywear));
    EXPECT_EQ(bodywear.at(kPartyShirt), 1);
    EXPECT_EQ(bodywear.at(182), 0) << "unlocked by the shop for everyone";
    EXPECT_FALSE(bodywear.contains(kDinoSuit)) << "locked";
    for (const auto& [idx, count] : counts(Items().GetItemsByType(ProductType::Eyes))) EXPECT_LT(idx, 100);
    const std::map<int, int> buyable = counts(Items().GetBuyableItems());
    EXPECT_FALSE(buyable.contains(kPartyShirt));
    EXPECT_TRUE(buyable.contains(182) && buyable.contains(301));

    backend.Stop();
    // The hat costs 60 and 425 - 60 = 365, which the restart without a backend must still show.
    Items().Buy(kPartyHat);
    EXPECT_TRUE(Tokens().UnlockGame(GameType::BasketBall, GameDifficulty::Easy));
    Replay();
    EXPECT_EQ(Block().LarkBucks, 365) << "kept in the cache while offline";
    // Kept as the yardstick: the backend has to reach this block, and a restart must not change
    // it.
    const std::string offline = LocalBlock();
    backend.Start();
    Settle();
    EXPECT_EQ(ServerBlock(), offline);
    Replay();
    EXPECT_EQ(LocalBlock(), offline);
    EXPECT_EQ(Block().GameUnl[static_cast<int>(GameType::BasketBall)], 1);
}

// On a full disk a purchase, an unlock with tokens and a go at the prize machine cannot be queued: each does nothing,
// says so in the log, and leaves the profile as the backend has it; with room again each goes through.
TEST_F(Economy, WhatCannotBeQueuedOnAFullDiskChangesNothing) {
    Play();
    Fund(500, 6);
    Replay();
    const std::string before = LocalBlock();
    const std::vector<std::string> codes = Codes();
    ASSERT_FALSE(codes.empty()) << "a gift in the vault";
    {
        // Only writes of files whose names begin with "Transaction." fail, so the queue cannot
        // grow while other files can still be saved. The end of the block ends the fault, before
        // the second half repeats the actions.
        const FailingDisk full([](std::string_view operation, const Files::Path& file) {
            return operation == "write" && file.filename().string().starts_with("Transaction.");
        });
        Items().Buy(kPartyShirt);
        EXPECT_FALSE(Tokens().UnlockGame(GameType::DudezevAvez, GameDifficulty::Easy));
        EXPECT_EQ(Vendor().Play().productIdx, 0);
        // Loops over the copy and not the vault, which Redeem may change.
        for (const std::string& code : codes) Gifts().Redeem(code);
        Gifts().SellBack(codes.front());
        EXPECT_TRUE(full.HasFailed());
    }
    EXPECT_EQ(LocalBlock(), before);
    EXPECT_EQ(Codes(), codes) << "the vault keeps what it could not hand over";
    for (const char* said : {"The purchase could not be queued", "The game could not be unlocked",
                             "The prize machine's play could not be queued", "The vault's /gift/redeem could not"})
        EXPECT_THAT(log.Text(), HasSubstr(said));
    Items().Buy(kPartyShirt);
    EXPECT_TRUE(Tokens().UnlockGame(GameType::DudezevAvez, GameDifficulty::Easy));
    EXPECT_GT(Vendor().Play().productIdx, 0);
    EXPECT_TRUE(Items().IsOwned(kPartyShirt));
    Gifts().Redeem(codes.front());
    EXPECT_NE(Codes(), codes);
    Settle();
    EXPECT_EQ(LocalBlock(), ServerBlock());
}

TEST_F(Economy, CouponsGiftsAndSellBacksAgreeWithTheBackendAcrossAnOfflineSpell) {
    Play();
    Gifts().Redeem(Codes().front());
    Settle();
    const std::string profile = ProfileId();
    // The backend's block is edited while the device is stopped. Its two coupons lie in the
    // inventory, and the next Play has to turn them into gifts.
    Stop();
    VarointData held = backend.Block(profile);
    InventoryRules::AddOwnedItem(held, ProductCatalogue::Load(content), kPizza, 2);
    backend.SetBlock(profile, held);
    Play();
    EXPECT_EQ(Block().InvNum[kPizza], 0) << "coupons are held only as gifts";
    ASSERT_EQ(Codes().size(), 2u);
    for (const auto& [code, gift] : Gifts().Vault()) {
        EXPECT_THAT(code, Not(HasSubstr("__"))) << "the backend's gifts took the place of the pending ones";
        EXPECT_EQ(gift.contents, (RewardBundle{{{kPizza, 1}}}));
    }
    EXPECT_EQ(LocalBlock(), ServerBlock());

    // The welcome gift brought the hat; making a gift of it takes it out of the inventory.
    Gifts().CreateGift(kPartyHat);
    EXPECT_FALSE(Items().IsOwned(kPartyHat));
    Settle();
    ASSERT_EQ(Codes().size(), 3u);
    const auto& [hatCode, hat] = *std::ranges::find_if(
        Gifts().Vault(), [](const auto& entry) { return entry.second.contents.items.contains(kPartyHat); });
    // 60 / 2 = 30, which raises the 100 LarkBucks of the welcome gift to 130 when the hat is sold.
    EXPECT_EQ(hat.sellback.larkBucks, 30) << "half the shop's price";

    backend.Stop();
    // A copy, because hatCode refers to a vault entry that the sale removes.
    const std::string sold = hatCode;
    Gifts().SellBack(sold);
    const std::string coupon = Codes().front() == sold ? Codes().back() : Codes().front();
    Gifts().Redeem(coupon);  // a coupon goes back to the vault
    EXPECT_EQ(Block().LarkBucks, 130);
    Replay();
    EXPECT_THAT(Codes(), Not(testing::Contains(sold))) << "a gift sold offline stays sold after a restart";
    EXPECT_EQ(Block().LarkBucks, 130);
    backend.Start();
    Settle();
    EXPECT_EQ(LocalBlock(), ServerBlock());
    // Three gifts less the hat; the redeemed coupon came back as a gift.
    EXPECT_EQ(Codes().size(), 2u);
    for (const auto& [code, gift] : Gifts().Vault()) EXPECT_TRUE(gift.contents.items.contains(kPizza)) << code;
}

TEST_F(Economy, TheCacheKeepsTheVaultAcrossAnOfflineRestartAndNeverReusesAPendingCode) {
    Play();
    const std::string welcome = Codes().front();
    // Messages are left out of the cache, so after an offline start the gift has none and does not
    // notify.
    EXPECT_THAT(Files::Read(File("GiftCache")), Not(HasSubstr("message")));
    Stop();
    backend.Stop();
    Play();
    ASSERT_THAT(Codes(), ElementsAre(welcome));
    EXPECT_EQ(Gifts().Vault().at(welcome).message, "");
    EXPECT_FALSE(Gifts().Vault().at(welcome).notify);

    // Both loops pass the same numbers, one on each side of a restart, so codes built from a count
    // that starts over would collide and the suits would replace shirts. 1 + 3 + 3 = 7 gifts with
    // 3 shirts among them rule that out.
    for (int i = 0; i < 3; ++i) Gifts().CreateGiftLocal(kPartyShirt, i);
    Replay();
    ASSERT_EQ(Codes().size(), 4u);
    for (int i = 0; i < 3; ++i) Gifts().CreateGiftLocal(kDinoSuit, i);
    EXPECT_EQ(Codes().size(), 7u);
    int shirts = 0;
    for (const auto& [code, gift] : Gifts().Vault()) shirts += gift.contents.items.contains(kPartyShirt);
    EXPECT_EQ(shirts, 3) << "a new pending gift took the code of a cached one";

    Stop();
    // Proper JSON with a product that is not a number, and below it text that is not JSON at all.
    // They are logged differently, and both leave an empty vault that a list fills again.
    Files::Replace(File("GiftCache"), "{\"vault\": [{\"items\": {\"hat\": 1}}]}");
    Play();
    EXPECT_TRUE(Codes().empty());
    EXPECT_THAT(log.Text(), HasSubstr("The vault's cache could not be read"));
    Stop();
    Files::Replace(File("GiftCache"), "{broken");
    Play();
    EXPECT_TRUE(Codes().empty());
    EXPECT_THAT(log.Text(), HasSubstr("The gift cache could not be read"));
    backend.Start();
    Gifts().Synchronize();
    Settle();
    EXPECT_THAT(Codes(), ElementsAre(welcome));
}

TEST_F(Economy, AListAskedForBeforeARemovalIsAskedForAgain) {
    Play();
    const std::string welcome = Codes().front();
    const int lists = Count("/gift/list");
    // The list is asked for while the gift is still there, and its reply is taken in only after
    // the redeem. Applied as it stands it would bring the gift back, so it is asked for a second
    // time, which makes the two requests counted.
    Gifts().Synchronize();
    Pass();  // the reply, which still holds the gift, is in
    Gifts().Redeem(welcome);
    RunFrames(2);
    EXPECT_THAT(Codes(), Not(testing::Contains(welcome)));
    Settle();
    EXPECT_TRUE(Codes().empty());
    EXPECT_EQ(Count("/gift/list"), lists + 2);
    EXPECT_EQ(LocalBlock(), ServerBlock());
}

TEST_F(Economy, AReplyKeepsOnlyThePendingGiftsMadeAfterItWasAskedFor) {
    Play();
    const std::string welcome = Codes().front();
    // The hat's gift precedes the request and the suit's follows it, so only the suit's may
    // outlive the reply.
    Gifts().CreateGiftLocal(kPartyHat, 1);
    Gifts().Synchronize();
    // In the same millisecond as the request, but after it.
    Gifts().CreateGiftLocal(kDinoSuit, 1);
    // The loop below waits for the counter to move, which is when the reply has been applied, and
    // stops before the second list is in.
    const int before = Gifts().UpdateCounter();
    ASSERT_TRUE(RunUntil([&] {
        Client().RetryConnection();
        return Gifts().UpdateCounter() != before;
    }));
    ASSERT_EQ(Codes().size(), 2u) << "the reply holds the welcome gift; the gift made before it was asked for is gone";
    const std::string pending = Codes().front() == welcome ? Codes().back() : Codes().front();
    EXPECT_EQ(pending.substr(0, 2), "__");
    EXPECT_TRUE(Gifts().Vault().at(pending).contents.items.contains(kDinoSuit));
    EXPECT_THAT(Files::Read(File("GiftCache")), HasSubstr("\"" + pending + "\""));
    EXPECT_TRUE(Gifts().Synchronizing()) << "the list is asked for again, to learn whether the backend made it";
    Settle();
    EXPECT_THAT(Codes(), testing::ElementsAre(welcome)) << "no transaction made it";

    const int counter = Gifts().UpdateCounter();
    // Clearing the notice changes the flag but leaves the counter alone.
    Gifts().Denotify(welcome);
    EXPECT_FALSE(Gifts().Vault().at(welcome).notify);
    EXPECT_EQ(Gifts().UpdateCounter(), counter);
    for (const auto& [call, error] : std::vector<std::pair<std::function<void()>, std::string>>{
             {[&] { Gifts().Expire(welcome); }, "Cannot expire this vault entry"},
             {[] { Gifts().SellBack("nothing"); }, "Try to sell vault code that doesn't exist"},
             {[] { Gifts().Send("nothing", DatabaseObjectId()); }, "Try to gift vault code that doesn't exist"},
         }) {
        // Cleared before each call, so a message can come only from that call.
        log.Clear();
        call();
        EXPECT_THAT(log.Text(), HasSubstr(error));
    }
    EXPECT_EQ(Codes().size(), 1u);
    Gifts().Synchronize();
    Settle();
    EXPECT_FALSE(Gifts().Vault().at(welcome).notify) << "the backend was told";

    Gifts().SynchronizeSoft();
    EXPECT_FALSE(Gifts().Synchronizing()) << "the list is fresh";
    // The list counted as fresh a moment ago; 31 seconds later it is old enough to be asked for
    // again.
    platform.clock.Advance(std::chrono::seconds(31));
    Gifts().SynchronizeSoft();
    EXPECT_TRUE(Gifts().Synchronizing());
}

TEST_F(Economy, AVaultIsMadeWhereNoSceneHasOne) {
    Load(R"(
- {name: Client, ProfileClient: {}}
- {name: Products, ProductDatabase: {folder: products}}
)");
    Client().NoAuth();
    // This scene has no node with a vault, so the call to Gifts() has to bring one about.
    ASSERT_TRUE(Gifts().Vault().empty());
    ASSERT_TRUE(RunUntil([] { return Gifts().IsReady(); }));
    Gifts().AddBundleToInventoryLocal({{{208, 1}}, 5});
    EXPECT_TRUE(InventoryRules::IsOwned(Block(), 208));
    EXPECT_EQ(Block().LarkBucks, 5);
}

}  // namespace
}  // namespace hoplark
