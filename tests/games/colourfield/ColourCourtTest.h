#pragma once

#include <string>

#include "games/colourfield/BertGame.h"
#include "games/colourfield/FieldColor.h"
#include "minigame/MiniGameTypes.h"
#include "minigame/court/CourtPlacer.h"
#include "minigame/game/MiniGameTest.h"
#include "minigame/player/PlayerController.h"

namespace hoplark {

/// A court of 3 x 3 cells (unless a test gives another) with the colour-field game on it. Easy plays the field in two
/// colours, Medium the missions in three, Hard the duel. Each cell's change of colour takes a fifth of a second of its
/// clip, which calls `SwitchColors` at its end; the avatar's controller stands on an inactive node, and a test lands it
/// with `Land`.
struct ColourCourt : WorldTest {
    static constexpr const char* kTwoMissions =
        "<Mission>0,1,2\n0,1,2\n0,1,2\n</Mission>\n<Mission>\n2,2,2\n1,1,1\n0,0,0\n</Mission>\n";

    ColourCourt() {
        RegisterMiniGameTypes(TypeRegistry::Current());
        Register<BertGame, FieldColor, EventLog>();
    }

    static constexpr const char* kDifficulties = R"(
      - {difficulty: Easy, gameType: Field, fieldColors: [coral, teal]}
      - {difficulty: Medium, gameType: Mission, fieldColors: [coral, teal, sunflower]}
      - {difficulty: Hard, gameType: Versus, fieldColors: [cream, teal, coral]})";

    static constexpr const char* kThreeByThree =
        "{Dimensions: {Dimensions: [3, 3]}, UsePlaceItemsLogic: false, CellPositions: [[0, 0, 0], [3, 0, 0], [6, 0, "
        "0], "
        "[0, 0, -3], [3, 0, -3], [6, 0, -3], [0, 0, -6], [3, 0, -6], [6, 0, -6]]}";

    /// `missions` is the text of missions; `difficulties` the rows of the table, indented by six; `court` the fields of
    /// the court's `CourtPlacer`.
    void LoadColourCourt(GameDifficulty difficulty, const std::string& missions = kTwoMissions,
                         const std::string& difficulties = kDifficulties, const std::string& court = kThreeByThree) {
        Load(fmt::format(R"(
- name: Game
  EventLog:
  PlayerStats: {{gameType: Nb}}
  BertGame:
    flumboEventTrigger: .
    AvatarController: Jumper
    Timing: {{TimingType: CountDown, StartTime: 40, ClearZoneEventText: Praise, BonusTimeEventText: Bonus}}
    EndVisuals: {{MessageText: Message, EndDisplayDelay: 0, ContinueHint: "", LowScoreText: ["Well painted!"]}}
    testDifficulty: {}
    cellTemplate: Cell
    versusAI: Opponent
    missionUI: Pattern
    missionText: {}
    difficulties: {}
- {{name: Praise, Label: }}
- {{name: Bonus, Label: }}
- {{name: Message, Label: }}
- {{name: Opponent}}
- name: Pattern
  Canvas: {{}}
  children:
    - {{name: Square, UiRect: {{Size: [40, 30], Offset: [10, -10]}}, Image: {{}}}}
- name: Cell
  active: false
  FieldColor: {{currentPlane: ./Now, nextPlane: ./Next}}
  Animator:
    Controller:
      states:
        Ready:
        ChangeColor: {{clip: {{length: 0.2, events: [{{at: 0.2, call: SwitchColors}}]}}}}
  children:
    - {{name: Now, MeshRenderer: {{}}}}
    - {{name: Next, MeshRenderer: {{}}}}
- {{name: Avatar, at: [50, 0, 50]}}
- {{name: Jumper, active: false, PlayerController: {{Avatar: Avatar}}}}
- name: Court
  CourtPlacer: {}
)",
                         difficulty == GameDifficulty::Easy     ? "Easy"
                         : difficulty == GameDifficulty::Medium ? "Medium"
                                                                : "Hard",
                         YamlText(missions), difficulties, court));
        // In the air for as long as a test does not land it.
        Jumper().WaitForIdle = true;
        Field().SceneFadeIsDone();
        ASSERT_TRUE(
            RunUntil([] { return Field().GameState == MiniGame::eGameStates::Play && Field().FieldReady(); }, 10));
    }

    /// A text as a quoted YAML scalar.
    static std::string YamlText(const std::string& text) {
        std::string quoted = "\"";
        for (const char c : text)
            quoted += c == '\n' ? std::string("\\n") : c == '"' ? std::string("\\\"") : std::string(1, c);
        return quoted + "\"";
    }

    static BertGame& Field() { return On<BertGame>("Game"); }
    static FieldColor& Cell(int index) { return *Field().Cell(index % 3, index / 3); }
    static PlayerController& Jumper() { return On<PlayerController>("Jumper"); }
    static EventLog& Events() { return On<EventLog>("Game"); }

    /// The colours of the cells, in the order of their indices.
    static std::vector<int> Colours() {
        std::vector<int> colours;
        for (int i = 0; i < 9; ++i) colours.push_back(Cell(i).currentColor);
        return colours;
    }
    /// Shows these colours at once.
    static void Paint(const std::vector<int>& colours) {
        for (int i = 0; i < 9; ++i) Cell(i).SetCurrentColor(colours[static_cast<size_t>(i)]);
    }
    /// The avatar lands on a cell and the game has a frame to see it; it is in the air again afterwards.
    void Land(int cell) {
        Jumper().CellIndex = cell;
        Jumper().WaitForIdle = false;
        RunFrames(1);
        Jumper().WaitForIdle = true;
    }
    /// Lets every change of colour under way finish.
    void Settle() { RunSeconds(0.3f); }
};

}  // namespace hoplark
