/*
 * Follows an ordinary pickup from the touch to the end of its floating points, along with the
 * conditions that change it: a multiplier, a disabled item, a low ceiling, a freeze. The avatar's
 * touch reaches ItemGame::PlayerHitObject, which logs the hit, adds to the stats and the score,
 * and starts bonus time or a freeze by the coin's Id. The court drops the record at once, while
 * the node lives on until its points have faded. Tests that watch the node therefore hold a Ref to
 * it from before the touch.
 */
#include "engine/scene/Time.h"
#include "engine/ui/text/WorldText.h"
#include "minigame/items/BobAndRotateSharp.h"
#include "minigame/items/ItemsTest.h"
#include "minigame/security/SecuredFields.h"

namespace hoplark {
namespace {

TEST_F(Items, PointsAreWrittenInTheirShortestForm) {
    // The floats are held exactly, so the texts show the formatting alone: no trailing zeros, no
    // exponent for seven digits, and decimals kept where there are some.
    const std::vector<std::pair<float, std::string>> cases = {
        {20, "20"}, {30, "30"}, {25.5f, "25.5"}, {1234567, "1234567"}, {0.125f, "0.125"}};
    for (const auto& [points, text] : cases) EXPECT_EQ(PointsText(points), text) << points;
}

TEST_F(Items, ATouchScoresWithTheMultiplierCountsTheKindAndTheItemPops) {
    LoadCourt("<l><field><r><c>1,0</c><c>1,0</c></r></field></l>");
    Play().Multiplier.emplace_back(1.5f, true);
    // CurrentMultiplier follows the list of multipliers once a frame has run. The coin's 20 points
    // then score 20 x 1.5 = 30.
    RunFrames(1);
    ASSERT_EQ(Play().CurrentMultiplier(), 1.5f);
    const Ref<Node> item = ItemOn(0).item;
    TouchCell(0);
    EXPECT_EQ(Play().hits, std::vector<std::string>{"Coin"});
    EXPECT_EQ(Play().GlobalScore(), 30);
    EXPECT_EQ(Stats().coinCount[static_cast<int>(Coin::Gold)], 1);
    EXPECT_EQ(Court().CurrentItems.size(), 1u) << "its record leaves the court at the pickup";
    ASSERT_TRUE(item);
    EXPECT_EQ(item->At("Points")->Get<WorldText>()->Text, "30") << "the plain points that the score gains";
    EXPECT_TRUE(item->At("Points")->IsActive());
    const float start = item->At("Points")->Position().y;
    // Thirty frames are half a second, so the text should have climbed about 1.5. The item must
    // still exist at this point for the height and the tint to be read.
    RunFrames(30);
    ASSERT_TRUE(item);
    EXPECT_NEAR(item->At("Points")->Position().y - start, 3 * 0.5f, 0.1f) << "rises 3 a second";
    EXPECT_LT(item->At("Points")->Get<WorldText>()->Tint.a, 0.75f) << "and fades";

    // The avatar first leaves, so that coming back is a new contact and not the old one going on.
    Touch({50, 0, 50});
    Touch(item->Position());
    EXPECT_EQ(Play().hits.size(), 1u) << "a second touch of a taken item counts nothing";
    RunSeconds(1.6f);
    EXPECT_FALSE(item) << "gone once its points have faded";
}

// The avatar can land on an item during the intro, before the game first sets its multiplier: the store then holds 0,
// which the scoring counts as 1.
TEST_F(Items, AnItemTakenBeforeTheMultiplierIsSetShowsThePointsItScores) {
    LoadCourt("<l><field><r><c>1,0</c><c>1,0</c></r></field></l>");
    // LoadCourt returns once the game is in Play, past the intro, so the 0 is put back by hand to
    // recreate that early state. A plain product would score 0 x 20 = 0 and show "0".
    SecuredFields::SetFloat("CurrentMultiplier", 0);
    const Ref<Node> item = ItemOn(0).item;
    TouchCell(0);
    ASSERT_TRUE(item);
    EXPECT_EQ(Play().GlobalScore(), 20);
    EXPECT_EQ(item->At("Points")->Get<WorldText>()->Text, "20");
}

TEST_F(Items, ADisabledItemIgnoresTouchesAndForcedPickups) {
    LoadCourt("<l><field><r><c>1,0</c></r></field></l>");
    CoinOn(0).Disabled = true;
    TouchCell(0);
    CoinOn(0).ForcePickup();
    RunFrames(1);
    EXPECT_TRUE(Play().hits.empty());
    // CoinOn searches the court's records and throws when there is none for the cell, so this line
    // also shows that the item is still on the court.
    EXPECT_FALSE(CoinOn(0).isPickedUp);
}

TEST_F(Items, PointsAboveTheCeilingEndThePickupAtOnce) {
    LoadCourt("<l><field><r><c>1,0</c><c>1,0</c></r></field></l>");
    // Puts the ceiling below the court's floor, so the points are above it from the start. The
    // item is then gone within four frames, where an ordinary pickup still stands after thirty.
    Court().Dimensions.CourtCieling = -1;
    const Ref<Node> item = ItemOn(0).item;
    TouchCell(0);
    RunFrames(2);
    EXPECT_FALSE(item);
}

TEST_F(Items, TimeExtendAddsBonusTimeAndAFreezeHoldsTheClockAndTheBobbing) {
    LoadCourt("<l><field><r><c>6,0</c><c>7,0</c><c>1,0</c></r></field></l>");
    TouchCell(0);
    EXPECT_EQ(Play().currentBonus, 5);
    EXPECT_EQ(Stats().coinCount[static_cast<int>(Coin::TimeExtend)], 1);

    RunFrames(10);
    const float clockBefore = Play().Timing._internalTime();
    RunFrames(1);
    // Shows that the clock was moving, without which the equal readings after the freeze would
    // prove nothing.
    EXPECT_NE(Play().Timing._internalTime(), clockBefore) << "the clock runs until the freeze";
    TouchCell(1);
    EXPECT_TRUE(Play().IsFrozen());
    const float clockFrozen = Play().Timing._internalTime();
    RunFrames(30);
    EXPECT_FLOAT_EQ(Play().Timing._internalTime(), clockFrozen) << "the clock holds";
    EXPECT_EQ(Stats().coinCount[static_cast<int>(Coin::TimeFreeze)], 1);
}

TEST_F(Items, ItemsBobInRingsAboutTheCourtsCentreAndHoldWhileFrozen) {
    // The centre of the court's corners is (2, 1); the cells (0, 0) and (4, 2) are equally far from it.
    LoadCourt("<l><field><r><c>7,0</c><c>0,0</c><c>7,0</c></r><r><c>0,0</c><c>0,0</c><c>7,0</c></r></field></l>");
    const auto bob = [](int cell) { return ItemOn(cell).item->Child(0)->Get<BobAndRotateSharp>(); };
    const float diagonal = glm::distance(Vec2(-1, -1), Vec2(5, 3));
    // The offset is the distance from the centre as a share of the court's diagonal, times pi: for
    // cell 0 about 2.236 / 7.211 x pi = 0.974. At a corner, half the diagonal away, it would be pi
    // / 2, which the doubling inside the sine turns into half a cycle.
    EXPECT_NEAR(bob(0)->timeHeightOffset, glm::distance(Vec2(2, 1), Vec2(0, 0)) * 3.14159265f / diagonal, 1e-4f);
    EXPECT_FLOAT_EQ(bob(0)->timeHeightOffset, bob(5)->timeHeightOffset);
    RunFrames(7);
    EXPECT_FLOAT_EQ(ItemOn(0).item->Child(0)->LocalPosition().y, ItemOn(5).item->Child(0)->LocalPosition().y)
        << "equally far from the centre, in step";

    Play().SetFrozen(true);
    const Vec3 held = ItemOn(0).item->Child(0)->LocalPosition();
    const Quat turned = ItemOn(0).item->Child(0)->LocalRotation();
    RunFrames(20);
    EXPECT_EQ(ItemOn(0).item->Child(0)->LocalPosition(), held);
    EXPECT_EQ(ItemOn(0).item->Child(0)->LocalRotation(), turned);
    Play().SetFrozen(false);
    RunFrames(1);
    // The height is worked out from the current time and not from the held one, so after the
    // freeze the item takes the place it would have had without it.
    const float expected = 0.5f * std::sin((bob(0)->timeHeightOffset + Time::Now()) * 2);
    EXPECT_NEAR(ItemOn(0).item->Child(0)->LocalPosition().y, expected, 1e-4f) << "carries on by the clock";
}

TEST_F(Items, TheLastItemOfALayoutClearsTheBoard) {
    LoadCourt("<l><field><r><c>1,0</c><c>1,0</c></r></field><field><r><c>1,0</c></r></field></l>");
    TouchCell(0);
    RunFrames(3);
    // One item of the first field is still left. The event comes with the second, although another
    // field follows in the level.
    EXPECT_EQ(Events().Count(FlumboEventTriggerType::ClearBoard), 0);
    TouchCell(1);
    RunFrames(3);
    EXPECT_EQ(Events().Count(FlumboEventTriggerType::ClearBoard), 1);
}

}  // namespace
}  // namespace hoplark
