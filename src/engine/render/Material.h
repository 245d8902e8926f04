#pragma once

#include "engine/render/Texture.h"

namespace hoplark {

enum class MaterialBlend { Opaque, CutOut, Transparent, Additive };

/// How a surface looks. One from content is shared by all who name it; see `MeshRenderer::OwnMaterial`.
struct Material {
    std::string Name = "Plain";
    Color Tint;  ///< multiplies the vertices' colours; an opaque material ignores its alpha
    Asset<Texture> Picture;
    Vec2 Tiling{1};
    Vec2 Offset{0};
    bool Repeat = true;
    bool Decal = false;  ///< the picture lies over the tinted surface by its alpha, and keeps its own colours
    MaterialBlend Blend = MaterialBlend::Opaque;
    bool Unlit = false;
    bool TwoSided = false;
    float Gloss = 0;  ///< strength of the highlight, 0 to 1
    Color Emission = Color::Black();
    std::optional<Color> RimColor;  ///< in place of the scene's; alpha is its strength

    /// The name of a file under materials/, a description, or nothing for the plain one.
    static Asset<Material> Load(const Value& source);

    bool IsSeeThrough() const { return Blend == MaterialBlend::Transparent || Blend == MaterialBlend::Additive; }
};

}  // namespace hoplark
