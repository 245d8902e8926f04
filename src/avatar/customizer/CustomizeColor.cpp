/*
 * Applies a look's three colours to the listed materials, and rejects content whose spots point at
 * no material.
 */
#include "avatar/customizer/CustomizeColor.h"

#include "engine/scene/types/Schema.h"

namespace hoplark {

void RendererMaterialSpot::Describe(Schema<RendererMaterialSpot>& type) {
    type.Field("renderer", &RendererMaterialSpot::renderer)
        .Field("materialElementNr", &RendererMaterialSpot::materialElementNr)
        .Field("type", &RendererMaterialSpot::type);
}

void CustomizeColor::Describe(Schema<CustomizeColor>& type) {
    type.Field("rendererSpots", &CustomizeColor::rendererSpots);
}

void CustomizeColor::SetColor(Color hair, Color body, Color eye) {
    for (const auto& [renderer, index, type] : rendererSpots) {
        PaintMaterial(*renderer, index, type == ColorType::Hair ? hair : type == ColorType::Eye ? eye : body);
    }
}

// SetColor dereferences each renderer and uses its index unchecked, so it relies on this test of
// spots that come from content.
void CustomizeColor::CheckContent(const Value& fields) {
    for (const auto& [renderer, index, type] : rendererSpots) {
        if (!renderer || index < 0 || index >= renderer->MaterialCount()) fields.Fail("a colour spot has no material");
    }
}

void PaintMaterial(MeshRenderer& renderer, int index, Color color) {
    Color& tint = renderer.OwnMaterial(index).Tint;
    // Only red, green and blue are replaced: a tint with alpha 0.4 painted pure red becomes (1, 0,
    // 0, 0.4).
    tint = {color.r, color.g, color.b, tint.a};
}

}  // namespace hoplark
