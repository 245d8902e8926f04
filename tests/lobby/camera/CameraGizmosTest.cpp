/*
 * Checks what the lobby's camera volumes and points of interest draw, and which colours they
 * report. Each test loads a small scene, runs frames, and then either asks a component for its
 * colour or listens to the gizmo signals while something is drawn and examines what arrived. The
 * listeners are connected under a node of the loaded scene, so the scene has to be loaded first.
 */
#include "core/drawing/Gizmos.h"
#include "lobby/LobbyTest.h"
#include "lobby/camera/interest/CameraAvoidanceSolid.h"
#include "lobby/camera/interest/PointOfInterest.h"
#include "lobby/camera/interest/PointOfInterestCollection.h"

namespace hoplark {
namespace {

using testing::ElementsAre;

/// The aids that show a hall's camera volumes and points of interest to whoever lays it out: a test stands in for the
/// tool that listens to the gizmos.
class CameraGizmos : public LobbyTest {
protected:
    struct Sphere {
        Vec3 centre;
        float radius;
        Color colour;
    };
    // The handler writes into a local vector, so it is disconnected before the function returns.
    // The key is the node named Solids, which the loaded scene must contain.
    std::vector<Sphere> Spheres(const std::function<void()>& draw) {
        std::vector<Sphere> spheres;
        Gizmos::Current().SphereDrawn.Connect(Named("Solids"), [&](Vec3 centre, float radius, Color colour) {
            spheres.push_back({centre, radius, colour});
        });
        draw();
        Gizmos::Current().SphereDrawn.Disconnect(Named("Solids"));
        return spheres;
    }
};

TEST_F(CameraGizmos, AvoidanceVolumesAreFoundAgainWhenOneGoesAndShowTheirReachOnlyWhileAsked) {
    Load(R"(
- name: Solids
  CameraAvoidanceSolidsCollection: {}
  children:
    - {name: Pillar, at: [2, 0, 0], turn: [0, 90, 0], CameraAvoidanceSolidSphere: {Radius: 1.5}}
    - {name: Lamp, at: [0, 3, 0], CameraAvoidanceSolidSphere: {}}
)");
    RunFrames();
    auto& solids = On<CameraAvoidanceSolidsCollection>("Solids");
    auto& pillar = On<CameraAvoidanceSolidSphere>("Pillar");
    EXPECT_EQ(pillar.ShortName(), "Sphere");
    EXPECT_THAT(CameraAvoidanceSolidsCollection::AvailableSolidTypes(), ElementsAre("CameraAvoidanceSolidSphere"));
    // Unturned, the handle would lie 1.5 along +x. A yaw of 90 degrees carries +x to -z, which
    // gives (2, 0, 0 - 1.5).
    EXPECT_THAT(pillar.RadiusHandlePosition(), IsNear(Vec3(2, 0, -1.5f))) << "along the turned right axis";

    std::vector<Sphere> drawn = Spheres([&] { solids.DrawGizmos(); });
    // The lamp states no radius and is drawn all the same, after the pillar that precedes it among
    // the children.
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_THAT(drawn[0].centre, IsNear(Vec3(2, 0, 0)));
    EXPECT_FLOAT_EQ(drawn[0].radius, 1.5f);
    EXPECT_EQ(drawn[0].colour, CameraAvoidanceSolidSphere::RadiusColor);

    Named("Lamp").Destroy();
    RunFrames();
    EXPECT_EQ(solids.Solids().size(), 1u);
    // One solid is still held here, so an empty recording is due to the flag and not to an empty
    // collection.
    solids.ShowInfluenceSphereOnAll = false;
    EXPECT_TRUE(Spheres([&] { solids.DrawGizmos(); }).empty());
}

TEST_F(CameraGizmos, APointsColoursSayWhetherItIsClosestAndInRange) {
    Load(R"(
- name: Points
  PointOfInterestCollection: {ClosestColor: "#00FFFF"}
  children:
    - {name: Near, at: [1, 0, 0], PointOfInterest: {DetectionRange: 2}}
    - {name: Far, at: [9, 0, 0], PointOfInterest: {}}
)");
    RunFrames();
    auto& points = On<PointOfInterestCollection>("Points");
    auto& near = On<PointOfInterest>("Near");
    auto& far = On<PointOfInterest>("Far");
    float distance = 0;
    // The search marks the points, so it comes before the colours are read. From the origin, Near
    // is 1 away and inside its range of 2, while Far is 9 away.
    points.GetClosestPointOfInterest(distance, Vec3(0));

    EXPECT_EQ(near.CameraColor(), PointOfInterest::InDetectionRangeColor);
    EXPECT_EQ(far.CameraColor(), PointOfInterest::InactiveColor);
    EXPECT_EQ(near.DetectionSphereColor(), PointOfInterest::SphereInDetectionRangeColor);
    EXPECT_EQ(far.DetectionSphereColor(), PointOfInterest::GhostedInactiveColor);
    points.ShowInfluenceSphereOnAll = true;
    EXPECT_EQ(far.DetectionSphereColor(), PointOfInterest::InactiveColor);
    // The line to the closest point takes ClosestColor, where #00FFFF becomes 0, 1, 1 as floats;
    // the line to another point takes the collection's general Color.
    EXPECT_EQ(near.LineOfSightColor(), (Color{0, 1, 1, 1}));
    EXPECT_EQ(far.LineOfSightColor(), points.Color);

    std::vector<Color> wires;
    Gizmos::Current().LineDrawn.Connect(Named("Points"), [&](Vec3, Vec3, Color colour) { wires.push_back(colour); });
    UnCoupledCamera{.Position = {0, 2, 0}}.DrawGizmos(PointOfInterest::InDetectionRangeColor);
    // all_of also holds for an empty list, so the next check means something only once a line has
    // been drawn.
    EXPECT_FALSE(wires.empty());
    EXPECT_TRUE(std::ranges::all_of(wires, [](Color c) { return c == PointOfInterest::InDetectionRangeColor; }));
}

}  // namespace
}  // namespace hoplark
