/*
 * Takes a KTX file apart from front to back and decodes its first ETC1 level. Load runs the checks
 * in an order that later steps rely on: the length check comes before ReadHeader, which reads
 * unchecked; Refusal limits the sides before they become ints; and FirstLevel together with
 * Etc1Bytes proves that the blocks are there before DecodeEtc1 reads them. DecodeEtc1 then unpacks
 * one Etc1Block at a time and asks it for each pixel.
 */
#include "platform/KtxFile.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/Log.h"

namespace hoplark {
namespace {

constexpr std::array<uint8_t, 12> kKtx1Identifier = {0xAB, 0x4B, 0x54, 0x58, 0x20, 0x31,
                                                     0x31, 0xBB, 0x0D, 0x0A, 0x1A, 0x0A};
constexpr std::array<uint8_t, 12> kKtx2Identifier = {0xAB, 0x4B, 0x54, 0x58, 0x20, 0x32,
                                                     0x30, 0xBB, 0x0D, 0x0A, 0x1A, 0x0A};
constexpr uint32_t kLittleEndianMark = 0x04030201;
constexpr size_t kEtc1BlockBytes = 8;
/// A size that no picture of ours comes near: it keeps the pixel count's arithmetic far from overflow.
constexpr uint32_t kMostSide = 8192;

/// ETC1's intensity modifiers by table codeword, in the order of the pixel index values.
constexpr int kModifiers[8][4] = {{2, 8, -2, -8},     {5, 17, -5, -17},   {9, 29, -9, -29},     {13, 42, -13, -42},
                                  {18, 60, -18, -60}, {24, 80, -24, -80}, {33, 106, -33, -106}, {47, 183, -47, -183}};

bool StartsWith(std::string_view bytes, const std::array<uint8_t, 12>& identifier) {
    return bytes.size() >= identifier.size() &&
           std::equal(identifier.begin(), identifier.end(), bytes.begin(),
                      [](uint8_t want, char have) { return want == static_cast<uint8_t>(have); });
}

// Repeats the four bits so that the range fills a byte: 0xA gives 0xAA and 15 gives 255.
uint8_t Extend4(uint32_t value) {
    return static_cast<uint8_t>(value << 4 | value);
}

// Fills the low three bits from the top ones: 16 gives 128 + 4 = 132, and 31 gives 255 rather than
// 248.
uint8_t Extend5(uint32_t value) {
    return static_cast<uint8_t>(value << 3 | value >> 2);
}

/// A 3-bit two's-complement difference.
int Signed3(uint32_t value) {
    // 4 to 7 stand for -4 to -1, so 6 gives -2.
    return value >= 4 ? static_cast<int>(value) - 8 : static_cast<int>(value);
}

// A bare cast would wrap: 250 + 47 = 297 would become 41 instead of 255.
uint8_t Clamp(int value) {
    return static_cast<uint8_t>(std::clamp(value, 0, 255));
}

// One 4 x 4 block, unpacked from eight bytes. The first word holds colours, table codewords and
// flags, the second two index bits for each pixel.
struct Etc1Block {
    std::array<std::array<int, 3>, 2> base;  ///< the two half-blocks' colours, 0 to 255
    std::array<int, 2> table;
    bool flipped;  ///< halves one above the other rather than side by side
    uint32_t indices;

    static Etc1Block Read(const unsigned char* bytes) {
        uint32_t high = 0;
        uint32_t low = 0;
        // Block words are big-endian whatever byte order the file's header uses, so the header's
        // flag plays no part here.
        for (int i = 0; i < 4; ++i) high = high << 8 | bytes[i];
        for (int i = 4; i < 8; ++i) low = low << 8 | bytes[i];
        const auto bits = [high](int from, int count) { return (high >> from) & ((1u << count) - 1); };
        Etc1Block block{};
        // Differential mode: each channel has five bits for the first half and a signed 3-bit step
        // to the second. Red sits in bits 27 to 31 with its step in 24 to 26; green and blue
        // follow 8 and 16 bits lower.
        if (bits(1, 1) != 0) {
            for (int c = 0; c < 3; ++c) {
                const uint32_t first = bits(27 - 8 * c, 5);
                // The sum can leave the five-bit range, as 30 + 3 = 33 does; it is held at 31 so
                // that Extend5 gets a value it can widen.
                const int second = std::clamp(static_cast<int>(first) + Signed3(bits(24 - 8 * c, 3)), 0, 31);
                block.base[0][c] = Extend5(first);
                block.base[1][c] = Extend5(static_cast<uint32_t>(second));
            }
        } else {
            // Individual mode: two independent 4-bit values per channel, the first half's in the
            // higher bits.
            for (int c = 0; c < 3; ++c) {
                block.base[0][c] = Extend4(bits(28 - 8 * c, 4));
                block.base[1][c] = Extend4(bits(24 - 8 * c, 4));
            }
        }
        block.table = {static_cast<int>(bits(5, 3)), static_cast<int>(bits(2, 3))};
        block.flipped = bits(0, 1) != 0;
        block.indices = low;
        return block;
    }

    Pixel At(int x, int y) const {
        const int half = flipped ? (y >= 2) : (x >= 2);
        // Pixels are numbered down the columns, not along the rows. Pixel (1, 2) has number 6, so
        // its index takes its high bit from bit 22 and its low bit from bit 6. Index 3 under table
        // 0 then darkens by 8.
        const int bit = x * 4 + y;
        const int index = static_cast<int>(((indices >> (bit + 16)) & 1) << 1 | ((indices >> bit) & 1));
        const int modifier = kModifiers[table[half]][index];
        return {Clamp(base[half][0] + modifier), Clamp(base[half][1] + modifier), Clamp(base[half][2] + modifier), 255};
    }
};

struct Header {
    uint32_t glType, glTypeSize, glFormat, glInternalFormat;
    uint32_t width, height, arrayElements, faces, levels, keyValueBytes;
};

// Needs kHeaderBytes bytes. The words at 32 and 44, the base internal format and the depth, are
// not read.
Header ReadHeader(std::string_view bytes, bool little) {
    const auto word = [&](size_t offset) { return KtxFile::ToUInt(bytes, offset, little); };
    return {word(16), word(20), word(24), word(28), word(36), word(40), word(48), word(52), word(56), word(60)};
}

size_t RoundUp4(size_t value) {
    return (value + 3) / 4 * 4;
}

/// The checks of the header, in the order of their messages; an empty text accepts it.
std::string Refusal(const Header& header) {
    // KTX sets both fields to 0 for compressed data.
    if (header.glType != 0 || header.glFormat != 0) return "KTX is not a compressed format.";
    if (header.glTypeSize != 1) return "KTX datatype must be bytes.";
    const uint32_t format = header.glInternalFormat;
    if (format != KtxFile::kPvrtcRgb && format != KtxFile::kPvrtcRgba && format != KtxFile::kPvrtcSrgb &&
        format != KtxFile::kEtc1Rgb)
        return "Unknown texture format.";
    if (header.arrayElements != 0) return "KTX array textures not supported.";
    if (header.faces != 1) return "KTX cubemaps not supported.";
    if (header.width == 0 || header.height == 0 || header.width > kMostSide || header.height > kMostSide)
        return "KTX texture has no usable size.";
    if (header.levels == 0) return "KTX expects mipmap to be generated at load time, this is not supported.";
    return {};
}

/// The first level's data, after walking every level to see that all of them lie within the bytes.
std::optional<std::string_view> FirstLevel(std::string_view bytes, const Header& header, bool little) {
    // Relies on Load having checked for a whole header, as the subtraction would wrap otherwise.
    // Comparing against the remainder also avoids adding an unchecked length from the file.
    if (header.keyValueBytes > bytes.size() - KtxFile::kHeaderBytes) return std::nullopt;
    size_t at = RoundUp4(KtxFile::kHeaderBytes + header.keyValueBytes);
    std::optional<std::string_view> first;
    for (uint32_t level = 0; level < header.levels; ++level) {
        // Rounding up may have carried the offset past the end, so that is tested before the
        // subtraction. Each turn moves on by at least 4 bytes or returns, so even a huge level
        // count ends with the data.
        if (at > bytes.size() || bytes.size() - at < 4) return std::nullopt;
        const size_t size = KtxFile::ToUInt(bytes, at, little);
        at += 4;
        if (size > bytes.size() - at) return std::nullopt;
        if (!first) first = bytes.substr(at, size);
        // The next level starts on a multiple of 4: data ending at 77 puts its size word at 80.
        // Padding missing after the last level does no harm, since nothing more is read.
        at = RoundUp4(at + size);
    }
    return first;
}

}  // namespace

bool KtxFile::IsKtx1(std::string_view bytes) {
    return StartsWith(bytes, kKtx1Identifier);
}

bool KtxFile::IsKtx2(std::string_view bytes) {
    return StartsWith(bytes, kKtx2Identifier);
}

uint32_t KtxFile::ToUInt(std::string_view bytes, size_t offset, bool littleEndian) {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        // Through uint8_t first, because a signed char of 0x80 or more would spread its sign bits
        // over the value.
        const auto byte = static_cast<uint8_t>(bytes[offset + (littleEndian ? 3 - i : i)]);
        value = value << 8 | byte;
    }
    return value;
}

size_t KtxFile::Etc1Bytes(int width, int height) {
    // 5 x 4 pixels need two blocks across and one down, so 16 bytes.
    return static_cast<size_t>((width + 3) / 4) * static_cast<size_t>((height + 3) / 4) * kEtc1BlockBytes;
}

Bitmap KtxFile::DecodeEtc1(std::string_view blocks, int width, int height) {
    Bitmap picture(width, height);
    const auto* data = reinterpret_cast<const unsigned char*>(blocks.data());
    const int across = (width + 3) / 4;
    for (int by = 0; by < (height + 3) / 4; ++by) {
        for (int bx = 0; bx < across; ++bx) {
            const Etc1Block block = Etc1Block::Read(data + (static_cast<size_t>(by) * across + bx) * kEtc1BlockBytes);
            // Edge blocks are stored whole, but only pixels inside the picture are copied: at
            // width 5 the second block gives just its column 0.
            for (int y = 0; y < 4 && by * 4 + y < height; ++y) {
                for (int x = 0; x < 4 && bx * 4 + x < width; ++x) picture.At(bx * 4 + x, by * 4 + y) = block.At(x, y);
            }
        }
    }
    return picture;
}

std::optional<Bitmap> KtxFile::Load(std::string_view bytes) {
    if (!IsKtx1(bytes)) {
        if (IsKtx2(bytes)) {
            Log::Info("KTX2 detected.");
            Log::Error("KTX2 is not implemented.");
        }
        Log::Error("This is not a KTX, try to load normally. (save-as-png bug)");
        return std::nullopt;
    }
    // The identifier vouches for 12 bytes only, and the header reads go up to byte 63.
    if (bytes.size() < kHeaderBytes) {
        Log::Error("KTX header is cut short.");
        return std::nullopt;
    }
    // A mark that does not read as little-endian is taken to mean big-endian, without a further
    // check.
    const bool little = ToUInt(bytes, 12, true) == kLittleEndianMark;
    const Header header = ReadHeader(bytes, little);
    if (const std::string refusal = Refusal(header); !refusal.empty()) {
        Log::Error("{}", refusal);
        return std::nullopt;
    }
    if (header.glInternalFormat == kPvrtcRgba) Log::Warning("KTX texture has alpha.");
    const std::optional<std::string_view> level = FirstLevel(bytes, header, little);
    const int width = static_cast<int>(header.width);
    const int height = static_cast<int>(header.height);
    // A level may lie within the file and still be too short for its picture: 8 x 8 pixels need 32
    // bytes. DecodeEtc1 does not check this itself; extra bytes are ignored.
    if (!level || (header.glInternalFormat == kEtc1Rgb && level->size() < Etc1Bytes(width, height))) {
        Log::Error("KTX data out-of-bounds.");
        return std::nullopt;
    }
    if (header.glInternalFormat != kEtc1Rgb) {
        Log::Error("PVRTC pictures are not decoded here.");
        return std::nullopt;
    }
    return DecodeEtc1(*level, width, height);
}

}  // namespace hoplark
