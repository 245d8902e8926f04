#pragma once

#include <span>

#include "engine/ui/layout/Placement.h"
#include "engine/ui/text/RichText.h"

namespace hoplark {

/// How a text is set in its rectangle.
struct TextFormat {
    float Size = 56;  ///< of the font; a line is 1.2 times as high, and a capital 0.7 times
    Spot Align;
    bool Wrap = true;
    float ShrinkTo = 0.4f;  ///< the part of its size that a text may shrink to in order to fit; 1 for never
    float LineSpacing = 1;
    float LetterSpacing = 0.012f;  ///< in font sizes

    bool operator==(const TextFormat&) const = default;
};

/// Where each character of a text goes. Lines break at blanks and after hyphens, and a word only when it must.
struct TextLayout {
    static constexpr float kIconSize = 1.15f;  ///< in font sizes

    struct Place {
        Vec2 Pen{0};  ///< on the baseline
        float Advance = 0;
    };

    std::vector<Place> Places;  ///< one for each character
    float FontSize = 0;         ///< after shrinking
    int LineCount = 0;
    Rect Extent;

    /// An area without width does not wrap or limit the lines, and one without height does not limit their number.
    static TextLayout Arrange(std::span<const StyledCharacter> text, const TextFormat& format, const Rect& area);
};

}  // namespace hoplark
