#pragma once

#include <unordered_map>

#include "engine/math/Geometry.h"
#include "engine/render/Texture.h"

namespace hoplark {

/// The picture that all text and all slabs are drawn from: distance fields, each made when it is first drawn.
/// When it is full it moves on to a new picture and leaves the old one as it is, so a mesh never goes bad.
class GlyphAtlas {
public:
    /// How far a field reaches to either side of a glyph's edge, in font sizes. The edge is at an alpha of 0.5.
    static constexpr float kReach = 12.f / 56;

    struct Glyph {
        Rect Area;  ///< in font sizes from the pen, the field's reach included; empty for a blank
        Rect Texels;
    };

    GlyphAtlas();
    static GlyphAtlas& Current();

    /// Adds those that are missing. Only then are `Picture` and `Uvs` good for them.
    void Prepare(std::u32string_view characters);
    const Glyph& GlyphOf(char32_t code) const { return glyphs_.at(code); }

    const Asset<Texture>& Picture() const { return picture_; }
    Rect Uvs(const Rect& texels) const;
    /// A quarter of a cone, whose alpha falls from 1 at the lowest corner to 0 one side's length away.
    Rect ConeUvs() const;

private:
    void StartAfresh();
    Glyph Add(char32_t code);
    std::optional<glm::ivec2> Reserve(glm::ivec2 size);

    Asset<Texture> picture_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    glm::ivec2 next_{0};
    int shelfHeight_ = 0;
};

}  // namespace hoplark
