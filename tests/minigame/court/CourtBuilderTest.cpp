/*
 * Builds trampoline courts in a test world and checks where cells, walls, padding and the placer's
 * written positions end up. Tests load a scene, run until the builder reports IsReady, then
 * compare the result with places worked out from the constants below. The main court's tests use
 * its own template and hall; later ones supply a cell of size 1 or a tiny hall, so that the
 * expected numbers can be worked out by hand. The last two leave things out and read the log,
 * since the builder becomes ready even then.
 */
#include "core/CoreTypes.h"
#include "core/scenes/SceneFade.h"
#include "engine/physics/Physics.h"
#include "minigame/MiniGameTypes.h"
#include "minigame/court/CourtBuilder.h"
#include "minigame/court/CourtPlacer.h"
#include "minigame/court/MiniGameLocator.h"
#include "minigame/court/MiniGameSceneLoader.h"
#include "minigame/court/ReactionTrampoline.h"
#include "support/WorldTest.h"

namespace hoplark {
namespace {

// The main court as the hall expects it: cell (0, 0) on the marker at (-6, 0, 6), cells 3 apart, beds 0.6 up.
constexpr Vec3 kFirstCell{-6, 0.6f, 6};
constexpr float kPitch = 3;
constexpr int kCells = 5;
// The walls and corners are found on the hall's deck, 0.3 high, 2.25 beyond the middles of the outer cells.
constexpr float kWallOut = 2.25f;
// 0.5 in all: 0.2 over the deck, and so 0.1 below the beds' 0.6.
constexpr float kWallHeight = 0.3f + 0.2f;

// Columns run along +x and rows along -z, so CellPlace(4, 0) is (6, 0.6, 6) and CellPlace(0, 4) is
// (-6, 0.6, -6). The indices are not range-checked.
Vec3 CellPlace(int x, int y) {
    return kFirstCell + Vec3(kPitch * static_cast<float>(x), 0, -kPitch * static_cast<float>(y));
}

// The types are registered in the constructor because a scene's text names its components, which
// must be known before the first Load.
struct Court : WorldTest {
    Court() {
        RegisterCoreTypes(TypeRegistry::Current());
        RegisterMiniGameTypes(TypeRegistry::Current());
    }

    void BuildMainCourt() {
        Load("- {name: Court, template: minigame/court/Court}");
        ASSERT_TRUE(RunUntil([] { return Builder().IsReady; }, 5));
    }

    // Looked up afresh at each call, so no reference outlives its scene. The result is
    // dereferenced unchecked: a scene with a builder has to be loaded first.
    static CourtBuilder& Builder() { return *Scenes::Find<CourtBuilder>(); }
};

TEST_F(Court, BuildsItsCellsOnTheHallsMarkerAndRemovesTheMarker) {
    BuildMainCourt();
    EXPECT_TRUE(Scenes::IsLoaded("StaticHoplarkEnvironment"));
    EXPECT_FALSE(Scenes::Find<MiniGameLocator>()) << "the marker has done its work";
    EXPECT_THAT(Named("Court").Position(), IsNear(Vec3(-6, 0, 6)));

    const CourtBuilder& builder = Builder();
    ASSERT_EQ(builder.Cells().size(), size_t(kCells * kCells));
    for (int y = 0; y < kCells; ++y) {
        for (int x = 0; x < kCells; ++x) {
            const Ref<Node> cell = builder.GetCellObject(x, y);
            ASSERT_TRUE(cell);
            EXPECT_EQ(cell->Name(), fmt::format("Cell_x{}_y{}", x, y));
            EXPECT_THAT(cell->Position(), IsNear(CellPlace(x, y))) << cell->Name();
            EXPECT_THAT(builder.GetCellMid(x, y), IsNear(CellPlace(x, y))) << cell->Name();
            EXPECT_EQ(builder.GetCell(x, y)->X, x);
            EXPECT_EQ(builder.GetCell(x, y)->Y, y);
        }
    }
    EXPECT_EQ(Named("Cell_x3_y0").Position(), CellPlace(3, 0));
    // Column 5 has to be refused on x alone: counted row by row, (5, 0) would be index 5, which is
    // the real cell (0, 1).
    EXPECT_FALSE(builder.GetCellObject(kCells, 0));
    EXPECT_FALSE(builder.GetCellObject(0, kCells));
    // Both messages do appear in GoesOnToBeReadyWhateverIsMissing, so their absence here shows
    // that neither complaint was raised for the full court.
    EXPECT_EQ(log.Text().find("incorrect position"), std::string::npos) << log.Text();
    EXPECT_EQ(log.Text().find("Could not detect"), std::string::npos) << log.Text();
}

TEST_F(Court, KeepsTheScreenCoveredUntilItIsBuilt) {
    Load(R"(
- {name: Court, template: minigame/court/Court}
- {name: Fader, SceneFade: {DependentClasses.courtBuilder: /Court/CourtBuilder}}
)");
    // Two frames are too few to finish the court; asserting that first makes sure the alpha is
    // read while building is still going on.
    RunFrames(2);
    ASSERT_FALSE(Builder().IsReady);
    EXPECT_EQ(On<SceneFade>("Fader").CurrentAlpha(), 1);
    ASSERT_TRUE(RunUntil([] { return Builder().IsReady; }, 5));
    ASSERT_TRUE(RunUntil([] { return On<SceneFade>("Fader").isDone(); }, 5));
    EXPECT_EQ(On<SceneFade>("Fader").CurrentAlpha(), 0);
}

// GetCellMid also answers for indices one step outside the grid, -1 and 5, with the place at that
// wall; both indices outside give a corner.
TEST_F(Court, FindsWhereTheAvatarStandsAtEachWallAndCorner) {
    BuildMainCourt();
    const CourtBuilder& builder = Builder();
    // These come to -8.25 and 8.25 on x, and on z to 8.25 before the first row and -8.25 past the
    // last.
    const float left = kFirstCell.x - kWallOut, right = CellPlace(kCells - 1, 0).x + kWallOut;
    const float before = kFirstCell.z + kWallOut, past = CellPlace(0, kCells - 1).z - kWallOut;
    struct Case {
        int x, y;
        Vec3 expected;
    };
    std::vector<Case> cases = {
        {-1, -1, {left, kWallHeight, before}},
        {-1, kCells, {left, kWallHeight, past}},
        {kCells, -1, {right, kWallHeight, before}},
        {kCells, kCells, {right, kWallHeight, past}},
    };
    for (int i = 0; i < kCells; ++i) {
        const Vec3 row = CellPlace(0, i), column = CellPlace(i, 0);
        cases.push_back({-1, i, {left, kWallHeight, row.z}});
        cases.push_back({kCells, i, {right, kWallHeight, row.z}});
        cases.push_back({i, -1, {column.x, kWallHeight, before}});
        cases.push_back({i, kCells, {column.x, kWallHeight, past}});
    }
    for (const Case& place : cases) {
        EXPECT_THAT(builder.GetCellMid(place.x, place.y), IsNear(place.expected, 1e-3f)) << place.x << ", " << place.y;
    }
}

// The game knows the court by its placer's positions, written in the scene: they must be where the built court is.
TEST_F(Court, ItsPlacerKnowsWhereTheBuiltCellsAndWallsAre) {
    // A game lays its own fields over the placer's, which keeps the positions.
    Load("- {name: Court, template: minigame/court/Court, CourtPlacer: {MinDistanceFromPlayer: 4}}");
    ASSERT_TRUE(RunUntil([] { return Builder().IsReady; }, 5));
    const CourtPlacer& placer = *CourtPlacer::GetInstance();
    EXPECT_EQ(placer.MinDistanceFromPlayer, 4);
    ASSERT_EQ(placer.Width(), kCells);
    ASSERT_EQ(placer.Height(), kCells);
    ASSERT_EQ(placer.CellPositions.size(), size_t(kCells * kCells));
    // Positions are stored row by row: index 7 is x 2, y 1.
    for (int index = 0; index < kCells * kCells; ++index) {
        const int x = index % kCells, y = index / kCells;
        EXPECT_THAT(placer.CellPositions[index], IsNear(Builder().GetCellMid(x, y))) << x << ", " << y;
    }

    // Round the walls: along the side before the first row, down both sides, along the side past the last row.
    std::vector<glm::ivec2> walls;
    // Entries are compared by index, so the order matters: 7 along the first side with its
    // corners, 10 down both sides in left and right pairs, 7 along the last, 24 in all.
    for (int x = -1; x <= kCells; ++x) walls.emplace_back(x, -1);
    for (int y = 0; y < kCells; ++y) walls.insert(walls.end(), {{-1, y}, {kCells, y}});
    for (int x = -1; x <= kCells; ++x) walls.emplace_back(x, kCells);
    ASSERT_EQ(placer.borderPositions.size(), walls.size());
    for (size_t i = 0; i < walls.size(); ++i) {
        EXPECT_THAT(placer.borderPositions[i], IsNear(Builder().GetCellMid(walls[i].x, walls[i].y)))
            << walls[i].x << ", " << walls[i].y;
    }

    // The pickups keep their shadows on the beds, at the height of the court's start marker.
    ASSERT_TRUE(placer.Dimensions.StartPoint);
    EXPECT_NEAR(placer.Dimensions.StartPoint->Position().y, kFirstCell.y, 1e-4f);
    EXPECT_FALSE(placer.Dimensions.StartPoint->IsActiveSelf());
}

// Pads stand in the band between the outer cells and the deck, padded higher than the deck, all the way round.
TEST_F(Court, PadsItsWallsAllTheWayRound) {
    BuildMainCourt();
    const float band = 1.8f;  // beyond the middles of the outer cells
    const float left = kFirstCell.x - band, right = CellPlace(kCells - 1, 0).x + band;
    const float before = kFirstCell.z + band, past = CellPlace(0, kCells - 1).z - band;
    // Vec2 holds x and z here, so point.y below is a z.
    std::vector<Vec2> points = {{left, before}, {left, past}, {right, before}, {right, past}};
    // Running from -1 to 13 overshoots the outer cells by 1 at either end, so the stretches next
    // to the corners are probed too. Steps of 0.5 are exact in a float, so 13 itself is reached.
    for (float along = -1; along <= kPitch * (kCells - 1) + 1; along += 0.5f) {
        points.push_back({left, kFirstCell.z - along});
        points.push_back({right, kFirstCell.z - along});
        points.push_back({kFirstCell.x + along, before});
        points.push_back({kFirstCell.x + along, past});
    }
    for (const Vec2& point : points) {
        const std::optional<RayHit> hit = Physics::CastRay({{point.x, 10, point.y}, -kUp});
        ASSERT_TRUE(hit) << point.x << ", " << point.y;
        // 0.7 lies above the beds at 0.6 and the deck at 0.3, so neither can pass for a pad.
        EXPECT_GT(hit->Point.y, 0.7f) << point.x << ", " << point.y;
        EXPECT_TRUE(hit->Other->Owner().IsUnder(Named("CourtBuilder"))) << hit->Other->Owner().Path();
    }
}

// With cells of size 1 and CellPadMargin left unset the pitch is 1.12: 4 * 1.12 is 4.48 and 2 *
// 1.12 is 2.24.
TEST_F(Court, LaysOutItsGridByTheCellsSizeAndMargin) {
    content.Provide("templates/test/Cell.yaml",
                    "{MeshRenderer: {Model: {sheet: [1, 1]}}, ReactionTrampoline: {Size: [1, 1]}}");
    Load(R"(
- name: Court
  at: [1, 0, 1]
  children:
    - name: Builder
      CourtBuilder: {_showDebug: true, TrampolineTemplate: {template: test/Cell}, CourtCellXCount: 5, CourtCellYCount: 5}
)");
    // The middle can be asked for while the court is still empty, so it cannot depend on placed
    // cells. It is a world position, hence PointToWorld on the expected one.
    EXPECT_EQ(Builder().GetCellMid(4, 2), Named("Court").PointToWorld({4.48f, 0, -2.24f})) << "before the cells exist";
    ASSERT_TRUE(RunUntil([] { return Builder().IsReady; }, 1));
    EXPECT_THAT(Named("Cell_x4_y2").LocalPosition(), IsNear(Vec3(4.48f, 0, -2.24f)));
    EXPECT_THAT(log.Text(), testing::HasSubstr("Installed 5x5 Cells"));
}

// The marker's name is matched whatever its case; the court takes on its turn as well as its place.
TEST_F(Court, FollowsAMarkerOfAnotherCaseAndTurn) {
    // This hall takes the usual one's place through EnvironmentSceneName. Its floor box is 1 thick
    // and centred 0.5 down, so the top is at 0.
    content.Provide("scenes/LittleHall.yaml", R"(
- {name: Floor, BoxCollider: {Size: [40, 1, 40], Centre: [0, -0.5, 0]}}
- {name: GAME_MAINCOURT_001, at: [2, 0, 3], turn: [0, 90, 0], MiniGameLocator: {}}
)");
    content.Provide("templates/test/Cell.yaml",
                    "{MeshRenderer: {Model: {sheet: [1, 1]}}, ReactionTrampoline: {Size: [1, 1]}}");
    Load(R"(
- name: Court
  children:
    - name: Builder
      MiniGameSceneLoader: {EnvironmentSceneName: LittleHall}
      CourtBuilder: {TrampolineTemplate: {template: test/Cell}, CourtCellXCount: 2, CourtCellYCount: 2, CellPadMargin: 0}
)");
    ASSERT_TRUE(RunUntil([] { return Builder().IsReady; }, 2));
    EXPECT_THAT(Named("Court").Position(), IsNear(Vec3(2, 0, 3)));
    // Columns run along the marker's right, which is -z once turned a quarter to the right.
    EXPECT_THAT(Named("Cell_x1_y0").Position(), IsNear(Vec3(2, 0, 2)));
    // Rows run along -z before the turn and along -x after it, so x goes from 2 to 1. The margin
    // of 0 leaves a pitch of exactly 1.
    EXPECT_THAT(Named("Cell_x0_y1").Position(), IsNear(Vec3(1, 0, 3)));
}

// Takes away the marker, a usable cell and three of the four corners at once; the log has to tell
// of the trouble while the builder still becomes ready.
TEST_F(Court, GoesOnToBeReadyWhateverIsMissing) {
    content.Provide("scenes/EmptyHall.yaml", "- {name: Nothing}");
    content.Provide("templates/test/NotACell.yaml", "{name: Box}");
    Load(R"(
- name: Court
  children:
    - name: Builder
      MiniGameSceneLoader: {EnvironmentSceneName: EmptyHall}
      CourtBuilder: {TrampolineTemplate: {template: test/NotACell}, CourtCellXCount: 2, CourtCellYCount: 2, Corners: [./Corner, ~, ~, ~]}
      children: [{name: Corner}]
)");
    ASSERT_TRUE(RunUntil([] { return Builder().IsReady; }, 2));
    EXPECT_TRUE(Builder().Cells().empty());
    const std::string text = log.Text();
    EXPECT_THAT(text, testing::HasSubstr("Could not find MiniGameLocator Game_MainCourt_001"));
    EXPECT_THAT(Named("Court").Position(), IsNear(Vec3(0))) << "the court stays where it is";
    EXPECT_THAT(text, testing::HasSubstr("Cannot instantiate a Cell at location x:0, y: 0"));
    EXPECT_EQ(text.find("location x:1"), std::string::npos) << "no further cells are tried";
    EXPECT_THAT(text, testing::HasSubstr("Scene is in an incorrect position!  make sure you position the court"));
    EXPECT_THAT(text, testing::HasSubstr("Could not detect columns."));
    // A template that turns out to be no cell must not leave its instance behind in the scene.
    EXPECT_FALSE(Scenes::FindNamed("Box"));
}

TEST_F(Court, SaysSoWhenTheHallHasNoName) {
    Load("- {name: Builder, MiniGameSceneLoader: {EnvironmentSceneName: \"\"}, CourtBuilder: {}}");
    ASSERT_TRUE(RunUntil([] { return Builder().IsReady; }, 1));
    EXPECT_THAT(log.Text(), testing::HasSubstr("EnvironmentSceneName is empty"));
}

}  // namespace
}  // namespace hoplark
