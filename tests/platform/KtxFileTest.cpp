/*
 * Builds KTX 1 files in memory and checks what KtxFile decodes from them and which message it logs
 * when it refuses one. Good() gives a small valid ETC1 file; a test changes a field or two, has
 * Bytes() lay the file out, and passes the result to KtxFile::Load. Bytes() does not check the
 * fields against each other, which is what lets a test write a header that contradicts its data.
 * The expected pixels are worked out by hand from the ETC1 rules.
 */
#include <gmock/gmock.h>

#include "platform/KtxFile.h"
#include "support/LogCapture.h"

namespace hoplark {
namespace {

using testing::HasSubstr;

/// A KTX 1 file written word by word, little- or big-endian.
struct KtxFixture {
    bool little = true;
    // The defaults describe a compressed texture: glType and glFormat are 0 and glTypeSize is 1,
    // and the refusal cases below break these one by one.
    uint32_t glType = 0, glTypeSize = 1, glFormat = 0, glInternalFormat = KtxFile::kEtc1Rgb;
    uint32_t width = 4, height = 4, arrayElements = 0, faces = 1, levels = 1;
    std::string keyValue;
    /// What the header claims of the key/value data, if not its true length.
    std::optional<uint32_t> keyValueClaim;
    // One string for each mipmap level, largest first. Its length is independent of `levels`, so a
    // header can claim more levels than follow.
    std::vector<std::string> levelData;
    /// Added to the last level's size word, as if it held more than it does.
    uint32_t overclaim = 0;

    // Lays out the 12-byte identifier, thirteen header words, the key/value data, and then each
    // level as a size word and its bytes. The header thus ends at byte 64.
    std::string Bytes() const {
        std::string bytes = {'\xAB', 'K', 'T', 'X', ' ', '1', '1', '\xBB', '\r', '\n', '\x1A', '\n'};
        const auto word = [&](uint32_t value) {
            for (int i = 0; i < 4; ++i) {
                // Little-endian puts the lowest byte first, so 0x04030201 becomes 01 02 03 04;
                // big-endian gives 04 03 02 01. A reader tells the byte order from this first
                // word.
                const int shift = little ? 8 * i : 8 * (3 - i);
                bytes.push_back(static_cast<char>(value >> shift & 0xFF));
            }
        };
        word(0x04030201);
        // The order is fixed by the KTX 1 header. The two literal zeros are the base internal
        // format and the depth, which these tests leave alone.
        for (uint32_t value : {glType, glTypeSize, glFormat, glInternalFormat, 0u, width, height, 0u, arrayElements,
                               faces, levels, keyValueClaim.value_or(static_cast<uint32_t>(keyValue.size()))})
            word(value);
        bytes += keyValue;
        // Rounds the length up to a multiple of four with zero bytes: 14 bytes become 16, and 16
        // stay 16. The size words count the data without this padding.
        bytes.resize((bytes.size() + 3) / 4 * 4, '\0');
        for (size_t i = 0; i < levelData.size(); ++i) {
            word(static_cast<uint32_t>(levelData[i].size()) + (i + 1 == levelData.size() ? overclaim : 0));
            bytes += levelData[i];
            bytes.resize((bytes.size() + 3) / 4 * 4, '\0');
        }
        return bytes;
    }
};

/// One ETC1 block in the individual mode: left half (r, g, b) in 4 bits each, right half another, table 0, every
/// pixel index 0 (the modifier +2), halves side by side.
std::string Block(uint8_t left, uint8_t right) {
    // Both 4-bit values share one byte, repeated for red, green and blue: 0x1 and 0xE give 0x1E.
    // Widening repeats the digit, so they become 0x11 and 0xEE. The zero fourth byte selects table
    // 0 twice, the individual mode and side-by-side halves.
    const auto pair = static_cast<char>(left << 4 | right);
    return {pair, pair, pair, '\0', '\0', '\0', '\0', '\0'};
}

/// A 4 x 4 picture: left half grey 0x11 + 2, right half 0xEE + 2.
KtxFixture Good() {
    KtxFixture file;
    // ETC1 stores whole 4 x 4 blocks of 8 bytes, so the 2 x 2 level takes as many bytes as the
    // first.
    file.levelData = {Block(0x1, 0xE), std::string(8, '\0')};  // a 2 x 2 second level
    file.levels = 2;
    return file;
}

TEST(KtxFile, AnEtc1FileDecodesTheSameInEitherByteOrder) {
    for (const bool little : {true, false}) {
        KtxFixture file = Good();
        file.little = little;
        file.keyValue = "KTXorientation\0S=r,T=u";  // skipped, and padded to a word
        const std::string bytes = file.Bytes();
        EXPECT_TRUE(KtxFile::IsKtx1(bytes));
        // Byte 36 is the width: 12 identifier bytes and six words of 4 bytes come before it.
        EXPECT_EQ(KtxFile::ToUInt(bytes, 36, little), 4u);
        const std::optional<Bitmap> picture = KtxFile::Load(bytes);
        ASSERT_TRUE(picture) << little;
        ASSERT_EQ(picture->Width(), 4);
        // Columns 0 and 1 belong to the left half, 0x11 + 2 = 0x13; columns 2 and 3 to the right,
        // 0xEE + 2 = 0xF0.
        EXPECT_EQ(picture->At(0, 0), (Pixel{0x13, 0x13, 0x13, 255}));
        EXPECT_EQ(picture->At(1, 3), (Pixel{0x13, 0x13, 0x13, 255}));
        EXPECT_EQ(picture->At(2, 0), (Pixel{0xF0, 0xF0, 0xF0, 255}));
        EXPECT_EQ(picture->At(3, 3), (Pixel{0xF0, 0xF0, 0xF0, 255}));
    }
}

TEST(KtxFile, TheDifferentialModeAddsTheSecondColourAndAPartBlockIsCut) {
    // First colour 5-bit 16 in red only (0x84 after widening), the second three less; flipped halves, table 7, and
    // every pixel index 3 (the modifier -183).
    const std::string block = {static_cast<char>(16 << 3 | 0b101),
                               '\0',
                               '\0',
                               static_cast<char>(7 << 5 | 0b11),
                               '\xFF',
                               '\xFF',
                               '\xFF',
                               '\xFF'};
    // The 3 x 2 picture is smaller than its block, so the decoder must drop the fourth column and
    // the last two rows instead of writing past the bitmap.
    const Bitmap picture = KtxFile::DecodeEtc1(block, 3, 2);
    ASSERT_EQ(picture.Width(), 3);
    ASSERT_EQ(picture.Height(), 2);
    EXPECT_EQ(picture.At(2, 1), (Pixel{0, 0, 0, 255})) << "0x84 - 183 clamps at 0";
    // Five pixels across need two blocks and four down need one: 2 x 8 bytes.
    EXPECT_EQ(KtxFile::Etc1Bytes(5, 4), 16u);
    // All indices 0 on the same block: 0x84 + 47 above, and below 13 widened, with table 0.
    std::string upper = block;
    // The last four bytes hold the pixel indices, two bits for each of the 16 pixels; clearing
    // them turns every index into 0 and leaves colours and tables as they were.
    upper[4] = upper[5] = upper[6] = upper[7] = '\0';
    const Bitmap plain = KtxFile::DecodeEtc1(upper, 4, 4);
    EXPECT_EQ(plain.At(0, 0).r, 0x84 + 47);
    // The second red is 16 - 3 = 13, widened to 107, and table 0 adds 2, giving 109. Using the
    // first half's table 7 here would add 47.
    EXPECT_EQ(plain.At(0, 3).r, (13 << 3 | 13 >> 2) + 2) << "the lower half's own table";
}

TEST(KtxFile, EveryFileItCannotTrustIsRefusedWithItsReason) {
    struct Case {
        const char* name;
        std::function<void(KtxFixture&)> spoil;
        const char* message;
    };
    // Each case spoils an otherwise valid file, so the expected message can be traced to that
    // change. The key/value claim is close to 2^32: added to the 64 header bytes in 32 bits it
    // would wrap round to 48 and seem to fit. The short level has 4 bytes where a 4 x 4 picture
    // needs 8.
    const Case cases[] = {
        {"plain type", [](KtxFixture& f) { f.glType = 0x1401; }, "KTX is not a compressed format."},
        {"plain format", [](KtxFixture& f) { f.glFormat = 0x1907; }, "KTX is not a compressed format."},
        {"type size", [](KtxFixture& f) { f.glTypeSize = 4; }, "KTX datatype must be bytes."},
        {"format", [](KtxFixture& f) { f.glInternalFormat = 0x8D64 + 1; }, "Unknown texture format."},
        {"array", [](KtxFixture& f) { f.arrayElements = 2; }, "KTX array textures not supported."},
        {"cube", [](KtxFixture& f) { f.faces = 6; }, "KTX cubemaps not supported."},
        {"no width", [](KtxFixture& f) { f.width = 0; }, "KTX texture has no usable size."},
        {"no height", [](KtxFixture& f) { f.height = 0; }, "KTX texture has no usable size."},
        {"no levels", [](KtxFixture& f) { f.levels = 0; }, "KTX expects mipmap to be generated at load time"},
        {"last level too long", [](KtxFixture& f) { f.overclaim = 1; }, "KTX data out-of-bounds."},
        {"a level missing", [](KtxFixture& f) { f.levels = 3; }, "KTX data out-of-bounds."},
        {"level too short", [](KtxFixture& f) { f.levelData = {"1234"}, f.levels = 1; }, "KTX data out-of-bounds."},
        {"huge key/value", [](KtxFixture& f) { f.keyValueClaim = 0xFFFFFFF0; }, "KTX data out-of-bounds."},
    };
    for (const Case& c : cases) {
        // Made anew for each case, because several expect the same message and an earlier one must
        // not answer for a later one.
        LogCapture log;
        KtxFixture file = Good();
        c.spoil(file);
        EXPECT_FALSE(KtxFile::Load(file.Bytes())) << c.name;
        EXPECT_THAT(log.Text(), HasSubstr(c.message)) << c.name;
    }
}

TEST(KtxFile, OtherBytesAreNoKtxAndACutHeaderIsRefused) {
    LogCapture log;
    // Four bytes with the right beginning, shorter than the 12-byte identifier.
    EXPECT_FALSE(KtxFile::IsKtx1("\xABKTX"));
    const std::string ktx2 = {'\xAB', 'K', 'T', 'X', ' ', '2', '0', '\xBB', '\r', '\n', '\x1A', '\n'};
    EXPECT_TRUE(KtxFile::IsKtx2(ktx2));
    EXPECT_FALSE(KtxFile::Load(ktx2));
    EXPECT_THAT(log.Text(), HasSubstr("KTX2 is not implemented."));
    EXPECT_FALSE(KtxFile::Load("\x89PNG\r\n"));
    EXPECT_THAT(log.Text(), HasSubstr("This is not a KTX, try to load normally. (save-as-png bug)"));
    // Forty bytes hold the identifier and seven of the thirteen header words, so the cut falls
    // just after the width.
    EXPECT_FALSE(KtxFile::Load(Good().Bytes().substr(0, 40)));
    EXPECT_THAT(log.Text(), HasSubstr("KTX header is cut short."));
}

TEST(KtxFile, APvrtcFileWithAlphaIsWarnedOfAndNotDecoded) {
    LogCapture log;
    KtxFixture file = Good();
    // The rest of the file stays valid, so loading gets past the header checks and logs both the
    // alpha warning and the reason for giving no picture.
    file.glInternalFormat = KtxFile::kPvrtcRgba;
    EXPECT_FALSE(KtxFile::Load(file.Bytes()));
    EXPECT_THAT(log.Text(), HasSubstr("KTX texture has alpha."));
    EXPECT_THAT(log.Text(), HasSubstr("PVRTC pictures are not decoded here."));
}

}  // namespace
}  // namespace hoplark
