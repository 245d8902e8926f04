/*
 * Pins down the conventions that vectors, angles and rotations follow: first by values worked out
 * by hand, then by 200 seeded rotations sent through angles and directions and back, and last by
 * edge cases. Rotations are compared by the angle between them, since different angles can name
 * one rotation.
 */
#include "engine/math/Random.h"
#include "support/WorldTest.h"

namespace hoplark {
namespace {

TEST(Math, SpaceIsLeftHandedAndEulerAnglesApplyZThenXThenY) {
    EXPECT_THAT(FromEuler({0, 30, 0}) * kForward, IsNear(Vec3(0.5f, 0, 0.866f)));
    EXPECT_THAT(FromEuler({90, 0, 0}) * kForward, IsNear(-kUp));
    // The Z turn takes right to up, the X turn takes up to forward, and the Y turn takes forward
    // back to right.
    EXPECT_THAT(FromEuler({90, 90, 90}) * kRight, IsNear(kRight));
    EXPECT_THAT(ToEuler(FromEuler({-10, -90, 20})), IsNear(Vec3(350, 270, 20)));
    EXPECT_THAT(ToEuler(LookRotation({1, 0, 0})), IsNear(Vec3(0, 90, 0)));
}

TEST(Math, RotationsSurviveTheRoundTripThroughAnglesAndDirections) {
    RandomStream dice(7);
    for (int i = 0; i < 200; ++i) {
        // Every tenth pitch is exactly 90, where yaw and roll turn about the same axis.
        const float pitch = i % 10 == 0 ? 90 : dice.Range(-180.f, 180.f);
        const Quat rotation = FromEuler({pitch, dice.Range(0.f, 360.f), dice.Range(0.f, 360.f)});
        ASSERT_LT(Angle(FromEuler(ToEuler(rotation)), rotation), 0.05f);
        ASSERT_LT(Angle(LookRotation(rotation * kForward, rotation * kUp), rotation), 0.05f);
    }
    EXPECT_THAT(LookRotation(kUp) * kForward, IsNear(kUp));
    EXPECT_THAT(FromToRotation(kUp, -kUp) * kUp, IsNear(-kUp));
}

TEST(Math, EdgesGiveNoSurprises) {
    EXPECT_EQ(Normalized(Vec3(0)), Vec3(0));
    EXPECT_EQ(LookRotation(Vec3(0)), kNoRotation);
    EXPECT_EQ(Lerp(2.f, 4.f, 7.f), 4);
    EXPECT_EQ(MoveTowards(Vec3(0), Vec3(1, 0, 0), 5), Vec3(1, 0, 0));
    EXPECT_EQ(RotateTowards(kNoRotation, FromEuler({0, 10, 0}), 45), FromEuler({0, 10, 0}));
    EXPECT_EQ(DeltaAngle(350, 10), 20);
    // As a float, -1e-9 + 360 rounds to 360, which is outside the range, so 0 is due.
    EXPECT_EQ(Repeat(-1e-9f, 360), 0);
    EXPECT_THAT((std::array{RoundToInt(0.5f), RoundToInt(1.5f), RoundToInt(2.5f), RoundToInt(-2.5f)}),
                testing::ElementsAre(0, 2, 2, -2));
}

}  // namespace
}  // namespace hoplark
