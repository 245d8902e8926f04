/*
 * Tests the models and the figure template that come with the content: each listed model must
 * yield triangles, the walk must match the speed it is told, and an expression must leave hand-set
 * weights alone. The figure is driven through its Animator, run for some frames and then measured.
 */
#include "engine/animation/Animator.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "support/WorldTest.h"

namespace hoplark {
namespace {

using FigureTest = WorldTest;

TEST_F(FigureTest, EveryModelIsMeshed) {
    const std::vector<std::string> names = content.List("models", ".yaml");
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) EXPECT_GT(content.Get<Mesh>(name)->TriangleCount(), 0u) << name;
}

TEST_F(FigureTest, APlantedFootKeepsPaceWithTheGround) {
    constexpr float kPlantedAnkle = 0.115f;
    Load("- {name: Walker, template: figures/Figure}");
    for (const float speed : {0.6f, 1.2f, 1.6f, 3.f, 4.f}) {
        On<Animator>("Holder").SetFloat("Forward", speed);
        RunFrames(10);
        float covered = 0, seconds = 0;
        for (int frame = 0; frame < 240; ++frame) {
            const Vec3 before = Named("Foot_R").Position();
            RunFrames();
            const Vec3 after = Named("Foot_R").Position();
            // A frame counts when the foot is low both before and after it, which leaves out the
            // swing.
            if (std::max(before.y, after.y) > kPlantedAnkle) continue;
            // The figure walks on the spot, so a planted foot slides towards -z at the speed of
            // the ground.
            covered += before.z - after.z;
            seconds += 1.f / 60;
        }
        EXPECT_NEAR(covered / seconds, speed, speed * 0.2f);
    }
}

TEST_F(FigureTest, ExpressionsLeaveLashesAndEarsToTheWardrobe) {
    Load("- {name: Talker, template: figures/Figure}");
    auto& head = On<SkinnedMeshRenderer>("Head");
    EXPECT_EQ(head.Model->FindBlendShape("NoLashes"), 3);
    EXPECT_EQ(head.Model->FindBlendShape("NoEars"), 4);
    EXPECT_EQ(head.SharedMaterial(1)->Name, "EY_AvatarEye00");
    EXPECT_EQ(On<SkinnedMeshRenderer>("Body").MaterialCount(), 1);

    head.SetBlendWeight(4, 100);
    On<Animator>("Head").SetTrigger("Sad");
    RunSeconds(0.5f);
    EXPECT_EQ(head.BlendWeight(head.Model->FindBlendShape("Frown")), 100);
    // The expression may move its own shapes, but this weight was set by hand before the trigger
    // and must outlast it.
    EXPECT_EQ(head.BlendWeight(4), 100);
}

}  // namespace
}  // namespace hoplark
