/*
 * Tests quest counting directly on a database, without a server, and then checks the installed
 * content that the counting relies on. The first test activates two quests, counts one event
 * through Quests, and works out the same event with the QuestCounting rules alone, so that store
 * and rules cannot drift apart. The second goes through the counter group of each game, difficulty
 * and rank.
 */
#include <gtest/gtest.h>

#include "platform/InstallationSettings.h"
#include "platform/TempFolder.h"
#include "progression/rules/QuestCounting.h"
#include "server/ServerCall.h"
#include "server/store/Profiles.h"
#include "server/store/Quests.h"

namespace hoplark {
namespace {

using enum QuestCounter;

/// The store alone, with the sample world's content, and a call from one player.
class QuestStore : public testing::Test {
protected:
    // The tables have to exist before Profiles::Create can add the player.
    QuestStore() {
        Profiles::CreateTables(database);
        Quests::CreateTables(database);
        sender.profile = Profiles::Create(database);
    }

    ServerCall Call() const { return {request, database, settings, content, 0, sender}; }
    const std::string& Profile() const { return sender.profile; }

    TempFolder folder;
    // Mutable so that the const Call can hand it on. It is declared after the folder that holds
    // its file, so it is closed before the folder is destroyed.
    mutable Database database{folder / "backend.sqlite"};
    const ServerSettings settings{InstallationSettings(folder.Path(), {})};
    const ServerContent content{ServerContent::InstalledFolder()};
    const ServerRequest request{HttpMethod::Post, "/rewards/grant", QueryMembers(""), ""};
    RegisteredDevice sender;
};

TEST_F(QuestStore, CountsProgressIntoTheActiveQuestsAndTheBlockAsTheGameDoes) {
    const std::string coins = "5a0e57000000000000000003", games = "5a0e57000000000000000002";
    // Asserted, because at() below would throw for a quest that the content lacks.
    ASSERT_TRUE(content.quests.contains(coins) && content.quests.contains(games));
    Quests::WriteStatus(database, Profile(), coins, QuestStatus::Activate(content.quests.at(coins), 1000));
    Quests::WriteStatus(database, Profile(), games, QuestStatus::Activate(content.quests.at(games), 1000));

    const QuestConfig& config = content.questConfig;
    QuestProgress progress;
    progress.Add(config.CoinCounters[2], 7);  // gold
    progress.Add(config.GetGameCounter(GameType::DudezevAvez, GameDifficulty::Easy, GameRanking::OneStar), 1);
    VarointData block = Profiles::ReadBlock(database, Profile());
    // The quests are read back from the database afterwards, while the block is compared as this
    // call changed it in memory.
    Quests::CountProgress(Call(), block, config, progress);

    // What the game would hold after the same event.
    QuestStatus expectedCoins = QuestStatus::Activate(content.quests.at(coins), 1000);
    QuestStatus expectedGames = QuestStatus::Activate(content.quests.at(games), 1000);
    VarointData expectedBlock = Profiles::ReadBlock(database, Profile());
    // Applies the rules to fresh copies that never touch the database. The fixed numbers further
    // down guard against both sides being wrong in the same way.
    QuestCounting::CountIntoQuests(
        {{&content.quests.at(coins), &expectedCoins}, {&content.quests.at(games), &expectedGames}}, progress);
    QuestCounting::CountLifetime(expectedBlock, progress);

    EXPECT_EQ(Quests::ReadStatus(database, Profile(), coins), expectedCoins);
    EXPECT_EQ(Quests::ReadStatus(database, Profile(), games), expectedGames);
    // A quest uses each coin once: of the seven gold ones, five go to the gold counter and the two
    // left over to the counter for any coin. The lifetime count below has no such split and takes
    // all seven as PickupCoin.
    EXPECT_EQ(expectedCoins.progress, (CounterMap{{PickupCoinGold, 5}, {PickupCoin, 2}}));
    EXPECT_EQ(expectedGames.progress, (CounterMap{{PlayedGameEasy, 1}}));
    EXPECT_EQ(block, expectedBlock);
    EXPECT_EQ(block.QuestCount[static_cast<int>(PlayedDudezevAvezEasyOverOneStar)], 1);
    EXPECT_EQ(block.QuestCount[static_cast<int>(PickupCoin)], 7);

    // A counter group from another config than the one passed in must throw and not be quietly
    // ignored.
    const QuestConfig other;
    QuestProgress stray;
    stray.Add(other.TrashCounter, 1);
    EXPECT_THROW(Quests::CountProgress(Call(), block, config, stray), std::logic_error);
}

TEST(QuestContent, TheSampleWorldFeedsEveryGameIntoItsOwnCounterAndPlayedGame) {
    const ServerContent content{ServerContent::InstalledFolder()};
    const QuestConfig& config = content.questConfig;
    for (int game = 0; game < kGameTypes; ++game) {
        for (int difficulty = 0; difficulty < kGameDifficulties; ++difficulty) {
            for (int rank = 0; rank < kGameRankings; ++rank) {
                const CounterGroup& cell = config.GameCounters[game][difficulty][rank];
                // Has to stop the test, since front() on an empty group below would be undefined.
                ASSERT_FALSE(cell.empty()) << game << difficulty << rank;
                EXPECT_NE(std::ranges::find(cell, PlayedGame), cell.end()) << game << difficulty << rank;
                const std::string_view first = QuestCounterName(cell.front());
                // The first counter must belong to the game itself:
                // PlayedDudezevAvezEasyOverOneStar passes, while PlayedGameEasy, which all games
                // share, does not.
                EXPECT_TRUE(first.starts_with("Played") && !first.starts_with("PlayedGame")) << first;
            }
        }
        EXPECT_FALSE(config.GameJumpCounters[game].empty());
        EXPECT_FALSE(config.GameTimeCounters[game].empty());
    }
    // Each cell's first counter is distinct, since the best rank is read from it.
    std::set<QuestCounter> firsts;
    for (const auto& byGame : config.GameCounters) {
        for (const auto& byDifficulty : byGame) {
            for (const auto& cell : byDifficulty) firsts.insert(cell.front());
        }
    }
    // The set drops duplicates, so its size reaches the number of cells only if no two share a
    // first counter.
    EXPECT_EQ(firsts.size(), static_cast<size_t>(kGameTypes * kGameDifficulties * kGameRankings));
    EXPECT_EQ(config.QuestCompletedCounter, (CounterGroup{QuestCompleted}));
    EXPECT_GE(content.quests.size(), 8u);
}

}  // namespace
}  // namespace hoplark
