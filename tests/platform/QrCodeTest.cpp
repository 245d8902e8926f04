/*
 * Encodes texts as QR codes, checks the module grid and the drawn bitmap, and reads the saved
 * picture back with a separate reader. The last step matters because a mirrored or badly spaced
 * picture could satisfy the size checks and still not scan.
 */
#include <gmock/gmock.h>

#include "platform/Files.h"
#include "platform/QrCode.h"
#include "platform/TempFolder.h"
#include "support/QrReader.h"

namespace hoplark {
namespace {

constexpr Pixel kDark{0, 0, 0, 255};
constexpr Pixel kLight{255, 255, 255, 255};

TEST(QrCodeTest, ALinkDrawnDarkOnLightWithItsQuietZoneReadsBackWithAnotherReader) {
    TempFolder folder;
    // A typical link, the shortest text and a long one, so that codes of different sizes are
    // drawn.
    for (const std::string& text : std::vector<std::string>{"https://gift.hoplark.app/?code=5a0e5a0000000000000000c7",
                                                            "a", std::string(300, 'w')}) {
        SCOPED_TRACE(text.substr(0, 20));
        const std::optional<QrCode> code = QrCode::Encode(text, 256);
        ASSERT_TRUE(code);
        EXPECT_GE(code->Size(), 21) << "the smallest QR code has 21 modules a side";
        // Whole pixels for each module: a code of 21 modules gets 256 / 21 = 12, and so covers 252
        // pixels.
        EXPECT_EQ(code->Scale(), 256 / code->Size()) << "as large as fits in the picture asked for";
        EXPECT_TRUE(code->IsDark(0, 0)) << "the finder pattern's corner";
        // The finder pattern fills modules 0 to 6, and module 7 is its light separator.
        EXPECT_FALSE(code->IsDark(7, 0)) << "and the light beside it";

        const Bitmap picture = code->ToBitmap(4, kDark, kLight);
        EXPECT_GE(picture.Width(), 256);
        EXPECT_EQ(picture.Height(), picture.Width());
        // The dark modules stand inside four light modules all round; rows run from the bottom up, so the corner
        // module is the top left of what is dark.
        int left = picture.Width(), right = -1, bottom = picture.Height(), top = -1;
        for (int y = 0; y < picture.Height(); ++y) {
            for (int x = 0; x < picture.Width(); ++x) {
                if (picture.At(x, y) != kDark) continue;
                left = std::min(left, x), right = std::max(right, x);
                bottom = std::min(bottom, y), top = std::max(top, y);
            }
        }
        // With 12 pixels a module this is 48 on every side.
        const int quiet = 4 * code->Scale();
        EXPECT_GE(left, quiet);
        EXPECT_GE(bottom, quiet);
        EXPECT_LT(right, picture.Width() - quiet);
        EXPECT_LT(top, picture.Height() - quiet);
        // Finder patterns stand in three corners, so the dark area spans the full code both ways.
        EXPECT_EQ(right - left + 1, code->Size() * code->Scale());
        EXPECT_EQ(top - bottom + 1, code->Size() * code->Scale());
        Files::Replace(folder / "code.png", picture.EncodePng());
        EXPECT_EQ(ReadQrCode(folder / "code.png"), text);
    }
}

TEST(QrCodeTest, RefusesAnEmptyTextAndOneBeyondTheLargestCode) {
    EXPECT_FALSE(QrCode::Encode("", 256));
    // The largest QR code holds 7089 digits, the densest kind of content.
    EXPECT_FALSE(QrCode::Encode(std::string(8000, '7'), 256));
}

}  // namespace
}  // namespace hoplark
