#pragma once

#include <span>
#include <string_view>
#include <utility>

#include "engine/content/Content.h"
#include "engine/math/Geometry.h"

namespace hoplark {

class Texture;

/// Drawing into a texture's pixels: dots, shapes and text in a bitmap font. Pixel (0, 0) is at the bottom left, and
/// whatever falls outside the texture is left out.
namespace Texture2DExtensions {

Asset<Texture> ArrowUpImage();
Asset<Texture> ArrowDownImage();
Asset<Texture> NotAllowedIcon();
/// The glyph sheets: 32 by 15 cells in the order of the character codes, dark on light.
Asset<Texture> ASCIIBig();
Asset<Texture> ASCIISmall();

Rect GetRect(const Texture& texture);
void Clear(Texture& texture, Color color);
void SetDot(Texture& texture, int x, int y, Color color);
/// So much of `b` over `a`; the result is opaque.
Color Blend(Color a, Color b, float alpha);
/// With `useAlpha` the pixel takes the colour and this opacity; without, the colour is blended over it.
void BlendDot(Texture& texture, int x, int y, float alpha, Color color, bool useAlpha = true);

void FillRect(Texture& texture, Rect rect, Color color);
/// Leaves the top right corner out.
void DrawRect(Texture& texture, Rect rect, Color color);
void DrawLine(Texture& texture, Vec2 a, Vec2 b, Color color);
void DrawPolyline(Texture& texture, std::span<const Vec2> points, Color color, bool closed = true);
void DrawCircle(Texture& texture, Vec2 mid, int radius, Color color);
void FillCircle(Texture& texture, Vec2 mid, int radius, Color color);

/// Returns how far the pen moves on.
int DrawCharacter(Texture& texture, char32_t character, Vec2 position, Color color, bool big = true,
                  bool useAlpha = false);
/// `deltaX` is extra room after each character.
void DrawString(Texture& texture, std::string_view text, Vec2 position, Color color, bool big = false, float deltaX = 0,
                bool useAlpha = false);
Rect MeasureString(std::string_view text, bool big = false, float deltaX = 0);

void Log(Rect rect);

template <class T>
void Swap(T& a, T& b) {
    std::swap(a, b);
}

}  // namespace Texture2DExtensions
}  // namespace hoplark
