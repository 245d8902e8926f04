/*
 * Builds one triangle batch for a rounded block by stacking layers from back to front: shadow,
 * outline, lip, face and shine, where the style asks for them. Each layer stretches the atlas's
 * cone over up to nine cells, so that alpha falls with distance from an inner core, and each
 * vertex carries the alpha at which the edge lies. Layers that later ones cover can leave out
 * their middle.
 */
#include "engine/ui/graphics/Slab.h"

#include "engine/ui/layout/Placement.h"
#include "engine/ui/text/GlyphAtlas.h"

namespace hoplark {
namespace {

constexpr float kFringe = 4;  ///< room outside an edge for smoothing it
constexpr float kSmallestRadius = 2;
constexpr Color kShadowTint{0.067f, 0.086f, 0.216f, 0.38f};

/// One rounded rectangle of a slab.
struct Layer {
    Rect area;
    float radius;
    Color bottom, top;
    float blur = 0;
    float depth = std::numeric_limits<float>::max();  ///< further in than this it is hidden, and need not be drawn
};

/// Darker and richer, where mixing with black would be muddy.
Color Shaded(Color color) {
    // Clamped first, since a negative base with a fractional exponent gives NaN. 1 becomes 0.84
    // and 0.5 becomes 0.28, so weaker channels lose a larger share and the hue deepens.
    const auto shade = [](float channel) { return 0.84f * std::pow(Clamp01(channel), 1.6f); };
    return {shade(color.r), shade(color.g), shade(color.b), color.a};
}

/// Each corner shows the atlas's quarter cone, each side one line of it, and the middle its tip.
void AddLayer(TriangleBatch& batch, const Rect& coneUvs, const Layer& layer) {
    const float halfSide = std::min(layer.area.width, layer.area.height) / 2;
    if (halfSide <= 0) return;
    // Capped at half the shorter side, beyond which the core would turn inside out.
    const float radius = std::min(std::max({layer.radius, layer.blur, kSmallestRadius}), halfSide);
    const float reach = radius + layer.blur + kFringe;
    const Rect core = Grown(layer.area, -radius);

    const auto vertex = [&](Vec2 point) {
        // Zero within the core, so all of it samples the cone's tip. With radius 20 and no blur
        // the reach is 24, and the edge lies at alpha 1 - 20 / 24, about 0.17.
        const Vec2 outside = glm::max(glm::max(core.Min() - point, point - core.Max()), 0.f);
        const Color tint = Lerp(layer.bottom, layer.top, (point.y - layer.area.y) / layer.area.height);
        return BatchVertex{Vec3(point, 0), coneUvs.Min() + outside / reach * coneUvs.Size(), tint, 1 - radius / reach,
                           layer.blur / reach};
    };
    const Vec2 lines[] = {core.Min() - reach, core.Min(), core.Max(), core.Max() + reach};
    // How far beyond the core the hidden part extends: radius 20 and depth 6 give 14, so the side
    // strips start 14 out from the core. Corner cells stay whole.
    const float hidden = std::max(0.f, radius - layer.depth);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            Vec2 min(lines[column].x, lines[row].y), max(lines[column + 1].x, lines[row + 1].y);
            if (row == 1 && column == 1 && hidden > 0) continue;
            if (row == 1) (column == 0 ? max.x : min.x) += column == 0 ? -hidden : hidden;
            if (column == 1) (row == 0 ? max.y : min.y) += row == 0 ? -hidden : hidden;
            // A pill or a disc has a core without height or width, which leaves some cells empty.
            if (max.x <= min.x || max.y <= min.y) continue;
            batch.AddQuad(vertex(min), vertex({min.x, max.y}), vertex(max), vertex({max.x, min.y}));
        }
    }
}

Layer Shine(const Rect& face, float radius, float strength) {
    constexpr float kMostHeight = 70;
    const float gap = std::min(face.height * 0.08f, 10.f);
    const float height = std::min(face.height * 0.42f, kMostHeight);
    // The shine's own corners are tighter than the face's, so it keeps clear of them.
    const float side = gap + 0.62f * std::max(0.f, radius - gap - height / 2);
    const Rect area{face.x + side, face.y + face.height - gap - height, face.width - 2 * side, height};
    return {area, radius - gap, Color::White().WithAlpha(0.06f * strength), Color::White().WithAlpha(0.5f * strength)};
}

}  // namespace

TriangleBatch MeshSlab(const SlabStyle& style, const Rect& area, Color tint) {
    const GlyphAtlas& atlas = GlyphAtlas::Current();
    const Rect cone = atlas.ConeUvs();
    TriangleBatch batch{atlas.Picture(), BatchShading::DistanceField};
    if (style == SlabStyle()) {
        batch.AddRect(area, {cone.x, cone.y, 0, 0}, tint);
        return batch;
    }

    const float outerRadius = std::min({style.Radius, area.width / 2, area.height / 2});
    if (style.Shadow > 0) {
        const Color shadow = kShadowTint.WithAlpha(kShadowTint.a * tint.a);
        const float fall = style.Shadow;
        // The shadow slides down by its fall, so the slab's lower edge lies that far inside it;
        // the fringe adds some overlap.
        AddLayer(batch, cone, {Shifted(area, {0, -fall}), outerRadius, shadow, shadow, fall, fall + kFringe});
    }
    if (style.Outline > 0) {
        const Color line = style.OutlineTint.WithAlpha(style.OutlineTint.a * tint.a);
        AddLayer(batch, cone, {area, outerRadius, line, line, 0, style.Outline + kFringe});
    }
    Rect face = Grown(area, -style.Outline);
    const float radius = outerRadius - style.Outline;
    if (style.Lip != 0) {
        // The face drawn over this is shorter by the lip. With height 50, a lip of 6 leaves the
        // lowest 6 dark, and -6 the topmost 6.
        AddLayer(batch, cone, {face, radius, Shaded(tint), Shaded(tint), 0, std::abs(style.Lip) + kFringe});
        face.y += std::max(style.Lip, 0.f);
        face.height -= std::abs(style.Lip);
    }
    AddLayer(batch, cone, {face, radius, tint, Lerp(tint, Color::White().WithAlpha(tint.a), 0.16f * style.Gloss)});
    if (style.Gloss > 0) AddLayer(batch, cone, Shine(face, std::min(radius, face.height / 2), style.Gloss * tint.a));
    return batch;
}

}  // namespace hoplark
