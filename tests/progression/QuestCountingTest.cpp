/*
 * Checks how an amount earned in play is spread over a group of counters. CountIntoQuest walks the
 * group in order for one quest, fills a targeted counter up to its goal and hands the surplus to
 * the next. CountIntoQuests does the same for several quests from one QuestProgress, CountLifetime
 * adds to the profile's block without goals, and IsComplete compares a quest's progress with its
 * target.
 */
#include <gtest/gtest.h>

#include "progression/rules/QuestCounting.h"

namespace hoplark {
namespace {

using enum QuestCounter;

TEST(QuestCounting, FillsTheFirstUnfinishedCounterAndCarriesOnlyTheSurplus) {
    struct Case {
        std::string what;
        CounterMap target;
        CounterMap before;
        CounterGroup group;
        int amount;
        CounterMap after;
    };
    // In the gold row 1 + 5 makes 6 against a goal of 2, so PickupCoinGold stops at 2 and the
    // other 4 go to PickupCoin. The order within the group decides which counter fills first.
    const Case cases[] = {
        {"a game of one easy round",
         {{PlayedZovezeEasy, 5}, {PlayedGameEasy, 5}},
         {{PlayedZovezeEasy, 3}, {PlayedGameEasy, 0}},
         {PlayedZovezeEasy, PlayedGameEasy},
         1,
         {{PlayedZovezeEasy, 4}, {PlayedGameEasy, 0}}},
        {"gold overflows into coins",
         {{PickupCoinGold, 2}, {PickupCoin, 10}},
         {{PickupCoinGold, 1}, {PickupCoin, 0}},
         {PickupCoinGold, PickupCoin},
         5,
         {{PickupCoinGold, 2}, {PickupCoin, 4}}},
        {"a finished counter passes the amount on whole",
         {{PickupCoinGold, 2}, {PickupCoin, 10}},
         {{PickupCoinGold, 2}, {PickupCoin, 0}},
         {PickupCoinGold, PickupCoin},
         5,
         {{PickupCoinGold, 2}, {PickupCoin, 5}}},
        {"a count above its goal is cut back and passes on its excess",
         {{PickupCoinGold, 2}, {PickupCoin, 10}},
         {{PickupCoinGold, 6}, {PickupCoin, 0}},
         {PickupCoinGold, PickupCoin},
         1,
         {{PickupCoinGold, 2}, {PickupCoin, 4}}},
        {"the last counter keeps what overflows it at its goal",
         {{PickupCoin, 10}},
         {{PickupCoin, 8}},
         {PickupCoinGold, PickupCoin},
         5,
         {{PickupCoin, 10}}},
        {"counters the quest does not target are passed over",
         {{PlayedGame, 3}},
         {{PlayedGame, 0}},
         {PlayedZoveze, PlayedGameEasy, PlayedGame},
         2,
         {{PlayedGame, 2}}},
        {"a target the status lacks counts from 0",
         {{PlayedGame, 3}, {GameJumped, 100}},
         {{PlayedGame, 1}},
         {GameJumped},
         40,
         {{PlayedGame, 1}, {GameJumped, 40}}},
    };
    for (const Case& c : cases) {
        const QuestInfo info{.target = c.target};
        QuestStatus status{.progress = c.before};
        QuestCounting::CountIntoQuest(info, status, c.group, c.amount);
        EXPECT_EQ(status.progress, c.after) << c.what;
    }
}

TEST(QuestCounting, GivesEachQuestTheWholeAmountAndTheLifetimeCountersAllOfIt) {
    const CounterGroup coins{PickupCoinGold, PickupCoin};
    const CounterGroup games{PlayedGame};
    QuestProgress progress;
    progress.Add(coins, 5);
    progress.Add(games, 1);

    const QuestInfo first{.target = {{PickupCoinGold, 2}, {PickupCoin, 10}}};
    const QuestInfo second{.target = {{PickupCoin, 3}, {PlayedGame, 1}}};
    QuestStatus firstStatus{.progress = {{PickupCoinGold, 1}, {PickupCoin, 0}}};
    QuestStatus secondStatus{.progress = {{PickupCoin, 0}, {PlayedGame, 0}}};
    // The 5 coins reach both quests undivided. The first spends 1 on gold and puts 4 into
    // PickupCoin; the second has no gold target, so they go straight to PickupCoin, where its goal
    // of 3 cuts them off.
    QuestCounting::CountIntoQuests({{&first, &firstStatus}, {&second, &secondStatus}}, progress);
    EXPECT_EQ(firstStatus.progress, (CounterMap{{PickupCoinGold, 2}, {PickupCoin, 4}}));
    EXPECT_EQ(secondStatus.progress, (CounterMap{{PickupCoin, 3}, {PlayedGame, 1}}));
    EXPECT_TRUE(QuestCounting::IsComplete(second, secondStatus));
    EXPECT_FALSE(QuestCounting::IsComplete(first, firstStatus));

    VarointData block;
    block.QuestCount[static_cast<int>(PickupCoin)] = 7;
    block.QuestCount[static_cast<int>(PlayedGame)] = 0x7ffffffe;
    // With this second game the progress holds 2, and 0x7ffffffe + 2 would pass the largest int. A
    // single game would land exactly on 0x7fffffff and leave the limit untested.
    progress.Add(games, 1);
    QuestCounting::CountLifetime(block, progress);
    // Without goals nothing spills over: both counters of the group get the full 5, gold 0 + 5 and
    // coins 7 + 5.
    EXPECT_EQ(block.QuestCount[static_cast<int>(PickupCoinGold)], 5);
    EXPECT_EQ(block.QuestCount[static_cast<int>(PickupCoin)], 12);
    EXPECT_EQ(block.QuestCount[static_cast<int>(PlayedGame)], 0x7fffffff) << "stops at the end of the range";
}

TEST(QuestCounting, ATargetMissingFromTheProgressDoesNotHoldCompletionBack) {
    // GameJumped is targeted but may be absent from the progress. An absent entry is skipped, not
    // read as 0, while a present one at 99 of 100 does hold the quest back.
    const QuestInfo info{.target = {{PlayedGame, 3}, {GameJumped, 100}}};
    EXPECT_TRUE(QuestCounting::IsComplete(info, {.progress = {{PlayedGame, 3}}}));
    EXPECT_FALSE(QuestCounting::IsComplete(info, {.progress = {{PlayedGame, 3}, {GameJumped, 99}}}));
    EXPECT_TRUE(QuestCounting::IsComplete({}, {}));
}

}  // namespace
}  // namespace hoplark
