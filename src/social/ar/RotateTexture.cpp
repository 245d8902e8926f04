/*
 * Copies a picture pixel by pixel into a new one with its sides swapped.
 */
#include "social/ar/RotateTexture.h"

namespace hoplark {

Bitmap RotateTexture::rotateTexture(const Bitmap& picture, float /*angle*/) {
    const int width = picture.Width();
    const int height = picture.Height();
    Bitmap turned(height, width);
    for (int y = 0; y < height; ++y) {
        // Rows count from the bottom: in a picture 3 wide and 2 high, (0, 0) moves to (0, 2), the
        // top left.
        for (int x = 0; x < width; ++x) turned.At(y, width - 1 - x) = getPixel(picture, x, y);
    }
    return turned;
}

Pixel RotateTexture::getPixel(const Bitmap& picture, int x, int y) {
    if (x < 0 || y < 0 || x >= picture.Width() || y >= picture.Height()) return {};
    return picture.At(x, y);
}

}  // namespace hoplark
