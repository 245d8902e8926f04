#pragma once

#include <gmock/gmock.h>

#include <filesystem>

#include "engine/render/Graphics.h"

// For tests that look at what is drawn. Any `WorldTest` may draw: the first picture opens a hidden window.
namespace hoplark {

/// Draws the screen into a PNG file, for a person to look at.
void SaveScreen(const std::filesystem::path& file);

/// The pixel at these fractions of the picture's width and height, from the bottom left.
Pixel PixelAt(const Bitmap& picture, float x, float y);

/// Matches a pixel that is close to a colour as content writes it.
testing::Matcher<Pixel> Shows(std::string_view colour, int tolerance = 3);

void PrintTo(const Pixel& pixel, std::ostream* out);

}  // namespace hoplark
