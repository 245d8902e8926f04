#include <random>

#include "economy/cards/CardCodeClient.h"
#include "economy/gifts/GiftClient.h"
#include "economy/inventory/Inventory.h"
#include "economy/products/ProductDatabase.h"
#include "economy/store/StoreClient.h"
#include "economy/store/TokenClient.h"
#include "progression/ProgressionTest.h"
#include "progression/achievements/AchievementClient.h"
#include "progression/quests/QuestClient.h"

namespace hoplark {
namespace {

/// The printed cards of the sample world that a player may come across, one batch each.
const std::vector<std::string> kCards = {"HL-WELC-0003",   "HL-OPENDAY",  "HL-LUCK-0002", "HL-WINTER-24",
                                         "PARTY & PALS 8", "HL-HUNT-PIT", "HL-HUNT-NETS", "HL-HUNT-DUNK"};

/// A player who does, in a random order, everything that the game lets a player do to a profile: plays the attractions
/// that are open, gains levels, unlocks difficulties, shops, takes and sells vault gifts, starts, redeems and drops
/// quests, redeems achievements and scans cards, going offline and restarting now and then. The game never tells the
/// backend a result, only what was done, and the backend's block replaces the game's at each online start: so whenever
/// both have caught up, the backend must hold the game's block slot for slot.
class WholeProfile : public ProgressionTest, public testing::WithParamInterface<uint32_t> {
protected:
    static constexpr const char* kCardScene = "- {name: Cards, CardCodeClient: {}}\n";

    void Begin() {
        Start();
        content.Provide("scenes/Cards.yaml", kCardScene);
        Scenes::Load("Cards", LoadMode::Additive);
        world.Settle();
        ASSERT_TRUE(RunUntil([] {
            return Rewards().IsReady() && Items().IsReady() && Quests().IsReady() && Gifts().IsReady() &&
                   Tokens().IsReady();
        }));
    }
    void Again() {
        if (const Ref<Node> cards = Scenes::FindNamed("Cards")) cards->DestroyNow();
        Rest();
        Shutdown();
        Begin();
    }

    static RewardsClient& Rewards() { return *RewardsClient::Instance(); }
    static InventoryClient& Items() { return *InventoryClient::Instance(); }
    static TokenClient& Tokens() { return *TokenClient::Instance(); }
    static GiftClient& Gifts() { return *GiftClient::Instance(); }
    static QuestClientPrivate& Quests() { return *QuestClientPrivate::Instance(); }
    static AchievementClient& Achievements() { return *AchievementClient::Instance(); }
    static CardCodeClient& Cards() { return *CardCodeClient::Instance(); }
    static VarointData& Block() { return Client().Varoint(); }

    int Roll(int below) { return std::uniform_int_distribution<int>(0, below - 1)(dice); }
    template <class Container>
    auto Pick(const Container& items) {
        auto item = items.begin();
        std::advance(item, Roll(static_cast<int>(items.size())));
        return *item;
    }

    /// Until nothing that the clients asked for is on its way and every transaction is through.
    void Settle() {
        ASSERT_TRUE(RunUntil([] {
            Client().RetryConnection();
            return Client().WaitingTransactions() == 0 && !Gifts().Synchronizing() && !Quests().IsFetching() &&
                   Cards().InfoFinished() && Cards().RedeemFinished();
        }));
        Rest();
        RunFrames(2);
    }
    void ExpectAgreement(const std::string& when) {
        Settle();
        ASSERT_EQ(backend.Block(ProfileId()).ToJSON(), Block().ToJSON()) << when;
        ++checks;
    }

    /// A finished game of an attraction that is open, with a score and rank that belong together.
    void PlayGame() {
        std::vector<std::pair<int, int>> open;
        for (int game = 0; game < kGameTypes; ++game) {
            for (int difficulty = 0; difficulty < kGameDifficulties; ++difficulty) {
                if (Tokens().IsGameUnlocked(game, difficulty)) open.emplace_back(game, difficulty);
            }
        }
        ASSERT_FALSE(open.empty()) << "a new player can play something";
        const auto [game, difficulty] = Pick(open);
        GameStats stats;
        stats.gameType = static_cast<GameType>(game);
        stats.difficulty = static_cast<GameDifficulty>(difficulty);
        const auto threeStars =
            static_cast<int>(Rankings::CurrentStarScores(stats.gameType, stats.difficulty).ThreeStarScore);
        stats.score = Roll(threeStars * 5 / 4 + 1);
        const int spareSeconds = Roll(20);
        stats.ranking = Rankings::CurrentRank(stats.gameType, stats.difficulty,
                                              static_cast<float>(stats.score + spareSeconds * 1000));
        stats.time = 30000 + Roll(60000);
        stats.jumped = Roll(90);
        for (int& coins : stats.coinCount) coins = Roll(3);
        for (int& shards : stats.shardCount) shards = Roll(3);
        for (int& tricks : stats.tricksCount) tricks = Roll(3);
        stats.basketJumpers = 10;
        for (int& dunks : stats.dunkCount) dunks = Roll(3);
        stats.dunkFinal = static_cast<DunkAccuracy>(Roll(4));
        stats.ballsDodged = Roll(25);
        Rewards().Grant(stats);
        // The experience bar turns experience into levels when it shows them, which is now and then later.
        if (Roll(3) != 0) Rewards().LevelUp();
        ++games;
    }

    void Shop() {
        std::vector<int> affordable;
        for (const InventoryItem& item : Items().GetBuyableItems()) {
            const int idx = item.product.id->idx;
            if (StoreClient::Instance()->GetPrice(idx) <= Block().LarkBucks) affordable.push_back(idx);
        }
        if (!affordable.empty()) Items().BuyInternal(Pick(affordable)), ++purchases;
    }

    void UnlockDifficulty() {
        const int game = Roll(kGameTypes), difficulty = Roll(kGameDifficulties);
        if (Tokens().CanUnlockGame(game, difficulty)) Tokens().UnlockGame(game, difficulty), ++unlocks;
    }

    /// What the vault screen offers: redeem or sell a gift that the backend has confirmed, or remove one that expired.
    void UseVault() {
        std::vector<std::string> confirmed;
        for (const auto& [code, gift] : Gifts().Vault()) {
            if (!code.starts_with("__")) confirmed.push_back(code);
        }
        if (confirmed.empty()) return;
        const std::string code = Pick(confirmed);
        const GiftInfo gift = Gifts().Vault().at(code);
        if (gift.IsExpired()) return Gifts().Expire(code);
        if (gift.notify) Gifts().Denotify(code);
        if (gift.sellback.larkBucks > 0 || gift.sellback.larkTokens > 0) return Gifts().SellBack(code);
        const bool oneNewItem = gift.contents.items.size() == 1 && !Items().IsOwned(gift.contents.firstProduct());
        const bool currencies =
            gift.contents.larkBucks > 0 || gift.contents.larkTokens > 0 || gift.contents.expPoints > 0;
        if (!gift.contents.hasCoupon(ProductDatabase::Instance()->Catalogue()) && (oneNewItem || currencies)) {
            Gifts().Redeem(code);
            ++redeemedGifts;
        }
    }

    void DoQuests() {
        switch (Roll(4)) {
            case 0: {
                std::vector<std::string> offered;
                for (const auto& [id, info] : Quests().AvailableQuests()) {
                    if (!Quests().ActiveQuests().contains(id)) offered.push_back(id);
                }
                if (!offered.empty()) Quests().ActivateQuest(Pick(offered));
                break;
            }
            case 1:
            case 2:
                if (!Quests().QuestCompleted().empty() && !Quests().RewardReserving()) {
                    quests += Quests().CompleteQuest(Pick(Quests().QuestCompleted()));
                }
                break;
            default:
                if (Roll(4) == 0 && !Quests().ActiveQuests().empty() && !Quests().RewardReserving())
                    Quests().ExpireQuest(Pick(Quests().ActiveQuests()).first);
        }
    }

    void RedeemAchievement() {
        for (const auto& [serial, achievement] : Achievements().Achievements()) {
            if (achievement.completed && !Achievements().IsRedeemed(serial)) Achievements().Redeem(serial);
            ++rewards;
            return;
        }
    }

    /// Scanning a card: the screen asks what it is, and offers it only while it is available.
    void ScanCard() {
        Cards().RequestInfo(Pick(kCards), false);
        ASSERT_TRUE(RunUntil([] {
            Client().RetryConnection();
            return Cards().InfoFinished();
        }));
        if (!Cards().InfoReady() || Cards().Info.state != CardState::Available) return;
        Cards().Redeem();
        ASSERT_TRUE(RunUntil([] {
            Client().RetryConnection();
            return Cards().RedeemFinished();
        }));
        cards += Cards().RedeemSuccess();
    }

    std::mt19937 dice{GetParam()};
    int checks = 0, games = 0, purchases = 0, unlocks = 0, redeemedGifts = 0, quests = 0, rewards = 0, cards = 0;
};

TEST_P(WholeProfile, TheBackendHoldsTheGamesBlockWheneverBothHaveCaughtUp) {
    constexpr int kActions = 1500;
    Begin();
    Client().AccessVariable("PlayerName")->SetString("Ada");
    bool online = true;
    for (int step = 0; step < kActions; ++step) {
        const int action = Roll(100);
        if (action < 40) {
            PlayGame();
        } else if (action < 50) {
            Shop();
        } else if (action < 55) {
            UnlockDifficulty();
        } else if (action < 65) {
            UseVault();
        } else if (action < 77) {
            DoQuests();
        } else if (action < 82) {
            RedeemAchievement();
        } else if (action < 85) {
            if (online) ScanCard();
        } else if (action < 88) {
            Gifts().Synchronize(), Quests().FetchQuestStatus();
        } else if (action < 91) {
            if (online) ExpectAgreement("at step " + std::to_string(step));
            online ? backend.Stop() : backend.Start();
            online = !online;
        } else if (action < 93) {
            if (online) ExpectAgreement("before the restart at step " + std::to_string(step));
            Again();
        }
        RunFrames(1 + Roll(3));
    }
    if (!online) backend.Start();
    ExpectAgreement("at the end");
    const VarointData played = Block();
    Again();
    EXPECT_EQ(Block(), played) << "the backend's block, which the game takes at an online start";

    // The dice must have reached every kind of action, or the test proves less than it says.
    EXPECT_GT(checks, 20);
    EXPECT_GT(games, 400);
    EXPECT_GT(Block().Level, 5);
    for (const int count : {purchases, unlocks, redeemedGifts, quests, rewards, cards}) EXPECT_GT(count, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, WholeProfile, testing::Values(11u, 12u, 13u));

}  // namespace
}  // namespace hoplark
