/*
 * Reads the widths and shades of characters with FreeType, from a main font and a second one for
 * what the first lacks. Advance and Render both go through Drawn and FaceFor, so a character's
 * width and picture come from the same glyph. Faces stay open once they are needed. Advances are
 * remembered, while Render draws afresh at each call.
 */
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
    // This also frees the faces that were opened from the library.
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

namespace {

/// The content's texts use the trade mark sign as a tile, not as letters: it is drawn as the second font's full block,
/// so that the copies of a line meet and cover what lies behind them.
constexpr char32_t kCurtainSign = U'\u2122';
constexpr char32_t kCurtainTile = U'\u2588';

}  // namespace

char32_t Typeface::Drawn(char32_t code) {
    return code == kCurtainSign ? kCurtainTile : code;
}

FT_Face Typeface::FaceFor(char32_t code) {
    if (code == kCurtainTile) return Open(fallback_, "fonts/DejaVuSans-Bold.ttf");
    // Index 0 means that the font lacks the character. If the second font lacks it too, that
    // font's sign for a missing glyph is drawn.
    const bool known = FT_Get_Char_Index(Open(main_, "fonts/Quicksand-Bold.ttf"), code) != 0;
    return known ? main_ : Open(fallback_, "fonts/DejaVuSans-Bold.ttf");
}

float Typeface::Advance(char32_t code) {
    if (const auto known = advances_.find(code); known != advances_.end()) return known->second;
    const char32_t drawn = Drawn(code);
    const FT_Face face = FaceFor(drawn);
    const bool loaded = FT_Load_Char(face, drawn, FT_LOAD_NO_SCALE) == 0;
    // Unscaled advances are in font units: 600 of 1000 to the em give 0.6. A failed load is
    // remembered as 0.
    return advances_[code] = loaded ? static_cast<float>(face->glyph->advance.x) / face->units_per_EM : 0;
}

GlyphCoverage Typeface::Render(char32_t code, int pixelSize) {
    code = Drawn(code);
    const FT_Face face = FaceFor(code);
    FT_Set_Pixel_Sizes(face, 0, pixelSize);
    if (FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return {};
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    const int width = static_cast<int>(bitmap.width), height = static_cast<int>(bitmap.rows);
    // FreeType gives the top row's height above the baseline: a top of 40 and 50 rows put the
    // bottom at -10.
    GlyphCoverage glyph{face->glyph->bitmap_left, face->glyph->bitmap_top - height, width, height};
    for (int row = height - 1; row >= 0; --row) {
        // The pitch can be more than the width, so rows are found by it but only width bytes are
        // copied.
        const uint8_t* shades = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
        glyph.Shades.insert(glyph.Shades.end(), shades, shades + width);
    }
    return glyph;
}

}  // namespace hoplark
