/*
 * Loads the scoreboard over a running duel, changes who owns which cells, and reads the labels and
 * the share bar back once the court has settled.
 */
#include "engine/scene/Scenes.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Label.h"
#include "games/colourfield/ColourCourtTest.h"
#include "games/colourfield/VersusBoard.h"

namespace hoplark {
namespace {

/// The duel on the small court, with its scoreboard.
struct Scoreboard : ColourCourt {
    Scoreboard() {
        Register<VersusBoard>();
        LoadColourCourt(GameDifficulty::Hard);
        content.Provide("scenes/Board.yaml", R"(
- name: Board
  Canvas: {}
  VersusBoard: {playerCount: ./Mine, rivalCount: ./Theirs, leadText: ./Lead, playerShare: ./Share}
  children:
    - {name: Mine, Label: }
    - {name: Theirs, Label: }
    - {name: Lead, Label: }
    - {name: Share, Image: {Fill: Right}}
)");
        // Additive, because the board reports on the court loaded just before, which has to stay.
        Scenes::Load("Board", LoadMode::Additive);
        RunFrames(1);
    }
    static std::string Text(std::string_view name) { return On<Label>(name).Text; }
    static float Share() { return On<Image>("Share").FillAmount; }
};

TEST_F(Scoreboard, CountsEachSidesCellsAndSaysWhoLeads) {
    RunFrames(1);
    EXPECT_EQ(Text("Mine"), "0");
    EXPECT_EQ(Text("Lead"), "Neck and neck!");
    // With no cell painted there is no ratio to take, and the bar stands at half.
    EXPECT_FLOAT_EQ(Share(), 0.5f);
    Land(4);
    Settle();
    EXPECT_EQ(Text("Mine"), "1");
    EXPECT_EQ(Text("Lead"), "You lead!");
    EXPECT_FLOAT_EQ(Share(), 1);
    for (const int cell : {0, 1}) Field().ChangeColor(cell, false);
    Settle();
    EXPECT_EQ(Text("Theirs"), "2");
    EXPECT_EQ(Text("Lead"), "Rivals lead!");
    // The player's part of the painted cells only, 1 of 1 + 2; neutral cells do not count.
    EXPECT_NEAR(Share(), 1 / 3.f, 1e-4f);
}

}  // namespace
}  // namespace hoplark
