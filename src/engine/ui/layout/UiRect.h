#pragma once

#include <optional>

#include "engine/scene/Component.h"
#include "engine/ui/layout/Placement.h"

namespace hoplark {

/// A node's rectangle on a canvas, anchored in the rectangle above it. A node without one shares the one above.
///
/// The rectangle moves its node, whose origin is the pivot; rotation, scale and z remain the node's own. When code or a
/// clip moves the node instead, it stays there and `Offset` follows.
class UiRect : public Component {
public:
    Anchors Anchor;
    Vec2 Size{0};    ///< added to what the anchors span
    Vec2 Offset{0};  ///< from the anchored place, +y up
    Insets Margins;
    std::optional<Spot> Align;  ///< its own point that lies on the anchor; the same as the anchor if left out
    Spot Pivot;                 ///< what it turns and scales about
    bool IgnoreLayout = false;  ///< keeps it out of its parent's row, column or grid

    static void Describe(Schema<UiRect>& type);

    /// The rectangle of any node on a canvas, in that node's own space.
    static Rect AreaOf(const Node& node);
    /// Where a screen point meets a node's plane, in the node's own space.
    static std::optional<Vec2> ScreenToLocal(const Node& node, Vec2 screenPoint);

    /// In the node's own space, as the fields stand now.
    virtual Rect Area() const;
    /// In the parent's space, before rotation and scale.
    Rect Box() const { return BoxIn(ParentArea()); }
    Rect BoxIn(const Rect& parent) const;
    Rect ParentArea() const;

    /// Unlike a write of the field, this also undoes a move of the node made in this frame, and moves the node at once.
    void SetOffset(Vec2 offset);
    /// Makes it this large, whatever its anchors span.
    void Resize(Vec2 size) { Size += size - Area().Size(); }
    /// Moves the node now, as the end of the frame would.
    virtual void Place() { PlaceIn(ParentArea()); }

    bool ContainsScreenPoint(Vec2 point) const;
    std::optional<Vec3> ScreenToWorld(Vec2 point) const;

    /// For the canvas; returns `Area()`.
    Rect PlaceIn(const Rect& parent);
    /// For layouts: sets the fields so that it covers `box` of its parent.
    void Occupy(const Rect& box, const Rect& parent);

    void OnEnable() override { Place(); }
    void CheckContent(const Value& fields) override;

protected:
    Rect AroundPivot(Vec2 size) const {
        return Rect::Between(-Pivot.Fractions() * size, (1.f - Pivot.Fractions()) * size);
    }

private:
    void ForgetMoves();

    // As they were when last in step. Both are registered, since a copy needs them.
    Vec2 placedPosition_{0};
    Vec2 placedOffset_{0};
};

}  // namespace hoplark
