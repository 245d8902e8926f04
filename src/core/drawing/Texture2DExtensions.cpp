/*
 * Paints shapes and bitmap text into a texture, one pixel at a time. Shapes cut their area to the
 * texture first or go through SetDot, which drops dots outside; glyph pixels go through BlendDot,
 * which does the same. Text is copied cell by cell from a glyph sheet, and MeasureString uses the
 * same advance as DrawString, so a texture can be sized before it is painted.
 */
#include "core/drawing/Texture2DExtensions.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"
#include "platform/Log.h"
#include "platform/Strings.h"

namespace hoplark::Texture2DExtensions {
namespace {

Asset<Texture> Packaged(const char* name) {
    return Content::Current().Get<Texture>(std::string("debug/") + name);
}

bool IsInside(const Texture& texture, int x, int y) {
    return x >= 0 && x < texture.Width() && y >= 0 && y < texture.Height();
}

/// A rectangle in whole pixels, from `x0` up to but not including `x1`.
struct Span {
    // Position and size lose their fractions separately, so the size in pixels does not depend on
    // the place: x 1.7 with width 2.5 gives 1 up to 3.
    explicit Span(Rect rect)
        : x0(static_cast<int>(rect.x)),
          y0(static_cast<int>(rect.y)),
          x1(x0 + static_cast<int>(rect.width)),
          y1(y0 + static_cast<int>(rect.height)) {}

    Span Within(const Texture& texture) const {
        Span cut = *this;
        cut.x0 = std::max(x0, 0);
        cut.y0 = std::max(y0, 0);
        cut.x1 = std::min(x1, texture.Width());
        cut.y1 = std::min(y1, texture.Height());
        return cut;
    }

    int x0, y0, x1, y1;
};

struct GlyphSheet {
    static constexpr int kColumns = 32;
    static constexpr int kRows = 15;

    // `advance` is less than a cell, so neighbouring cells overlap: a small sheet 320 pixels wide
    // would give cells of 10 and steps of 8.
    explicit GlyphSheet(bool big)
        : picture(big ? ASCIIBig() : ASCIISmall()),
          cellWidth(picture->Width() / kColumns),
          cellHeight(picture->Height() / kRows),
          advance(cellWidth - (big ? 4 : 2)) {}

    Asset<Texture> picture;
    int cellWidth, cellHeight, advance;
};

}  // namespace

Asset<Texture> ArrowUpImage() {
    return Packaged("Icon_ArrowUp");
}
Asset<Texture> ArrowDownImage() {
    return Packaged("Icon_ArrowDown");
}
Asset<Texture> NotAllowedIcon() {
    return Packaged("Icon_NotAllowed");
}
Asset<Texture> ASCIIBig() {
    return Packaged("ASCII_20+3");
}
Asset<Texture> ASCIISmall() {
    return Packaged("ASCII_8+2");
}

Rect GetRect(const Texture& texture) {
    return Rect::Between(Vec2(0), Vec2(texture.Width(), texture.Height()));
}

void Clear(Texture& texture, Color color) {
    FillRect(texture, GetRect(texture), color);
}

void SetDot(Texture& texture, int x, int y, Color color) {
    if (IsInside(texture, x, y)) texture.SetPixel(x, y, color);
}

Color Blend(Color a, Color b, float alpha) {
    const Vec4 mixed = b.ToVec4() * alpha + a.ToVec4() * (1 - alpha);
    return {mixed.x, mixed.y, mixed.z, 1};
}

void BlendDot(Texture& texture, int x, int y, float alpha, Color color, bool useAlpha) {
    // This has to precede the read of the old pixel, not just the write.
    if (!IsInside(texture, x, y)) return;
    texture.SetPixel(x, y, useAlpha ? color.WithAlpha(alpha) : Blend(texture.GetPixel(x, y), color, alpha));
}

void FillRect(Texture& texture, Rect rect, Color color) {
    const Span area = Span(rect).Within(texture);
    for (int y = area.y0; y < area.y1; ++y) {
        for (int x = area.x0; x < area.x1; ++x) texture.SetPixel(x, y, color);
    }
}

void DrawRect(Texture& texture, Rect rect, Color color) {
    const Span whole(rect);
    // The loops cover just the visible stretch, but the edges keep their true place, so a side
    // beyond the texture vanishes instead of moving to the border.
    const Span seen = whole.Within(texture);
    for (int x = seen.x0; x < seen.x1 - 1; ++x) {
        SetDot(texture, x, whole.y0, color);
        SetDot(texture, x, whole.y1 - 1, color);
    }
    for (int y = seen.y0; y < seen.y1 - 1; ++y) {
        SetDot(texture, whole.x0, y, color);
        SetDot(texture, whole.x1 - 1, y, color);
    }
}

// Bresenham's line. Steep lines swap their axes so that x gains one per dot without gaps, and are
// swapped back when a dot is set. From (0, 0) to (4, 2) the error starts at 2 and drops by 2 per
// dot; y steps whenever it falls below zero, giving y 0, 0, 1, 1, 2.
void DrawLine(Texture& texture, Vec2 a, Vec2 b, Color color) {
    const bool steep = std::abs(b.y - a.y) > std::abs(b.x - a.x);
    if (steep) {
        Swap(a.x, a.y);
        Swap(b.x, b.y);
    }
    if (a.x > b.x) Swap(a, b);

    const int run = static_cast<int>(b.x - a.x);
    const int rise = static_cast<int>(std::abs(b.y - a.y));
    int error = run / 2;
    for (int x = static_cast<int>(a.x), y = static_cast<int>(a.y); static_cast<float>(x) <= b.x; ++x) {
        SetDot(texture, steep ? y : x, steep ? x : y, color);
        error -= rise;
        if (error >= 0) continue;
        y += a.y < b.y ? 1 : -1;
        error += run;
    }
}

void DrawPolyline(Texture& texture, std::span<const Vec2> points, Color color, bool closed) {
    if (points.size() < 2) return;
    for (size_t i = 1; i < points.size(); ++i) DrawLine(texture, points[i - 1], points[i], color);
    if (closed) DrawLine(texture, points.back(), points.front(), color);
}

void DrawCircle(Texture& texture, Vec2 mid, int radius, Color color) {
    const glm::ivec2 centre(mid);
    const auto setMirrored = [&](int x, int y) {
        for (const glm::ivec2& sign : {glm::ivec2(1, 1), {1, -1}, {-1, 1}, {-1, -1}}) {
            SetDot(texture, centre.x + sign.x * x, centre.y + sign.y * y, color);
            SetDot(texture, centre.x + sign.x * y, centre.y + sign.y * x, color);
        }
    };
    setMirrored(0, radius);
    // The sign of `outside` tells whether y must step in. Radius 3 starts at -2 and yields (0, 3),
    // (1, 3) and (2, 2); mirroring fills in the other octants.
    int outside = 1 - radius;
    for (int x = 1, y = radius; x <= y; ++x) {
        if (outside > 0) outside -= 2 * --y;
        outside += 2 * x + 1;
        setMirrored(x, y);
    }
}

void FillCircle(Texture& texture, Vec2 mid, int radius, Color color) {
    // Both ranges leave out their upper end. Radius 2 gives columns -1, 0 and 1 with 2, 4 and 2
    // dots; column -2 has a half height of 0.
    for (int column = -radius; column < radius; ++column) {
        const int half = static_cast<int>(std::sqrt(static_cast<float>(radius * radius - column * column)));
        for (int row = -half; row < half; ++row) {
            const glm::ivec2 dot(mid + Vec2(column, row));
            SetDot(texture, dot.x, dot.y, color);
        }
    }
}

int DrawCharacter(Texture& texture, char32_t character, Vec2 position, Color color, bool big, bool useAlpha) {
    const GlyphSheet sheet(big);
    const int code = static_cast<uint16_t>(character);
    const int sourceX = sheet.cellWidth * (code % GlyphSheet::kColumns) + 1;
    // Glyph rows count down from the top while pixel rows count up. 'A' is 65, so column 1 and row
    // 2: the copy starts two cell heights and 3 pixels below the top of the sheet.
    const int sourceY = sheet.picture->Height() - 3 - sheet.cellHeight * (code / GlyphSheet::kColumns);
    const glm::ivec2 target(position);
    for (int y = 0; y < sheet.cellHeight; ++y) {
        for (int x = 0; x < sheet.cellWidth; ++x) {
            const float coverage = 1 - sheet.picture->GetPixel(sourceX + x, sourceY + y).r;
            BlendDot(texture, target.x + x, target.y + y, coverage, color, useAlpha);
        }
    }
    return sheet.advance;
}

void DrawString(Texture& texture, std::string_view text, Vec2 position, Color color, bool big, float deltaX,
                bool useAlpha) {
    Vec2 pen = position - (big ? Vec2(1, 13) : Vec2(0, 5));
    for (const char32_t character : Strings::Characters(text)) {
        pen.x += static_cast<float>(DrawCharacter(texture, character, pen, color, big, useAlpha)) + deltaX;
    }
}

Rect MeasureString(std::string_view text, bool big, float deltaX) {
    const GlyphSheet sheet(big);
    // This must match the steps of the pen in DrawString, as Drawing::DrawText sizes its texture
    // by it. Three characters with an advance of 8 and a `deltaX` of 1 measure 27.
    const float width =
        (static_cast<float>(sheet.advance) + deltaX) * static_cast<float>(Strings::Characters(text).size());
    return {0, 0, width, static_cast<float>(sheet.cellHeight)};
}

void Log(Rect rect) {
    hoplark::Log::Info("Rect({}, {}, {}, {})", rect.x, rect.y, rect.width, rect.height);
}

}  // namespace hoplark::Texture2DExtensions
