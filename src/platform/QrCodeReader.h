#pragma once

#include <optional>
#include <string>

namespace hoplark {

class CameraLuminanceSource;

/// Finds a QR code in a camera picture and reads its text. It looks at the picture as it stands, upright, and
/// without the slow thorough search, so that a phone held still over a card reads it in a moment. One reader for
/// one thread at a time.
class QrCodeReader {
public:
    /// Nothing when the picture holds no readable code.
    std::optional<std::string> Decode(const CameraLuminanceSource& source) const;
};

}  // namespace hoplark
