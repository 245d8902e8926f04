#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/graphics/Graphic.h"

// Behaviours that colour a piece of UI.
namespace hoplark {

/// Runs its node's image through a list of colours.
class UIColorPong : public Component {
public:
    struct cColorTargets {
        float time = 0;  ///< seconds from the colour before
        Color color;

        static void Describe(Schema<cColorTargets>& type);
    };

    std::vector<cColorTargets> Colors;

    static void Describe(Schema<UIColorPong>& type);

    /// Does nothing while a run is under way. A loop never ends.
    void DoPong(bool Loop = false);
    bool actived() const { return run_.IsRunning(); }

private:
    Routine Run(bool loop);

    Running run_;
};

/// Shades its node's image or label from one colour at the bottom to another at the top.
class ExtendedGradient : public Component, public MeshEffect {
public:
    Color topColor = Color::White();
    Color bottomColor = Color::Black();

    static void Describe(Schema<ExtendedGradient>& type);

    void ModifyMesh(std::vector<BatchVertex>& vertices) override;
};

}  // namespace hoplark
