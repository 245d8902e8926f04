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
    for (const std::string& text :
         std::vector<std::string>{"https://gift.hoplark.app/?code=X7Q2-99ZK", "a", std::string(300, 'w')}) {
        SCOPED_TRACE(text.substr(0, 20));
        const std::optional<QrCode> code = QrCode::Encode(text);
        ASSERT_TRUE(code);
        EXPECT_GE(code->Size(), 21) << "the smallest QR code has 21 modules a side";
        const Bitmap picture = code->ToBitmap(4, kDark, kLight, 6);
        ASSERT_EQ(picture.Width(), (code->Size() + 8) * 6);
        // The finder pattern's corner stands at the top left, inside the quiet zone; rows run from the bottom up.
        EXPECT_TRUE(code->IsDark(0, 0));
        EXPECT_EQ(picture.At(4 * 6, picture.Height() - 1 - 4 * 6), kDark);
        EXPECT_EQ(picture.At(4 * 6 - 1, picture.Height() - 1 - 4 * 6), kLight);
        EXPECT_EQ(picture.At(0, 0), kLight);
        Files::Replace(folder / "code.png", picture.EncodePng());
        EXPECT_EQ(ReadQrCode(folder / "code.png"), text);
    }
}

TEST(QrCodeTest, RefusesAnEmptyTextAndOneBeyondTheLargestCode) {
    EXPECT_FALSE(QrCode::Encode(""));
    EXPECT_FALSE(QrCode::Encode(std::string(8000, '7')));
}

}  // namespace
}  // namespace hoplark
