/*
 * Builds an image's triangles when asked and keeps them, together with a copy of all they were
 * made from, until one of those inputs differs.
 */
#include "engine/ui/graphics/Image.h"

#include "engine/ui/graphics/ImageMesh.h"
#include "engine/ui/layout/PlacementCodecs.h"
#include "engine/ui/text/GlyphAtlas.h"

namespace hoplark {

void Image::Describe(Schema<Image>& type) {
    type.Base<Graphic>()
        .Field("Picture", &Image::Picture)
        .Field("Mode", &Image::Mode)
        .Field("Uv", &Image::Uv)
        .Field("KeepAspect", &Image::KeepAspect)
        .Field("Border", &Image::Border)
        .Field("PixelSize", &Image::PixelSize)
        .Field("Fill", &Image::Fill)
        .Field("FillAmount", &Image::FillAmount)
        .Field("FillStart", &Image::FillStart)
        .Field("Radius", &Image::Radius)
        .Field("Outline", &Image::Outline)
        .Field("OutlineTint", &Image::OutlineTint)
        .Field("Lip", &Image::Lip)
        .Field("Gloss", &Image::Gloss)
        .Field("Shadow", &Image::Shadow);
}

const UiMesh& Image::Mesh(const Rect& area) {
    // A slab's picture is the atlas, which is another one once it has grown.
    const Inputs inputs{*this, Tint, area, (Picture ? Picture : GlyphAtlas::Current().Picture())->Size()};
    // An empty `meshed_` equals nothing, so the first call builds. `Inputs` copies the whole
    // `ImageStyle` and compares it by its defaulted `==`, so a field added there is covered by
    // itself, while one added to `Image` alone would not cause a rebuild.
    if (meshed_ != inputs) {
        meshed_ = inputs;
        mesh_ = {MeshImage(*this, area, Tint)};
    }
    return mesh_;
}

}  // namespace hoplark
