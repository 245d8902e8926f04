/*
 * Checks conversions between values and text, where the exact characters matter, and the rows that
 * the console log keeps. The expected results pin down edge cases such as halves in rounding,
 * unknown digits and unclosed elements.
 */
#include "core/CoreTest.h"
#include "core/logging/ConsoleLog.h"
#include "core/text/HexColor.h"
#include "core/text/XML.h"
#include "platform/Base36.h"
#include "platform/WangHash.h"

namespace hoplark {
namespace {

using namespace testing;

TEST(TextFormsTest, Base36AndTheHashMatchWhatIsStoredAndSent) {
    const std::pair<int64_t, const char*> cases[] = {{0, ""}, {35, "z"}, {36, "10"}, {INT64_MAX, "1y2p0ij32e8e7"}};
    for (const auto& [number, text] : cases) {
        EXPECT_EQ(Base36::Encode(number), text);
        EXPECT_EQ(Base36::Decode(text), number);
    }
    // Capitals count like small letters: 35 * 36 + 35 = 1295. A character that is no digit counts
    // as -1, so "1-" gives 36 - 1 = 35.
    EXPECT_EQ(Base36::Decode("ZZ"), 1295);
    EXPECT_EQ(Base36::Decode("1-"), 35);
    EXPECT_THROW(Base36::Encode(-1), std::out_of_range);
    EXPECT_EQ(WangHash::Calculate(0), 3232319850u);
}

TEST(TextFormsTest, ColoursRoundToEvenAreClampedAndReadBackClear) {
    // Halves go to the even neighbour: 0.3 * 255 = 76.5 becomes 76 (4C), and 0.1 * 255 = 25.5
    // becomes 26 (1A).
    EXPECT_EQ(HexColor::ColorToHex({0.3f, 0.7f, 0.1f}), "4CB21A");
    EXPECT_EQ(HexColor::ColorToHex({2, 0.5f, -1}), "FF8000");
    // A blank before a digit reads as nothing, so " 0" is 0, and the alpha comes back as 0. A pair
    // of two blanks, as below, is refused.
    EXPECT_EQ(HexColor::HexToColor("ff80 0"), (Color{1, 128.f / 255, 0, 0}));
    EXPECT_EQ(HexColor::HexToColor("FFF"), Color::White());
    for (const char* text : {"ff  00", "ff0g00", "-10000"})
        EXPECT_THROW(HexColor::HexToColor(text), std::invalid_argument);
}

TEST(TextFormsTest, XmlElementsAreFoundByPlainSearch) {
    // The first opening tag is matched with the first closing tag after it, so nesting is ignored
    // and the inner tag stays in the value.
    EXPECT_EQ(XML::GetValue("A", "</A><A><A>x</A></A>"), "<A>x");
    std::string text = "a" + XML::TagValue("F", "1<") + "b<F></F><F>open";
    EXPECT_EQ(XML::GetValue("F", &text), "1<");
    // Given a pointer, GetValue also cuts the element out. The first round removes the empty
    // element, and the second finds F unclosed and leaves the text alone.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(XML::GetValue("F", &text), "");
    EXPECT_EQ(text, "ab<F>open");
}

using ConsoleLogTest = CoreTest;

TEST_F(ConsoleLogTest, KeepsTheLatestRows) {
    for (int i = 0; i < 2000; ++i) ConsoleLog::Warn("old");
    ConsoleLog::Err("new");
    ConsoleLog::Info("chatter");
    // The error row is last although an Info came after it, so this text leaves Info out.
    EXPECT_THAT(ConsoleLog::ConsoleText(),
                AllOf(EndsWith("<color=red><b>-E-</b></color> new\n"), SizeIs(Le(ConsoleLog::maxLogSize))));
}

}  // namespace
}  // namespace hoplark
