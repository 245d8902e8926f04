/*
 * Checks where layouts put their nodes, by comparing boxes in pixels with sums worked out by hand.
 * A test loads nodes, changes the screen, a field or a node, runs a frame so that the layout is
 * worked out again, and reads the boxes. The y axis points up, so a box is given by its lower left
 * corner.
 */
#include "engine/ui/UiTest.h"
#include "engine/ui/layout/Layouts.h"
#include "engine/ui/text/Label.h"

namespace hoplark {
namespace {

using UiLayoutTest = UiTest;

TEST_F(UiLayoutTest, AnchorsHoldAtEveryShapeOfScreen) {
    Show(R"(
- {name: Corner, UiRect: {Anchor: top-right, Size: [200, 100], Margins: 20, Pivot: bottom-left}}
- {name: Strip, UiRect: {Anchor: fill-bottom, Size: [0, 100], Margins: [10, 20, 30, 40]}}
- {name: Nudged, at: [10, -20], UiRect: {Anchor: top-left, Align: centre, Size: 100}})");
    // The scale is the smaller of the width over 2048 and the height over 1536: 512 by 900 gives
    // 0.25 and 0.59, so 0.25.
    for (const auto& [width, height, scale] :
         {std::tuple(2048, 1536, 1.f), {1366, 768, 0.5f}, {1792, 768, 0.5f}, {512, 900, 0.25f}}) {
        Screen::Resize(width, height);
        RunFrames();
        EXPECT_THAT(BoxOf("Corner"), IsRect(width - 220 * scale, height - 120 * scale, 200 * scale, 100 * scale));
        // Margins go left, top, right, bottom: the strip starts at 10, ends 30 before the right
        // edge and stands 40 above the lower one.
        EXPECT_THAT(BoxOf("Strip"), IsRect(10 * scale, 40 * scale, width - 40 * scale, 100 * scale));
        EXPECT_THAT(BoxOf("Nudged").Centre(), IsNear(Vec2(10 * scale, height - 20 * scale), 0.01f));
    }
    EXPECT_THAT(LoadError("- {name: A, UiRect: {Anchor: top-lfet}}"), testing::HasSubstr("unknown place 'top-lfet'"));
}

TEST_F(UiLayoutTest, AMovedNodeStaysAndACopyLandsOnItsOriginal) {
    Show("- {name: Token, UiRect: {Anchor: top-right, Size: 100, Offset: [-50, -50]}}");
    const Ref<Node> copy = Named("Token").Copy(Named("Screen"));
    Named("Token").SetPosition({1000, 500, 0});
    RunFrames(2);
    EXPECT_THAT(copy->Position(), IsNear(Vec3(1948, 1436, 0)));
    EXPECT_THAT(BoxOf("Token"), IsRect(950, 450, 100, 100));
    // Moving the node is written back into its offset. With no offset its centre would be at 1998,
    // 1486, so 1000, 500 gives -998, -986.
    EXPECT_THAT(On<UiRect>("Token").Offset, IsNear(Vec2(-998, -986)));

    On<UiRect>("Token").Offset = Vec2(0);
    RunFrames();
    EXPECT_THAT(BoxOf("Token"), IsRect(1948, 1436, 100, 100));
}

TEST_F(UiLayoutTest, GridsAndRowsPlaceTheirActiveChildren) {
    Show(R"(
- name: Grid
  UiRect: {Anchor: bottom-left}
  GridLayout: {Columns: 3, CellSize: [100, 50], Spacing: [10, 5]}
  FitContent: {Width: true}
  children: [{repeat: 7, name: Cell$i, UiRect: {}}]
- name: Row
  UiRect: {Anchor: bottom-left, Size: [1000, 200]}
  RowLayout: {Spacing: 10, Align: top-right, Padding: 20}
  children: [{repeat: 2, name: Item$i, UiRect: {Size: [100, 60]}}, {name: Free, UiRect: {Size: 10, IgnoreLayout: true}}])");
    // Three columns of 100 with two gaps of 10 make 320, and seven cells need three rows: 150 + 10
    // = 160.
    EXPECT_THAT(BoxOf("Grid"), IsRect(0, 0, 320, 160));
    EXPECT_THAT(BoxOf("Cell4"), IsRect(110, 55, 100, 50));
    EXPECT_THAT(BoxOf("Item0"), IsRect(770, 120, 100, 60));
    EXPECT_THAT(BoxOf("Free"), IsRect(495, 95, 10, 10));

    // Six cells are left in two rows, and Cell4 moves to the start of the second. Sharing the row
    // gives each item (1000 - 40 - 10) / 2 = 475.
    Named("Cell0").SetActive(false);
    On<RowLayout>("Row").Share = true;
    RunFrames();
    EXPECT_THAT(BoxOf("Grid"), IsRect(0, 0, 320, 105));
    EXPECT_THAT(BoxOf("Cell4"), IsRect(0, 0, 100, 50));
    EXPECT_THAT(BoxOf("Item1"), IsRect(505, 120, 475, 60));
}

TEST_F(UiLayoutTest, NestedFitsSettleWithinTheFrame) {
    Show(R"(
- name: Column
  UiRect: {Size: [400, 0]}
  ColumnLayout: {Stretch: true, Spacing: 10}
  FitContent: {}
  children: [{repeat: 2, name: Line$i, UiRect: {}, Label: {Text: Hop, Size: 50}, FitContent: {}}])");
    EXPECT_NEAR(BoxOf("Column").height, 130, 0.1f);
    On<Label>("Line0").Text = "Trampolines trampolines trampolines";
    RunFrames();
    // The long text wraps into three lines of 60, so the column is 180 + 10 + 60 high after a
    // single frame.
    EXPECT_NEAR(BoxOf("Column").height, 250, 0.1f);
    EXPECT_NEAR(BoxOf("Line1").y, BoxOf("Column").y, 0.1f);
    EXPECT_EQ(On<Label>("Line0").Arranged().FontSize, 50);
}

}  // namespace
}  // namespace hoplark
