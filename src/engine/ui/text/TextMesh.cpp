/*
 * Builds the quads of an arranged text: one batch for the letters, drawn from the glyph atlas, and
 * one for each icon with its own picture. The letters are gone through once per pass, and the
 * passes share a batch, so their order puts shadows lowest, then outlines, then faces. Going pass
 * by pass also keeps a letter's outline from covering its neighbour's face. Outlines need no
 * pictures of their own, as a pass only shifts the alpha at which the field is cut.
 */
#include "engine/ui/text/TextMesh.h"

#include "engine/ui/text/GlyphAtlas.h"

namespace hoplark {
namespace {

// In font sizes.
constexpr float kBoldWeight = 0.02f;
// A field holds no distances beyond its reach, so growth has to stop short of it, at about 0.18.
constexpr float kMostGrowth = 0.85f * GlyphAtlas::kReach;
constexpr float kFringe = 0.08f;  ///< room outside an edge for smoothing it, when the text is small
constexpr float kMiddleOfCapitals = 0.35f;
constexpr float kSlant = 0.2f;

/// The shadows of all the letters, or their outlines, or their faces.
struct Pass {
    Color tint;
    float growth = 0;
    Vec2 offset{0};
    bool usesTagColors = false;
};

bool IsLetter(const StyledCharacter& character) {
    return !character.Icon && character.Code > ' ';
}

void AddLetter(TriangleBatch& batch, const GlyphAtlas& atlas, const StyledCharacter& character, Vec2 pen, float size,
               const Pass& pass) {
    const GlyphAtlas::Glyph& glyph = atlas.GlyphOf(character.Code);
    // Blanks have nothing to draw, and their empty area would be a divisor below.
    if (glyph.Area.width <= 0) return;
    const float growth = std::min(pass.growth + (character.Bold ? kBoldWeight : 0), kMostGrowth);
    // Trims the part of the field that this growth does not need. A growth of 0.012 gives 0.012 +
    // 0.08 - 0.214, so about 0.12 comes off each side. The minimum keeps the quad from reaching
    // past the glyph's texels.
    const Rect area = Grown(glyph.Area, std::min(0.f, growth + kFringe - GlyphAtlas::kReach));
    const Rect uvs = atlas.Uvs(glyph.Texels);
    const bool tagged = pass.usesTagColors && character.Tint;
    const Color tint = tagged ? character.Tint->WithAlpha(character.Tint->a * pass.tint.a) : pass.tint;
    const auto corner = [&](Spot spot) {
        Vec2 point = spot.In(area);
        // Taken from the untrimmed area and before the slant, so that the picture leans along with
        // the quad.
        const Vec2 uv = uvs.Min() + (point - glyph.Area.Min()) / glyph.Area.Size() * uvs.Size();
        if (character.Italic) point.x += kSlant * (point.y - kMiddleOfCapitals);
        return BatchVertex{Vec3(pen + (point + pass.offset) * size, 0), uv, tint,
                           0.5f - growth / (2 * GlyphAtlas::kReach)};
    };
    batch.AddQuad(corner({0, 0}), corner({0, 1}), corner({1, 1}), corner({1, 0}));
}

TriangleBatch MeshIcon(const StyledCharacter& character, Vec2 pen, float size, float opacity) {
    const float side = TextLayout::kIconSize * size;
    TriangleBatch batch{character.Icon};
    batch.AddRect({pen.x, pen.y + kMiddleOfCapitals * size - side / 2, side, side}, {0, 0, 1, 1},
                  Color::White().WithAlpha(opacity));
    return batch;
}

std::vector<Pass> PassesOf(const TextInk& ink, Color tint) {
    const auto faded = [&](Color color) { return color.WithAlpha(color.a * tint.a); };
    std::vector<Pass> passes;
    // The shadow grows by the outline as well, to match the outlined letter above it.
    if (ink.Shadow != Vec2(0)) passes.push_back({faded(ink.ShadowTint), ink.Weight + ink.Outline, ink.Shadow});
    if (ink.Outline > 0) passes.push_back({faded(ink.OutlineTint), ink.Weight + ink.Outline});
    passes.push_back({.tint = tint, .growth = ink.Weight, .usesTagColors = true});
    return passes;
}

}  // namespace

UiMesh MeshText(std::span<const StyledCharacter> text, const TextLayout& layout, const TextInk& ink, Color tint) {
    if (ink.VisibleCharacters >= 0) text = text.first(std::min<size_t>(ink.VisibleCharacters, text.size()));
    std::u32string letters;
    for (const StyledCharacter& character : text) {
        if (IsLetter(character)) letters += character.Code;
    }
    GlyphAtlas& atlas = GlyphAtlas::Current();
    // Has to come before Picture and GlyphOf: it may move the atlas on to a new picture, and
    // GlyphOf throws for a glyph that was not added.
    atlas.Prepare(letters);

    UiMesh mesh{{atlas.Picture(), BatchShading::DistanceField}};
    for (const Pass& pass : PassesOf(ink, tint)) {
        for (size_t i = 0; i < text.size(); ++i) {
            if (IsLetter(text[i]))
                AddLetter(mesh[0], atlas, text[i], layout.Places[i].Pen, layout.FontSize * text[i].Scale, pass);
        }
    }
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i].Icon)
            mesh.push_back(MeshIcon(text[i], layout.Places[i].Pen, layout.FontSize * text[i].Scale, tint.a));
    }
    return mesh;
}

}  // namespace hoplark
