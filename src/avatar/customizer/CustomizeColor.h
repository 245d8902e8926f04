#pragma once

#include "engine/render/MeshRenderer.h"

namespace hoplark {

enum class ColorType { Hair, Body, Eye };

struct RendererMaterialSpot {
    Ref<MeshRenderer> renderer;
    int materialElementNr = 0;
    ColorType type = ColorType::Hair;

    static void Describe(Schema<RendererMaterialSpot>& type);
};

/// Says which materials of a hat or a face item take the wearer's colours.
class CustomizeColor : public Component {
public:
    std::vector<RendererMaterialSpot> rendererSpots;

    static void Describe(Schema<CustomizeColor>& type);

    void SetColor(Color hair, Color body, Color eye);

    void CheckContent(const Value& fields) override;
};

/// Tints one material of this renderer alone. The material keeps its opacity, since the colours of a look have none.
void PaintMaterial(MeshRenderer& renderer, int index, Color color);

}  // namespace hoplark
