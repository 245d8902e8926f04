/*
 * Turns a label's text into a mesh by steps that keep their results: characters first, then a
 * measured size or an arrangement, then the mesh. A step asks for the one it builds on, compares
 * its inputs with those of last time and works only if they differ. A step that is redone also
 * clears the keys of those built on it. So fields may be set directly, and a change is noticed at
 * the next call.
 */
#include "engine/ui/text/Label.h"

#include "engine/ui/layout/PlacementCodecs.h"
#include "engine/ui/layout/UiRect.h"
#include "engine/ui/text/GlyphAtlas.h"

namespace hoplark {

void Label::Describe(Schema<Label>& type) {
    type.Base<Graphic>()
        .Field("Text", &Label::Text)
        .Field("RichText", &Label::RichText)
        .Field("Size", &Label::Size)
        .Field("Align", &Label::Align)
        .Field("Wrap", &Label::Wrap)
        .Field("ShrinkTo", &Label::ShrinkTo)
        .Field("LineSpacing", &Label::LineSpacing)
        .Field("LetterSpacing", &Label::LetterSpacing)
        .Field("Weight", &Label::Weight)
        .Field("Outline", &Label::Outline)
        .Field("OutlineTint", &Label::OutlineTint)
        .Field("Shadow", &Label::Shadow)
        .Field("ShadowTint", &Label::ShadowTint)
        .Field("VisibleCharacters", &Label::VisibleCharacters);
}

Rect Label::Area() const {
    return UiRect::AreaOf(Owner());
}

void Label::Parse() {
    const std::pair<bool, TextFormat> format(RichText, *this);
    // The whole format is compared, though the tags need only Size: measuring and arranging check
    // just their width or area and rely on this reset for the rest.
    if (parsedAs_ == format && parsedText_ == Text) return;
    parsedAs_ = format;
    parsedText_ = Text;
    characters_ = RichText ? ParseRichText(Text, Size) : ParsePlainText(Text);
    measuredAt_.reset();
    arrangedIn_.reset();
}

std::string Label::ShownText() {
    const int count = VisibleCharacters < 0 ? CharacterCount() : std::min(VisibleCharacters, CharacterCount());
    return Spelled(std::span(characters_).first(count));
}

int Label::CharacterCount() {
    Parse();
    return static_cast<int>(characters_.size());
}

Vec2 Label::PreferredSize(float width) {
    Parse();
    if (std::exchange(measuredAt_, width) != width) {
        TextFormat format = *this;
        format.ShrinkTo = 1;
        format.Align = {0, 0};
        preferred_ = TextLayout::Arrange(characters_, format, {0, 0, width, 0}).Extent.Size();
    }
    return preferred_;
}

const TextLayout& Label::ArrangedIn(const Rect& area) {
    Parse();
    if (std::exchange(arrangedIn_, area) != area) {
        layout_ = TextLayout::Arrange(characters_, *this, area);
        meshedWith_.reset();
    }
    return layout_;
}

const UiMesh& Label::Mesh(const Rect& area) {
    ArrangedIn(area);
    const std::pair<TextInk, Color> ink(*this, Tint);
    // An empty key differs from every ink, so front is not reached before the first mesh is made.
    // The picture counts too, as the atlas may have moved on to a new one.
    if (meshedWith_ != ink || mesh_.front().Picture != GlyphAtlas::Current().Picture()) {
        mesh_ = MeshText(characters_, layout_, *this, Tint);
        meshedWith_ = ink;
    }
    return mesh_;
}

}  // namespace hoplark
