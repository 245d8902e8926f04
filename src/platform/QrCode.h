#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/Bitmap.h"

namespace hoplark {

/// A QR code of a text, as its square of dark and light modules, for a screen to show and a camera to read.
class QrCode {
public:
    /// Nothing for an empty text, or one too long for any QR code.
    static std::optional<QrCode> Encode(std::string_view text);

    /// Modules along a side, without the quiet zone.
    int Size() const { return size_; }
    /// Row 0 is the top one, as the code is read.
    bool IsDark(int column, int row) const { return dark_[static_cast<size_t>(row) * size_ + column]; }

    /// A picture of one pixel for each module, with `quietZone` light modules all round, its rows running from the
    /// bottom up as textures want them.
    Bitmap ToBitmap(int quietZone, Pixel dark, Pixel light, int pixelsPerModule = 1) const;

private:
    int size_ = 0;
    std::vector<bool> dark_;
};

}  // namespace hoplark
