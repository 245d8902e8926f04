/*
 * Plays the memory game from the choice of difficulty to its end and checks its rounds, hearts,
 * squares and hint. Two objects share the work: the field logic holds the sequence, the lives and
 * the display, and the game logic holds the player's turn, the pause and the pound of the avatar.
 * A test calls Choose first, then AwaitTurn before it reads the sequence, and answers either
 * directly with SetStep or by way of GroundPoundPush and the avatar's place. The steps are numbers
 * into the field list, from which the helpers work out the right colour and a wrong one.
 */
#include <fmt/format.h>

#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Time.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/UiRect.h"
#include "games/GamesTypes.h"
#include "games/larkmansays/LarkManSaysField.h"
#include "games/larkmansays/LarkManSaysFieldLogic.h"
#include "games/larkmansays/LarkManSaysGameLogic.h"
#include "minigame/game/MiniGameTest.h"
#include "minigame/player/PlayerController.h"
#include "support/LogCapture.h"

namespace hoplark {
namespace {

using GameState = MiniGame::eGameStates;
using Move = PlayerController::eStates;

// The order matters: it gives the fields their places, from red at x 0 to purple at x 12, and the
// last one is the field that the easier difficulties leave out. The names of the values also serve
// as node names.
constexpr eSSFieldColor kColours[] = {eSSFieldColor::red, eSSFieldColor::blue, eSSFieldColor::yellow,
                                      eSSFieldColor::green, eSSFieldColor::purple};

/// The game with five fields in a row, 3 apart, the hearts, a row of squares with room for three at their full size,
/// the round's label and the turn's hint, and an avatar whose
/// controller stands on an inactive node, so that the test decides what it is doing and where its shape is.
struct MemoryGame : MiniGameTest {
    MemoryGame() {
        RegisterGamesTypes(TypeRegistry::Current());
        std::string fields, infos;
        for (int i = 0; i < 5; ++i) {
            const std::string colour(EnumName(kColours[i]));
            // The braces are doubled for this one call. The finished text is passed to the outer
            // format as an argument, which does not read its braces again.
            fields += fmt::format(
                "    - {{name: {0}, at: [{1}, 0, 0], LarkManSaysField: {{cylinderAnimator: ./Glow}}, BoxCollider: "
                "{{IsTrigger: true, Size: 2}}, children: [{{name: Glow, Animator: {{Controller: {{states: "
                "{{Dark: , ssFieldCylinderAppear: {{clip: {{length: 0.5}}, transitions: {{to: Dark}}}}}}}}}}}}]}}\n",
                colour, i * 3);
            // Each entry ties a colour to the field node of the same name, by a path from the
            // Fields node.
            infos +=
                fmt::format("      - {{name: {0}, startColor: {0}, UIColor: white, fieldObject: ./{0}}}\n", colour);
        }
        Load(fmt::format(R"(
- name: Game
  EventLog:
  PlayerStats: {{gameType: Nb}}
  LarkManSaysGameLogic: {{Enabled: false, flumboEventTrigger: ., AvatarController: Jumper, Timing: {{TimingType: Disabled}}}}
- name: Fields
  LarkManSaysFieldLogic:
    fields:
{}    LiveCloneObject: Hearts/Heart
    cloneObject: /Hud/Display/Square
    gridResizeObject: /Hud/Display
    currentRoundText: Round
    turnHint: Hint
  children:
{}- {{name: Round, Label: }}
- {{name: Hint}}
- {{name: Hearts, children: [{{name: Heart}}]}}
- name: Hud
  Canvas:
  children:
    - name: Display
      UiRect: {{Size: [300, 100]}}
      GridLayout: {{Rows: 1, CellSize: [300, 100]}}
      GridLayoutElementsResizer: {{InheritSize: ., useX: true, Xdivine: 1}}
      children: [{{name: Square, UiRect: , children: [{{name: Colour, UiRect: {{Size: 80}}, Image: }}]}}]
- {{name: Avatar, tag: Player, at: [0, 0, 30], CapsuleCollider: {{Radius: 0.4, Height: 1.9, Centre: [0, 1, 0]}}, RigidBody: {{IsKinematic: true}}}}
- {{name: Jumper, active: false, PlayerController: {{Avatar: Avatar, UseJumpAction: false}}}}
)",
                         infos, fields));
        // The fade is reported as over here, so tests start in a running game that still waits for
        // a difficulty.
        Game().SceneFadeIsDone();
        RunFrames(2);
    }

    static LarkManSaysGameLogic& Game() { return On<LarkManSaysGameLogic>("Game"); }
    static LarkManSaysFieldLogic& Logic() { return On<LarkManSaysFieldLogic>("Fields"); }
    static PlayerController& Jumper() { return On<PlayerController>("Jumper"); }

    void Choose(GameDifficulty difficulty) {
        // Choosing does not start the first round at once, so the helper waits until it has come.
        Logic().ChooseDifficulty(difficulty);
        ASSERT_TRUE(RunUntil([] { return Logic().round == 1; }, 3));
    }
    /// Waits for the player's turn of this round.
    void AwaitTurn() {
        // The limit is wide because the show grows with the round: 20 steps of 0.4 s take 8 s by
        // themselves.
        ASSERT_TRUE(RunUntil([] { return Game().playerSequence; }, 60));
    }
    /// The colour that the player must pound next.
    static eSSFieldColor Next() { return Logic().fields[static_cast<size_t>(Logic().currentSteps.front())].startColor; }
    // Red unless red is the right one, then blue. Both are in play at every difficulty, so the
    // answer is a real field and still wrong.
    static eSSFieldColor NotNext() { return Next() == eSSFieldColor::red ? eSSFieldColor::blue : eSSFieldColor::red; }
    /// Pounds the whole sequence back, right.
    void PoundAllBack() {
        // The turn must have come, or the sequence could be empty and the loop would end without a
        // pound. Each right step takes one off the front, which is what ends the loop.
        AwaitTurn();
        while (!Logic().currentSteps.empty()) Logic().SetStep(Next());
    }
    // Reads each square's own switch, not whether its parents are active, so a hidden Display does
    // not change the result.
    static std::vector<bool> SquaresShown() {
        std::vector<bool> shown;
        for (const Ref<Node>& square : Logic().colorDisplayElements) shown.push_back(square->IsActiveSelf());
        return shown;
    }
};

/// What each difficulty plays.
struct Rules {
    GameDifficulty difficulty;
    int fields;
    int lives;
    // Whether the squares accompany the show of the sequence, and whether they come back as the
    // player pounds it.
    bool before, whilePlaying;
};

class Difficulty : public MemoryGame, public testing::WithParamInterface<Rules> {};

TEST_P(Difficulty, PlaysItsFieldsHeartsAndDisplay) {
    const Rules rules = GetParam();
    EXPECT_FALSE(Game().IsEnabled()) << "until a difficulty is chosen";
    EXPECT_FALSE(Named("Round").IsActiveSelf());
    EXPECT_FALSE(Named("Hearts").IsActiveSelf());
    Choose(rules.difficulty);
    EXPECT_FALSE(Logic().selection);
    EXPECT_EQ(Game()._difficulty, rules.difficulty);
    EXPECT_EQ(Logic().fields.size(), static_cast<size_t>(rules.fields));
    EXPECT_EQ(Logic().activatedColors.size(), static_cast<size_t>(rules.fields));
    EXPECT_EQ(Named("purple").IsActiveSelf(), rules.fields == 5) << "the fifth field is out of play below Hard";
    EXPECT_EQ(Logic().liveObjects.size(), static_cast<size_t>(rules.lives));
    EXPECT_EQ(Logic().useColorDisplayBefore, rules.before);
    EXPECT_EQ(Logic().useColorDisplayWhilePlay, rules.whilePlaying);
    // With both switches off, as on Hard, the whole display goes and not just its squares.
    EXPECT_EQ(Named("Display").IsActiveSelf(), rules.before || rules.whilePlaying);
    EXPECT_EQ(On<Label>("Round").Text, "Round: 1");
    EXPECT_TRUE(Named("Round").IsActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Rules, Difficulty,
                         testing::Values(Rules{GameDifficulty::Easy, 4, 3, true, true},
                                         Rules{GameDifficulty::Medium, 4, 2, true, false},
                                         Rules{GameDifficulty::Hard, 5, 1, false, false}),
                         [](const testing::TestParamInfo<Rules>& info) {
                             // The parameter's name becomes part of the test's name, so a failure
                             // tells which difficulty broke.
                             return std::string(EnumName(info.param.difficulty));
                         });

TEST_F(MemoryGame, ShufflingDealsTheFieldsToTheColoursOnce) {
    // Set before Choose, since the deal takes place when the difficulty is chosen and clears the
    // flag again.
    Logic().shuffleFields = true;
    std::vector<SceneObject*> before;
    for (const cFieldInfo& info : Logic().fields) before.push_back(info.fieldObject.Target());
    // Seeded dice whose deal moves fields: one that deals nothing leaves every colour on its own field.
    Dice() = RandomStream(7);
    // Hard keeps all five fields, so the lists before and after hold the same ones and can be
    // compared without regard to order.
    Choose(GameDifficulty::Hard);
    EXPECT_FALSE(Logic().shuffleFields);
    std::vector<SceneObject*> after;
    for (const cFieldInfo& info : Logic().fields) {
        after.push_back(info.fieldObject.Target());
        EXPECT_EQ(info.fieldObject->color, info.startColor) << "each field takes the colour it is dealt";
    }
    EXPECT_THAT(after, testing::UnorderedElementsAreArray(before));
    EXPECT_NE(after, before) << "the fields were dealt anew";
}

TEST_F(MemoryGame, RoundNShowsNStepsEachFasterDownToTheFloor) {
    Choose(GameDifficulty::Easy);
    std::vector<float> switchTimes;
    for (int round = 1; round <= 20; ++round) {
        AwaitTurn();
        EXPECT_EQ(Logic().round, round);
        EXPECT_EQ(Logic().stepsHistory.size(), static_cast<size_t>(round));
        EXPECT_EQ(Logic().currentSteps, Logic().stepsHistory);
        // Read in the turn of round n, this is already the time for round n + 1: after the first
        // round's full second it holds 0.95.
        switchTimes.push_back(Logic().internalSwitchTime);
        PoundAllBack();
        // The last round does not wait for a round 21, so that the label checked at the end still
        // says 20.
        ASSERT_TRUE(RunUntil([&] { return Logic().round == round + 1 || round == 20; }, 5));
    }
    // Round n + 1 shows each step for 0.95^n s: round 18 for 0.418 s, and round 19, at 0.397, for the floor's 0.4.
    EXPECT_NEAR(switchTimes[0], 0.95f, 1e-4f);
    EXPECT_GT(switchTimes[16], 0.41f);
    // Entry 17 is read in round 18: 0.95 to the 18th is 0.397, which the floor lifts to 0.4.
    EXPECT_FLOAT_EQ(switchTimes[17], 0.4f);
    EXPECT_FLOAT_EQ(switchTimes[19], 0.4f);
    EXPECT_EQ(On<Label>("Round").Text, "Round: 20");
}

TEST_F(MemoryGame, TheShowTakesItsTimeAndHoldsWhilePaused) {
    Choose(GameDifficulty::Easy);
    const float shown = Time::Now();
    AwaitTurn();
    // One step of a second, then a second before the turn.
    EXPECT_NEAR(Time::Now() - shown, 2, 0.1f);
    PoundAllBack();
    ASSERT_TRUE(RunUntil([] { return Logic().round == 2; }, 3));
    Game().SetPaused(true);
    // Round 2 would need about 2 x 0.95 + 1 = 2.9 s for its show, so 5 s would be enough to reach
    // the turn if the pause did not hold it.
    RunSeconds(5);
    EXPECT_FALSE(Game().playerSequence) << "the show waits behind the pause menu";
    Game().SetPaused(false);
    AwaitTurn();
}

TEST_F(MemoryGame, AWrongFieldCostsAHeartAndTheRightOneMustStillBePounded) {
    Choose(GameDifficulty::Easy);
    AwaitTurn();
    // A copy, because the sequence itself is compared after the wrong pound.
    const std::vector<int> steps = Logic().currentSteps;
    Logic().SetStep(NotNext());
    EXPECT_EQ(Logic().lives, 2);
    EXPECT_EQ(Logic().liveObjects.size(), 2u);
    EXPECT_EQ(Logic().currentSteps, steps) << "the sequence has not moved on";
    EXPECT_FALSE(Logic().gameOver);
    Logic().SetStep(Next());
    EXPECT_TRUE(Logic().currentSteps.empty());
    // Orange is none of the five fields and would be a wrong answer in a turn; with the sequence
    // empty it is passed over.
    Logic().SetStep(eSSFieldColor::orange);
    EXPECT_EQ(Logic().lives, 2) << "nothing is asked between turns";
}

TEST_F(MemoryGame, OnHardTheFirstWrongFieldEndsTheGame) {
    Choose(GameDifficulty::Hard);
    AwaitTurn();
    Logic().SetStep(NotNext());
    EXPECT_TRUE(Logic().gameOver);
    EXPECT_TRUE(Logic().liveObjects.empty());
    // SetStep ends the game in the field logic at once; the game logic gets two frames to close
    // the turn and leave Play.
    RunFrames(2);
    EXPECT_FALSE(Game().playerSequence);
    EXPECT_NE(Game().GameState, GameState::Play);
    // Counted, not just looked for, as the end must be reported a single time.
    EXPECT_EQ(On<EventLog>("Game").Count(FlumboEventTriggerType::ClearGame), 1);
    ASSERT_TRUE(RunUntil([] { return Game().HasSendPlayerStats; }, 10));
    EXPECT_EQ(On<PlayerStats>("Game").score, 0) << "the game scores no points";
}

TEST_F(MemoryGame, APoundCountsOnlyInTheTurnAndOnAField) {
    Choose(GameDifficulty::Easy);
    // The controller's node is inactive, so the state stays as the test sets it.
    Jumper().State = Move::Jump;
    Game().GroundPoundPush(1);
    EXPECT_FALSE(Game().groundPoundActivated) << "outside the player's turn";
    AwaitTurn();
    EXPECT_TRUE(Jumper().UseJumpAction) << "the action button works in the turn only";

    // Landed between two fields: the pound waits for as long as the avatar jumps in place, then is dropped.
    Named("Avatar").SetPosition({1.5f, 0, 0});
    Game().GroundPoundPush(1);
    RunFrames(3);
    EXPECT_TRUE(Game().groundPoundActivated);
    Jumper().State = Move::Hop;
    RunFrames(1);
    EXPECT_FALSE(Game().groundPoundActivated);
    // A pound that is dropped is not a wrong answer.
    EXPECT_EQ(Logic().lives, 3);

    // On the next field of the sequence.
    Jumper().State = Move::Jump;
    const size_t next = static_cast<size_t>(Logic().currentSteps.front());
    Named("Avatar").SetPosition(Logic().fields[next].fieldObject->Owner().Position());
    Game().GroundPoundPush(1);
    // The frames let the physics find the avatar inside the field's trigger, from which the pound
    // learns its colour.
    RunFrames(3);
    EXPECT_FALSE(Game().groundPoundActivated);
    // Round 1 has one step, so one right pound empties the sequence and the turn closes.
    EXPECT_TRUE(Logic().currentSteps.empty());
    EXPECT_EQ(Logic().lives, 3);
    ASSERT_TRUE(RunUntil([] { return !Game().playerSequence; }, 2));
    EXPECT_FALSE(Jumper().UseJumpAction);
}

TEST_F(MemoryGame, TheSquaresSpellTheSequenceAsEachDifficultyShowsIt) {
    Choose(GameDifficulty::Easy);
    PoundAllBack();
    // Round 2 has two steps, the fewest that tell squares coming up one by one from all at once.
    ASSERT_TRUE(RunUntil([] { return Logic().round == 2; }, 3));
    RunFrames(1);
    EXPECT_THAT(SquaresShown(), testing::ElementsAre(true, false)) << "coming up one by one as they are shown";
    AwaitTurn();
    EXPECT_THAT(SquaresShown(), testing::ElementsAre(false, false)) << "hidden for the player's turn";
    Logic().SetStep(Next());
    EXPECT_THAT(SquaresShown(), testing::ElementsAre(true, false)) << "and back as each is pounded";
}

TEST_F(MemoryGame, OnMediumTheSquaresGoForThePlayersTurn) {
    Choose(GameDifficulty::Medium);
    RunFrames(1);
    EXPECT_THAT(SquaresShown(), testing::ElementsAre(true));
    // IsActive asks for the whole chain of parents, so it is the display as a whole that is looked
    // at here.
    EXPECT_TRUE(Named("Display").IsActive());
    AwaitTurn();
    EXPECT_FALSE(Named("Display").IsActive());
    // This is the last step of round 1, and no frame runs before the check, so the display is
    // still in the state that the turn left it in.
    Logic().SetStep(Next());
    EXPECT_FALSE(Named("Display").IsActive());
}

TEST_F(MemoryGame, TheSquaresShrinkToFitTheirCellsAsTheSequenceGrows) {
    Choose(GameDifficulty::Easy);
    for (int round = 1; round <= 6; ++round) {
        PoundAllBack();
        ASSERT_TRUE(RunUntil([&] { return Logic().round == round + 1; }, 5));
        RunFrames(1);
        // Round n has n squares in a width of 300. Three give cells of 100 and a limit of the full
        // 80; four give cells of 75 and a limit of 67.5.
        const float cell = 300.f / static_cast<float>(round + 1);
        for (const Ref<Node>& square : Logic().colorDisplayElements) {
            const Vec2 size = UiRect::AreaOf(*square->At("Colour")).Size();
            EXPECT_EQ(size.x, size.y) << "square in round " << round + 1;
            EXPECT_LE(size.x, std::min(80.f, cell * 0.9f)) << "clear of its neighbours in round " << round + 1;
        }
    }
    // The loop ends in round 7, where the exact share is checked: 300 / 7 = 42.9, and 0.85 of that
    // is 36.4.
    EXPECT_EQ(UiRect::AreaOf(*Logic().colorDisplayElements.front()->At("Colour")).Size().x, 300.f / 7 * 0.85f);
}

TEST_F(MemoryGame, TheHintToPoundShowsThroughThePlayersTurnOnly) {
    EXPECT_FALSE(Named("Hint").IsActiveSelf());
    Choose(GameDifficulty::Easy);
    EXPECT_FALSE(Named("Hint").IsActiveSelf()) << "not while the sequence is shown";
    AwaitTurn();
    EXPECT_TRUE(Named("Hint").IsActiveSelf());
    PoundAllBack();
    // The hint is taken away in a frame after the last pound, not within SetStep.
    RunFrames(1);
    EXPECT_FALSE(Named("Hint").IsActiveSelf());
}

TEST_F(MemoryGame, WithoutAFieldInPlayTheGameIsReportedAndEnds) {
    // Made before the fields are cleared, so that it is listening when the error is written. The
    // text must also begin with an error, so no ordinary message may come first.
    LogCapture log;
    Logic().fields.clear();
    // Called directly, as Choose would insist on a first round.
    Logic().ChooseDifficulty(GameDifficulty::Easy);
    ASSERT_TRUE(RunUntil([] { return Logic().gameOver; }, 10)) << "not a round that waits for ever";
    EXPECT_THAT(log.Text(), testing::AllOf(testing::StartsWith("error: "),
                                           testing::HasSubstr("The memory game has no field in play")));
    RunFrames(2);
    // The game ends by the same path as a lost one, with its end reported once.
    EXPECT_EQ(On<EventLog>("Game").Count(FlumboEventTriggerType::ClearGame), 1);
}

}  // namespace
}  // namespace hoplark
