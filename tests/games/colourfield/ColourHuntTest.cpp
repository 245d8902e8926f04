/*
 * Checks the hunting opponent's three decisions without running a game: which colour to go for,
 * which cell of it to aim at, and which hop leads there. The fixture loads a court and hands
 * `hunt` a pointer to its grid and a callback into `colours`. Tests hold or recolour cells first
 * and then ask, so the order of those two steps matters.
 */
#include <fmt/format.h>

#include "engine/math/Random.h"
#include "games/colourfield/ColourHunt.h"
#include "minigame/MiniGameTypes.h"
#include "minigame/court/CourtPositioning.h"
#include "support/WorldTest.h"

namespace hoplark {
namespace {

/// The occupancy grid of a court, and the colours of its cells, for the hunting opponent to choose on.
struct Hunt : WorldTest {
    std::vector<int> colours;
    ColourHunt hunt;

    Hunt() {
        RegisterMiniGameTypes(TypeRegistry::Current());
        LoadCourt(5, 5);
    }

    void LoadCourt(int width, int height) {
        Load(fmt::format(R"(
- {{name: Court, CourtPlacer: {{Dimensions: {{Dimensions: [{}, {}]}}, UseXMLPatternLogic: false}}}}
- {{name: Game, CourtPositioning: {{}}}}
)",
                         width, height));
        // Together with the new grid this wipes what an earlier case painted, so a test can load
        // again between cases and begin from a neutral court.
        colours.assign(static_cast<size_t>(width * height), 0);
        hunt.width = width;
        hunt.height = height;
        hunt.grid = &Grid();
        // Colours are read when the hunt asks, so a test may repaint without binding again. `at()`
        // throws on an index outside the court instead of reading past the vector.
        hunt.colourOf = [this](int cell) { return colours.at(static_cast<size_t>(cell)); };
    }

    static CourtPositioning& Grid() { return On<CourtPositioning>("Game"); }
    // The grid is indexed by column, then row: on a court 5 wide, cell 13 is `positions[3][2]`.
    void Hold(int cell) { Grid().positions[cell % hunt.width][cell / hunt.width].state = CourtPositionState::Occupied; }
};

TEST_F(Hunt, HuntsThePlayersCellsOnlyOnceThePlayerLeadsBoth) {
    const std::vector<std::pair<std::array<int, 3>, int>> cases = {
        {{20, 3, 2}, 0}, {{10, 10, 5}, 0}, {{5, 10, 10}, 0}, {{4, 11, 10}, 1}, {{0, 13, 12}, 1},
    };
    for (const auto& [counts, wanted] : cases) {
        // Counts are neutral, player, opponent. A tie is no lead: 10, 10, 5 and 5, 10, 10 both
        // stay with neutral, while 4, 11, 10 turns to the player.
        EXPECT_EQ(ColourHunt::WantedColour(counts), wanted) << counts[0] << " " << counts[1] << " " << counts[2];
    }
}

TEST_F(Hunt, HopsTowardsItsTargetAroundHeldCells) {
    struct Case {
        std::string what;
        int target;
        std::vector<int> held, ownColour;
        bool problemSolve;
        Vec2 hop;
    };
    // From the middle cell 12, (2, 2); cell = column + 5 * row, and a hop (x, y) leads to (column + x, row - y).
    const std::vector<Case> cases = {
        {"straight on", 14, {}, {}, false, {1, 0}},
        {"diagonal", 24, {}, {}, false, {1, -1}},
        {"a diagonal onto its own colour goes straight", 24, {}, {18}, false, {1, 0}},
        {"or straight the other way", 24, {13}, {18}, false, {0, -1}},
        {"or onto its own colour after all", 24, {13, 17}, {18}, false, {1, -1}},
        {"all three held", 24, {13, 17, 18}, {}, true, {0, 0}},
        {"a diagonal round a held cell", 24, {18}, {}, false, {1, 0}},
        {"blocked straight on", 14, {13}, {}, false, {0, 0}},
        {"a sidestep up a row", 14, {13}, {}, true, {1, 1}},
        {"a sidestep down a row", 14, {13, 8}, {}, true, {1, -1}},
        {"blocked upwards, a column to the left", 2, {7}, {}, true, {-1, 1}},
        {"or to the right", 2, {7, 6}, {}, true, {1, 1}},
        {"standing on its target", 12, {12}, {}, false, {0, 0}},
        {"standing on its target, a sidestep aside", 12, {12}, {}, true, {-1, 0}},
    };
    for (const Case& c : cases) {
        LoadCourt(5, 5);
        for (const int cell : c.held) Hold(cell);
        for (const int cell : c.ownColour) colours[static_cast<size_t>(cell)] = 2;
        hunt.problemSolve = c.problemSolve;
        // With 13 held on the way to 14, the sidestep (1, 1) leads to column 3, row 1, which is
        // cell 8. Once 8 is held too, (1, -1) leads to 18.
        EXPECT_EQ(hunt.Direction(12, c.target), c.hop) << c.what;
    }
}

TEST_F(Hunt, FindsTheOneFreeCellOfItsColourOnAnyCourt) {
    RandomStream random(7);
    for (const auto& [width, height] : std::vector<std::pair<int, int>>{{5, 5}, {6, 4}, {3, 3}, {10, 9}, {1, 1}}) {
        LoadCourt(width, height);
        const int cells = width * height;
        for (int draw = 0; draw < 6; ++draw) {
            const int stride = hunt.Stride(random);
            for (int wanted = 0; wanted < cells; ++wanted) {
                std::ranges::fill(colours, 2);
                colours[static_cast<size_t>(wanted)] = 0;
                // Minus 5 is no cell, so handing the old target back cannot pass for a find.
                ASSERT_EQ(hunt.NextTarget(0, -5, 0, stride), wanted)
                    << width << "x" << height << " stride " << stride << " misses cell " << wanted;
            }
        }
    }
}

TEST_F(Hunt, KeepsItsTargetWhenNoFreeCellHasItsColour) {
    std::ranges::fill(colours, 2);
    colours[3] = 0;
    Hold(3);
    EXPECT_EQ(hunt.NextTarget(12, 12, 0, 3), 12) << "the only neutral cell is held";
    EXPECT_EQ(hunt.NextTarget(12, 12, 1, 3), 12) << "the player owns none";
    colours[20] = 0;
    EXPECT_EQ(hunt.NextTarget(12, 12, 0, 3), 20);
    // A negative stride must still stay on the court.
    EXPECT_EQ(hunt.NextTarget(12, 12, 0, -3), 20);
}

}  // namespace
}  // namespace hoplark
