/*
 * Offers the immediate-mode calls as a thin layer over the current world's GuiSystem, which holds
 * all the state between them. Depth, tint, rotation and the enabled switch live in the top entry
 * of its stack of pens, which applies to whatever is drawn next. Text controls go through Widget,
 * while textures are added as batches directly.
 */
#include "engine/gui/Gui.h"

#include "engine/gui/GuiSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/World.h"
#include "engine/scene/types/Schema.h"

namespace hoplark {
namespace {

GuiSystem& Current() {
    return World::Current().Service<GuiSystem>();
}

Color FromPalette(std::string_view name) {
    return Content::Current().ParseColor(name).value();
}

}  // namespace

void GuiStyle::Describe(Schema<GuiStyle>& type) {
    type.Field("FontSize", &GuiStyle::FontSize)
        .Field("TextColor", &GuiStyle::TextColor)
        .Field("Background", &GuiStyle::Background)
        .Field("Alignment", &GuiStyle::Alignment)
        .Field("RichText", &GuiStyle::RichText)
        .Field("FixedWidth", &GuiStyle::FixedWidth)
        .Field("FixedHeight", &GuiStyle::FixedHeight);
}

namespace GuiSkin {

GuiStyle Label() {
    return {};
}
GuiStyle Button() {
    return {.Background = FromPalette("teal-dark"), .Alignment = GuiAlignment::MiddleCentre};
}
GuiStyle TextArea() {
    return {.Background = FromPalette("navy 80%")};
}
GuiStyle Window() {
    return {.Background = FromPalette("navy-dark 90%")};
}
GuiStyle VerticalScrollbar() {
    return {.Background = FromPalette("navy-light"), .FixedWidth = 16};
}

}  // namespace GuiSkin

namespace Gui {

// Starts from a copy of the surrounding pen, so a nested scope inherits its settings. The stack
// must already hold a pen, which GuiSystem::Run puts there at GuiBegin.
Scope::Scope() {
    Current().pens.push_back(Current().pens.back());
}
Scope::~Scope() {
    Current().pens.pop_back();
}

void SetDepth(int depth) {
    Current().pens.back().depth = depth;
}
void SetTint(Color tint) {
    Current().pens.back().tint = tint;
}
void SetEnabled(bool enabled) {
    Current().pens.back().enabled = enabled;
}

void RotateAround(float degrees, Vec2 pivot) {
    const Quat turn = AngleAxis(degrees, kForward);
    Mat4& matrix = Current().pens.back().turn;
    // The offset of pivot minus turned pivot keeps the pivot in place. Multiplying from the left
    // applies this turn after the earlier ones.
    matrix = Compose(Vec3(pivot, 0) - turn * Vec3(pivot, 0), turn, Vec3(1)) * matrix;
}

void DrawTexture(Rect area, const Asset<Texture>& texture, Rect uv) {
    if (!texture) return;
    // A single pixel is a colour, and its owner may change it again before the frame is drawn.
    const bool plain = texture->Width() == 1 && texture->Height() == 1;
    TriangleBatch batch;
    if (!plain) batch.Picture = texture;
    // Flips the picture's rows, since areas run down and uv runs up: the default uv becomes {0, 1,
    // 1, -1}.
    batch.AddRect(area, {uv.x, uv.y + uv.height, uv.width, -uv.height},
                  plain ? texture->GetPixel(0, 0) : Color::White());
    Current().Add(std::move(batch));
}

void Label(Rect area, std::string_view text, const GuiStyle& style) {
    Current().Widget(area, text, style, false);
}

void TextArea(Rect area, std::string_view text, const GuiStyle& style) {
    Label(area, text, style);
}

bool Button(Rect area, std::string_view text, const GuiStyle& style) {
    return Current().Widget(area, text, style, true);
}

bool Toggle(Rect area, bool down, std::string_view text, const GuiStyle& style) {
    // A click inverts the state: down and clicked gives false, up and clicked gives true.
    return down != Current().Widget(area, text, style, true, down);
}

// Each call moves the column on: with heights of 30, the first place starts at 4 and ends at 34,
// and the second starts at 38.
Rect NextInColumn(std::string_view text, const GuiStyle& style, float width) {
    constexpr float kGap = 4;
    const Vec2 size = Current().Measure(text, style);
    const Rect place{kGap, Current().columnBottom + kGap, width > 0 ? width : size.x,
                     style.FixedHeight > 0 ? style.FixedHeight : size.y};
    Current().columnBottom = place.Max().y;
    return place;
}

}  // namespace Gui
}  // namespace hoplark
