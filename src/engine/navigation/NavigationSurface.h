#pragma once

#include "engine/navigation/WalkableMesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

namespace hoplark {

/// Makes the solid scenery on and below its node walkable. Triggers, bodies, movers and whatever an agent or an
/// obstacle carries are left out. It is baked when it starts, or sooner if someone asks the way.
class NavigationSurface : public Component, public WalkerBuild {
public:
    LayerMask Layers;

    static void Describe(Schema<NavigationSurface>& type);

    /// Again, after the scenery has changed.
    void Bake();
    const WalkableMesh& Walkable();

    bool WakesFirst() const override { return true; }
    void OnStart() override { Walkable(); }

private:
    std::optional<WalkableMesh> mesh_;
};

}  // namespace hoplark
