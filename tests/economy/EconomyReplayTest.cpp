/*
 * Plays a long run of random actions against the real backend and compares both sides' blocks as
 * JSON text. One generator with a fixed seed picks the actions, their arguments and the moments
 * for an outage, a restart or a comparison. The profile has to exist before it can be funded, so
 * the test plays once, stops, edits the backend's block and plays again. Comparisons wait for
 * Settle, because actions taken offline reach the backend later.
 */
#include <random>

#include "economy/EconomyTest.h"
#include "economy/products/ProductDatabase.h"
#include "economy/rules/InventoryRules.h"

namespace hoplark {
namespace {

/// Plays many mixed purchases, unlocks, vendor plays and vault actions through the clients, going offline and
/// restarting now and then, and checks that the backend's block equals the game's at every point where both have caught
/// up.
class EconomyReplay : public EconomyTest {
protected:
    // All choices draw from this one generator, so an added or removed roll shifts every later
    // choice of the run.
    std::mt19937 dice{20260101};
    int vendorPrizes = 0;

    // Both ends of the distribution are inclusive, hence the minus one. It needs below to be at
    // least 1.
    int Roll(int below) { return std::uniform_int_distribution<int>(0, below - 1)(dice); }

    /// One of them, or the empty value.
    template <class T>
    T Pick(const std::vector<T>& choices) {
        // An empty list draws nothing and gives 0 or an empty string, which callers have to rule
        // out where it matters.
        return choices.empty() ? T{} : choices[static_cast<size_t>(Roll(static_cast<int>(choices.size())))];
    }

    std::vector<std::string> ServerCodes() const {
        std::vector<std::string> codes;
        for (const auto& [code, gift] : Gifts().Vault()) {
            if (!code.starts_with("__")) codes.push_back(code);
        }
        return codes;
    }

    std::vector<int> OwnedWear() const {
        std::vector<int> owned;
        for (const InventoryItem& item : Items().GetItems()) {
            if (item.count > 0 && item.product.id->Buyable()) owned.push_back(item.product.id->idx);
        }
        return owned;
    }

    // Does at most one action. Buying has two of the nine faces, and a face whose list is empty
    // does nothing.
    void Act(const std::vector<int>& forSale, const DatabaseObjectId& friendId) {
        switch (Roll(9)) {
            case 0:
            case 1: Items().Buy(Pick(forSale)); break;
            case 2: Tokens().UnlockGame(Roll(kGameTypes), Roll(kGameDifficulties)); break;
            case 3:
                if (const auto owned = OwnedWear(); !owned.empty()) Gifts().CreateGift(Pick(owned));
                break;
            case 4:
                if (const std::string code = Pick(ServerCodes()); !code.empty()) Gifts().Redeem(code);
                break;
            case 5:
                if (const std::string code = Pick(ServerCodes()); !code.empty()) Gifts().SellBack(code);
                break;
            case 6:
                if (const std::string code = Pick(ServerCodes()); !code.empty()) Gifts().Denotify(code);
                break;
            case 7:
                if (Vendor().Play().productIdx > 0) ++vendorPrizes;
                break;
            default:
                // Sending needs a code and then a second roll of 0 in 4, so it comes up in at most
                // 1 of 36 actions.
                if (const std::string code = Pick(ServerCodes()); !code.empty() && Roll(4) == 0) {
                    Gifts().Send(code, friendId);
                }
        }
    }
};

TEST_F(EconomyReplay, TheBackendsBlockEqualsTheGamesAfterManyMixedActions) {
    constexpr int kActions = 3000;
    Play();
    const auto friendId = DatabaseObjectId::Parse(Ask("/profile/create?")["profile"].AsText());
    const std::string profile = ProfileId();
    Stop();
    // The block is edited while the game is stopped, because the game takes the backend's balances
    // at its next start.
    VarointData start = backend.Block(profile);
    start.LarkBucks = 4000;
    start.LarkTokens = 40;
    InventoryRules::AddOwnedItem(start, ProductCatalogue::Load(content), 253, 3);
    backend.SetBlock(profile, start);
    Play();

    std::vector<int> forSale;
    for (int idx = 0; idx < ProductDatabase::MaxProducts; ++idx) {
        if (Store().IsForSale(idx)) forSale.push_back(idx);
    }
    ASSERT_FALSE(forSale.empty());

    bool online = true;
    int checks = 0;
    for (int i = 0; i < kActions; ++i) {
        Act(forSale, friendId);
        RunFrames(1);
        // Of 40 faces, 0 toggles the backend, 1 restarts the game, even while offline, and 2 to 4
        // compare if online.
        const int turn = Roll(40);
        if (turn == 0) {
            online ? backend.Stop() : backend.Start();
            online = !online;
        } else if (turn == 1) {
            Replay();
        } else if (turn < 5 && online) {
            Settle();
            // An assertion stops the run at the first difference, as later ones could merely
            // follow from it.
            ASSERT_EQ(LocalBlock(), ServerBlock()) << "after action " << i;
            ++checks;
        }
    }
    // The loop may end offline, and then the queue could not be sent.
    if (!online) backend.Start();
    Settle();
    Gifts().Synchronize();
    Settle();
    EXPECT_EQ(LocalBlock(), ServerBlock());
    // 3 faces in 40 over 3000 actions make about 225 comparisons, or roughly half of that with the
    // backend down half the time. The bound shows that the loop did compare.
    EXPECT_GT(checks, 50);
    Replay();
    EXPECT_EQ(LocalBlock(), ServerBlock());
    EXPECT_LT(Block().LarkBucks, 4000) << "the dice bought something";
    EXPECT_GT(vendorPrizes, 0) << "and won at the vendor";
}

}  // namespace
}  // namespace hoplark
