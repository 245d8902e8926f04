#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hoplark {

struct Pixel {
    uint8_t r = 0, g = 0, b = 0, a = 0;

    bool operator==(const Pixel&) const = default;
};

/// A picture in memory. Its rows run from the bottom up, as textures want them, and alpha is not premultiplied.
class Bitmap {
public:
    /// Pictures come from the web too, so decoding refuses what would take unreasonable memory.
    static constexpr int kMaxSide = 8192;
    static constexpr int kMaxPixels = 32 << 20;

    Bitmap() = default;
    Bitmap(int width, int height, Pixel fill = {});

    /// Nothing if the bytes are no PNG or JPEG picture, or too large a one.
    static std::optional<Bitmap> Decode(std::string_view bytes);
    /// The width and height that a PNG file's first 24 bytes give, without reading the rest; nothing for other bytes
    /// or too large a picture.
    static std::optional<std::pair<int, int>> PngSize(std::string_view start);
    /// Both throw std::runtime_error for an empty picture.
    std::string EncodePng() const;
    std::string EncodeJpeg(int quality = 75) const;

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool IsEmpty() const { return pixels_.empty(); }

    /// The place must lie inside the picture; (0, 0) is at the bottom left.
    Pixel& At(int x, int y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    const Pixel& At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    Pixel* Data() { return pixels_.data(); }
    const Pixel* Data() const { return pixels_.data(); }

    void FlipRows();

    bool operator==(const Bitmap&) const = default;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Pixel> pixels_;
};

}  // namespace hoplark
