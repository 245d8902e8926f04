/*
 * Builds a camera frame's grey and colour forms from whichever one is given. The two store their
 * rows in opposite order, so both builders flip the picture while converting it.
 */
#include "platform/camera/CameraFrame.h"

namespace hoplark {
namespace {

/// The eye's weights of red, green and blue, in 256ths.
uint8_t Luma(const Pixel& pixel) {
    // The weights add up to 256, so white gives 255 * 256 >> 8 = 255 and the result always fits a
    // byte.
    return static_cast<uint8_t>((77 * pixel.r + 150 * pixel.g + 29 * pixel.b) >> 8);
}

}  // namespace

CameraFrame CameraFrame::FromColour(Bitmap colour, int64_t number) {
    CameraFrame frame;
    frame.Width = colour.Width();
    frame.Height = colour.Height();
    frame.Number = number;
    frame.Grey.resize(static_cast<size_t>(frame.Width) * frame.Height);
    for (int y = 0; y < frame.Height; ++y) {
        // In a picture three rows high, colour row 0, the bottom one, lands in grey row 2.
        uint8_t* row = frame.Grey.data() + static_cast<size_t>(frame.Height - 1 - y) * frame.Width;
        for (int x = 0; x < frame.Width; ++x) row[x] = Luma(colour.At(x, y));
    }
    frame.Colour = std::move(colour);
    return frame;
}

CameraFrame CameraFrame::FromGrey(int width, int height, std::vector<uint8_t> grey, int64_t number) {
    CameraFrame frame;
    frame.Width = width;
    frame.Height = height;
    frame.Number = number;
    frame.Colour = Bitmap(width, height);
    for (int y = 0; y < height; ++y) {
        // `grey` must hold at least width * height bytes.
        const uint8_t* row = grey.data() + static_cast<size_t>(height - 1 - y) * width;
        for (int x = 0; x < width; ++x) frame.Colour.At(x, y) = {row[x], row[x], row[x], 255};
    }
    frame.Grey = std::move(grey);
    return frame;
}

}  // namespace hoplark
