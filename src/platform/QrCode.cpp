#include "platform/QrCode.h"

#include <ZXing/BarcodeFormat.h>
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace hoplark {

std::optional<QrCode> QrCode::Encode(std::string_view text) {
    if (text.empty()) return std::nullopt;
    try {
        // A size of 0 and no margin give one element for each module; the caller lays the quiet zone round it.
        const ZXing::BitMatrix matrix =
            ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode).setMargin(0).encode(std::string(text), 0, 0);
        if (matrix.width() <= 0 || matrix.width() != matrix.height()) return std::nullopt;
        QrCode code;
        code.size_ = matrix.width();
        code.dark_.resize(static_cast<size_t>(code.size_) * code.size_);
        for (int row = 0; row < code.size_; ++row) {
            for (int column = 0; column < code.size_; ++column) {
                code.dark_[static_cast<size_t>(row) * code.size_ + column] = matrix.get(column, row);
            }
        }
        return code;
    } catch (const std::exception&) {
        // The writer throws for a text beyond the largest code; what the text held is not worth a line in the log.
        return std::nullopt;
    }
}

Bitmap QrCode::ToBitmap(int quietZone, Pixel dark, Pixel light, int pixelsPerModule) const {
    const int scale = std::max(1, pixelsPerModule);
    const int side = (size_ + 2 * std::max(0, quietZone)) * scale;
    const int origin = std::max(0, quietZone) * scale;
    Bitmap picture(side, side, light);
    for (int row = 0; row < size_; ++row) {
        for (int column = 0; column < size_; ++column) {
            if (!IsDark(column, row)) continue;
            for (int dy = 0; dy < scale; ++dy) {
                for (int dx = 0; dx < scale; ++dx) {
                    // The picture's first row is its bottom one.
                    picture.At(origin + column * scale + dx, side - 1 - (origin + row * scale + dy)) = dark;
                }
            }
        }
    }
    return picture;
}

}  // namespace hoplark
