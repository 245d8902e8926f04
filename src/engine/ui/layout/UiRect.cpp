/*
 * Turns anchors, margins, size and offset into a box in the parent's space, and moves the node to
 * the box's pivot. BoxIn only computes; PlaceIn applies the result and settles, axis by axis,
 * whether the node follows the fields or Offset follows the node. CheckContent, SetOffset and
 * Occupy call ForgetMoves so that the next PlaceIn follows the fields.
 */
#include "engine/ui/layout/UiRect.h"

#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/layout/PlacementCodecs.h"

namespace hoplark {

void UiRect::Describe(Schema<UiRect>& type) {
    type.Field("Anchor", &UiRect::Anchor)
        .Field("Size", &UiRect::Size)
        .Field("Offset", &UiRect::Offset)
        .Field("Margins", &UiRect::Margins)
        .Field("Align", &UiRect::Align)
        .Field("Pivot", &UiRect::Pivot)
        .Field("IgnoreLayout", &UiRect::IgnoreLayout)
        .Field("placedPosition", &UiRect::placedPosition_)
        .Field("placedOffset", &UiRect::placedOffset_);
}

void UiRect::CheckContent(const Value&) {
    Offset += Vec2(Owner().LocalPosition());  // content's `at` counts from the anchor
    ForgetMoves();
}

Rect UiRect::AreaOf(const Node& node) {
    const Ref<UiRect> rect = node.FindAbove<UiRect>();
    return rect ? rect->Area() : Rect();
}

Rect UiRect::ParentArea() const {
    const Ref<Node> parent = Owner().Parent();
    return parent ? AreaOf(*parent) : Rect();
}

Rect UiRect::Area() const {
    return AroundPivot(Box().Size());
}

Rect UiRect::BoxIn(const Rect& parent) const {
    Vec2 min, size;
    for (int axis = 0; axis < 2; ++axis) {
        const float from = Anchor.Min[axis], span = Anchor.Max[axis] - from;
        const bool stretches = span != 0;
        const float room = parent.Size()[axis], margins = Margins.Total()[axis];
        // A point anchor is measured within the margins: at the right end of a parent 200 wide
        // with margins of 10, start is 190, and a Size of 50 covers 140 to 190. Anchors that span
        // the parent start at 10 and give 180 plus Size.
        const float start = parent.Min()[axis] + Margins.Low()[axis] + from * (stretches ? room : room - margins);
        // A stretched axis defaults to the middle, so that Size grows both ends alike.
        const float align = Align ? Align->Fractions()[axis] : stretches ? 0.5f : from;
        min[axis] = start + Offset[axis] - align * Size[axis];
        size[axis] = std::max(0.f, Size[axis] + (stretches ? span * room - margins : 0));
    }
    return {min.x, min.y, size.x, size.y};
}

Rect UiRect::PlaceIn(const Rect& parent) {
    const Rect box = BoxIn(parent);
    const Vec2 anchored = Pivot.In(box);
    Vec3 position = Owner().LocalPosition();
    for (int axis = 0; axis < 2; ++axis) {
        // If both have changed, Offset wins. A node moved from 40 to 55 while its anchored place
        // is 40 raises Offset by 15, so the next call finds the anchored place at 55.
        const bool nodeWasMoved = position[axis] != placedPosition_[axis] && Offset[axis] == placedOffset_[axis];
        if (nodeWasMoved) {
            Offset[axis] += position[axis] - anchored[axis];
        } else {
            position[axis] = anchored[axis];
        }
    }
    Owner().SetLocalPosition(position);
    ForgetMoves();
    return AroundPivot(box.Size());
}

void UiRect::ForgetMoves() {
    placedPosition_ = Vec2(Owner().LocalPosition());
    placedOffset_ = Offset;
}

void UiRect::SetOffset(Vec2 offset) {
    Offset = offset;
    // Without this, setting an offset equal to the remembered one would let Place keep a moved
    // node where it is.
    ForgetMoves();
    Place();
}

void UiRect::Occupy(const Rect& box, const Rect& parent) {
    constexpr Spot kTopLeft{0, 1};
    Anchor = {kTopLeft.Fractions(), kTopLeft.Fractions()};
    Align.reset();
    Margins = {};
    Size = box.Size();
    // With a point anchor, no margins and no Align, Size is the box's own size and the offset runs
    // from top left to top left. The node itself moves at the next PlaceIn.
    Offset = kTopLeft.In(box) - kTopLeft.In(parent);
    ForgetMoves();
}

std::optional<Vec2> UiRect::ScreenToLocal(const Node& node, Vec2 screenPoint) {
    const Ref<Canvas> canvas = node.FindAbove<Canvas>();
    const auto ray = canvas ? canvas->RayThrough(screenPoint) : std::nullopt;
    return ray ? PlanePoint(node.WorldMatrix(), *ray) : std::nullopt;
}

bool UiRect::ContainsScreenPoint(Vec2 point) const {
    const auto local = ScreenToLocal(Owner(), point);
    return local && Area().Contains(*local);
}

std::optional<Vec3> UiRect::ScreenToWorld(Vec2 point) const {
    const auto local = ScreenToLocal(Owner(), point);
    return local ? std::optional(Owner().PointToWorld(Vec3(*local, 0))) : std::nullopt;
}

}  // namespace hoplark
