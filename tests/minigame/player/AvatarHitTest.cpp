/*
 * Calls AvatarHitCalculator::Hit() directly with a shape node and an angle, in place of a flying
 * ball, and checks what the hit does to the avatar, the stats, the event log and the end of the
 * game. LoadHit() builds the scene and lets the avatar land once, so a test strikes it during play
 * on cell 12. The tests then read the knock-back from the calculator and follow the flight through
 * the controller's state to the landing, where the slow motion ends and the end screen's event
 * follows.
 */
#include "engine/scene/Time.h"
#include "minigame/player/AvatarHitCalculator.h"
#include "minigame/player/PlayerTest.h"
#include "minigame/throwing/TimeBehavior.h"

namespace hoplark {
namespace {

/// The avatar on the court with its hit reaction beside the controller, the game's events kept, the avatar's shapes
/// as a ball finds them, and slow motion in the scene.
struct AvatarHit : PlayerTest {
    void LoadHit() {
        LoadPlayer(kPlayable, "", "{TimingType: CountDown, StartTime: 60}, flumboEventTrigger: Events",
                   "  AvatarHitCalculator: {}\n"
                   "- {name: Events, EventLog: {}}\n"
                   "- {name: HeadCollider}\n- {name: BellyCollider}\n- {name: LegCollider}\n"
                   "- {name: Time, TimeBehavior: {StartFreezeDuration: 5}}\n");
        Reveal();
        ASSERT_TRUE(RunToLanding());
    }
    static AvatarHitCalculator& Hit() { return On<AvatarHitCalculator>("Player"); }
    static EventLog& Events() { return On<EventLog>("Events"); }
};

TEST_F(AvatarHit, TheBallsAngleGivesTheKnockBackStepAndTheTurnAndTheShapeGivesTheBodyPart) {
    struct Case {
        float angle;
        Vec2 step;
        float turn;
        const char* shape;
        BodyPart part;
    };
    // The turn is the angle negated, and a step of -1 in y goes one row up: 45 gives {1, -1} and a
    // turn of -45. The scene is loaded again for each case, so the event count of 1 belongs to
    // that case's hit.
    for (const Case& c :
         {Case{0, {0, -1}, 0, "HeadCollider", BodyPart::Head}, Case{90, {1, 0}, -90, "BellyCollider", BodyPart::Chest},
          Case{45, {1, -1}, -45, "LegCollider", BodyPart::Legs}}) {
        SCOPED_TRACE(c.angle);
        LoadHit();
        Hit().Hit(Named(c.shape), c.angle);
        EXPECT_EQ(Hit().BallDirection, c.step);
        EXPECT_EQ(Hit().endAngle, c.turn);
        EXPECT_EQ(Stats().bodyPartHit, c.part);
        EXPECT_TRUE(Game().interuptEnding);
        EXPECT_FALSE(Player().IsEnabled()) << "the controller takes no more input";
        EXPECT_TRUE(Player().isHit);
        EXPECT_EQ(Events().Count(FlumboEventTriggerType::RagdollHit), 1);
    }
}

TEST_F(AvatarHit, ASecondBallWhileTheAvatarFliesIsIgnored) {
    LoadHit();
    Hit().Hit(Named("BellyCollider"), 90);
    RunFrames(10);
    ASSERT_TRUE(Hit().IsTriggered());
    // If accepted, this hit would set the step to {0, -1} and the part to Head, so the values of
    // the first hit show that nothing was overwritten.
    Hit().Hit(Named("HeadCollider"), 0);
    EXPECT_EQ(Hit().BallDirection, Vec2(1, 0));
    EXPECT_EQ(Stats().bodyPartHit, BodyPart::Chest);
    EXPECT_EQ(Events().Count(FlumboEventTriggerType::RagdollHit), 1);
}

TEST_F(AvatarHit, TheGameEndsOnceTheAvatarHasLandedACellOnAndTheEndScreenFollows) {
    // A dodge ball ends the game itself as it hits; a hit alone leaves it to the landing.
    for (const bool ballEndsTheGame : {false, true}) {
        SCOPED_TRACE(ballEndsTheGame);
        LoadHit();
        // The slow motion must be running before the hit, or the wait for a scale of 1 further
        // down would prove nothing.
        TimeBehavior::GetInstance()->InstantSlowmotion(0.3f);
        if (ballEndsTheGame) Game().GameState = MiniGame::eGameStates::GameOver;
        // At 90 degrees the avatar is knocked one column to the right, from cell 12 to 13, which
        // is 3 units along x.
        Hit().Hit(Named("HeadCollider"), 90);
        EXPECT_GE(Hit().HitPart(), 0);
        EXPECT_LT(Hit().HitPart(), 3);
        EXPECT_LT(Hit().HitDirection(), 3);
        ASSERT_TRUE(RunUntil([] { return Player().State == States::Hop; }, 1)) << "knocked one cell along";
        if (!ballEndsTheGame) {
            EXPECT_EQ(Game().GameState, MiniGame::eGameStates::Play) << "play goes on while the avatar flies";
        }
        ASSERT_TRUE(RunUntil([] { return Player().EndPosition; }, 5));
        RunFrames(2);
        EXPECT_NE(Game().GameState, MiniGame::eGameStates::Play);
        EXPECT_FALSE(Hit().IsTriggered());
        EXPECT_EQ(Player().CellIndex, 13);
        EXPECT_THAT(Player().Owner().Position(), IsNear(Vec3(3, 0.66f, 0), 0.05f)) << "landed on the next cell";
        EXPECT_EQ(Game().endJumps, 1) << "the hit's jump was the end jump; the game made none of its own";
        ASSERT_TRUE(RunUntil([] { return Time::Scale() == 1; }, 1)) << "the slow motion is let go";
        ASSERT_TRUE(RunUntil([] { return Events().Count(FlumboEventTriggerType::ContinueGame) == 1; }, 10));
        EXPECT_TRUE(Game().HasSendPlayerStats);
    }
}

}  // namespace
}  // namespace hoplark
