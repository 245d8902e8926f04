/*
 * Checks how level lines are read, then plays the foam-cube game on a small scene. A level text
 * goes in through LoadPit, and Reveal brings the game into Play, which has to come before cubes
 * are landed. Land then takes a cube of the wanted kind from the hand, throws it and hands its
 * collider to a pit's trigger, from where the game updates score, multiplier, collected cubes and
 * foam height. Timed tests let the countdown run out, which leads to the drain and the next level
 * or to the end.
 */
#include <fmt/format.h>

#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/effects/ParticleEffect.h"
#include "engine/scene/Time.h"
#include "games/GamesTypes.h"
#include "games/zoviduve/FoamCubeBehaviour.h"
#include "games/zoviduve/FoamCubeControl.h"
#include "games/zoviduve/PitLogic.h"
#include "games/zoviduve/ZoviDuveGame.h"
#include "games/zoviduve/ZoviDuveLevel.h"
#include "minigame/game/MiniGameTest.h"

namespace hoplark {
namespace {

using GameState = MiniGame::eGameStates;

TEST(ZoviDuveLevel, ReadsCubesSecondsTornShareAndTheJumpersOfALine) {
    struct Case {
        const char* line;
        bool level;  ///< a line of levels rather than a comment
        std::optional<ZoviDuveLevel> read;
    };
    // IsLevelLine and Read answer different questions: three words pass as a line of levels yet
    // give no level. The first three fields must be numbers to their last character, so 20s fails
    // the whole line, while a jumper that is no number merely reads as 0. A trailing carriage
    // return does no harm.
    const Case cases[] = {
        {"40;30;15;1;0;2", true, ZoviDuveLevel{40, 30, 15, {1, 0, 2}}},
        {"8;12.5;0\r", true, ZoviDuveLevel{8, 12.5f, 0, {}}},
        // Still, whatever is not a positive number: the game leaves such jumpers standing.
        {"8;20;10;-2;x;;3", true, ZoviDuveLevel{8, 20, 10, {-2, 0, 0, 3}}},
        {"cubes;seconds", false, std::nullopt},
        {"", false, std::nullopt},
        {"cubes;seconds;torn", true, std::nullopt},
        {"8;20s;10", true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(ZoviDuveLevel::IsLevelLine(c.line), c.level);
        const auto read = ZoviDuveLevel::Read(c.line);
        ASSERT_EQ(read.has_value(), c.read.has_value());
        // Both sides are empty here, as the assertion above has matched them, so there is nothing
        // to compare.
        if (!read) continue;
        EXPECT_EQ(read->requiredBlocks, c.read->requiredBlocks);
        EXPECT_FLOAT_EQ(read->seconds, c.read->seconds);
        EXPECT_EQ(read->badPercentage, c.read->badPercentage);
        EXPECT_EQ(read->jumps, c.read->jumps);
    }
}

/// The game with its pit, the bin, and a hand with one good and one torn cube, but no camera, diver or jumpers, so
/// that a level's time-up goes straight to the drain or the end.
struct FoamPit : MiniGameTest {
    // The types have to be known before a test loads a scene that names them.
    FoamPit() { RegisterGamesTypes(TypeRegistry::Current()); }

    /// `levels` is the level file, one line each.
    void LoadPit(const std::string& levels) {
        // Ten spaces put each line deeper than the levelText key, which stands at eight, so YAML
        // takes them all as part of its block text.
        std::string indented;
        for (const std::string_view line : ZoviDuveLevel::Lines(levels))
            indented += fmt::format("          {}\n", line);
        // Drain has a rate of 0, so it gives off no foam by itself and the particles a test counts
        // come from the game's own bursts.
        Load(fmt::format(R"(
- name: Game
  EventLog:
  PlayerStats: {{gameType: ZoviDuve}}
  ZoviDuveGame:
    flumboEventTrigger: .
    Timing: {{TimingType: CountDown, TimeUIText: Clock}}
    Scoring: {{ScoreUIText: Score}}
    EndVisuals: {{ScoreText: EndScore, MessageText: Message, TimeBonusText: Bonus, TimeBonusConainer: BonusBox}}
    cubePitVisual: Foam
    pitDrainParticles: Drain
    multiplierGraphic: Multiplier
    multiplierGradient: [white, coral]
    difficulties:
      - difficulty: Easy
        foamCubeControl: Hand
        levelText: |
{}
- {{name: Clock, Label: }}
- {{name: Score, Label: }}
- {{name: EndScore, Label: }}
- {{name: Message, Label: }}
- {{name: Bonus, Label: }}
- {{name: BonusBox, active: false}}
- {{name: Multiplier, Label: }}
- {{name: Foam, at: [0, 3, 0]}}
- {{name: Drain, ParticleEffect: {{Rate: 0}}}}
- {{name: Good, layer: Throwable, BoxCollider: {{Size: 0.4}}, RigidBody: {{IsKinematic: true, UseGravity: false}}, FoamCubeBehaviour: {{}}}}
- {{name: Torn, layer: Throwable, BoxCollider: {{Size: 0.4}}, RigidBody: {{IsKinematic: true, UseGravity: false}}, FoamCubeBehaviour: {{damaged: true}}}}
- {{name: Point, at: [0, 1, 0]}}
- {{name: Hand, active: false, FoamCubeControl: {{throwPoint: Point, goodBlocks: [Good], badBlocks: [Torn]}}}}
- {{name: Camera, tag: MainCamera, Camera: {{}}}}
- {{name: FoamPitTrigger, PitLogic: {{gameControl: Game}}}}
- {{name: BinTrigger, PitLogic: {{badBlockPit: true, gameControl: Game}}}}
)",
                         indented));
    }

    void Reveal() {
        // Play is not reached at once after the fade, hence the wait.
        Pit().SceneFadeIsDone();
        ASSERT_TRUE(RunUntil([] { return Pit().GameState == GameState::Play; }, 5));
    }

    static ZoviDuveGame& Pit() { return On<ZoviDuveGame>("Game"); }
    static FoamCubeControl& Hand() { return On<FoamCubeControl>("Hand"); }

    /// Serves a cube of the kind, throws it, and lets it land in the foam pit or the bin.
    void Land(bool torn, const char* pit) {
        // The two ends of the range make the next cube surely torn or surely good. A cube already
        // in the hand was picked under the old share, which the loop below sorts out.
        Hand().badPercentage = torn ? 101 : 0;
        // One of the other kind served before the share changed is thrown away.
        for (;;) {
            // A failed assertion leaves only this helper; the calling test runs on.
            ASSERT_TRUE(RunUntil([] { return static_cast<bool>(Hand().CurrentObject()); }, 2));
            if (Hand().CurrentObject()->Get<FoamCubeBehaviour>()->damaged == torn) break;
            // Take the node before the throw, since afterwards the hand no longer holds it.
            // Returning it at once keeps it from staying in flight and puts it back in its pool.
            Node& other = *Hand().CurrentObject();
            Hand().ThrowObject(Vec3(0), 1);
            other.Get<FoamCubeBehaviour>()->ReturnThrowable();
        }
        Node& cube = *Hand().CurrentObject();
        Hand().ThrowObject(Vec3(0), 1);
        // The trigger is called directly, so the landing depends neither on physics nor on where
        // the throw went.
        On<PitLogic>(pit).OnTriggerEnter(*cube.Get<Collider>());
    }

    static float Multiplier() { return Pit().CurrentMultiplier(); }
    static bool LabelShown() { return Named("Multiplier").IsActiveSelf(); }
};

TEST_F(FoamPit, EachCubeCountsByWhereItLandsAndTheMultiplierRisesToItsTopAndShowsFromTwo) {
    // Ten cubes fill the pit, and 60 s keep the clock from running out during the test.
    LoadPit("10;60;0");
    Reveal();
    const float low = Named("Foam").Position().y;
    EXPECT_FLOAT_EQ(low, 3 - ZoviDuveGame::kPitDepth) << "the pit starts empty";
    EXPECT_EQ(Multiplier(), 0);

    Land(false, "BinTrigger");
    EXPECT_EQ(Pit().GlobalScore(), 0) << "a good cube in the bin counts for nothing";
    EXPECT_EQ(Multiplier(), 0);

    Land(false, "FoamPitTrigger");
    // The first good cube lifts the multiplier from 0 to 1 and already scores with it: 50 * 1.
    EXPECT_EQ(Pit().GlobalScore(), 50);
    EXPECT_EQ(Pit().collectedBlocks, 1);
    EXPECT_EQ(Multiplier(), 1);
    EXPECT_FALSE(LabelShown());
    // A rise of 0.25 for one cube of ten matches a pit 2.5 deep.
    EXPECT_NEAR(Named("Foam").Position().y, low + 0.25f, 1e-4f) << "a tenth of the way up";

    Land(true, "BinTrigger");
    Land(true, "BinTrigger");
    // Only torn cubes in the bin add to a multiplier that has left 0, one each: 1 + 2 = 3. Further
    // good cubes in the foam score with it but leave it as it is.
    EXPECT_EQ(Multiplier(), 3);
    EXPECT_TRUE(LabelShown());
    EXPECT_EQ(On<Label>("Multiplier").Text, "3X");
    // The label grows with the share of the top value: 0.75 + 0.75 * 3 / 8 is about 1.03, and at 8
    // it would be 1.5.
    EXPECT_NEAR(Named("Multiplier").LocalScale().x, 3.f / 8 * 0.75f + 0.75f, 1e-5f);
    Land(false, "FoamPitTrigger");
    // The second good cube scores 50 * 3.
    EXPECT_EQ(Pit().GlobalScore(), 50 + 150);

    // Six more would make 3 + 6 = 9, one past the top, so the cap is really met.
    for (int i = 0; i < 6; ++i) Land(true, "BinTrigger");
    EXPECT_EQ(Multiplier(), 8) << "no higher than the top";
    EXPECT_EQ(On<Label>("Multiplier").Text, "8X");

    // A torn cube in the pit: the multiplier back to 1 and five cubes gone, but never fewer than none.
    Land(true, "FoamPitTrigger");
    EXPECT_EQ(Multiplier(), 1);
    EXPECT_FALSE(LabelShown());
    // Two good cubes had been collected, and 2 - 5 stops at 0.
    EXPECT_EQ(Pit().collectedBlocks, 0);
    EXPECT_FLOAT_EQ(Named("Foam").Position().y, low);
    // The burst is five strong although the pit held only two cubes.
    EXPECT_EQ(On<ParticleEffect>("Drain").Particles().size(), 5u) << "the pit spits out foam";

    // A scene may bind a missed shot to the same drop.
    Land(true, "BinTrigger");
    // Two torn cubes bring the multiplier from 1 back to 3, so that the drop by WrongShot can be
    // seen.
    Land(true, "BinTrigger");
    ASSERT_EQ(Multiplier(), 3);
    Pit().WrongShot();
    EXPECT_EQ(Multiplier(), 1);
    EXPECT_FALSE(LabelShown());
}

TEST_F(FoamPit, ACubeCountsAtEveryLandingUntilItGoesBackToItsPoolHalfASecondAfterTheFirst) {
    LoadPit("10;60;0");
    Reveal();
    Land(false, "FoamPitTrigger");
    // The cube just thrown is the last of the active ones.
    const Ref<Node> cube = Hand().ActiveObjects().back();
    RunSeconds(0.2f);
    On<PitLogic>("FoamPitTrigger").OnTriggerEnter(*cube->Get<Collider>());
    EXPECT_EQ(Pit().collectedBlocks, 2) << "a cube that bounces out and in again";
    EXPECT_EQ(Pit().GlobalScore(), 100);
    RunSeconds(0.2f);
    EXPECT_TRUE(cube->IsActive());
    // Now 0.6 s after the first landing but only 0.4 s after the second. A cube already gone shows
    // that the second landing did not restart the wait.
    RunSeconds(0.2f);
    EXPECT_FALSE(cube->IsActive()) << "half a second after the first landing";
    On<PitLogic>("FoamPitTrigger").OnTriggerEnter(*cube->Get<Collider>());
    EXPECT_EQ(Pit().collectedBlocks, 2) << "once back it counts no more";
    // Runs past 0.7 s, when a return set off by the second landing would have come, so a double
    // entry in the pool would show.
    RunSeconds(0.5f);
    EXPECT_EQ(std::ranges::count(Hand().PassiveObjects(), cube), 1) << "the second landing does not return it again";

    // A torn cube that bounces off the bin into the foam: the multiplier up, and then back to 1 with five cubes gone.
    Land(true, "BinTrigger");
    const Ref<Node> torn = Hand().ActiveObjects().back();
    EXPECT_EQ(Multiplier(), 2);
    On<PitLogic>("FoamPitTrigger").OnTriggerEnter(*torn->Get<Collider>());
    EXPECT_EQ(Multiplier(), 1);
    EXPECT_EQ(Pit().collectedBlocks, 0);
    RunSeconds(0.6f);
    // Torn cubes go back to a list of their own, not to the passive objects checked above for the
    // good one.
    EXPECT_EQ(std::ranges::count(Hand().damagedBlocks, torn), 1);
    EXPECT_TRUE(Hand().ActiveObjects().empty());
}

TEST_F(FoamPit, AFingerOnACubeInTheAirBouncesItUpForAsLongAsItStaysThere) {
    LoadPit("10;60;0");
    Reveal();
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(Hand().CurrentObject()); }, 2));
    const Ref<Node> cube = Hand().CurrentObject();
    Hand().ThrowObject(Vec3(0), 1);
    cube->SetPosition({0, 0, 5});  // straight ahead of the camera, in the middle of the screen
    // The next cube is in the hand by now, so the one under the finger is plainly in flight. Its
    // speed is then set to zero, which leaves the bounce alone to be measured.
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(Hand().CurrentObject()); }, 2));
    const Ref<RigidBody> body = cube->Get<RigidBody>();
    body->SetVelocity(Vec3(0));
    InputSystem& input = world.Service<InputSystem>();
    // The pointer has to be on the cube before the button goes down.
    input.Post({.kind = InputEvent::Kind::MouseMove, .position = Screen::Size() / 2.f});
    input.Post({InputEvent::Kind::KeyDown, Key::MouseLeft});
    RunFrames(1);
    EXPECT_NEAR(body->Velocity().y, FoamCubeControl::kTapBounce, 0.5f);
    // Back to the middle of the screen, under the resting finger. The speed is not reset, so the
    // second push adds to the first.
    cube->SetPosition({0, 0, 5});
    RunFrames(1);
    EXPECT_NEAR(body->Velocity().y, 2 * FoamCubeControl::kTapBounce, 1) << "a finger held on it keeps pushing";
    input.Post({InputEvent::Kind::KeyUp, Key::MouseLeft});
    // One frame for the release to be taken in; from there on the speed must no longer jump by a
    // bounce.
    RunFrames(1);
    const float after = body->Velocity().y;
    RunFrames(1);
    EXPECT_NEAR(body->Velocity().y, after, 0.5f);
}

TEST_F(FoamPit, APauseHoldsTheClockAndTheCubesInTheAirAtFullTimeScale) {
    LoadPit("10;60;0");
    Reveal();
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(Hand().CurrentObject()); }, 2));
    const Ref<Node> cube = Hand().CurrentObject();
    Hand().ThrowObject(Vec3(0, 0, 3), 1);
    RunFrames(2);
    Pit().SetPaused(true);
    // Clock and position are read a frame after the pause, once it has taken hold.
    RunFrames(1);
    const float clock = Pit().Timing._internalTime();
    const Vec3 held = cube->Position();
    RunSeconds(1);
    // The engine's time runs on, so the game and the hand must each hold still by themselves.
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_TRUE(Hand().IsPaused());
    EXPECT_EQ(Pit().Timing._internalTime(), clock);
    EXPECT_THAT(cube->Position(), IsNear(held, 1e-3f));
    Pit().SetPaused(false);
    RunSeconds(0.5f);
    EXPECT_FALSE(Hand().IsPaused());
    EXPECT_GT(cube->Position().z, held.z + 1) << "on its way again";
    EXPECT_LT(Pit().Timing._internalTime(), clock - 0.4f);
}

TEST_F(FoamPit, AFullPitDrainsIntoTheNextLevelAndTheLastOneEndsTheGameWithNoCubeServedAfter) {
    // The header has two fields, and the comment line none that parse: play begins on the second line.
    LoadPit("cubes;seconds\n1;2;0;1\n1;3;0");
    Reveal();
    // The level is an index into the lines of the file, counted from 0, and the header takes up 0.
    EXPECT_EQ(Pit().level, 1);
    EXPECT_EQ(Pit().requiredBlocks, 1);
    Land(false, "FoamPitTrigger");
    // One cube already meets the target, but the level still runs to the end of its 2 s before the
    // pit drains.
    ASSERT_TRUE(RunUntil([] { return Pit().drainPit; }, 3)) << "time up with the pit full";
    EXPECT_FALSE(Hand().IsServing());
    ASSERT_TRUE(RunUntil([] { return !Pit().drainPit; }, 2));
    EXPECT_EQ(Pit().level, 2);
    // The new level's clock shows after one more frame.
    RunFrames(1);
    EXPECT_NEAR(Pit().Timing._internalTime(), 3, 0.05f) << "the second level's clock, afresh";
    EXPECT_TRUE(Hand().IsServing());

    Land(false, "FoamPitTrigger");
    ASSERT_TRUE(RunUntil([] { return Pit().GameState == GameState::None; }, 8));
    EXPECT_FALSE(Hand().IsServing());
    // As long as the other tests allow for a cube to be served, so an empty hand means that
    // serving has stopped.
    RunSeconds(2);
    EXPECT_FALSE(Hand().CurrentObject()) << "no cube after the last level";
    ASSERT_TRUE(RunUntil([] { return Pit().HasSendPlayerStats; }, 3));
    // Play ran from its first frame through two levels of 2 and 3 s, a dive of 0.5 s after each and a drain of
    // 1.5 s between them. The test clock's milliseconds also tick on at every read, so it runs a little fast.
    const float played = Stats().time / 1000.f;
    // The parts add up to 7.5 s, and the upper bound leaves 2 s for the waits and the fast clock.
    EXPECT_GE(played, 2 + 0.5f + 1.5f + 3 + 0.5f);
    EXPECT_LT(played, 2 + 0.5f + 1.5f + 3 + 0.5f + 2);
    // One good cube in each level at a multiplier of 1: 50 + 50.
    EXPECT_EQ(Stats().score, 100);
}

TEST_F(FoamPit, APitShortOfItsTargetEndsTheGameWithTheScoreSoFar) {
    // One cube of five lands, so the second line is never played and the level stays at 0.
    LoadPit("5;2;0\n5;30;0");
    Reveal();
    Land(false, "FoamPitTrigger");
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(Hand().CurrentObject()); }, 2));
    const Ref<Node> flying = Hand().CurrentObject();
    // Thrown but not landed, to have a cube in the air when the time runs out.
    Hand().ThrowObject(Vec3(0), 1);
    ASSERT_TRUE(RunUntil([] { return Pit().GameState == GameState::None; }, 4));
    EXPECT_EQ(Pit().level, 0);
    EXPECT_FALSE(Pit().drainPit);
    EXPECT_EQ(Pit().GlobalScore(), 50);
    EXPECT_EQ(Stats().difficulty, GameDifficulty::Easy);
    On<PitLogic>("FoamPitTrigger").OnTriggerEnter(*flying->Get<Collider>());
    EXPECT_EQ(Pit().GlobalScore(), 50) << "a cube still in the air counts for nothing after the end";
}

TEST_F(FoamPit, AFileWithNoPlayableLineEndsTheGameBeforePlay) {
    LoadPit("# no levels here\ncubes;seconds");
    // Reveal would fail here, since it waits for Play and this file never gets there.
    Pit().SceneFadeIsDone();
    ASSERT_TRUE(RunUntil([] { return Pit().HasSendPlayerStats; }, 3));
    EXPECT_EQ(Pit().startTime, 0) << "never in play";
    EXPECT_EQ(Stats().time, 0);
}

}  // namespace
}  // namespace hoplark
