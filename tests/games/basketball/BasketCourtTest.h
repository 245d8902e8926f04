#pragma once

#include <string>

#include <fmt/format.h>

#include "core/audio/SeasonSource.h"
#include "games/basketball/BallControl.h"
#include "games/basketball/BasketBallBehaviour.h"
#include "games/basketball/BasketBallGame.h"
#include "games/basketball/BasketMissUI.h"
#include "games/basketball/Dunker.h"
#include "games/basketball/DunkerManager.h"
#include "minigame/game/MiniGameTest.h"
#include "minigame/stats/PlayerStats.h"
#include "platform/StoredSettings.h"

namespace hoplark {

/// A season source that names the season it is told.
class NamedSeason : public Component, public SeasonSource {
public:
    std::string season;

    static void Describe(Schema<NamedSeason>& type) { type.Field("season", &NamedSeason::season); }
    std::optional<SeasonSounds> CurrentSeasonSounds() const override { return SeasonSounds{}; }
    std::string CurrentSeasonName() const override { return season; }
};

/// The basketball game with two dunkers on the real routes, bodies that only know the state names, two pass circles
/// and a row of six balls, a Halloween set of balls, and the sounds. No camera, no hall: the dunkers run on their
/// clips' events alone.
class BasketCourt : public CoreTest {
protected:
    BasketCourt() {
        MiniGameTest::RegisterTypes();
        Register<BasketBallGame, BasketMissUI, BallControl, BasketBallBehaviour, DunkerManager, Dunker, NamedSeason>();
    }

    /// `difficulty` is the stored setting (1 Easy, 2 Medium, 3 Hard); each difficulty's record is given as its clock
    /// and its balls; `routes` is the coach's list; `season` is the one that the season source names.
    void LoadCourt(int difficulty = 1, const std::string& routes = kLeftEverywhere,
                   const std::string& season = "Default") {
        StoredSettings::Current().SetInt("Difficulty", difficulty);
        Load(fmt::format(kScene, fmt::arg("routes", routes), fmt::arg("season", season)));
        Game().SceneFadeIsDone();
        ASSERT_TRUE(RunUntil([] { return Game().GameState == MiniGame::eGameStates::Play; }, 5));
    }

    static constexpr const char* kLeftEverywhere =
        "[{animationName: RouteLeft, travelTime: 3.8, difficulties: [Easy, Medium, Hard]}]";

    static BasketBallGame& Game() { return On<BasketBallGame>("Game"); }
    static DunkerManager& Coach() { return On<DunkerManager>("Coach"); }
    static PlayerStats& Stats() { return On<PlayerStats>("Game"); }
    static EventLog& Events() { return On<EventLog>("Game"); }
    static Dunker& First() { return *Coach().ActiveDunkers().front(); }

    /// Runs until the first dunker out has its pass window open and this much of it gone.
    void RunIntoWindow(float share) {
        ASSERT_TRUE(RunUntil([] { return !Coach().ActiveDunkers().empty() && First().IsPassable(); }, 10));
        const float open = First().WindowLeft();
        ASSERT_TRUE(RunUntil([&] { return First().WindowLeft() <= open * (1 - share); }, 5));
    }

    /// A pass that reaches the first dunker out: a caught ball enters its catching ring.
    void Pass() {
        const Ref<Node> ball = Named("Pass").Copy();
        ball->SetTag(BasketBallBehaviour::kCatchableTag);
        ball->SetActive(true);
        ball->SetPosition(First().Owner().Position() + Vec3(0, 1.3f, 0));
        RunFrames(2);
    }

private:
    // Left Easy's clock on, with a minute; Medium has five balls, Hard three.
    static constexpr const char* kScene = R"(
- {{name: Sounds, template: audio/SoundPool, with: {{sounds: [{{id: PassMissed, audioFile: effects/PassMissed}}]}}}}
- {{name: Season, NamedSeason: {{season: {season}}}}}
- name: Game
  EventLog:
  PlayerStats: {{gameType: BasketBall}}
  BasketBallGame:
    flumboEventTrigger: .
    Timing: {{TimingType: CountDown, StartTime: 60, TimeUIText: Clock}}
    Scoring: {{ScoreUIText: Score}}
    EndVisuals: {{ScoreText: EndScore, MessageText: Message}}
    dunkerManager: Coach
    missUI: Lives
    multiplierGraphic: Multiplier
    ballType: Plain
    showBall: PlainShow
    seasonalLobby: Season
    seasons: [{{name: Halloween, showBall: SpookyShow, ThrowBall: SpookyBall, basketMesh: {{sphere: 0.3}}}}]
    BonusTimeText: BonusTime/BonusTimeText
    powerType: PowerType
    statBoostPopup: {{powerText: PowerText, speedText: SpeedText}}
    SpeedCurve: {{0: 0.6, 2: 0.25}}
    PowerCurve: {{0: 0, 2: 2}}
    difficulties:
      - {{difficulty: Easy, gameType: CountDown, maxMultiplier: 8, dunkScore: 100, ballControl: EasyHand}}
      - {{difficulty: Medium, gameType: Disabled, maxMisses: 5, ballControl: MediumHand}}
      - {{difficulty: Hard, gameType: StopWatch, maxMisses: 5, dunkScore: 150, ballControl: HardHand}}
- {{name: Clock, Label: }}
- {{name: Score, Label: }}
- {{name: EndScore, Label: }}
- {{name: Message, Label: }}
- {{name: Multiplier, active: false, Label: }}
- {{name: BonusTime, active: false, children: [{{name: BonusTimeText, Label: }}]}}
- {{repeat: {{each: [PowerType, PowerText, SpeedText]}}, name: $(item), Label: }}
- {{name: Plain, SphereCollider: {{Radius: 0.25}}, RigidBody: {{IsKinematic: true}}, BasketBallBehaviour: {{}}}}
- {{name: SpookyBall, active: false, SphereCollider: {{Radius: 0.25}}, RigidBody: {{IsKinematic: true}}, BasketBallBehaviour: {{}}}}
- {{name: PlainShow, active: false}}
- {{name: Good, active: false}}
- {{name: Floor, at: [50, -1, 0], BoxCollider: {{Size: [4, 1, 4]}}}}
- {{name: SpookyShow, active: false}}
- name: Lives
  UiRect: {{}}
  BasketMissUI: {{lives: [L0, L1, L2, L3, L4, L5]}}
  children:
    - {{repeat: 6, name: L$i, UiRect: {{}}, Toggle: {{IsOn: true}}, children: [{{name: Bonus, active: false}}]}}
- {{name: EasyHand, active: false, BallControl: {{}}}}
- {{name: MediumHand, active: false, BallControl: {{}}}}
- {{name: HardHand, active: false, BallControl: {{}}}}
- name: Circles
  children:
    - {{repeat: 2, name: Ring$i, Image: {{}}}}
- name: Court
- name: Bench
  children:
    - repeat: 2
      name: Dunker$i
      Animator: {{Controller: basketball/Route}}
      Dunker: {{handBall: ./NPC/Hand}}
      SphereCollider: {{Radius: 1.05, Centre: [0, 1.3, 0], IsTrigger: true}}
      RigidBody: {{IsKinematic: true}}
      children:
        - name: NPC
          children: [{{name: Hand, active: false, MeshRenderer: {{Model: {{sphere: 0.2}}}}}}]
          Animator:
            Controller:
              triggers: [Catch]
              states:
                Stand:
                JumpHop01: {{clip: {{length: 0.8}}}}
                JumpHop02: {{clip: {{length: 0.8}}}}
                JumpFree01: {{clip: {{length: 0.8}}}}
                JumpBall01: {{clip: {{length: 0.8}}}}
                Catch: {{clip: {{length: 0.3}}, transitions: {{to: JumpBall01}}}}
                Late01Catch: {{clip: {{length: 0.6}}}}
                Dunk01WinApproach: {{clip: {{length: 1.4}}}}
                Dunk01FailApproach: {{clip: {{length: 1.4}}}}
                Dunk01Win: {{clip: {{length: 1.3}}}}
                Late01Win: {{clip: {{length: 1.3}}}}
                Dunk01Fail: {{clip: {{length: 1}}}}
                TooLate01: {{clip: {{length: 1.6}}}}
              any: [{{to: Catch, when: Catch}}]
- name: Coach
  DunkerManager:
    gameControl: Game
    court: Court
    dunkers: Bench
    circles: Circles
    GoodText: Good
    NrNoBallJumps: 2
    dunkRoutes: {routes}
- name: Pass
  active: false
  SphereCollider: {{Radius: 0.25}}
  RigidBody: {{IsKinematic: true}}
  BasketBallBehaviour: {{}}
)";
};

}  // namespace hoplark
