#pragma once

#include <string>
#include <vector>

#include "minigame/court/CourtPlacer.h"
#include "minigame/game/MiniGameTest.h"
#include "minigame/items/CoinBase.h"
#include "minigame/items/PowerShard.h"

namespace hoplark {

/// A game that answers a pickup as the coin game does: counts it, scores it, and starts the effects that the base
/// provides (bonus time, a freeze that holds the clock).
class ItemGame : public MiniGame {
public:
    std::vector<std::string> hits;

    static void Describe(Schema<ItemGame>& type) { type.Base<MiniGame>(); }

    void PlayerHitObject(const Ref<Node>& hit) override {
        hits.push_back(hit->Parent() ? hit->Parent()->Name() : hit->Name());
        if (const Ref<CoinBase> coin = hit->Get<CoinBase>()) {
            Stats()->AddCoin(static_cast<int>(coin->Id));
            AddScore(static_cast<float>(coin->ScoreIncrease));
            if (coin->Id == Coin::TimeExtend) TransferBonusTime(5, "Seconds Bonus");
            if (coin->Id == Coin::TimeFreeze) {
                SetFrozen(true);
                Timing.Enabled = false;
            }
        }
        if (const Ref<PowerShard> shard = hit->Get<PowerShard>()) Stats()->AddShard(static_cast<int>(shard->ShardType));
    }
};

/// A court of 3 x 2 cells, 2 apart, whose corners are marked, with items of each kind to place, and a small shape
/// tagged "Player" that stands in for the avatar touching an item.
struct Items : MiniGameTest {
    Items() {
        Register<ItemGame>();
        // code 1 coin, 2 bomb, 3 magnet, 4 moving coin, 5 shard
        Provide("Coin", "CoinBase: {Parent: .., Id: Gold, ScoreIncrease: 20, TextObject: ../Points}");
        Provide("Bomb", "CoinBomb: {Parent: .., Id: ClearBoard, TextObject: ../Points, BlastRadius: 3}");
        Provide("Magnet", "CoinMagnet: {Parent: .., Id: Magnet, TextObject: ../Points, MagnetRadius: 8, EventTime: 2}");
        Provide("Moving", "CoinMoving: {Parent: .., Id: Bronze, HoverIdleTime: [0.1, 0.1]}");
        Provide("Shard", "PowerShard: {Parent: .., ShardType: SlowBalls}");
        Provide("Extend", "CoinBase: {Parent: .., Id: TimeExtend}");
        Provide("Freeze", "CoinBase: {Parent: .., Id: TimeFreeze}\n    BobAndRotateSharp: {}");
    }

    void Provide(const std::string& name, const std::string& pickup) {
        content.Provide("templates/test/" + name + ".yaml", "name: " + name + R"(
children:
  - name: Body
    SphereCollider: {Radius: 0.4, IsTrigger: true}
    )" + pickup + R"(
  - {name: Points, active: false, WorldText: {Text: ""}}
)");
    }

    /// `pattern` is the level's XML, each cell "code,high" with the codes above.
    void LoadCourt(const std::string& pattern, const std::string& timing = kCountDown) {
        const std::string court = fmt::format(R"(
- {{name: Start, at: [-1, 0, -1]}}
- {{name: End, at: [5, 0, 3]}}
- {{name: Avatar, tag: Player, at: [50, 0, 50], SphereCollider: {{Radius: 0.3}}, RigidBody: {{IsKinematic: true}}}}
- name: Court
  CourtPlacer:
    Dimensions: {{Dimensions: [3, 2], StartPoint: Start, EndPoint: End, LowPoint: 0, HighPoint: 1}}
    CellPositions: [[0, 0, 0], [2, 0, 0], [4, 0, 0], [0, 0, 2], [2, 0, 2], [4, 0, 2]]
    PlaceableItems: [{{template: test/Coin}}, {{template: test/Bomb}}, {{template: test/Magnet}},
                     {{template: test/Moving}}, {{template: test/Shard}}, {{template: test/Extend}},
                     {{template: test/Freeze}}]
    XMLPatternLogic: '{}'
)",
                                              pattern);
        Load(fmt::format(R"(
- name: Game
  EventLog:
  PlayerStats: {{gameType: DudezevAvez}}
  ItemGame:
    flumboEventTrigger: .
    Timing: {}
    Scoring: {{ScoreUIText: Score}}
- {{name: Clock, Label: }}
- {{name: Score, Label: }}
)",
                         timing) +
             court);
        On<ItemGame>("Game").SceneFadeIsDone();
        ASSERT_TRUE(RunUntil([] { return On<ItemGame>("Game").GameState == MiniGame::eGameStates::Play; }, 5));
        ASSERT_TRUE(RunUntil([] { return Court().FieldCreated; }, 2));
    }

    static ItemGame& Play() { return On<ItemGame>("Game"); }
    static CourtPlacer& Court() { return On<CourtPlacer>("Court"); }
    /// The item on a cell; it must be there.
    static cCurrentItems& ItemOn(int cell) {
        for (cCurrentItems& record : Court().CurrentItems) {
            if (glm::distance(Vec2(record.initialPosition.x, record.initialPosition.z),
                              Vec2(Court().CellPositions[cell].x, Court().CellPositions[cell].z)) < 0.01f)
                return record;
        }
        throw std::runtime_error(fmt::format("nothing on cell {}", cell));
    }
    static CoinBase& CoinOn(int cell) { return *ItemOn(cell).item->Child(0)->Get<CoinBase>(); }
    /// The stand-in avatar jumps into a point.
    void Touch(Vec3 at) {
        Named("Avatar").SetPosition(at);
        RunFrames(2);
    }
    void TouchCell(int cell) { Touch(ItemOn(cell).item->Position()); }
};

}  // namespace hoplark
