#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/layout/Placement.h"

namespace hoplark {

class UiRect;

/// A component that knows how much room it needs: a label or a layout.
class Measurable {
public:
    /// When it may be at most so wide.
    virtual Vec2 PreferredSize(float width) = 0;

protected:
    ~Measurable() = default;
};

/// Sizes its node's rectangle to a label or a layout, as a speech bubble fits its words and a list its rows.
class FitContent : public Component {
public:
    bool Width = false;
    bool Height = true;
    Ref<Node> Source;  ///< has the label or the layout; its own node if empty
    Vec2 Padding{0};   ///< added to the size
    Vec2 Min{0};
    Vec2 Max{100000};

    static void Describe(Schema<FitContent>& type);

    /// For the canvas. Says whether the size changed.
    bool Fit(UiRect& rect, Vec2 size);
};

}  // namespace hoplark
