/*
 * Checks text from the written string to the picture: reading tags, arranging lines, filling the
 * glyph atlas and rolling a number. The parsing and arranging functions are called directly where
 * exact places matter, and through a Label where the shown text is enough.
 */
#include "engine/ui/UiTest.h"
#include "engine/ui/text/GlyphAtlas.h"
#include "engine/ui/text/Label.h"
#include "engine/ui/text/RollingNumber.h"

namespace hoplark {
namespace {

using UiTextTest = UiTest;

TEST_F(UiTextTest, TagsAreReadAndWhatIsNoTagIsShown) {
    Show("- {name: Text, Label: {}}");
    Label& label = On<Label>("Text");
    // Tags with values that cannot be used are shown as written, closing tags without an opening
    // one vanish, and each broken byte becomes one replacement mark.
    const std::pair<const char*, const char*> cases[] = {
        {"<b>a</b><I>b</I><br><color=\"#FF0000\">c</color><icon=star>", "ab\nc"},
        {"1 < 2 > 0 <b", "1 < 2 > 0 <b"},
        {"<<b>x", "<x"},
        {"<color=nope><size=-1><size=nan><icon=../x>", "<color=nope><size=-1><size=nan><icon=../x>"},
        {"</b></color></size>ok", "ok"},
        {"é♪😀\r", "é♪😀"},
        {"a\xFF\xC0\x80z\xE2\x82", "a���z��"}};
    for (const auto& [written, shown] : cases) {
        label.Text = written;
        EXPECT_EQ(label.ShownText(), shown);
    }

    label.Text = "<b>né</b>e";
    // Counts shown characters, not tags or bytes, so é is one. The mesh then has four corners for
    // each of the two glyphs.
    label.VisibleCharacters = 2;
    EXPECT_EQ(label.ShownText(), "né");
    EXPECT_EQ(label.Mesh({}).front().Vertices.size(), 8);
    label.RichText = false;
    EXPECT_EQ(label.ShownText(), "<b");

    // Size 25 against a base of 50 is a scale of 0.5. Closing the inner colour brings back the
    // outer one, and closing that leaves none.
    const auto styled = ParseRichText("<color=coral><size=25><color=grey>a</color></size>b</color>c", 50);
    EXPECT_EQ(styled[0].Tint, content.ParseColor("#808080"));
    EXPECT_EQ(styled[0].Scale, 0.5f);
    EXPECT_EQ(styled[1].Tint, content.ParseColor("coral"));
    EXPECT_EQ(styled[2].Tint, std::nullopt);
}

TEST_F(UiTextTest, WrapsAtBlanksAndShrinksBeforeItSplitsAWord) {
    const auto words = ParsePlainText("bounce bounce bounce");
    const auto wrapped = TextLayout::Arrange(words, {.Size = 50, .Align = {0, 1}}, {0, 0, 400, 300});
    EXPECT_EQ(wrapped.LineCount, 2);
    EXPECT_EQ(wrapped.FontSize, 50);
    // Index 14 is the first letter of the third word, after two words of six letters and two
    // blanks, so the second line starts there.
    EXPECT_EQ(wrapped.Places[14].Pen.x, 0);
    EXPECT_FLOAT_EQ(wrapped.Extent.Max().y, 300);

    // A height of 60 has room for one line only, so the font shrinks until all three words fit the
    // width.
    const auto squeezed = TextLayout::Arrange(words, {.Size = 50, .Align = {1, 0}}, {0, 0, 400, 60});
    EXPECT_EQ(squeezed.LineCount, 1);
    EXPECT_NEAR(squeezed.Extent.width, 400, 4);
    EXPECT_NEAR(squeezed.Places.back().Pen.x + squeezed.Places.back().Advance, 400, 0.01f);

    const auto word = ParsePlainText("trampoline");
    EXPECT_EQ(TextLayout::Arrange(word, {.Size = 50}, {0, 0, 200, 500}).LineCount, 1);
    // In a box one unit wide shrinking no longer helps, so each of the ten letters gets its own
    // line.
    EXPECT_EQ(TextLayout::Arrange(word, {.Size = 50, .ShrinkTo = 1}, {0, 0, 1, 500}).LineCount, 10);
}

TEST_F(UiTextTest, TheAtlasGrowsWithoutSpoilingWhatWasDrawn) {
    GlyphAtlas& atlas = GlyphAtlas::Current();
    atlas.Prepare(U"I");
    const Asset<Texture> first = atlas.Picture();
    std::u32string many;
    for (char32_t code = 0x100; code < 0x200; ++code) many += code;
    atlas.Prepare(many);
    EXPECT_GT(atlas.Picture()->Height(), first->Height());

    const Rect texels = atlas.GlyphOf('I').Texels;
    // The same texels are read in both pictures: growing must neither move a glyph nor spoil the
    // older picture, which may still be in use.
    for (const Asset<Texture>& picture : {first, atlas.Picture()}) {
        EXPECT_GT(picture->GetPixel(texels.Centre().x, texels.Centre().y).a, 0.6f);
        EXPECT_LT(picture->GetPixel(texels.x, texels.Centre().y).a, 0.1f);
    }
}

TEST_F(UiTextTest, NumbersRollEvenWhileTimeStandsStill) {
    Show("- {name: Score, Label: {}, RollingNumber: {Number: -100, Prefix: x}}");
    EXPECT_THAT(Texts(), testing::ElementsAre("x-100"));
    Time::SetScale(0);
    On<RollingNumber>("Score").Number = 1234567;
    // Ten frames are too few to arrive, so the number must be on its way with six digits, although
    // the time scale is zero.
    RunFrames(10);
    EXPECT_THAT(Texts(), testing::ElementsAre(testing::MatchesRegex("x[0-9]{3},[0-9]{3}")));
    RunSeconds(1);
    EXPECT_THAT(Texts(), testing::ElementsAre("x1,234,567"));
}

}  // namespace
}  // namespace hoplark
