#include "engine/ui/text/Typeface.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/content/Content.h"
#include "engine/scene/World.h"

namespace hoplark {

Typeface::Typeface() {
    if (FT_Init_FreeType(&library_) != 0) throw std::runtime_error("fonts cannot be read");
}

Typeface::~Typeface() {
    FT_Done_FreeType(library_);
}

Typeface& Typeface::Current() {
    return World::Current().Service<Typeface>();
}

FT_Face Typeface::Open(FT_Face& face, const char* file) {
    if (face) return face;
    const auto path = Content::Current().Locate(file);
    if (!path || FT_New_Face(library_, path->c_str(), 0, &face) != 0) {
        throw ContentError(fmt::format("{}: the font cannot be read", file));
    }
    return face;
}

FT_Face Typeface::FaceFor(char32_t code) {
    const bool known = FT_Get_Char_Index(Open(main_, "fonts/Quicksand-Bold.ttf"), code) != 0;
    return known ? main_ : Open(fallback_, "fonts/DejaVuSans-Bold.ttf");
}

float Typeface::Advance(char32_t code) {
    if (const auto known = advances_.find(code); known != advances_.end()) return known->second;
    const FT_Face face = FaceFor(code);
    const bool loaded = FT_Load_Char(face, code, FT_LOAD_NO_SCALE) == 0;
    return advances_[code] = loaded ? static_cast<float>(face->glyph->advance.x) / face->units_per_EM : 0;
}

GlyphCoverage Typeface::Render(char32_t code, int pixelSize) {
    const FT_Face face = FaceFor(code);
    FT_Set_Pixel_Sizes(face, 0, pixelSize);
    if (FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return {};
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    const int width = static_cast<int>(bitmap.width), height = static_cast<int>(bitmap.rows);
    GlyphCoverage glyph{face->glyph->bitmap_left, face->glyph->bitmap_top - height, width, height};
    for (int row = height - 1; row >= 0; --row) {
        const uint8_t* shades = bitmap.buffer + row * bitmap.pitch;
        glyph.Shades.insert(glyph.Shades.end(), shades, shades + width);
    }
    return glyph;
}

}  // namespace hoplark
