#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace hoplark {

/// A grey camera picture as the QR-code reader reads it: one byte of brightness a pixel, row after row from the top.
/// It keeps its own copy of the pixels, so that the camera may move on to the next picture while a code is read.
class CameraLuminanceSource {
public:
    /// `grey` holds `width` times `height` bytes; fewer give an empty source.
    CameraLuminanceSource(int width, int height, std::span<const uint8_t> grey);

    int Width() const { return width_; }
    int Height() const { return height_; }

    /// Row `y`'s pixels, in `row` when it is long enough, else in a new row of the width.
    std::vector<uint8_t> getRow(int y, std::vector<uint8_t> row = {}) const;
    /// All the pixels, row after row.
    const std::vector<uint8_t>& Matrix() const { return pixels_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace hoplark
