/*
 * Plays a round on the shared HUD from the running clock to the end screen, partly by taps and
 * partly by calls on the game itself. The scene is text loaded beside the hall; two of its nodes
 * start switched off and are switched on by the HUD's callbacks, so that an event can be read back
 * as a node's state. Start has to come first, as it loads the scene in which the game is looked up
 * by name.
 */
#include "engine/ui/text/Label.h"
#include "minigame/game/MiniGame.h"
#include "minigame/stats/PlayerStats.h"
#include "play/PlayTest.h"

namespace hoplark {
namespace {

// A bare game with the shared HUD, beside the hall: no avatar and no court, so that the clock, the score, the cheer
// meter, the pause menu and the end screen are all there is to see. Its pictures go to the test's temporary folder.
constexpr const char* kScene = R"(
- {name: Fader, SceneFade: {TriggerMiniGame: true, Duration: 0.4}}
- {name: Tapped, active: false}
- {name: Started, active: false}
- name: Hud
  template: minigame/Hud
  with:
    tap: {on: Tapped, call: SetActive, with: true}
    events: [{eventID: GameStart, callback: {on: Started, call: SetActive, with: true}}]
- name: Game
  PlayerStats: {gameType: DudezevAvez}
  MiniGame:
    flumboEventTrigger: Hud
    pauseButton: PauseButton
    Timing: {TimingType: CountDown, StartTime: 45, TimeUIText: ClockText, TimerAnimation: Clock}
    Scoring: {ScoreUIText: ScoreText, ScoreAnimation: HudScore, HasScoreBump: true}
    CheerMeter:
      UseCheerMeter: true
      Boostbar: CheerFill
      BoostBarRange: [0, 1]
      BoostMultiplierText: CheerText
      CheerMeterUp: CheerUp
      BoostAnimation: HudCheer
    EndVisuals:
      ScoreText: EndScore
      MessageText: EndMessage
      TimeBonusText: TimeBonusText
      TimeBonusConainer: TimeBonus
      EndDisplayDelay: 0.5
)";

struct MiniGameHud : PlayTest {
    void Start() {
        GameOptions options;
        options.width = 1280;
        options.height = 720;
        Launch("StaticHoplarkEnvironment", options);
        // The text has to be in place before the load below asks for the scene by name. The load
        // is additive, so the hall stays.
        Content::Current().Provide("scenes/HudTest.yaml", kScene);
        Scenes::Load("HudTest", LoadMode::Additive);
        driver->WaitUntil(
            [] {
                // The wait may ask before the game exists, so the instance is tested before its
                // state.
                const Ref<MiniGame> game = MiniGame::GetInstance();
                return game && game->GameState == MiniGame::eGameStates::Play;
            },
            "play");
    }

    static MiniGame& Game() { return *Named("Game").Get<MiniGame>(); }
    void Picture(const std::string& name) { driver->Screenshot(testing::TempDir() + "MiniGameHud-" + name + ".png"); }
};

TEST_F(MiniGameHud, ShowsTheGameFromPlayThroughPauseToTheEndScreen) {
    Start();
    EXPECT_TRUE(Named("Started").IsActiveSelf()) << "the game's own events reach the scene too";
    Game().AddScore(6500);
    driver->Wait(2);
    EXPECT_TRUE(driver->Shows("0006500"));
    // Counting down from 45, the clock is in the low forties after the two seconds' wait, so the
    // shared start of the text is enough and no exact second is pinned.
    EXPECT_TRUE(driver->Shows("00:4"));
    EXPECT_TRUE(driver->Shows("2X")) << "the cheer is up a tier";
    Picture("play");

    driver->Tap("PauseButton");
    driver->WaitForText("Resume");
    EXPECT_TRUE(Game().IsPaused());
    // A copy of the text, to compare after a full second, in which a running clock would have
    // moved on.
    const std::string clock = Named("ClockText").Get<Label>()->Text;
    driver->Wait(1);
    EXPECT_EQ(Named("ClockText").Get<Label>()->Text, clock);
    Picture("paused");
    driver->Tap("Resume");
    driver->Wait(1);
    EXPECT_FALSE(Game().IsPaused());
    EXPECT_FALSE(driver->Shows("Resume"));

    // Cleared with time to spare: the bonus rolls up before the tap may leave.
    Game().ClearGamePush();
    driver->WaitForText("Tap to continue");
    // Stops the test if the statistics have already gone, since the early tap below, in the middle
    // of the 1280x720 screen, would then prove nothing.
    ASSERT_FALSE(Game().HasSendPlayerStats);
    driver->Touch({640, 360});
    driver->Wait(0.2f);
    EXPECT_FALSE(Named("Tapped").IsActiveSelf()) << "the tap waits for the statistics";
    driver->WaitUntil([] { return Game().HasSendPlayerStats; }, "the statistics");
    driver->Wait(0.5f);
    EXPECT_TRUE(driver->Shows("Time bonus"));
    EXPECT_TRUE(Named("TimeBonus").IsActiveSelf());
    Picture("end");
    driver->Tap("Continue");
    EXPECT_TRUE(Named("Tapped").IsActiveSelf());
}

}  // namespace
}  // namespace hoplark
