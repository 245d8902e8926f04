/*
 * Copies a grey picture if its size and data agree, and hands out its rows as copies.
 */
#include "platform/CameraLuminanceSource.h"

#include <algorithm>
#include <stdexcept>

namespace hoplark {

CameraLuminanceSource::CameraLuminanceSource(int width, int height, std::span<const uint8_t> grey) {
    // Returning early leaves both sides 0, so getRow then throws for every row.
    if (width <= 0 || height <= 0) return;
    const size_t size = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (grey.size() < size) return;
    width_ = width;
    height_ = height;
    pixels_.assign(grey.begin(), grey.begin() + static_cast<std::ptrdiff_t>(size));
}

std::vector<uint8_t> CameraLuminanceSource::getRow(int y, std::vector<uint8_t> row) const {
    if (y < 0 || y >= height_) throw std::out_of_range("the picture has no such row");
    // A longer `row` keeps its length, and its old bytes stay behind the first `width_` ones.
    if (row.size() < static_cast<size_t>(width_)) row.assign(static_cast<size_t>(width_), 0);
    const auto start = pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_;
    std::copy(start, start + width_, row.begin());
    return row;
}

}  // namespace hoplark
