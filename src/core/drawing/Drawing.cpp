/*
 * Draws debug lines, shapes, text and images by stretching textures over rectangles of the GUI.
 * Vertical lines, filled rectangles and filled ellipses all end in DrawHorizontalLine, which
 * stretches a single coloured pixel; slanted lines stretch the same pixel and turn it. Text is
 * painted into a texture first and then shown from it. The pixel and the text texture are kept per
 * world and reused from call to call, so drawing changes shared state.
 */
#include "core/drawing/Drawing.h"

#include <algorithm>
#include <cmath>

#include "core/drawing/Texture2DExtensions.h"
#include "engine/gui/Gui.h"
#include "engine/render/Texture.h"
#include "engine/scene/World.h"

namespace hoplark::Drawing {
namespace {

struct Scratch {
    Asset<Texture> _coloredLineTexture;
    Color _coloredLineColor = Color::Clear();
    Asset<Texture> _textTexture;
};

Scratch& Textures() {
    return World::Current().Service<Scratch>();
}

Asset<Texture> MakeTexture(int width, int height) {
    auto texture = std::make_shared<Texture>(Bitmap(width, height));
    texture->Wrap = TextureWrap::Repeat;
    texture->Filter = TextureFilter::Blocky;
    return texture;
}

Asset<Texture> Packaged(const char* name) {
    return Content::Current().Get<Texture>(std::string("debug/") + name);
}

// Rectangles that merely touch count as outside: with a clip ending at x = 100, one that starts at
// 100 is rejected.
bool LiesOutside(Rect rect, Rect clip) {
    return rect.Max().y <= clip.y || rect.y >= clip.Max().y || rect.Max().x <= clip.x || rect.x >= clip.Max().x;
}

}  // namespace

Asset<Texture> DotImage() {
    return Packaged("Dot");
}
Asset<Texture> DotEndImage() {
    return Packaged("DotEnd");
}
Asset<Texture> DotPressedImage() {
    return Packaged("DotPressed");
}
Asset<Texture> DotEndPressedImage() {
    return Packaged("DotEndPressed");
}

Asset<Texture> GetColoredLineTexture(Color color) {
    Scratch& scratch = Textures();
    if (!scratch._coloredLineTexture) scratch._coloredLineTexture = MakeTexture(1, 1);
    // `_coloredLineColor` has to match the pixel, because the pixel is written only when the
    // colour changes. Callers share the texture, so it shows the colour of the latest call.
    if (std::exchange(scratch._coloredLineColor, color) != color) scratch._coloredLineTexture->SetPixel(0, 0, color);
    return scratch._coloredLineTexture;
}

// Level and upright lines need no rotation and go to their own functions; two equal points take
// the vertical path. A slanted line is a level strip that starts at `a` and is turned about `a`:
// from (0, 0) to (3, 4) it is 5 long and turned by about 53 degrees.
void DrawLine(Vec2 a, Vec2 b, Color color, int thickness) {
    const Vec2 along = b - a;
    if (along.x == 0) return DrawVerticalLine(a, b, color, thickness);
    if (along.y == 0) return DrawHorizontalLine(a.x, b.x, a.y, color, thickness);

    const Gui::Scope scope;
    const auto height = static_cast<float>(std::max(thickness, 1));
    Gui::RotateAround(Degrees(std::atan2(along.y, along.x)), a);
    Gui::DrawTexture({a.x, a.y - std::ceil(height / 2), Length(along), height}, GetColoredLineTexture(color));
}

void DrawHorizontalLine(float x0, float x1, float y, Color color, int thickness) {
    const auto height = static_cast<float>(std::max(thickness, 1));
    // A thin line covers the pixel from `y` down, while a thicker one straddles `y` with the odd
    // pixel above: thickness 3 reaches from y - 2 to y + 1.
    const float above = thickness < 2 ? 0 : std::ceil(height / 2);
    Gui::DrawTexture({std::min(x0, x1), y - above, std::abs(x1 - x0), height}, GetColoredLineTexture(color));
}

void DrawVerticalLine(Vec2 lineStart, Vec2 lineEnd, Color color, int thickness) {
    // The two functions call each other, which ends because DrawLine comes back here only when
    // both x are equal.
    if (lineStart.x != lineEnd.x) return DrawLine(lineStart, lineEnd, color, thickness);
    // A short horizontal line, as thick as this one is long.
    const float halfWidth = static_cast<float>(thickness) / 2;
    const int length = static_cast<int>(std::abs(std::floor(lineStart.y - lineEnd.y)));
    DrawHorizontalLine(lineStart.x - halfWidth, lineStart.x + halfWidth, (lineStart.y + lineEnd.y) / 2, color, length);
}

void DrawVerticalLine(Vec2 lineStart, Vec2 lineEnd, Color color, int thickness, Rect clip) {
    const Vec2 low = glm::min(lineStart, lineEnd);
    const Vec2 high = glm::max(lineStart, lineEnd);
    // This has to come before the clamping, which would otherwise pull a line from outside onto
    // the clip's edge. Only the centre line is clamped; the thickness may still stick out
    // sideways.
    if (high.x < clip.x || high.y < clip.y || low.x > clip.Max().x || low.y > clip.Max().y) return;
    DrawVerticalLine(glm::clamp(lineStart, clip.Min(), clip.Max()), glm::clamp(lineEnd, clip.Min(), clip.Max()), color,
                     thickness);
}

void DrawPolyline(std::span<const Vec2> points, Color color, bool closed) {
    if (points.size() < 2) return;
    // `closed` adds one round, in which the remainder wraps to the first point: three points give
    // 0-1, 1-2 and 2-0.
    for (size_t i = 1; i < points.size() + closed; ++i) DrawLine(points[i - 1], points[i % points.size()], color);
}

void DrawRectangle(Rect rect, Color color, int thickness) {
    const Vec2 topRight(rect.Max().x, rect.y);
    const Vec2 bottomLeft(rect.x, rect.Max().y);
    DrawLine(rect.Min(), topRight, color, thickness);
    DrawLine(bottomLeft, rect.Max(), color, thickness);
    DrawVerticalLine(rect.Min(), bottomLeft, color, thickness);
    DrawVerticalLine(topRight, rect.Max(), color, thickness);
}

void FillRectangle(Rect rect, Color color) {
    FillRectangle(rect, color, rect);
}

void FillRectangle(Rect rect, Color color, Rect clip) {
    if (LiesOutside(rect, clip)) return;
    Vec2 min = rect.Min();
    Vec2 max = rect.Max();
    for (int axis = 0; axis < 2; ++axis) {
        if (max[axis] > clip.Max()[axis]) {
            max[axis] = clip.Max()[axis];
        } else {
            min[axis] = std::max(min[axis], clip.Min()[axis]);
        }
    }
    // What is left becomes one vertical line with the width as its thickness: x from 80 to 120
    // against a clip ending at 100 gives a line at 90, 20 thick.
    const float middle = (min.x + max.x) / 2;
    DrawVerticalLine({middle, min.y}, {middle, max.y}, color, static_cast<int>(max.x - min.x), clip);
}

void DrawEllipse(Vec2 mid, Vec2 radius, Color color, int thickness, int subdivisions) {
    const int corners = std::max(subdivisions, 3);
    const auto corner = [&](int i) {
        const float angle = 2 * kPi * static_cast<float>(i % corners) / static_cast<float>(corners);
        return mid + radius * Vec2(std::cos(angle), std::sin(angle));
    };
    for (int i = 0; i < corners; ++i) DrawLine(corner(i), corner(i + 1), color, thickness);
}

void DrawCircle(Vec2 mid, float radius, Color color, int thickness, int subdivisions) {
    DrawEllipse(mid, Vec2(radius), color, thickness, subdivisions);
}

void FillEllipse(Vec2 mid, Vec2 radius, Color color) {
    if (radius.x <= 0 || radius.y <= 0) return;
    for (int column = -static_cast<int>(radius.x); static_cast<float>(column) < radius.x; ++column) {
        const float across = radius.y / radius.x * static_cast<float>(column);
        const float halfSquared = radius.y * radius.y - across * across;
        // Columns at the rim have no height, yet DrawHorizontalLine would draw them one pixel
        // thick. With radius 5, column -5 is skipped and column 3 gets 2 * sqrt(25 - 9) = 8
        // pixels.
        if (halfSquared <= 0) continue;
        const float x = mid.x + static_cast<float>(column);
        DrawHorizontalLine(x - 0.5f, x + 0.5f, mid.y, color, static_cast<int>(std::ceil(2 * std::sqrt(halfSquared))));
    }
}

void FillCircle(Vec2 mid, float radius, Color color) {
    FillEllipse(mid, Vec2(radius), color);
}

Rect GetTextRect(std::string_view text, bool big, float deltaX) {
    return Texture2DExtensions::MeasureString(text, big, deltaX);
}

Rect DrawText(std::string_view text, Vec2 position, Color color, bool big, float deltaX) {
    const Vec2 size = text.empty() ? Vec2(0) : GetTextRect(text, big, deltaX).Size();
    const glm::ivec2 pixels(size);
    if (pixels.x <= 0 || pixels.y <= 0) return {position.x, position.y, 0, 0};

    // The GUI holds on to a picture until it has been drawn, so one that is still in use is not painted over.
    Asset<Texture>& image = Textures()._textTexture;
    // The count is 0 before the first text, and testing it first keeps the null texture from being
    // read. A texture larger than needed is kept, so its old text has to be cleared below.
    if (image.use_count() != 1 || image->Width() < pixels.x || image->Height() < pixels.y)
        image = MakeTexture(pixels.x, pixels.y);
    Texture2DExtensions::Clear(*image, Color::Clear());
    Texture2DExtensions::DrawString(*image, text, Vec2(0), color, big, deltaX, true);

    const Rect area = Rect::Between(position, position + size);
    // Only the used part of a larger texture is shown: 40 by 10 pixels of text in an 80 by 20
    // texture take coordinates 0 to 0.5.
    Gui::DrawTexture(area, image, Rect::Between(Vec2(0), Vec2(pixels) / Texture2DExtensions::GetRect(*image).Size()));
    return area;
}

void DrawDot(Vec2 position, Rect clipRect, bool isPressed, bool isEnd) {
    const Asset<Texture> image =
        isEnd ? (isPressed ? DotEndPressedImage() : DotEndImage()) : (isPressed ? DotPressedImage() : DotImage());
    DrawTexture2D(position, clipRect, image);
}

void DrawTexture2D(Vec2 position, Rect clipRect, const Asset<Texture>& image) {
    const Vec2 size(image->Width(), image->Height());
    const Vec2 corner = position - glm::floor(size / 2.f) + Vec2(1, 0);
    const Rect whole = Rect::Between(corner, corner + size);
    if (LiesOutside(whole, clipRect)) return;

    // One side at most is cut on each axis: the bottom before the top, the left before the right.
    Vec2 min = whole.Min();
    Vec2 max = whole.Max();
    if (max.y > clipRect.Max().y) {
        max.y = clipRect.Max().y;
    } else {
        min.y = std::max(min.y, clipRect.y);
    }
    if (min.x < clipRect.x) {
        min.x = clipRect.x;
    } else {
        max.x = std::min(max.x, clipRect.Max().x);
    }
    // Screen y runs down and texture v runs up, hence the flip. A 16-pixel image spanning y 92 to
    // 108 and cut at 104 starts at v = (108 - 104) / 16 = 0.25, so its lowest quarter is left out
    // rather than squeezed in.
    const auto uv = [&](float x, float y) { return Vec2(x - whole.x, whole.Max().y - y) / size; };
    Gui::DrawTexture(Rect::Between(min, max), image, Rect::Between(uv(min.x, max.y), uv(max.x, min.y)));
}

}  // namespace hoplark::Drawing
