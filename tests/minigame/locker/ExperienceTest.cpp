#include "engine/ui/graphics/Image.h"
#include "minigame/locker/LockerTest.h"

namespace hoplark {
namespace {

using ExperienceBar = LockerTest;

TEST_F(ExperienceBar, ShowsALevelUpForEachLevelGained) {
    Open();
    const std::vector<int>& costs = RewardsClient::Instance()->Levels().Costs();
    ASSERT_GE(costs.size(), 4u);
    Block().Level = 1;
    Block().ExpPoints = 0;
    const int tokens = Block().LarkTokens;
    EXPECT_EQ(LevelUpScreens(costs[1] + costs[2] + 5), 2);
    EXPECT_EQ(Block().Level, 3);
    EXPECT_EQ(Block().ExpPoints, 5);
    EXPECT_EQ(Block().LarkTokens, tokens + 2);
    EXPECT_TRUE(Experience().DoneLevelUp());
    EXPECT_EQ(Experience().ShownLevel(), 3);
}

TEST_F(ExperienceBar, ShowsNoLevelUpPastTheEndOfTheLevelTable) {
    Open();
    const int levels = static_cast<int>(RewardsClient::Instance()->Levels().Costs().size());
    Block().Level = levels - 1;
    Block().ExpPoints = 0;
    // One level to the end of the table, and experience to spare beyond it.
    EXPECT_EQ(LevelUpScreens(RewardsClient::Instance()->ExpMax(levels - 1) + 500), 1);
    EXPECT_EQ(Block().Level, levels);
    EXPECT_TRUE(Experience().DoneLevelUp());

    // A gain at the last level fills the bar and no more.
    EXPECT_EQ(LevelUpScreens(300), 0);
    EXPECT_TRUE(Experience().DoneLevelUp());
    EXPECT_FLOAT_EQ(Experience().expBar->FillAmount, 1);
}

}  // namespace
}  // namespace hoplark
