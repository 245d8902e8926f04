#include "platform/Strings.h"

#include <gtest/gtest.h>

namespace hoplark {
namespace {

TEST(StringsTest, Utf8RoundTripsAndWhatIsUnsoundIsReplacedByteForByte) {
    const std::string sound = "aé€😀";
    EXPECT_EQ(Strings::Characters(sound), U"aé€😀");
    EXPECT_EQ(Strings::ToUtf8(Strings::Characters(sound)), sound);
    // A stray follower, a cut-off sequence, an overlong slash, a surrogate, and a number past the last character.
    for (const std::string bytes : {"\x80", "\xE2\x82", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80"}) {
        EXPECT_EQ(Strings::Characters(bytes + "z"), std::u32string(bytes.size(), 0xFFFD) + U"z");
    }
    EXPECT_EQ(Strings::ToUtf8(std::u32string{0xD800, 0x110000}), "\uFFFD\uFFFD");
}

}  // namespace
}  // namespace hoplark
