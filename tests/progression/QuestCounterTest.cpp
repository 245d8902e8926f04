/*
 * Pins the numbers and names of a sample of quest counters, so that renumbering or renaming one of
 * them fails here.
 */
#include "progression/rules/QuestCounter.h"

#include <gtest/gtest.h>

namespace hoplark {
namespace {

TEST(QuestCounter, KeepsTheNumbersTheProfileAndTheBackendShare) {
    const std::pair<std::string_view, int> fixed[] = {
        {"Null", 0},           {"GameJumped", 1},       {"PlayedGame", 13},  {"PlayedZoveze", 29},
        {"PickupLetterH", 99}, {"QuestCompleted", 136}, {"DodgeBalls", 139}, {"GameJumpedDezodEdod", 146},
        {"LevelsGained", 161}, {"HighFiveMutual", 164},
    };
    for (const auto& [name, number] : fixed) {
        const auto counter = ParseQuestCounter(name);
        ASSERT_TRUE(counter) << name;
        EXPECT_EQ(static_cast<int>(*counter), number) << name;
        EXPECT_EQ(QuestCounterName(*counter), name);
    }
    // Nb sits one past the highest number above, 164, so a counter added at the end of the enum
    // shifts it and fails this line.
    EXPECT_EQ(static_cast<int>(QuestCounter::Nb), 165);
}

TEST(QuestCounter, TakesOnlyExactNames) {
    for (const std::string_view name : {"playedgame", "PLAYEDGAME", "Played Game", "", "Nb", "13"}) {
        EXPECT_FALSE(ParseQuestCounter(name)) << name;
    }
}

}  // namespace
}  // namespace hoplark
