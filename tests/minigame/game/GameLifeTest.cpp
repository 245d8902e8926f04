/*
 * Plays a ten- or thirty-second countdown game frame by frame and checks how it passes from intro
 * through play to its end, and what it leaves in the clock, the event log and the player stats. A
 * test loads a scene, lets the fader report that it is done, since play waits for that, and then
 * moves time on with RunFrames or RunSeconds. The game, its stats and its log sit on one node, so
 * the helpers read them straight from the running scene. A clear or a time-up is followed by at
 * least one frame before the ending is read.
 */
#include "minigame/game/MiniGameTest.h"
#include "platform/StoredSettings.h"

namespace hoplark {
namespace {

using Event = FlumboEventTriggerType;
using State = MiniGame::eGameStates;
using testing::ElementsAre;
using testing::EndsWith;

using GameLife = MiniGameTest;

TEST_F(GameLife, ACountDownGameRunsFromTheIntroToTheEndScreenOnce) {
    LoadGame();
    RunFrames(5);
    EXPECT_EQ(Game().GameState, State::Intro) << "nothing runs before the fader is done";
    EXPECT_TRUE(Events().events.empty());

    Reveal();
    // The fraction shows how the ending treats it: 480.4 appears as 481 on the end screen, while
    // the stats hold the whole number 480.
    Game().AddScore(480.4f);
    RunSeconds(5);
    // The last digit is left out of the comparison, because the clock has already lost a frame or
    // so and stands a little below five seconds.
    EXPECT_EQ(Text("Clock").substr(0, 7), "00:04:9");
    // Together with the five seconds before, this makes 10.1, just past the ten seconds of the
    // clock.
    RunSeconds(5.1f);

    EXPECT_EQ(Game().timesUp, 1);
    EXPECT_EQ(Text("Clock"), "00:00:00");
    EXPECT_EQ(Game().GameState, State::None);
    EXPECT_EQ(Game().ScoreTarget, Game().GlobalScore()) << "no time to spare";
    EXPECT_EQ(Text("EndScore"), "481");
    EXPECT_THAT(Text("Message"), EndsWith("\nTap to continue"));
    EXPECT_FALSE(Named("BonusBox").IsActiveSelf());
    EXPECT_TRUE(Game().HasSendPlayerStats);
    EXPECT_EQ(Stats().score, 480);
    Game().AddScore(100);
    EXPECT_EQ(Game().GlobalScore(), Game().ScoreTarget) << "what is picked up after the end counts for nothing";
    EXPECT_EQ(Stats().remaining, 0);
    EXPECT_NEAR(Stats().time, 10000, 50);
    EXPECT_THAT(Stats().scoreProgress, ElementsAre(0, 480, 480)) << "from the first frame of play, every 5 s";

    // Another time-up or a repeated ending would show in the counter or in the full event list
    // below, so neither further frames nor a second send may add anything.
    RunSeconds(5);
    Game().SendPlayerStats();
    EXPECT_EQ(Game().timesUp, 1);
    EXPECT_THAT(Events().events, ElementsAre(Event::GameStart, Event::TimerStart, Event::GameEndWithNoHighScore,
                                             Event::EndTimeBonus, Event::ContinueGame));
}

TEST_F(GameLife, PlayBeginsWhenTheFaderRevealsTheScene) {
    // Here a fader in the scene does what Reveal does by hand in other tests. It reports after one
    // frame, long before its half second is over, and play follows within two more frames.
    LoadGame(kCountDown, "", "- {name: Fader, SceneFade: {TriggerMiniGame: true, Duration: 0.5}}");
    RunFrames(1);
    EXPECT_TRUE(Game().SceneFadeDone);
    RunFrames(2);
    EXPECT_EQ(Game().GameState, State::Play);
    EXPECT_EQ(Events().Count(Event::GameStart), 1);
}

TEST_F(GameLife, TheSpareTimeBonusCountsUpOnTheEndScreenButNotIntoTheScore) {
    // Whole seconds count for the bonus, at 1000 points each: 0.9 s gives 0 and hides the box,
    // 12.7 s gives 12 and a target of 700 + 12000 = 12700.
    const struct {
        float left;
        int spare;
        bool shown;
    } cases[] = {{0.9f, 0, false}, {12.7f, 12, true}};
    for (const auto& c : cases) {
        LoadGame("{TimingType: CountDown, StartTime: 30}");
        Reveal();
        Game().AddScore(700);
        // Setting the clock by hand fixes the spare time, whatever number of frames Reveal needed.
        Game().Timing.SetInternalTime(c.left);
        Game().ClearGamePush();
        RunFrames(1);
        EXPECT_EQ(Game().SpareSeconds, c.spare);
        EXPECT_EQ(Game().ScoreTarget, 700.f + c.spare * 1000);
        RunSeconds(0.5f);
        EXPECT_EQ(Named("BonusBox").IsActiveSelf(), c.shown);
        EXPECT_EQ(Text("Bonus"), fmt::format("{}X1000", c.spare));
        if (c.shown) {
            EXPECT_LT(std::stoi(Text("EndScore")), 700 + c.spare * 1000) << "still counting";
        }
        RunSeconds(1.5f);
        EXPECT_EQ(Text("EndScore"), std::to_string(700 + c.spare * 1000));
        EXPECT_EQ(Stats().score, 700);
        // In milliseconds the fraction survives: 0.9 s is stored as 900 although it earned no
        // bonus second.
        EXPECT_EQ(Stats().remaining, static_cast<int>(std::ceil(c.left * 1000)));
        EXPECT_EQ(Events().Count(Event::ClearGame), 1);
    }
}

TEST_F(GameLife, AClearAfterTheEndDoesNothing) {
    LoadGame();
    Reveal();
    Game().ClearGamePush();
    RunFrames(1);
    // An assertion, since the second clear proves nothing unless the first has already ended the
    // game.
    ASSERT_EQ(Game().GameState, State::None);
    Game().ClearGamePush();
    RunFrames(1);
    EXPECT_EQ(Game().GameState, State::None);
    EXPECT_EQ(Events().Count(Event::ClearGame), 1);
}

TEST_F(GameLife, WithAnEndStateTheGameFinishesItsOwnEnding) {
    LoadGame(kCountDown, "useEndState: true");
    Reveal();
    RunSeconds(10.1f);
    EXPECT_EQ(Game().GameState, State::EndState);
    // In the end state a clear is ignored, so no ClearGame event may appear.
    Game().ClearGamePush();
    EXPECT_EQ(Events().Count(Event::ClearGame), 0);
    // The test plays the part of a game's own ending here: with useEndState the state stays at
    // EndState until it is moved on to GameOver.
    Game().GameState = State::GameOver;
    RunFrames(1);
    EXPECT_EQ(Game().GameState, State::None);
}

TEST_F(GameLife, APauseHoldsTheClockAndIsLeftOutOfTheTimePlayed) {
    LoadGame();
    Reveal();
    RunSeconds(2);
    const std::string shown = Text("Clock");
    Game().SetPaused(true);
    RunSeconds(3);
    EXPECT_EQ(Text("Clock"), shown);
    Game().SetPaused(false);
    // Two seconds before the pause and 8.1 after it make 10.1 of play. The three paused seconds go
    // to pauseTime, so the stats report about 10000 ms and not 13000.
    RunSeconds(8.1f);
    EXPECT_EQ(Game().timesUp, 1);
    EXPECT_NEAR(Game().pauseTime, 3, 0.05);
    EXPECT_NEAR(Stats().time, 10000, 50);
}

TEST_F(GameLife, SentToTheBackgroundInPlayItPressesThePauseButton) {
    LoadGame(kCountDown, "pauseButton: Pause",
             "- {name: Pause, Button: {OnClick: [{on: Game, call: MiniGame.SetPaused, with: true}]}}");
    // The button's click calls SetPaused with true, so IsPaused tells whether the button was
    // pressed. Sending the world to the background and back during the intro must not press it.
    world.SetPaused(true);
    world.SetPaused(false);
    EXPECT_FALSE(Game().IsPaused()) << "not during the intro";
    Reveal();
    world.SetPaused(true);
    EXPECT_TRUE(Game().IsPaused());
}

TEST_F(GameLife, TheStoredDifficultyPicksTheGamesDifficulty) {
    const struct {
        std::optional<int> stored;
        GameDifficulty difficulty;
    } cases[] = {{0, GameDifficulty::Easy},
                 {4, GameDifficulty::Easy},
                 {std::nullopt, GameDifficulty::Easy},
                 {2, GameDifficulty::Medium},
                 {3, GameDifficulty::Hard}};
    for (const auto& c : cases) {
        if (c.stored) {
            // The setting has to be in place before LoadGame, because the difficulty is checked
            // straight after loading, with no frame in between.
            StoredSettings::Current().SetInt("Difficulty", *c.stored);
        } else {
            StoredSettings::Current().Remove("Difficulty");
        }
        LoadGame();
        EXPECT_EQ(Game()._difficulty, c.difficulty);
        Reveal();
        Game().ClearGamePush();
        RunFrames(1);
        EXPECT_EQ(Stats().difficulty, c.difficulty);
    }
}

}  // namespace
}  // namespace hoplark
