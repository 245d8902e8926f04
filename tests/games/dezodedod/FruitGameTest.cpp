/*
 * Drives the fruit game through its own calls: `AddGem` stands for a landing and `GroundPoundPush`
 * for the pound that cashes the chain in. The first tests follow a chain from landing to score,
 * refill and super fruit; the later ones cover the blender's orders, the end of the game and the
 * timing of a single cell. Collecting and refilling take several frames, so a test lets the cells
 * settle before it paints them again.
 */
#include "engine/animation/Animator.h"
#include "games/dezodedod/FruitCourtTest.h"

#include <algorithm>
#include <set>

#include "engine/ui/graphics/Image.h"
#include "minigame/court/CourtPlacer.h"

namespace hoplark {
namespace {

using enum GemType;
using State = MiniGame::eGameStates;

/// A pick sound leaves its pitch behind; -1 says that none played.
bool Picked() {
    // Asking clears the mark, so a test that also checks the pitch has to do that first.
    const bool played = FruitCourt::Fruit().currentPitch >= 0;
    FruitCourt::Fruit().currentPitch = -1;
    return played;
}

TEST_F(FruitCourt, LandingsOnOneColourMakeTheChainAndOthersDropIt) {
    LoadFruitCourt();
    Paint({Red, Red, Green, Red, Red, Green, Green, Green, Green});
    GemGame& game = Fruit();
    // Clears whatever pitch loading left, so that `Picked` answers for these landings alone.
    game.currentPitch = -1;
    game.AddGem(0);
    game.AddGem(1);
    game.AddGem(4);
    EXPECT_EQ(Chain(), (std::vector<int>{0, 1, 4}));
    EXPECT_TRUE(Picked());
    game.AddGem(1);
    EXPECT_EQ(Chain(), (std::vector<int>{0, 4, 1})) << "an earlier cell moves to the end";
    EXPECT_FALSE(Picked()) << "without a sound";
    game.AddGem(1);
    EXPECT_EQ(Chain(), (std::vector<int>{0, 4, 1})) << "bouncing in place changes nothing";

    // A cell of the chain that has changed colour meanwhile cuts the chain up to it, and the pick sounds as the
    // second of what is left.
    Cell(0).SetGem(Green, false);
    // The chain was 0, 4, 1 from the oldest. Cell 0 is no longer red, so it drops out, 4 and 1
    // stay, and 3 joins at the end.
    game.AddGem(3);
    EXPECT_EQ(Chain(), (std::vector<int>{4, 1, 3}));
    EXPECT_FLOAT_EQ(game.currentPitch, 0.6f);
    EXPECT_TRUE(Picked());

    game.AddGem(2);
    EXPECT_EQ(Chain(), std::vector<int>{2}) << "another colour starts afresh";
    EXPECT_FLOAT_EQ(game.currentPitch, 0.4f) << "at the pitch of a first fruit";
    EXPECT_TRUE(Picked());
    Cell(5).SetGem(Empty, false);
    game.AddGem(5);
    EXPECT_TRUE(Chain().empty()) << "an emptied cell drops the chain";
    EXPECT_FALSE(Picked());
    // Minus 1 is no cell index: the game remembers no last landing.
    EXPECT_EQ(game.lastField, -1);
}

TEST_F(FruitCourt, APoundPaysTheChainRefillsTheCellsAndLeavesASuperFruitFromSix) {
    LoadFruitCourt();
    struct Case {
        int length;
        float points;
        bool super;
    };
    // Without super fruit a chain of n pays 10 * n * (n + 1): 3 fruits give 10 * 3 * 4 = 120 and 6
    // give 10 * 6 * 7 = 420.
    for (const Case c : {Case{1, 20, false}, Case{3, 120, false}, Case{5, 300, false}, Case{6, 420, true}}) {
        SCOPED_TRACE(c.length);
        // Cells of the previous case may still be collecting or refilling, and would change the
        // colours painted next.
        Settle();
        Paint({Red, Red, Red, Red, Red, Red, Green, Green, Green});
        // The score runs on from case to case, so each one is judged by its difference.
        const float before = Fruit().GlobalScore();
        for (int i = 0; i < c.length; ++i) Fruit().AddGem(i);
        Fruit().GroundPoundPush(1);
        EXPECT_FLOAT_EQ(Fruit().GlobalScore() - before, c.points);
        EXPECT_TRUE(Chain().empty());
        // Collecting starts at the pounded cell and works back to the oldest, so cell 0 has to
        // wait unless it is the whole chain.
        EXPECT_EQ(Cell(0).currentState, c.length > 1 ? GemState::PreCollect : GemState::Collecting)
            << "the first of the chain goes last";
        Settle();
        EXPECT_EQ(Cell(c.length - 1).IsSuperGem(), c.super) << "on the pounded cell";
        for (int i = 0; i < 9; ++i) EXPECT_NE(Cell(i).currentGem, Empty) << "every cell refilled";
    }
    EXPECT_EQ(Stats().highestCombo, 6);
    // The sum over the four cases: 1 + 3 + 5 + 6. Reds that only came in as refills are not
    // counted.
    EXPECT_EQ(Stats().fruitCount[static_cast<int>(Red)], 15);
    for (int i = 0; i < 9; ++i) EXPECT_NE(Cell(i).currentGem, Orange) << "three colours on Easy";
}

TEST_F(FruitCourt, SuperFruitInAChainAddToTheMultiplierAndAnEmptyPoundPaysNothing) {
    LoadFruitCourt();
    Paint({Green, Green, Green, Red, Red, Red, Red, Red, Red});
    Cell(0).SetGem(Green, true);
    Cell(1).SetGem(Green, true);
    for (int i = 0; i < 3; ++i) Fruit().AddGem(i);
    Fruit().GroundPoundPush(1);
    // Three fruits pay 120 as in the test above, and the factor of 3 makes it 360.
    EXPECT_FLOAT_EQ(Fruit().GlobalScore(), 120 * 3) << "the multipliers add up: 1 and 2";
    EXPECT_EQ(On<Label>("Multiplier").Text, "3X");
    EXPECT_EQ(Stats().superFruitCount, 2);
    RunSeconds(2.1f);
    EXPECT_EQ(On<Label>("Multiplier").Text, "");

    Settle();
    // A copy, since a reference would compare the live statistics with themselves and could not
    // fail.
    const GameStats before = Stats();
    Fruit().GroundPoundPush(1);
    EXPECT_FLOAT_EQ(Fruit().GlobalScore(), 360);
    EXPECT_EQ(Stats().highestCombo, before.highestCombo);
    EXPECT_EQ(Stats().fruitCount, before.fruitCount);
}

TEST_F(FruitCourt, TheBlendersOrdersGrowSetBySetAndAChainLongEnoughMixesASmoothie) {
    // The text lands behind the four spaces of the fixture's placeholder, so only its later lines
    // carry their own indentation, deeper than the key.
    LoadFruitCourt(2, R"(fruitSprites:
      - {sprites: [dezodedod/Apple, dezodedod/Strawberry], icons: [dezodedod/apple, dezodedod/strawberry]}
      - {sprites: [dezodedod/Pear, dezodedod/Grapes], icons: [dezodedod/pear, dezodedod/grapes]}
      - {sprites: [dezodedod/Banana, dezodedod/Lemon], icons: [dezodedod/banana, dezodedod/lemon]}
      - {sprites: [dezodedod/Orange, dezodedod/Peach], icons: [dezodedod/orange, dezodedod/peach]})");
    GemGame& game = Fruit();
    EXPECT_EQ(game.gemAmount, 4);
    // Each order shows the picture of the fruit that this game draws for its colour.
    const auto showsTheDrawnFruit = [&] {
        for (size_t i = 0; i < game.currentMissions.size(); ++i) {
            const GemList& list = game.fruitSprites[static_cast<size_t>(game.currentMissions[i].type)];
            const auto drawn =
                std::find(list.sprites.begin(), list.sprites.end(), game.GetGemSprite(game.currentMissions[i].type));
            // Also guards the next line: for a picture missing from the list, the index would lie
            // one past its end.
            ASSERT_NE(drawn, list.sprites.end());
            // Sprites and icons are paired by position: if the game drew the second sprite, the
            // order shows the second icon.
            EXPECT_EQ(On<Image>(fmt::format("Order{}", i)).Picture, list.icons[drawn - list.sprites.begin()])
                << "order " << i;
        }
    };
    showsTheDrawnFruit();
    // Medium starts at 3 and the first set adds one: a single order of four.
    ASSERT_EQ(game.currentMissions.size(), 1u);
    EXPECT_EQ(game.currentMissions[0].amount, 4);
    EXPECT_EQ(On<Label>("Amount0").Text, "4X");
    EXPECT_NE(game.missionExclude, game.currentMissions[0].type);

    game.maxMissionAmount = 5;
    struct Set {
        std::vector<int> amounts;
    };
    // Each new set has one order more than the last, and each order in it asks one fruit fewer
    // than the one before: 4, 3 and then 4, 3, 2.
    for (const Set& set : {Set{{4, 3}}, Set{{4, 3, 2}}}) {
        game.MakeMission();
        ASSERT_EQ(game.currentMissions.size(), set.amounts.size());
        std::set<GemType> colours;
        for (size_t i = 0; i < set.amounts.size(); ++i) {
            EXPECT_EQ(game.currentMissions[i].amount, set.amounts[i]);
            colours.insert(game.currentMissions[i].type);
        }
        showsTheDrawnFruit();
        EXPECT_EQ(colours.size(), set.amounts.size()) << "no two orders share a colour";
    }
    // Three orders are the largest set, so this call begins a new round.
    game.MakeMission();
    EXPECT_EQ(game.maxMissionAmount, 6) << "a new round of sets asks one more";

    // Taken by value, because the orders are replaced once the smoothie is done.
    const GemType wanted = game.currentMissions[0].type;
    const float before = game.GlobalScore();
    game.CheckMissions(5, wanted);
    EXPECT_FALSE(game.currentMissions[0].fulfilled) << "too short";
    game.CheckMissions(7, wanted);
    EXPECT_TRUE(game.currentMissions[0].fulfilled) << "longer than asked is enough";
    EXPECT_TRUE(game.waitingForMission);
    // The points come with a delay after the order is fulfilled. No chain is pounded in between,
    // so the whole difference is the smoothie's.
    RunSeconds(2.1f);
    EXPECT_FLOAT_EQ(game.GlobalScore() - before, 600) << "the first smoothie";
    EXPECT_EQ(Stats().smoothiesMade, 1);
    // New orders are there only once this flag has dropped, so looking earlier would prove nothing
    // about them.
    ASSERT_TRUE(RunUntil([&] { return !game.waitingForMission; }, 4));
    EXPECT_FALSE(game.currentMissions.empty()) << "the next orders";
}

TEST_F(FruitCourt, TimeRunningOutDuringAPoundEndsTheGameAfterItAndTheCupStillFalls) {
    LoadFruitCourt();
    NavigatePushField& navigator = On<NavigatePushField>("Navigator");
    // Set by hand in place of a real pound; the game only looks at the flag to decide whether it
    // may end.
    navigator.isGroundPounding = true;
    Fruit().TimesUp();
    RunSeconds(1);
    EXPECT_EQ(Fruit().GameState, State::Play) << "the pound is still collecting";
    navigator.isGroundPounding = false;
    // Three frames are a twentieth of a second, still inside the tenth that the game waits.
    RunFrames(3);
    EXPECT_EQ(Fruit().GameState, State::Play) << "a tenth of a second after it";
    ASSERT_TRUE(RunUntil([] { return Fruit().GameState == State::None; }, 1));
    // The state may change on either side of the fall's start or end, so a cup still falling and
    // one already lying count alike.
    EXPECT_TRUE(On<Animator>("Cup").CurrentState().IsTag("Idle") || Fruit().cupFall) << "the cup falls";
    ASSERT_TRUE(RunUntil([] { return !Fruit().cupFall; }, 3)) << "and once it lies still, the avatar cheers";
}

TEST_F(FruitCourt, APoundThatNeverComesDownStillLetsTheGameEndAndTheBlenderMakesWayForTheFinale) {
    LoadFruitCourt(2, "hardUI: Blender");
    // The scene has the blender switched off, so it is the game that turned it on for this
    // difficulty.
    EXPECT_TRUE(Named("Blender").IsActiveSelf());
    NavigatePushField& navigator = On<NavigatePushField>("Navigator");
    // Left set to the end of the test, so only the navigator's time limit can release the game.
    navigator.isGroundPounding = true;
    Fruit().TimesUp();
    RunSeconds(navigator.errorChargeTime - 0.5f);
    EXPECT_EQ(Fruit().GameState, State::Play) << "it waits while the pound may yet land";
    // The window runs from half a second before the limit to half a second after it.
    ASSERT_TRUE(RunUntil([] { return Fruit().GameState == State::None; }, 1)) << "but not for ever";
    EXPECT_FALSE(Named("Blender").IsActiveSelf());
}

TEST_F(FruitCourt, ACellWaitsItsTurnInTheChainAndStandsStillWhilePaused) {
    LoadFruitCourt();
    FieldGem& cell = Cell(4);
    cell.Collect(4, false);
    EXPECT_EQ(cell.currentState, GemState::PreCollect);
    Fruit().SetPaused(true);
    // Longer than the 0.7 s the cell has to wait, so a clock that ran on during the pause would
    // show.
    RunSeconds(2);
    EXPECT_EQ(cell.currentState, GemState::PreCollect) << "no tick while paused";
    EXPECT_TRUE(cell.paused);
    Fruit().SetPaused(false);
    // 0.68 s falls just short of 0.7 s, and the 0.05 s added below passes it.
    RunSeconds(0.68f);
    EXPECT_EQ(cell.currentState, GemState::PreCollect);
    RunSeconds(0.05f);
    EXPECT_NE(cell.currentState, GemState::PreCollect) << "after 4 x 0.175 s";
    // Lets the refill finish first, or it could replace the fruit set by hand below.
    Settle();

    // An emptied cell shows nothing and marks its court cell with no interest.
    cell.SetGem(Empty, false);
    EXPECT_EQ(On<CourtPlacer>("Court").cellPositionsInterest[4].x, 0);
    cell.SetGem(Yellow, false);
    EXPECT_EQ(On<CourtPlacer>("Court").cellPositionsInterest[4].x, 3);
}

}  // namespace
}  // namespace hoplark
