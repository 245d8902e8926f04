#pragma once

#include <string>

#include "engine/scene/Time.h"
#include "games/zoveze/ThrowCharacter.h"
#include "games/zoveze/ZovezeGame.h"
#include "minigame/player/PlayerTest.h"
#include "minigame/spawning/SpawnerBall.h"

namespace hoplark {

/// The hall's 5 x 5 court, laid out for the knock-back, with the dodge-ball game on it, its avatar's controller driven
/// by the real stick and button, a pool of the game's balls, and one thrower, a figure with the throwers' animations,
/// on a path of two waypoints by the left side, whose path leads on to a cannon with a pool of its own. Its hard balls
/// are big enough that no jump clears them.
struct ZovezeCourt : PlayerTest {
    ZovezeCourt() { Register<ZovezeGame, ThrowCharacter>(); }

    /// `waves` is the level's XML; `game` adds fields of the game and `more` nodes of the scene.
    void LoadZoveze(const std::string& waves, const std::string& game = "", const std::string& more = "",
                    const std::string& timing = "{TimingType: StopWatch}") {
        Load(fmt::format(R"(
- name: Game
  PlayerStats: {{gameType: Zoveze}}
  ZovezeGame:
    AvatarController: Player
    Timing: {}
    EasyGameXML: '{}'
    ThrowNPCs: [Thrower]
    _spawners: Pool
    {}
{}- name: Player
  PlayerController: {{{}, ControlsAngle: 90, FlipX: true}}
  AvatarHitCalculator: {{}}
  children:
    - {{name: Shape, layer: Avatar, CapsuleCollider: {{Radius: 0.4, Height: 1.9, Centre: [0, 1, 0]}}, RigidBody: {{IsKinematic: true}}}}
- name: Balls
  active: false
  children:
    - {{name: Normal, template: minigame/spawning/DodgeBall, with: {{kind: Normal, speed: 6}}}}
    - {{name: Hard, template: minigame/spawning/DodgeBall, with: {{kind: Hard, speed: 9, score: 30, radius: 2.5}}}}
    - {{name: Cannon, template: minigame/spawning/DodgeBall, with: {{kind: Cannon, speed: 10, score: 40}}}}
- {{name: Pool, active: false, SpawnersCollection: {{Spawners: [/Balls/Normal, /Balls/Hard]}}}}
- name: Path
  children:
    - {{name: P0, at: [-10.4, 0.6, -3], Waypoint: {{Connections: [../P1]}}}}
    - {{name: P1, at: [-10.4, 0.6, 3], Waypoint: {{Connections: [../P0]}}}}
    - {{name: ToCannon, at: [-9, 0.6, 9], Waypoint: {{Type: interactable, InteractableObject: /Gun}}}}
- {{name: Gun, at: [-9.8, 1.6, 10], SpawnersCollection: {{Spawners: [/Balls/Cannon]}}}}
- name: Thrower
  template: figures/Figure
  ThrowCharacter:
    UseWaypointSystem: /Path/P0
    State: walk
    AnimationInfo: {{BallHolder: ./Hand}}
    AuraObject: {{template: zoveze/Aura}}
  change:
    Holder: {{Animator: {{Controller: zoveze/Thrower}}}}
  children:
    - {{name: Hand, at: [0.3, 1.6, 0.2]}}
{})",
                         timing, waves, game, DodgeCourt(), kPlayable, more));
        Zoveze().SceneFadeIsDone();
        ASSERT_TRUE(RunUntil([] { return Zoveze().GameState == MiniGame::eGameStates::Play; }, 10));
    }

    /// The court's cells listed the way round that a ball's knock-back steps: columns along +z, rows along -x.
    static std::string DodgeCourt() {
        std::string court = Court(), cells;
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < 5; ++column)
                cells += fmt::format("[{}, 0.6, {}],", 6 - row * 3, column * 3 - 6);
        }
        cells.pop_back();
        const size_t from = court.find("CellPositions: [") + 16, to = court.find("]]", from) + 1;
        return court.replace(from, to - from, cells);
    }

    /// Seconds of play until the pool hands out its first ball.
    float SecondsToTheFirstBall(SpawnersCollection& pool) {
        const float from = Time::Now();
        EXPECT_TRUE(RunUntil([&] { return pool.ActiveCount() > 0; }, 10));
        return Time::Now() - from;
    }

    static ZovezeGame& Zoveze() { return On<ZovezeGame>("Game"); }
    static ThrowCharacter& Thrower() { return On<ThrowCharacter>("Thrower"); }
    static SpawnersCollection& Pool() { return *Zoveze().Spawners(); }
    static SpawnersCollection& CannonPool() { return On<SpawnersCollection>("Gun"); }
};

}  // namespace hoplark
