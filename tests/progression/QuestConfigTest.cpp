/*
 * Checks how counter groups are read from a JSON document and how amounts are added up for them. A
 * group lists the counters that one event advances, and its place in the nested arrays says which
 * event that is. Groups that are absent or malformed come out empty and do not stop the others
 * from being read.
 */
#include <gtest/gtest.h>

#include "platform/Json.h"
#include "progression/rules/QuestConfig.h"

namespace hoplark {
namespace {

using enum QuestCounter;

TEST(QuestConfig, WithoutADocumentEveryGroupIsEmpty) {
    QuestConfig config;
    // Filled beforehand to show that reading replaces old content even when the document holds
    // nothing.
    config.GameJumpCounters[0] = {GameJumped};
    config.FromJSON(Json());
    EXPECT_TRUE(config.GameJumpCounters[0].empty());
    EXPECT_TRUE(config.GetGameCounter(GameType::DezodEdod, GameDifficulty::Hard, GameRanking::ThreeStars).empty());
    EXPECT_TRUE(config.QuestCompletedCounter.empty());
    EXPECT_TRUE(config.HighFiveMutualCounter.empty());
}

TEST(QuestConfig, ReadsEachGroupByThePlaceOfItsEvent) {
    // GameCounters nests by game, difficulty and ranking, so the filled group at [3][2][3] is
    // BasketBall, Hard, ThreeStars. LetterCounters has nine entries on purpose, more than the
    // seven letters of the word; the surplus must do no harm.
    const Json counters = Json::Parse(R"({
        "GameJumpCounters": [["GameJumpedZoveze", "GameJumped"], [], ["GameJumped"], ["GameJumpedBasketBall"]],
        "CoinCounters": [["PickupCoinBronze"], ["PlayedGame", "NoSuchCounter"], "PickupCoin"],
        "LetterCounters": [["PickupLetterH"], [], [], [], [], [], [], ["PickupLetter"], ["PickupLetter"]],
        "GameCounters": [[], [], [], [[], [], [[], [], [], ["PlayedBasketBallHardOverThreeStars", "PlayedGame"]]]],
        "QuestCompletedCounter": ["QuestCompleted"],
        "TrashCounter": ["PlayedZovezeEasy", "PlayedGameEasy", "PlayedZoveze"],
        "DodgeBallsCounter": ["dodgeballs"]
    })");
    QuestConfig config;
    config.FromJSON(counters);

    EXPECT_EQ(config.GameJumpCounters[0], (CounterGroup{GameJumpedZoveze, GameJumped}));
    EXPECT_EQ(config.GameJumpCounters[3], (CounterGroup{GameJumpedBasketBall}));
    EXPECT_TRUE(config.GameJumpCounters[4].empty()) << "beyond the document";
    EXPECT_TRUE(config.GameJumpCounters[5].empty());
    EXPECT_EQ(config.CoinCounters[0], (CounterGroup{PickupCoinBronze}));
    EXPECT_TRUE(config.CoinCounters[1].empty()) << "one wrong name spoils the group";
    EXPECT_TRUE(config.CoinCounters[2].empty()) << "a name is no group";
    EXPECT_EQ(config.LetterCounters[0], (CounterGroup{PickupLetterH}));
    EXPECT_EQ(config.GetGameCounter(GameType::BasketBall, GameDifficulty::Hard, GameRanking::ThreeStars),
              (CounterGroup{PlayedBasketBallHardOverThreeStars, PlayedGame}));
    EXPECT_EQ(config.QuestCompletedCounter, (CounterGroup{QuestCompleted}));
    // Order matters because surplus progress passes from one counter of a group to the next.
    EXPECT_EQ(config.TrashCounter, (CounterGroup{PlayedZovezeEasy, PlayedGameEasy, PlayedZoveze})) << "in order";
    EXPECT_TRUE(config.DodgeBallsCounter.empty()) << "names are exact";
}

TEST(QuestProgress, AddsUpByTheGroupItselfNotWhatItHolds) {
    QuestConfig config;
    // Two groups with equal content, so that just their addresses tell them apart.
    config.TrashCounter = config.TrashFullCounter = {PickupTrash};
    QuestProgress progress;
    progress.Add(config.TrashCounter, 2);
    progress.Add(config.TrashFullCounter, 1);
    progress.Add(config.TrashCounter, 3);
    ASSERT_EQ(progress.counters.size(), 2u);
    // The amounts 2 and 3 meet in one entry as 5, at the place where the group was first added.
    // The cast gives the pair the same pointer type as the stored entry.
    EXPECT_EQ(progress.counters[0], std::make_pair(static_cast<const CounterGroup*>(&config.TrashCounter), 5));
    EXPECT_EQ(progress.counters[1].second, 1);
}

}  // namespace
}  // namespace hoplark
