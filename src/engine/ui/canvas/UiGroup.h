#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/layout/Placement.h"

namespace hoplark {

/// Fades, locks or lets touches through everything on and below its node. What has faded out takes no touches.
class UiGroup : public Component {
public:
    float Opacity = 1;
    bool Interactable = true;   ///< if not, a touch stops here but nothing answers
    bool BlocksTouches = true;  ///< if not, a touch goes on to what lies behind

    static void Describe(Schema<UiGroup>& type);

    /// Whether no group on or above this node is locked.
    static bool AllowsInput(const Node& node);

    virtual float ShownOpacity() const { return Clamp01(Opacity); }
    virtual bool IsInteractable() const { return Interactable; }
};

/// Hides whatever of its node's children lies outside its rectangle, from eyes and from touches. It stays upright.
class UiMask : public Component {
public:
    Insets Padding;

    static void Describe(Schema<UiMask>& type);
};

}  // namespace hoplark
