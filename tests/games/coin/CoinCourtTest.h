#pragma once

#include <string>

#include "games/coin/CoinGame.h"
#include "minigame/items/ItemsTest.h"
#include "minigame/player/PlayerController.h"

namespace hoplark {

/// The small court of the item tests with the coin game on it. Its avatar's controller stands on an inactive node,
/// so the game can read and mark it while the stand-in shape does the touching.
struct CoinCourt : Items {
    CoinCourt() {
        Register<CoinGame>();
        Provide("Bronze", "CoinBase: {Parent: .., Id: Bronze, ScoreIncrease: 10}");
    }

    /// `pattern` is the level's XML with the codes of `Items`, and 8 for a bronze coin; `more` adds lines of the
    /// game's fields, indented by four.
    void LoadCoinCourt(const std::string& pattern, const std::string& more = "") {
        Load(fmt::format(R"(
- name: Game
  EventLog:
  PlayerStats: {{gameType: DudezevAvez}}
  CoinGame:
    flumboEventTrigger: .
    AvatarController: Jumper
    Timing: {{TimingType: CountDown, StartTime: 30, TimeUIText: Clock}}
    Scoring: {{ScoreUIText: Score}}
    FrostPanel: Frost
    {}
- {{name: Clock, Label: }}
- {{name: Score, Label: }}
- {{name: Frost, active: false, Animator: {{Controller: {{bools: [IsFrostActive], states: {{Still: }}}}}}}}
- {{name: Start, at: [-1, 0, -1]}}
- {{name: End, at: [5, 0, 3]}}
- {{name: Avatar, tag: Player, at: [50, 0, 50], SphereCollider: {{Radius: 0.3}}, RigidBody: {{IsKinematic: true}}}}
- {{name: Jumper, active: false, PlayerController: {{Avatar: Avatar}}}}
- name: Court
  CourtPlacer:
    Dimensions: {{Dimensions: [3, 2], StartPoint: Start, EndPoint: End, LowPoint: 0, HighPoint: 1}}
    CellPositions: [[0, 0, 0], [2, 0, 0], [4, 0, 0], [0, 0, 2], [2, 0, 2], [4, 0, 2]]
    PlaceableItems: [{{template: test/Coin}}, {{template: test/Bomb}}, {{template: test/Magnet}},
                     {{template: test/Moving}}, {{template: test/Shard}}, {{template: test/Extend}},
                     {{template: test/Freeze}}, {{template: test/Bronze}}]
    XMLPatternLogic: '{}'
)",
                         more, pattern));
        Coins().SceneFadeIsDone();
        ASSERT_TRUE(RunUntil([] { return Coins().GameState == MiniGame::eGameStates::Play; }, 5));
        ASSERT_TRUE(RunUntil([] { return Court().FieldCreated; }, 2));
    }

    static CoinGame& Coins() { return On<CoinGame>("Game"); }
    static PlayerController& Jumper() { return On<PlayerController>("Jumper"); }
};

}  // namespace hoplark
