#pragma once

#include <span>
#include <string_view>

#include "engine/content/Content.h"
#include "engine/math/Geometry.h"

namespace hoplark {

class Texture;

/// Lines, shapes, text and dots on the screen, for debugging. Call it from `OnGui`; places are pixels from the top
/// left.
namespace Drawing {

Asset<Texture> DotImage();
Asset<Texture> DotEndImage();
Asset<Texture> DotPressedImage();
Asset<Texture> DotEndPressedImage();
/// The one pixel that all lines are stretched from, now in this colour.
Asset<Texture> GetColoredLineTexture(Color color);

void DrawLine(Vec2 a, Vec2 b, Color color, int thickness = 1);
void DrawHorizontalLine(float x0, float x1, float y, Color color, int thickness = 1);
void DrawVerticalLine(Vec2 lineStart, Vec2 lineEnd, Color color, int thickness);
void DrawVerticalLine(Vec2 lineStart, Vec2 lineEnd, Color color, int thickness, Rect clip);
void DrawPolyline(std::span<const Vec2> points, Color color, bool closed = true);

void DrawRectangle(Rect rect, Color color, int thickness = 1);
void FillRectangle(Rect rect, Color color);
/// A rectangle that sticks out on two opposite sides is cut only at the bottom or the right.
void FillRectangle(Rect rect, Color color, Rect clip);
void DrawEllipse(Vec2 mid, Vec2 radius, Color color, int thickness = 1, int subdivisions = 32);
void DrawCircle(Vec2 mid, float radius, Color color, int thickness = 1, int subdivisions = 32);
void FillEllipse(Vec2 mid, Vec2 radius, Color color);
void FillCircle(Vec2 mid, float radius, Color color);

/// Returns where the text went.
Rect DrawText(std::string_view text, Vec2 position, Color color, bool big = false, float deltaX = 0);
Rect GetTextRect(std::string_view text, bool big = false, float deltaX = 0);

void DrawDot(Vec2 position, Rect clipRect, bool isPressed = false, bool isEnd = false);
/// Centres the image on the position.
void DrawTexture2D(Vec2 position, Rect clipRect, const Asset<Texture>& image);

}  // namespace Drawing
}  // namespace hoplark
