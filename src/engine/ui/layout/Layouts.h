#pragma once

#include <span>

#include "engine/ui/layout/FitContent.h"
#include "engine/ui/layout/UiRect.h"

namespace hoplark {

/// Places the rectangles of its node's active children, in order from the top left. When it is disabled, they stay.
class Layout : public Component, public Measurable {
public:
    Insets Padding;
    Spot Align;  ///< where the children go when there is room to spare

    static void Describe(Schema<Layout>& type);

    /// For the canvas.
    void Arrange(const Rect& area, std::span<UiRect* const> children);
    /// What the children took when they were last arranged, with the padding.
    Vec2 PreferredSize(float) override { return taken_ + Padding.Total(); }

protected:
    /// Returns the size that the children take.
    virtual Vec2 ArrangeIn(const Rect& room, const Rect& area, std::span<UiRect* const> children) = 0;

private:
    Vec2 taken_{0};
};

/// One child after the other, each as long as it is.
class LineLayout : public Layout {
public:
    float Spacing = 0;
    bool Share = false;    ///< gives all the children the same length, so that they fill the line
    bool Stretch = false;  ///< makes them as broad as the line

    static void Describe(Schema<LineLayout>& type);

protected:
    explicit LineLayout(int axis) : along_(axis) {}
    Vec2 ArrangeIn(const Rect& room, const Rect& area, std::span<UiRect* const> children) override;

private:
    int along_;
};

class RowLayout : public LineLayout {
public:
    RowLayout() : LineLayout(0) {}
};

class ColumnLayout : public LineLayout {
public:
    ColumnLayout() : LineLayout(1) {}
};

/// Cells of one size. With neither count fixed, a row holds as many as fit.
class GridLayout : public Layout {
public:
    Vec2 CellSize{100};
    Vec2 Spacing{0};
    int Columns = 0;
    int Rows = 0;  ///< when fixed, the grid fills column by column

    static void Describe(Schema<GridLayout>& type);

protected:
    Vec2 ArrangeIn(const Rect& room, const Rect& area, std::span<UiRect* const> children) override;

private:
    int ColumnsFor(int count, float width) const;
};

}  // namespace hoplark
