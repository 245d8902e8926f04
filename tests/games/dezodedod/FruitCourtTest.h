#pragma once

#include <string>

#include "engine/scene/types/TypeRegistry.h"
#include "engine/ui/text/Label.h"
#include "games/dezodedod/GemGame.h"
#include "minigame/MiniGameTypes.h"
#include "minigame/player/NavigatePushField.h"
#include "minigame/player/PlayerController.h"
#include "minigame/stats/PlayerStats.h"
#include "platform/StoredSettings.h"
#include "support/WorldTest.h"

namespace hoplark {

/// A court of 3 x 3 cells with the fruit game on it. Its cells have no animations, so each of their steps ends in the
/// frame after it begins; the avatar's controller stands on an inactive node, and the tests take cells and pound
/// through the game's own calls.
struct FruitCourt : WorldTest {
    FruitCourt() {
        RegisterMiniGameTypes(TypeRegistry::Current());
        Register<GemGame, FieldGem>();
    }

    /// `difficulty` as the stored setting, 1 to 3; `more` adds lines of the game's fields, indented by four.
    void LoadFruitCourt(int difficulty = 1, const std::string& more = "") {
        StoredSettings::Current().SetInt("Difficulty", difficulty);
        Load(fmt::format(R"(
- name: Game
  PlayerStats: {{gameType: DezodEdod}}
  GemGame:
    AvatarController: Jumper
    Timing: {{TimingType: CountDown, StartTime: 30}}
    Scoring: {{SoftMultiplier: true}}
    cellTemplate: Cell
    multiplierText: Multiplier
    cupAnimation: Cup
    missionImages: [Order0, Order1, Order2]
    {}
- {{name: Multiplier, Label: }}
- {{name: Blender, active: false}}
- {{repeat: 3, name: Order$i, active: false, Image: {{}}, children: [{{name: Amount$i, Label: }}]}}
- {{name: Cell, active: false, FieldGem: {{}}}}
- name: Cup
  Animator: {{Controller: {{triggers: [Fall], states: {{Standing: , Down: {{tag: Idle}}}}, any: [{{to: Down, when: Fall}}]}}}}
- {{name: Avatar, at: [50, 0, 50]}}
- {{name: Jumper, active: false, PlayerController: {{Avatar: Avatar}}}}
- {{name: Navigator, NavigatePushField: {{}}}}
- name: Court
  CourtPlacer:
    Dimensions: {{Dimensions: [3, 3]}}
    UsePlaceItemsLogic: false
    CellPositions: [[0, 0, 0], [3, 0, 0], [6, 0, 0], [0, 0, -3], [3, 0, -3], [6, 0, -3], [0, 0, -6], [3, 0, -6], [6, 0, -6]]
)",
                         more));
        // In the air for as long as a test does not land it, so that the game takes cells only as the test says.
        Jumper().WaitForIdle = true;
        Fruit().SceneFadeIsDone();
        ASSERT_TRUE(
            RunUntil([] { return Fruit().GameState == MiniGame::eGameStates::Play && Fruit().FieldReady(); }, 10));
    }

    static GemGame& Fruit() { return On<GemGame>("Game"); }
    static FieldGem& Cell(int index) { return *Fruit().Field(index % 3, index / 3); }
    static PlayerStats& Stats() { return On<PlayerStats>("Game"); }
    static PlayerController& Jumper() { return On<PlayerController>("Jumper"); }

    /// Gives the cells these colours, in the order of their indices, all ready and none super.
    static void Paint(std::initializer_list<GemType> colours) {
        int index = 0;
        for (const GemType colour : colours) {
            Cell(index).SetGem(colour, false);
            Cell(index).currentState = Cell(index).lastState = GemState::Ready;
            ++index;
        }
    }
    /// The chain as court cell indices, oldest first.
    static std::vector<int> Chain() {
        std::vector<int> cells;
        for (const Vec2& p : Fruit().collectedFields) cells.push_back(RoundToInt(p.x + p.y * 3));
        return cells;
    }
    /// Lets the collections and refills run until every cell is ready again.
    void Settle() {
        ASSERT_TRUE(RunUntil(
            [] {
                for (int i = 0; i < 9; ++i) {
                    if (Cell(i).currentState != GemState::Ready || Cell(i).currentState != Cell(i).lastState)
                        return false;
                }
                return true;
            },
            10));
    }
};

}  // namespace hoplark
