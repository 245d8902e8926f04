/*
 * Plays the prize vendor through the game's client and compares the player's block with the
 * backend's. The game applies a play at once, and Settle then lets the backend's answer arrive, so
 * checks of the game's own result come before it and comparisons come after. Between plays, the
 * backend's block is changed and Replay brings the game up to date with it.
 */
#include "economy/EconomyTest.h"
#include "economy/rules/InventoryRules.h"
#include "support/LogCapture.h"

namespace hoplark {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using Economy = EconomyTest;

constexpr int kPrice = 3;  // both the list and the charged price of the game's tuning

std::vector<int> Prizes() {
    std::vector<int> prizes;
    for (const int idx : VendorClient::Instance()->GetPrizes()) prizes.push_back(idx);
    return prizes;
}

TEST_F(Economy, AVendorPlayPaysTheOutfitThatTheBackendPaysAndADoubleGoesToTheVault) {
    Play();
    // Seven LarkTokens cover two plays at 3 each: 4 remain after the first and 1 after the second.
    Fund(0, 2 * kPrice + 1);
    Replay();
    EXPECT_THAT(Prizes(), ElementsAre(301, 302, 303, 304, 305, 306)) << "outfits only, no blanks";
    EXPECT_EQ(Vendor().GetTokenCost(), kPrice);
    EXPECT_EQ(Vendor().GetTokenCostDiscounted(), kPrice);

    const VendorPlayResult won = Vendor().Play();
    EXPECT_THAT(Prizes(), Contains(won.productIdx));
    EXPECT_FALSE(won.vault);
    EXPECT_TRUE(Items().IsOwned(won.productIdx));
    EXPECT_EQ(Block().LarkTokens, kPrice + 1);
    Settle();
    EXPECT_EQ(LocalBlock(), ServerBlock()) << "the backend rolled the same prize from the same sequence value";

    // Every outfit owned: the next prize is a double.
    VarointData block = backend.Block(ProfileId());
    const ProductCatalogue products = ProductCatalogue::Load(content);
    // Owning the whole prize list makes the next win a double whichever outfit is rolled.
    for (const int idx : Prizes()) InventoryRules::AddOwnedItem(block, products, idx, 1);
    backend.SetBlock(ProfileId(), block);
    Replay();
    // Counted before the play, because the vault need not be empty; the play must add exactly one
    // code, and settling must not add another.
    const size_t codes = Codes().size();
    const VendorPlayResult doubled = Vendor().Play();
    EXPECT_TRUE(doubled.vault);
    EXPECT_EQ(Block().LarkTokens, 1);
    ASSERT_EQ(Codes().size(), codes + 1);
    Settle();
    EXPECT_EQ(LocalBlock(), ServerBlock());
    ASSERT_EQ(Codes().size(), codes + 1) << "the pending gift became the backend's";
    // The welcome gift waits there too.
    const auto& vault = Gifts().Vault();
    // Found by product, since another gift in the vault could come first.
    const auto gift = std::ranges::find_if(
        vault, [&](const auto& entry) { return entry.second.contents.firstProduct() == doubled.productIdx; });
    ASSERT_NE(gift, vault.end());
    EXPECT_GT(gift->second.sellback.larkBucks, 0) << "offered for sale back";
}

TEST_F(Economy, APlayWithoutThePriceIsRefusedByTheGameAndByTheBackend) {
    Play();
    Fund(0, kPrice - 1);
    Replay();
    // Taken from the game's block but also compared with the backend's at the end, so the two must
    // agree from the start.
    const std::string before = LocalBlock();
    LogCapture log;
    EXPECT_FALSE(Vendor().HasEnoughTokens());
    // A refused play returns a default result and does not throw.
    EXPECT_EQ(Vendor().Play(), VendorPlayResult{});
    EXPECT_EQ(LocalBlock(), before);
    EXPECT_THAT(log.Text(), HasSubstr("VendorClient : Not enough LarkTokens for the prize vendor"));

    // A game that plays anyway gets nothing from the backend.
    Client().PushTransaction("/vendor/play", "");
    Settle();
    EXPECT_EQ(ServerBlock(), before);
}

}  // namespace
}  // namespace hoplark
