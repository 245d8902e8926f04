#pragma once

#include "platform/Bitmap.h"

namespace hoplark {

/// Turns a photo taken with the screen held upright so that it is saved the way a gallery shows it.
class RotateTexture {
public:
    /// A new picture, `picture` turned a quarter turn clockwise: as wide as it is high and as high as it is wide. The
    /// angle is not read; every call turns by one quarter.
    static Bitmap rotateTexture(const Bitmap& picture, float angle = 90);
    /// The pixel at whole coordinates, from the bottom left; transparent outside the picture.
    static Pixel getPixel(const Bitmap& picture, int x, int y);
};

}  // namespace hoplark
