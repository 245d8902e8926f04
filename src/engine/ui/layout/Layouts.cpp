/*
 * Sets children's rectangles in lines or grids. Arrange takes off the padding and hands over to
 * ArrangeIn, which works out the block that the children take, aligns it in the room and has each
 * child occupy its box. The block's size is kept for PreferredSize, so a fit reads the result of
 * the last arrangement.
 */
#include "engine/ui/layout/Layouts.h"

#include "engine/ui/layout/PlacementCodecs.h"

namespace hoplark {
namespace {

int DivideUp(int count, int by) {
    return (count + by - 1) / by;
}

}  // namespace

void Layout::Describe(Schema<Layout>& type) {
    type.Field("Padding", &Layout::Padding).Field("Align", &Layout::Align);
}

void Layout::Arrange(const Rect& area, std::span<UiRect* const> children) {
    // ArrangeIn counts on at least one child, since a shared line divides by their number.
    taken_ = children.empty() ? Vec2(0) : ArrangeIn(Padding.Inside(area), area, children);
}

void LineLayout::Describe(Schema<LineLayout>& type) {
    type.Base<Layout>()
        .Field("Spacing", &LineLayout::Spacing)
        .Field("Share", &LineLayout::Share)
        .Field("Stretch", &LineLayout::Stretch);
}

Vec2 LineLayout::ArrangeIn(const Rect& room, const Rect& area, std::span<UiRect* const> children) {
    const int across = 1 - along_;
    const auto count = static_cast<float>(children.size());
    const float gaps = Spacing * (count - 1);
    const auto sizeOf = [&](const UiRect& child) {
        // Measured in the whole area, padding included, because Occupy anchors the child to that
        // same area.
        Vec2 size = child.BoxIn(area).Size();
        if (Share) size[along_] = (room.Size()[along_] - gaps) / count;
        if (Stretch) size[across] = room.Size()[across];
        return size;
    };

    Vec2 taken(0);
    taken[along_] = gaps;
    for (const UiRect* child : children) {
        const Vec2 size = sizeOf(*child);
        taken[along_] += size[along_];
        taken[across] = std::max(taken[across], size[across]);
    }

    const bool downward = along_ == 1;
    const float start = (Align.In(room) - Align.Fractions() * taken)[along_];
    float passed = 0;
    for (UiRect* child : children) {
        const Vec2 size = sizeOf(*child);
        Vec2 min = Align.In(room) - Align.Fractions() * size;
        // With +y up, a column counts down from its top: heights 30 and 50 with spacing 10 take
        // 90, so the first child lies 60 above the block's bottom and the second at 0.
        min[along_] = start + (downward ? taken.y - passed - size.y : passed);
        child->Occupy({min.x, min.y, size.x, size.y}, area);
        passed += size[along_] + Spacing;
    }
    return taken;
}

void GridLayout::Describe(Schema<GridLayout>& type) {
    type.Base<Layout>()
        .Field("CellSize", &GridLayout::CellSize)
        .Field("Spacing", &GridLayout::Spacing)
        .Field("Columns", &GridLayout::Columns)
        .Field("Rows", &GridLayout::Rows);
}

int GridLayout::ColumnsFor(int count, float width) const {
    if (Columns > 0) return Columns;
    if (Rows > 0) return DivideUp(count, Rows);
    constexpr float kSlack = 0.01f;
    // The last cell needs no spacing after it, so one is added to the width: 320 with cells of 100
    // and spacing 10 gives 330 / 110 = 3. The slack keeps rounding from losing a column, and the
    // divisor above zero.
    const float fitting = (width + Spacing.x + kSlack) / std::max(CellSize.x + Spacing.x, kSlack);
    return static_cast<int>(Clamp(fitting, 1, static_cast<float>(count)));
}

Vec2 GridLayout::ArrangeIn(const Rect& room, const Rect& area, std::span<UiRect* const> children) {
    const int count = static_cast<int>(children.size());
    // A fixed Columns wins over a fixed Rows.
    const bool byColumn = Columns <= 0 && Rows > 0;
    const int columns = ColumnsFor(count, room.width);
    const int rows = byColumn ? Rows : DivideUp(count, columns);
    const Vec2 step = CellSize + Spacing;
    const Vec2 taken = Vec2(columns, rows) * step - Spacing;
    const Vec2 corner = Align.In(room) - Align.Fractions() * taken;
    for (int i = 0; i < count; ++i) {
        const int column = byColumn ? i / rows : i % columns;
        const int row = byColumn ? i % rows : i / columns;
        // Row 0 is the top one, hence the flip. With two rows filled by column, child 3 goes to
        // column 1, row 1, at the bottom.
        const Vec2 min = corner + Vec2(column, rows - 1 - row) * step;
        children[i]->Occupy({min.x, min.y, CellSize.x, CellSize.y}, area);
    }
    return taken;
}

}  // namespace hoplark
