/*
 * Plays the mission maker as a user would, with mouse clicks on a 3 x 3 court, and follows its
 * missions from the first text through edits and the saved file into the game. Cells are numbered
 * column + 3 * row throughout. An edit belongs to the mission on show until it is saved, so the
 * order of clicks, saves and swaps decides what the file holds.
 */
#include "games/colourfield/LarkBertMissionMaker.h"

#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/text/Label.h"
#include "games/colourfield/ColourCourtTest.h"
#include "platform/Files.h"

namespace hoplark {
namespace {

/// The maker on the court of `ColourCourt`, each cell a named box on "Walls" under a camera that looks straight down.
struct MissionMaker : ColourCourt {
    static Vec3 CellAt(int index) {
        // Columns run along x and rows along -z, as in the court's `CellPositions`: index 5 is
        // column 2, row 1, at (6, 0, -3).
        return {3.f * static_cast<float>(index % 3), 0, -3.f * static_cast<float>(index / 3)};
    }

    MissionMaker() { Register<LarkBertMissionMaker>(); }

    void LoadMaker(const std::string& missions) {
        std::string boxes;
        for (int i = 0; i < 9; ++i) {
            const Vec3 at = CellAt(i);
            boxes += fmt::format(
                "- {{name: Cell_x{}_y{}, at: [{}, 0, {}], layer: Walls, BoxCollider: {{IsTrigger: true, Size: [2.8, "
                "0.4, "
                "2.8]}}}}\n",
                i % 3, i / 3, at.x, at.z);
        }
        Load(fmt::format(R"(
- {{name: Eye, tag: MainCamera, at: [3, 20, -3], turn: [90, 0, 0], Camera: {{FieldOfView: 50}}}}
- {{name: Count, Label: }}
- name: Maker
  LarkBertMissionMaker: {{cellTemplate: Cell, fieldColors: [coral, teal, sunflower], missionLabel: Count, missionText: {}}}
- {{name: Cell, active: false, FieldColor: {{}}}}
- name: Court
  CourtPlacer:
    Dimensions: {{Dimensions: [3, 3]}}
    UsePlaceItemsLogic: false
    CellPositions: [[0, 0, 0], [3, 0, 0], [6, 0, 0], [0, 0, -3], [3, 0, -3], [6, 0, -3], [0, 0, -6], [3, 0, -6], [6, 0, -6]]
{})",
                         YamlText(missions), boxes));
        // A failed ASSERT leaves only this helper, and the calling test runs on.
        ASSERT_TRUE(RunUntil([] { return Maker().Ready(); }, 2));
    }

    static LarkBertMissionMaker& Maker() { return On<LarkBertMissionMaker>("Maker"); }
    static int MakerColour(int index) { return Maker().GetField()[index % 3][index / 3]->currentColor; }

    void Click(Vec3 at) {
        InputSystem& input = world.Service<InputSystem>();
        // The pointer is moved a frame ahead of the press, and press and release get a frame each,
        // so the maker sees them as separate events. Needs the main camera that `LoadMaker` sets
        // up.
        input.Post({.kind = InputEvent::Kind::MouseMove, .position = Vec2(Camera::Main()->WorldToScreen(at))});
        RunFrames(1);
        input.Post({InputEvent::Kind::KeyDown, Key::MouseLeft});
        RunFrames(1);
        input.Post({InputEvent::Kind::KeyUp, Key::MouseLeft});
        RunFrames(1);
    }
};

TEST_F(MissionMaker, ReadsCellNamesAsTheCourtBuilderWritesThem) {
    struct Case {
        const char* name;
        std::optional<Vec2> cell;
    };
    // Numbers may have several digits. A name that lacks either number gives no cell.
    for (const Case& c : {Case{"Cell_x3_y2", Vec2(3, 2)}, Case{"Cell_x0_y12", Vec2(0, 12)}, Case{"Cell_x_y2", {}},
                          Case{"Cell_3_2", {}}, Case{"Pad", {}}, Case{"Cell_x1_yz", {}}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LarkBertMissionMaker::CellFromName(c.name), c.cell);
    }
}

TEST_F(MissionMaker, ClicksPaintTheCellsAndTheSavedFileIsReadByTheGameAsItsMissions) {
    LoadMaker("<Mission>0,0,0\n1,1,1\n2,2,2\n</Mission>");
    EXPECT_EQ(Maker().missions.size(), 1u);
    EXPECT_EQ(MakerColour(3), 1) << "the first mission is shown";
    EXPECT_EQ(On<Label>("Count").Text, "Mission 1 of 1");

    // Cell 0 goes from 0 to 1. Cell 8 starts at 2, the last of three colours, so its two clicks go
    // to 0 and then 1.
    Click(CellAt(0));
    Click(CellAt(8));
    Click(CellAt(8));
    EXPECT_EQ(MakerColour(0), 1);
    EXPECT_EQ(MakerColour(8), 1) << "each click counts, round the colours";
    Click(CellAt(4) + Vec3(20, 0, 0));
    EXPECT_EQ(Maker().CurrentMission(), "1,0,0\n1,1,1\n2,2,1\n") << "a click beside the court paints nothing";

    Maker().SaveAsNewMission();
    EXPECT_EQ(On<Label>("Count").Text, "Mission 2 of 2: saved");
    // This edit is lost at the swap below: the file still has 1,0,0 as the top row of the second
    // mission.
    Click(CellAt(2));
    EXPECT_EQ(On<Label>("Count").Text, "Mission 2 of 2") << "an edit since is not saved";
    Maker().SwapMission(1);
    EXPECT_EQ(Maker().current, 0) << "round the end";
    EXPECT_EQ(MakerColour(0), 0);
    // Writing the file takes the edit on show with it: the middle cell goes from 1 to 2, and the
    // first mission is saved with 1,2,1 as its middle row.
    Click(CellAt(4));
    Maker().SaveMissionsToFile();
    Maker().SwapMission(-1);
    EXPECT_EQ(Maker().current, 1);

    const auto saved = Files::ReadIfPresent(LarkBertMissionMaker::SavedPath());
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, "<Mission>0,0,0\n1,2,1\n2,2,2\n</Mission>\n<Mission>1,0,0\n1,1,1\n2,2,1\n</Mission>\n");
    EXPECT_EQ(LarkBertMissionMaker::SavedPath().parent_path().parent_path(), platform.data.Path())
        << "in the player's data folder";

    // The game plays the saved missions, each once before either again.
    LoadColourCourt(GameDifficulty::Medium, *saved);
    // Loading the court has already drawn one mission, so a single further draw must bring the
    // other.
    std::vector<MissionText::Pattern> drawn{Field().currentMission};
    Field().LoadRandomMission();
    drawn.push_back(Field().currentMission);
    // The draw order is random, so the pair is sorted before comparing.
    std::ranges::sort(drawn);
    // Patterns are indexed by column first, the file by row: rows 0,0,0 then 1,2,1 then 2,2,2
    // become columns 0,1,2 then 0,2,2 then 0,1,2.
    EXPECT_EQ(drawn, (std::vector<MissionText::Pattern>{{{0, 1, 2}, {0, 2, 2}, {0, 1, 2}},
                                                        {{1, 1, 2}, {0, 1, 2}, {0, 1, 1}}}));

    // Opened again, the maker goes on from the file.
    LoadMaker("<Mission>0,0,0\n0,0,0\n0,0,0\n</Mission>");
    EXPECT_EQ(Maker().missions.size(), 2u);
    // The text passed in would give 0 here; 2 is the saved edit.
    EXPECT_EQ(MakerColour(4), 2);
}

TEST_F(MissionMaker, WithNoMissionTheBlankFieldIsTheFirst) {
    LoadMaker("nothing\nhere");
    EXPECT_EQ(Maker().missions, std::vector<std::string>{"0,0,0\n0,0,0\n0,0,0\n"});
    EXPECT_EQ(On<Label>("Count").Text, "Mission 1 of 1");
}

}  // namespace
}  // namespace hoplark
