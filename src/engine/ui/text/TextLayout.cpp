/*
 * Breaks a text into lines and gives each character a pen position. Widths are held in font sizes,
 * so the advances are worked out once and serve for any size that is tried. Arrange looks for a
 * size at which the lines fit, breaks the text at that size and sets the paragraph against the
 * anchor of its alignment. The lines follow on from each other without gaps, so Places gets one
 * entry for each character in order, blanks and line breaks included.
 */
#include "engine/ui/text/TextLayout.h"

#include "engine/ui/text/Typeface.h"

namespace hoplark {
namespace {

// In font sizes. A line's middle is the middle of its capitals.
constexpr float kAscent = 0.95f;
constexpr float kLineHeight = 1.2f;
constexpr float kBoldTracking = 0.035f;
constexpr float kSlack = 0.01f;  ///< so that a text fits a rectangle that was fitted to it
constexpr int kShrinkSteps = 7;

/// A text broken into lines, all measured in font sizes.
struct Paragraph {
    // The end is one past the last character. Trailing blanks and the line break belong to the
    // line but do not count in its width.
    struct Line {
        size_t begin, end;
        float width, scale;
    };

    std::vector<Line> lines;
    Vec2 size{0};
    // Set when a line had to end inside a word, which makes the search try a smaller size.
    bool splitsWord = false;
};

class LineBreaker {
public:
    LineBreaker(std::span<const StyledCharacter> text, const TextFormat& format) : text_(text), format_(format) {
        Typeface& typeface = Typeface::Current();
        for (const StyledCharacter& character : text) {
            const float width = character.Icon           ? TextLayout::kIconSize
                                : character.Code == '\n' ? 0
                                                         : typeface.Advance(character.Code);
            // A character without width, such as a line break, gets no tracking either.
            const float tracking = width == 0 ? 0 : format.LetterSpacing + (character.Bold ? kBoldTracking : 0);
            advances_.push_back((width + tracking) * character.Scale);
        }
    }

    float AdvanceOf(size_t index) const { return advances_[index]; }

    Paragraph Break(float width) const {
        Paragraph paragraph;
        const float limit = format_.Wrap && width > 0 ? width + kSlack : std::numeric_limits<float>::max();
        for (size_t begin = 0; begin < text_.size();) {
            const size_t end = EndOfLine(begin, limit, paragraph.splitsWord);
            AddLine(paragraph, begin, end);
            begin = end;
        }
        // An empty text still has one line, and a line break at the very end opens one more, which
        // is empty.
        if (text_.empty() || text_.back().Code == '\n') AddLine(paragraph, text_.size(), text_.size());
        return paragraph;
    }

private:
    size_t EndOfLine(size_t begin, float limit, bool& splitsWord) const {
        float width = 0;
        size_t lastBreak = begin;
        for (size_t i = begin; i < text_.size(); ++i) {
            const char32_t code = text_[i].Code;
            if (code == '\n') return i + 1;
            width += advances_[i];
            // Blanks may hang over the edge, and the first character is taken however wide it is,
            // so that the caller's loop moves on. With a limit of 2 and characters 1 wide, "a bcd"
            // gives "a ", "bc" and "d", and splitsWord is set.
            if (width > limit && code != ' ' && i > begin) {
                splitsWord |= lastBreak == begin;
                return lastBreak == begin ? i : lastBreak;
            }
            // A hyphen at the start of a word is no place to break, so -5 stays together.
            if (code == ' ' || (code == '-' && i > lastBreak)) lastBreak = i + 1;
        }
        return text_.size();
    }

    void AddLine(Paragraph& paragraph, size_t begin, size_t end) const {
        // A line without characters has none to give it a height, so it counts as scale 1.
        Paragraph::Line line{begin, end, 0, begin == end ? 1.f : 0.f};
        float pen = 0;
        for (size_t i = begin; i < end; ++i) {
            pen += advances_[i];
            if (text_[i].Code != ' ' && text_[i].Code != '\n') line.width = pen;
            line.scale = std::max(line.scale, text_[i].Scale);
        }
        paragraph.size.x = std::max(paragraph.size.x, line.width);
        // Spacing stretches all lines but the first: two lines at a spacing of 1.5 take 1.2 + 1.8
        // = 3. Arrange must step down by the same amounts.
        paragraph.size.y += line.scale * kLineHeight * (paragraph.lines.empty() ? 1 : format_.LineSpacing);
        paragraph.lines.push_back(line);
    }

    std::span<const StyledCharacter> text_;
    const TextFormat& format_;
    std::vector<float> advances_;
};

float LargestFittingSize(const LineBreaker& breaker, const TextFormat& format, Vec2 room) {
    const auto fits = [&](float size) {
        const Paragraph paragraph = breaker.Break(room.x / size);
        const auto within = [&](int axis) {
            return room[axis] <= 0 || paragraph.size[axis] <= room[axis] / size + kSlack;
        };
        return !paragraph.splitsWord && within(0) && within(1);
    };
    if (format.ShrinkTo >= 1 || fits(format.Size)) return format.Size;
    // Halving relies on smaller sizes fitting if a larger one does. For 56 and a ShrinkTo of 0.4
    // it starts between 22.4 and 56, and 7 steps bring the two within about 0.26. If nothing fits,
    // the smallest size is used and the text overflows.
    float small = format.Size * std::max(format.ShrinkTo, 0.01f), large = format.Size;
    for (int step = 0; step < kShrinkSteps; ++step) {
        const float middle = (small + large) / 2;
        (fits(middle) ? small : large) = middle;
    }
    return small;
}

}  // namespace

TextLayout TextLayout::Arrange(std::span<const StyledCharacter> text, const TextFormat& format, const Rect& area) {
    // The size is a divisor below. There is still a place for each character, because MeshText
    // looks them up by index.
    if (!(format.Size > 0)) return {.Places = std::vector<Place>(text.size())};
    const LineBreaker breaker(text, format);
    const float size = LargestFittingSize(breaker, format, area.Size());
    const Paragraph paragraph = breaker.Break(area.width / size);
    const Vec2 anchor = format.Align.In(area);
    const Vec2 corner = anchor - format.Align.Fractions() * paragraph.size * size;
    TextLayout layout{.FontSize = size,
                      .LineCount = static_cast<int>(paragraph.lines.size()),
                      .Extent = Rect::Between(corner, corner + paragraph.size * size)};

    float bottom = layout.Extent.Max().y;
    for (const Paragraph::Line& line : paragraph.lines) {
        bottom -= line.scale * size * kLineHeight * (line.begin == 0 ? 1 : format.LineSpacing);
        // At scale 1 the baseline is 1.2 - 0.95 = 0.25 above the line's bottom. Capitals are 0.7
        // high, so their middle is at 0.6, half the line's height.
        Vec2 pen(anchor.x - format.Align.x * line.width * size, bottom + line.scale * size * (kLineHeight - kAscent));
        for (size_t i = line.begin; i < line.end; ++i) {
            layout.Places.push_back({pen, breaker.AdvanceOf(i) * size});
            pen.x += layout.Places.back().Advance;
        }
    }
    return layout;
}

}  // namespace hoplark
