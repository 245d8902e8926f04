#include "platform/QrCode.h"

#include <ZXing/BarcodeFormat.h>
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace hoplark {
namespace {

/// The finder pattern in a code's corners is this many modules across, its top edge all dark.
constexpr int kFinderModules = 7;

}  // namespace

std::optional<QrCode> QrCode::Encode(std::string_view text, int side) {
    if (text.empty()) return std::nullopt;
    try {
        // Without a margin the writer leaves only what the whole-number scale does not fill; the picture adds the
        // rest of the quiet zone.
        const ZXing::BitMatrix matrix = ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode)
                                            .setMargin(0)
                                            .encode(std::string(text), std::max(0, side), std::max(0, side));
        if (matrix.width() <= 0 || matrix.width() != matrix.height()) return std::nullopt;
        QrCode code;
        code.side_ = matrix.width();
        code.dark_.resize(static_cast<size_t>(code.side_) * code.side_);
        for (int y = 0; y < code.side_; ++y) {
            for (int x = 0; x < code.side_; ++x) code.dark_[static_cast<size_t>(y) * code.side_ + x] = matrix.get(x, y);
        }
        // The code's top row starts and ends with the top edges of two finder patterns, which give the scale and
        // the number of modules.
        const auto first = std::ranges::find(code.dark_, true);
        if (first == code.dark_.end()) return std::nullopt;
        const auto at = static_cast<int>(first - code.dark_.begin());
        code.top_ = at / code.side_;
        code.left_ = at % code.side_;
        int run = 0, last = code.left_;
        for (int x = code.left_; x < code.side_; ++x) {
            if (!code.Element(x, code.top_)) continue;
            if (x == code.left_ + run) ++run;
            last = x;
        }
        code.scale_ = std::max(1, run / kFinderModules);
        code.size_ = (last - code.left_ + 1) / code.scale_;
        return code;
    } catch (const std::exception&) {
        // The writer throws for a text beyond the largest code; what the text held is not worth a line in the log.
        return std::nullopt;
    }
}

Bitmap QrCode::ToBitmap(int quietZone, Pixel dark, Pixel light) const {
    const int end = size_ * scale_;
    const int leastLight = std::min({left_, top_, side_ - left_ - end, side_ - top_ - end});
    const int border = std::max(0, std::max(0, quietZone) * scale_ - leastLight);
    const int width = side_ + 2 * border;
    Bitmap picture(width, width, light);
    for (int y = 0; y < side_; ++y) {
        for (int x = 0; x < side_; ++x) {
            // The picture's first row is its bottom one.
            if (Element(x, y)) picture.At(border + x, width - 1 - (border + y)) = dark;
        }
    }
    return picture;
}

}  // namespace hoplark
