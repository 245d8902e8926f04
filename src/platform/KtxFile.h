#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/Bitmap.h"

namespace hoplark {

/// Reads compressed pictures in KTX 1 files, as the park's news feed sends them to devices that draw them directly.
/// Our textures take RGBA pixels only, so an ETC1 picture is decoded here; other formats are checked and refused.
/// Every refusal is logged and gives nothing, so that the caller can try the bytes as a plain picture instead.
class KtxFile {
public:
    static constexpr uint32_t kPvrtcRgb = 35840;
    static constexpr uint32_t kPvrtcRgba = 35842;
    static constexpr uint32_t kPvrtcSrgb = 35413;
    static constexpr uint32_t kEtc1Rgb = 36196;
    /// The identifier, then twelve words of header; the key/value data follow.
    static constexpr size_t kHeaderBytes = 64;

    /// False for bytes shorter than the identifier.
    static bool IsKtx1(std::string_view bytes);
    static bool IsKtx2(std::string_view bytes);

    /// The four bytes at `offset`, least significant first when `littleEndian`. The bytes must be there.
    static uint32_t ToUInt(std::string_view bytes, size_t offset, bool littleEndian);

    /// The first level's picture, rows bottom up as the file stores them; nothing for a file that is refused.
    static std::optional<Bitmap> Load(std::string_view bytes);

    /// Decodes `width` x `height` pixels of ETC1 blocks, which must hold every block.
    static Bitmap DecodeEtc1(std::string_view blocks, int width, int height);
    /// The bytes of ETC1 data for so many pixels: 8 for every block of 4 x 4, counting part blocks.
    static size_t Etc1Bytes(int width, int height);
};

}  // namespace hoplark
