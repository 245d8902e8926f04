#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/Bitmap.h"

namespace hoplark {

/// A QR code of a text, for a screen to show and a camera to read: the writer's picture of it, its modules scaled by a
/// whole number and centred in a square of the size asked for.
class QrCode {
public:
    /// `side` elements along each side of the writer's picture, or more where the code has more modules; 0 gives one
    /// element for each module. Nothing for an empty text, or one too long for any QR code.
    static std::optional<QrCode> Encode(std::string_view text, int side = 0);

    /// Modules along a side, without the quiet zone.
    int Size() const { return size_; }
    /// Elements of the writer's picture along a module's side.
    int Scale() const { return scale_; }
    /// Row 0 is the top one, as the code is read.
    bool IsDark(int column, int row) const { return Element(left_ + column * scale_, top_ + row * scale_); }

    /// A pixel for each element of the writer's picture, with its rows running from the bottom up as textures want
    /// them. Where the writer left less light round the code than `quietZone` modules, the picture grows to give it.
    Bitmap ToBitmap(int quietZone, Pixel dark, Pixel light) const;

private:
    bool Element(int x, int y) const { return dark_[static_cast<size_t>(y) * side_ + x]; }

    int side_ = 0;  ///< of the writer's picture
    int size_ = 0;
    int scale_ = 1;
    int left_ = 0, top_ = 0;  ///< the light before the code
    std::vector<bool> dark_;
};

}  // namespace hoplark
