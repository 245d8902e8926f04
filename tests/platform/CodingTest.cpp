/*
 * Checks digests, text encodings and picture coding, by known answers where there are some and by
 * round trips elsewhere.
 */
#include <gmock/gmock.h>

#include "platform/Bitmap.h"
#include "platform/Crypto.h"

namespace hoplark {
namespace {

TEST(CryptoTest, DigestsMatchThePublishedVectors) {
    using namespace Crypto;
    EXPECT_EQ(ToHex(Sha1("abc")), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(ToHex(Sha256("")), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(ToHex(HmacSha1("Jefe", "what do ya want for nothing?")), "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79");
    EXPECT_THAT(ToHex(HmacSha256("Jefe", "what do ya want for nothing?")), testing::StartsWith("5bdcc146bf60754e"));
}

TEST(CryptoTest, TextFormsRoundTripAndRefuseRubbish) {
    using namespace Crypto;
    EXPECT_EQ(ToBase64("foob"), "Zm9vYg==");
    // Sizes 0 to 4 cover each remainder of a division by three, and so each length of Base64
    // padding.
    for (size_t size = 0; size < 5; ++size) {
        const std::string bytes = RandomBytes(size);
        EXPECT_EQ(FromBase64(ToBase64(bytes)), bytes);
        EXPECT_EQ(FromHex(ToHex(bytes)), bytes);
    }
    for (const char* text : {"a", "=", "====", "Z=9v", "-1", "0g"})
        EXPECT_FALSE(FromBase64(text) || FromHex(text)) << text;
}

TEST(BitmapTest, PicturesComeBackTheRightWayUp) {
    Bitmap picture(16, 32, {0, 0, 255, 255});
    // Fills rows 16 to 31 with half-transparent red under the blue, so that a flipped picture or a
    // lost alpha would not compare equal.
    std::fill_n(&picture.At(0, 16), 16 * 16, Pixel{255, 0, 0, 128});
    EXPECT_EQ(Bitmap::Decode(picture.EncodePng()), picture);
    // JPEG is lossy and has no alpha, so one pixel well inside the red half is compared, and only
    // roughly.
    EXPECT_GT(Bitmap::Decode(picture.EncodeJpeg()).value().At(3, 30).r, 240);
}

TEST(BitmapTest, RefusesWhatIsNoPictureOrTooLarge) {
    EXPECT_FALSE(Bitmap::Decode("<html>Please sign in</html>"));
    // The signature (8 bytes) and the header chunk (25) survive the cut, so the refusal has to
    // come from what follows them.
    EXPECT_FALSE(Bitmap::Decode(Bitmap(8, 8).EncodePng().substr(0, 45)));
    EXPECT_FALSE(Bitmap::Decode(Bitmap(Bitmap::kMaxSide + 1, 1).EncodePng()));
}

}  // namespace
}  // namespace hoplark
