#include "core/CoreTypes.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "minigame/MiniGameTypes.h"
#include "minigame/court/MiniGameLocator.h"
#include "support/WorldTest.h"

namespace hoplark {
namespace {

// The court that the hall is laid out for, in the court's own frame: columns along +x, rows along -z.
constexpr int kCells = 5;
constexpr float kCellSize = 2.6f;
constexpr float kMargin = 0.4f;
constexpr float kPitch = kCellSize + kMargin;
constexpr float kWallFactor = 0.75f;  // how far out of the outer cells the court looks for its walls, in cells
constexpr float kProbeHeight = 10;    // above the court, where its downward rays start

struct Hall : WorldTest {
    Hall() {
        RegisterCoreTypes(TypeRegistry::Current());
        RegisterMiniGameTypes(TypeRegistry::Current());
        Scenes::Load("StaticHoplarkEnvironment");
        world.Settle();
        RunFrames(2);
    }

    static bool PreviewShows() {
        const Ref<Camera> camera = Camera::Main();
        return camera && camera->Owner().OwningScene().Name() == "StaticHoplarkEnvironment";
    }

    static Ref<Node> Locator() {
        return Scenes::FindWhere(
            [](Node& node) { return node.Get<MiniGameLocator>() && node.Name() == "Game_MainCourt_001"; });
    }

    /// Where a straight downward ray from above a point of the court's frame first hits something, as a height above
    /// the court.
    static std::optional<float> HeightUnder(const Node& court, float x, float z) {
        const Vec3 from = court.PointToWorld({x, kProbeHeight, z});
        const std::optional<RayHit> hit = Physics::CastRay({from, -court.Up()}, Physics::kUnlimited, LayerMask::All());
        if (!hit) return std::nullopt;
        return court.PointToLocal(hit->Point).y;
    }
};

TEST_F(Hall, HoldsTheMainCourtsLocator) {
    const Ref<Node> locator = Locator();
    ASSERT_TRUE(locator);
    EXPECT_EQ(locator->OwningScene().Name(), "StaticHoplarkEnvironment");
    EXPECT_THAT(locator->Up(), IsNear(Vec3(0, 1, 0)));
}

// Alone the hall shows itself through a camera of its own; next to a game, only the game's camera draws.
TEST_F(Hall, SwitchesItsOwnCameraOffNextToTheFirstGame) {
    EXPECT_TRUE(PreviewShows());

    content.Provide("scenes/DodizazirOder.yaml", "- {name: GameCamera, tag: MainCamera, Camera: {}}");
    Scenes::Load("DodizazirOder");
    world.Settle();
    Scenes::Load("StaticHoplarkEnvironment", LoadMode::Additive);
    world.Settle();
    RunFrames(2);
    ASSERT_TRUE(Scenes::IsLoaded("StaticHoplarkEnvironment"));
    EXPECT_FALSE(PreviewShows());
    EXPECT_EQ(Camera::All().size(), 1u);
}

TEST_F(Hall, GivesTheCourtsWallAndCornerRaysALowPaddedSurround) {
    const Ref<Node> locator = Locator();
    ASSERT_TRUE(locator);
    const float left = -(kCellSize * kWallFactor + kMargin);
    const float right = kPitch * kCells - kCellSize * (1 - kWallFactor);
    const float front = kCellSize * kWallFactor + kMargin;
    const float back = -kPitch * kCells + kCellSize * (1 - kWallFactor);

    std::vector<std::pair<std::string, Vec2>> probes = {
        {"corner front left", {left, front}},
        {"corner back left", {left, back}},
        {"corner front right", {right, front}},
        {"corner back right", {right, back}},
    };
    for (int i = 0; i < kCells; ++i) {
        probes.push_back({fmt::format("left of row {}", i), {left, -kPitch * i}});
        probes.push_back({fmt::format("right of row {}", i), {right, -kPitch * i}});
        probes.push_back({fmt::format("before column {}", i), {kPitch * i, front}});
        probes.push_back({fmt::format("behind column {}", i), {kPitch * i, back}});
    }
    for (const auto& [where, point] : probes) {
        const std::optional<float> height = HeightUnder(*locator, point.x, point.y);
        ASSERT_TRUE(height) << where;
        // Something to stand on, and nothing overhead that a ray would catch first.
        EXPECT_GE(*height, -0.01f) << where;
        EXPECT_LE(*height, 0.6f) << where;
    }
}

TEST_F(Hall, LeavesTheCourtsPlaceEmptyButForItsFloor) {
    const Ref<Node> locator = Locator();
    ASSERT_TRUE(locator);
    // Over the cells and the band round them where the court puts its own pads.
    const float reach = kCellSize / 2 + 0.7f;
    for (float x = -reach; x <= kPitch * (kCells - 1) + reach; x += 0.5f) {
        for (float z = reach; z >= -kPitch * (kCells - 1) - reach; z -= 0.5f) {
            const std::optional<float> height = HeightUnder(*locator, x, z);
            ASSERT_TRUE(height) << x << ", " << z;
            ASSERT_NEAR(*height, 0, 0.01f) << x << ", " << z;
        }
    }
}

}  // namespace
}  // namespace hoplark
