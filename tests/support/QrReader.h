#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace hoplark {

/// Reads the QR code in a picture file with a reader that owes nothing to the game's writer, as a phone's camera would.
/// Nothing when it finds no code.
std::optional<std::string> ReadQrCode(const std::filesystem::path& picture);

}  // namespace hoplark
