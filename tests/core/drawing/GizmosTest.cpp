/*
 * Draws a camera as a wireframe and collects the lines and spheres from the gizmo signals, to
 * check the shape in world space. The eye stands at x = 10 and looks along +x, so distances ahead
 * of it show up on the x axis.
 */
#include "core/drawing/Gizmos.h"

#include "support/WorldTest.h"

namespace hoplark {
namespace {

using namespace testing;
using GizmosTest = WorldTest;

TEST_F(GizmosTest, ACameraIsABoxWithItsLensWhereItLooks) {
    const Ref<Node> eye = Node::Create("Eye");
    eye->SetPosition({10, 0, 0});
    eye->SetRotation(AngleAxis(90, kUp));
    std::vector<std::pair<Vec3, Vec3>> lines;
    std::vector<std::tuple<Vec3, float, Color>> spheres;
    Gizmos::Current().LineDrawn.Connect(*eye, [&](Vec3 from, Vec3 to, Color) { lines.emplace_back(from, to); });
    Gizmos::Current().SphereDrawn.Connect(*eye, [&](auto... sphere) { spheres.emplace_back(sphere...); });

    // An empty reference must draw nothing, or the exact counts below would be off.
    TransformExtensions::DrawWireframeCamera(Ref<Node>());
    TransformExtensions::DrawWireframeCamera(eye, 2);
    EXPECT_THAT(spheres, ElementsAre(FieldsAre(IsNear(Vec3(10, 0, 0)), FloatEq(0.6f), Color{0, 1, 0, 1}),
                                     FieldsAre(IsNear(Vec3(14, 0, 0)), FloatEq(0.6f), Ne(Color{0, 1, 0, 1}))));
    ASSERT_THAT(lines, SizeIs(13));
    EXPECT_THAT(lines[0], Pair(IsNear(Vec3(12, 0, 0)), IsNear(Vec3(14, 0, 0))));
    std::map<std::array<int, 3>, int> edgesAtCorner;
    for (const auto& [from, to] : std::span(lines).subspan(1)) {
        for (const Vec3& end : {from, to}) {
            EXPECT_THAT(glm::abs(end - eye->Position()), IsNear(Vec3(2, 2, 1)));
            ++edgesAtCorner[{RoundToInt(end.x), RoundToInt(end.y), RoundToInt(end.z)}];
        }
    }
    // Twelve edges have 24 ends, three at each of the 8 corners; the rounding above lets ends that
    // differ by a tiny error fall together.
    EXPECT_THAT(edgesAtCorner, AllOf(SizeIs(8), Each(Pair(_, 3))));

    spheres.clear();
    // With these flags the one sphere lies four units behind the eye, at 10 - 4 = 6.
    TransformExtensions::DrawWireframeCamera(eye->WorldMatrix(), 2, true, false);
    EXPECT_THAT(spheres, ElementsAre(FieldsAre(IsNear(Vec3(6, 0, 0)), _, _)));
}

}  // namespace
}  // namespace hoplark
