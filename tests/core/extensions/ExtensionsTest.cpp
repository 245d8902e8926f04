/*
 * Checks the small helpers for numbers, vectors, texts, lists, node searches and waits by calling
 * them directly. The number and text cases need no scene; the searches load a small tree in which
 * one branch is switched off. The last case runs a wait on a component while the game's time
 * stands still.
 */
#include "core/CoreTest.h"
#include "core/extensions/HierarchyExtensions.h"
#include "core/extensions/NumberExtensions.h"
#include "core/extensions/TextExtensions.h"
#include "core/extensions/VectorExtensions.h"
#include "core/extensions/YieldExtensions.h"
#include "core/levels/Tags.h"

namespace hoplark {
namespace {

using namespace testing;

using ExtensionsTest = CoreTest;

TEST_F(ExtensionsTest, AnglesAndWrappingEndForAnyInput) {
    using namespace FloatExtensions;
    EXPECT_EQ(NormalizeAngle(-90), 270);
    // Adding 360 to -1e-9 rounds to exactly 360 in a float, which is outside the range. At -1e30
    // adding 360 changes nothing, so a loop that adds turns would never end.
    for (const float angle : {-720.f, -1e-9f, -1e30f}) EXPECT_THAT(NormalizeAngle(angle), AllOf(Ge(0), Lt(360)));
    EXPECT_EQ(IntExtensions::NormalizeAngle(-361), 359);
    EXPECT_EQ(ReverseLeftRight(0), 0);
    // The bounds may come in either order. A whole number of turns above the range, as 720 below,
    // ends on the upper bound and not on 0, and a range without width gives its bound.
    EXPECT_EQ(Wrap(-10, 360, 0), 350);
    EXPECT_EQ(Wrap(370, 0, 360), 10);
    EXPECT_EQ(Wrap(720, 0, 360), 360);
    EXPECT_EQ(Wrap(9, 2, 2), 2);
}

TEST_F(ExtensionsTest, VectorsAndTexts) {
    using namespace Vector3Extensions;
    // Perpendicular vectors count as the same direction and not as opposite ones.
    EXPECT_TRUE(EqualDirection(kUp, kRight));
    EXPECT_FALSE(OppositeDirection(kUp, kRight));
    Vec3 vector;
    EXPECT_TRUE(TryParse("(1.5, -2, 3)", vector) && vector == Vec3(1.5f, -2, 3));
    // A failed parse does not leave the old value: the vector held (1.5, -2, 3) and now holds
    // kRight.
    EXPECT_TRUE(!TryParse("1,x,3", vector) && vector == kRight);
    EXPECT_TRUE(ParseJSon("[[1, 2, 3]]", vector) && vector == Vec3(1, 2, 3));
    // Elements may be numbers or texts, and an empty one counts as 0.
    EXPECT_EQ(ObjectExtension::ToVector3(std::any(std::vector<std::any>{1, std::string("2.5"), {}})), Vec3(1, 2.5f, 0));
    EXPECT_EQ(StringExtensions::StripPrefix("HelloWorld", "hello"), "World");
    EXPECT_EQ(StringExtensions::StripPrefix("HelloWorld", "hello", false), "HelloWorld");
    // The lists are paired by index; where the second is shorter, the place after the colon stays
    // empty.
    EXPECT_EQ(ListExtensions::Report<int>({1, 2}, {3}), "{1:3, 2:}");
    EXPECT_EQ(ListExtensions::Report<int>({}), "{}");
}

TEST_F(ExtensionsTest, SearchesGoByEachNodesOwnSwitchAndKeepTheirDepth) {
    Load(R"(
- name: Root
  Tags: {}
  children:
    - name: Hidden
      active: false
      Tags: {}
      children: [{name: Grandchild, Tags: {}, children: [{name: Deep, Tags: {}}]}]
    - {name: Shown, Tags: {}}
)");
    using namespace ComponentExtensions;
    Tags& root = On<Tags>("Root");
    // Hidden comes first but is switched off, so the search passes it by unless told to include
    // inactive nodes, as in the next line.
    EXPECT_EQ(GetComponentInDirectChildren<Tags>(root)->Owner().Name(), "Shown");
    EXPECT_THAT(GetComponentsInDirectChildren(root, TypeOf<Tags>(), true), SizeIs(2));
    // Grandchild's nearest parent is switched off, so the search goes on up to Root. It does not
    // count the node it starts from: Root itself finds nothing.
    EXPECT_TRUE(GetComponentInParents<Tags>(On<Tags>("Grandchild"), false).Is(&root));
    EXPECT_FALSE(GetComponentInParents<Tags>(root, false));
    // Five nodes carry Tags, four of them below Root. Three results here and in the next search
    // mean that neither walks the whole tree.
    EXPECT_THAT(GetComponentsInSelfAndChildren<Tags>(root), SizeIs(3));
    EXPECT_THAT(TransformExtensions::FindChildrenOfType<Tags>(root.Owner(), true), SizeIs(3));

    root.Owner().SetPosition({1, 2, 3});
    const Ref<Node> copy = CommonExtensions::AddAsChild(root.Owner(), Named("Hidden"));
    // The copy is switched on although its source is off, and it sits at the new parent's place.
    EXPECT_TRUE(copy->IsActive());
    EXPECT_THAT(copy->Position(), IsNear(Vec3(1, 2, 3)));
}

TEST_F(ExtensionsTest, ARealWaitEndsWhileTheGameStandsStill) {
    Time::SetScale(0);
    const Running wait = ComponentExtensions::Make(&TypeOf<Tags>())->Start(YieldExtensions::WaitForRealSeconds(1));
    // At sixty frames a second, 59 frames fall just short of the one second and 62 pass it, with a
    // little room for rounding.
    RunFrames(59);
    EXPECT_TRUE(wait.IsRunning());
    RunFrames(3);
    EXPECT_FALSE(wait.IsRunning());
}

}  // namespace
}  // namespace hoplark
