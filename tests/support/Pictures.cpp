/*
 * Saves the screen, picks single pixels from a picture and compares them with colours.
 */
#include "support/Pictures.h"

#include <fstream>

namespace hoplark {
namespace {

MATCHER_P2(IsPixelNear, expected, tolerance, "") {
    // The largest difference of a single channel decides, not the sum: with a tolerance of 3, a
    // pixel that is off by 3 in all four still matches.
    return std::max({std::abs(arg.r - expected.r), std::abs(arg.g - expected.g), std::abs(arg.b - expected.b),
                     std::abs(arg.a - expected.a)}) <= tolerance;
}

}  // namespace

void SaveScreen(const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::binary);
    out << Graphics::Capture().EncodePng();
    EXPECT_TRUE(out.flush()) << "cannot write " << file;
}

Pixel PixelAt(const Bitmap& picture, float x, float y) {
    // The fraction 1 would fall one past the end: of 720 rows, 0.5 gives row 360 and 1 gives 719.
    const auto place = [](float part, int size) { return std::clamp(static_cast<int>(part * size), 0, size - 1); };
    return picture.At(place(x, picture.Width()), place(y, picture.Height()));
}

testing::Matcher<Pixel> Shows(std::string_view colour, int tolerance) {
    return IsPixelNear(ToPixel(Content::Current().ParseColor(colour).value()), tolerance);
}

void PrintTo(const Pixel& pixel, std::ostream* out) {
    *out << fmt::format("#{:02X}{:02X}{:02X}{:02X}", pixel.r, pixel.g, pixel.b, pixel.a);
}

}  // namespace hoplark
