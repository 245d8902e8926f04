#pragma once

#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/layout/FitContent.h"
#include "engine/ui/text/TextMesh.h"

namespace hoplark {

/// A text in its node's rectangle. It wraps, and shrinks if it must. See `TextFormat` and `TextInk` for more fields,
/// and `ParseRichText` for the tags.
class Label : public Graphic, public TextFormat, public TextInk, public Measurable {
public:
    std::string Text;
    bool RichText = true;  ///< switch it off for whatever a player wrote, so that tags show as they were typed

    Label() { Touchable = false; }
    static void Describe(Schema<Label>& type);

    /// What can be read: no tags, no icons, and only the visible characters.
    std::string ShownText();
    /// What `VisibleCharacters` counts up to.
    int CharacterCount();
    const TextLayout& Arranged() { return ArrangedIn(Area()); }
    /// The part of its node's space that the lines take.
    Rect TextArea() { return Arranged().Extent; }

    /// At its full size. A width of 0 does not wrap.
    Vec2 PreferredSize(float width = 0) override;
    const UiMesh& Mesh(const Rect& area) override;

protected:
    virtual Rect Area() const;

private:
    void Parse();
    const TextLayout& ArrangedIn(const Rect& area);

    // Each step's result, with what it was made from. Redoing a step forgets the later ones.
    std::string parsedText_;
    std::optional<std::pair<bool, TextFormat>> parsedAs_;
    std::vector<StyledCharacter> characters_;
    std::optional<float> measuredAt_;
    Vec2 preferred_{0};
    std::optional<Rect> arrangedIn_;
    TextLayout layout_;
    std::optional<std::pair<TextInk, Color>> meshedWith_;
    UiMesh mesh_;
};

}  // namespace hoplark
