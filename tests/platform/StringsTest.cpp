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

TEST(StringsTest, TextIsLowerCasedBeyondAsciiAndUnsoundBytesStay) {
    const std::pair<std::string, std::string> cases[] = {
        {"ÉLISE Ñandú ÆØÅ", "élise ñandú æøå"},
        {"ŁÓDŹ ŠŤŽ ĲŊ Ÿ", "łódź šťž ĳŋ ÿ"},  // Latin Extended-A, whose capitals fall on even and odd numbers
        {"ΣΟΦΙΑ ЖЁЛТЫЙ", "σοφια жёлтый"},
        {"× ß ĸ ŉ ı", "× ß ĸ ŉ ı"},  // no capitals
        {"A\x80\xC3Z", "a\x80\xC3z"},
    };
    for (const auto& [text, lowered] : cases) EXPECT_EQ(Strings::LowerText(text), lowered) << text;
    EXPECT_EQ(Strings::Lower("ÉA"), "Éa") << "names and keys keep to ASCII";
}

TEST(StringsTest, AFlagIsTrueOrFalseInAnyCaseAndNothingElse) {
    EXPECT_EQ(Strings::ParseBool("TRUE"), true);
    EXPECT_EQ(Strings::ParseBool("False"), false);
    for (const char* text : {"", "1", "yes", " true", "truer"})
        EXPECT_EQ(Strings::ParseBool(text), std::nullopt) << text;
}

}  // namespace
}  // namespace hoplark
