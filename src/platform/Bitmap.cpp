/*
 * Turns PNG and JPEG bytes into bottom-up RGBA pixels and back through the stb libraries. Those
 * work from the top row down, so Decode flips the rows after loading and both encoders flip a copy
 * before writing. The size is checked from the header first, so too large a picture is turned away
 * before its pixels are decoded.
 */
#include "platform/Bitmap.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <stdexcept>

namespace hoplark {
namespace {

constexpr int kChannels = sizeof(Pixel);

/// The decoder knows more formats, some of them without a signature, which would make a picture of almost anything.
bool IsPngOrJpeg(std::string_view bytes) {
    return bytes.starts_with("\x89PNG\r\n\x1a\n") || bytes.starts_with("\xff\xd8\xff");
}

// The encoders hand over their output piece by piece; `text` is the std::string that was passed
// along as their context.
void AppendTo(void* text, void* bytes, int size) {
    static_cast<std::string*>(text)->append(static_cast<const char*>(bytes), size);
}

template <class Encoder>
std::string Encode(Bitmap picture, Encoder encode) {
    picture.FlipRows();
    std::string bytes;
    if (picture.IsEmpty() || !encode(picture, bytes)) throw std::runtime_error("the picture cannot be encoded");
    return bytes;
}

}  // namespace

// Negative sides become 0. The pixel count uses the members, not the parameters, which works
// because both sides are declared before `pixels_`.
Bitmap::Bitmap(int width, int height, Pixel fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), pixels_(static_cast<size_t>(width_) * height_, fill) {}

std::optional<Bitmap> Bitmap::Decode(std::string_view bytes) {
    if (!IsPngOrJpeg(bytes) || bytes.size() > INT_MAX) return std::nullopt;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int size = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data, size, &width, &height, &channels)) return std::nullopt;
    // The sides are checked first, so the product is at most 8192 * 8192 = 67108864 and fits an
    // int. A picture of 8192 by 4096 has exactly kMaxPixels and still passes.
    if (width > kMaxSide || height > kMaxSide || width * height > kMaxPixels) return std::nullopt;

    const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> decoded(
        stbi_load_from_memory(data, size, &width, &height, &channels, kChannels), stbi_image_free);
    if (!decoded) return std::nullopt;
    Bitmap picture(width, height);
    std::copy_n(decoded.get(), picture.pixels_.size() * kChannels, reinterpret_cast<stbi_uc*>(picture.Data()));
    picture.FlipRows();
    return picture;
}

std::optional<std::pair<int, int>> Bitmap::PngSize(std::string_view start) {
    // The length is given because the text holds zero bytes, at the first of which it would
    // otherwise end.
    constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    if (start.size() < 24 || !start.starts_with(kSignature)) return std::nullopt;
    const auto number = [&](size_t at) {
        uint32_t value = 0;
        // Big-endian: the bytes 00 00 02 80 give 2 * 256 + 128 = 640.
        for (size_t i = at; i < at + 4; ++i) value = value << 8 | static_cast<uint8_t>(start[i]);
        return value;
    };
    const uint32_t width = number(16), height = number(20);
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide || uint64_t{width} * height > kMaxPixels) {
        return std::nullopt;
    }
    return std::pair(static_cast<int>(width), static_cast<int>(height));
}

std::string Bitmap::EncodePng() const {
    return Encode(*this, [&](const Bitmap& topDown, std::string& bytes) {
        return stbi_write_png_to_func(AppendTo, &bytes, width_, height_, kChannels, topDown.Data(), 0);
    });
}

std::string Bitmap::EncodeJpeg(int quality) const {
    return Encode(*this, [&](const Bitmap& topDown, std::string& bytes) {
        return stbi_write_jpg_to_func(AppendTo, &bytes, width_, height_, kChannels, topDown.Data(), quality);
    });
}

void Bitmap::FlipRows() {
    if (IsEmpty()) return;
    // An odd middle row stays put: of five rows, 0 and 4 change places, then 1 and 3.
    for (int y = 0; y < height_ / 2; ++y) std::swap_ranges(&At(0, y), &At(0, y) + width_, &At(0, height_ - 1 - y));
}

}  // namespace hoplark
