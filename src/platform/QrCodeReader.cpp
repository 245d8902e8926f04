/*
 * Passes a camera picture's brightness values to ZXing and returns the text of a valid QR code.
 */
#include "platform/QrCodeReader.h"

#include <ZXing/BarcodeFormat.h>
#include <ZXing/DecodeHints.h>
#include <ZXing/ImageView.h>
#include <ZXing/ReadBarcode.h>
#include <ZXing/Result.h>

#include "platform/CameraLuminanceSource.h"

namespace hoplark {

std::optional<std::string> QrCodeReader::Decode(const CameraLuminanceSource& source) const {
    if (source.Width() <= 0 || source.Height() <= 0) return std::nullopt;
    // The view only points at the source's pixels, one byte each and row after row, so the source
    // must stay alive and unchanged until ReadBarcode returns.
    const ZXing::ImageView view(source.Matrix().data(), source.Width(), source.Height(), ZXing::ImageFormat::Lum);
    const ZXing::DecodeHints hints =
        ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::QRCode).setTryRotate(false).setTryHarder(false);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid()) return std::nullopt;
    return result.text();
}

}  // namespace hoplark
