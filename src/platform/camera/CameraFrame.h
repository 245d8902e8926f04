#pragma once

#include <cstdint>
#include <vector>

#include "platform/Bitmap.h"

namespace hoplark {

/// One picture from the camera, in the two forms its readers want: grey for the tracker and the code reader, colour
/// for the screen. A frame is shared between threads and never changed once it has been handed out.
struct CameraFrame {
    int Width = 0;
    int Height = 0;
    int64_t Number = 0;         ///< counts up from 1 with every new picture of one source
    std::vector<uint8_t> Grey;  ///< one byte a pixel, row after row, the top row first
    Bitmap Colour;              ///< the same picture; its rows run from the bottom up, as textures want them

    /// Both forms of a colour picture whose rows run from the bottom up.
    static CameraFrame FromColour(Bitmap colour, int64_t number);
    /// Both forms of a grey picture whose rows run from the top down.
    static CameraFrame FromGrey(int width, int height, std::vector<uint8_t> grey, int64_t number);
};

}  // namespace hoplark
