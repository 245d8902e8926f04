#pragma once

#include <string_view>

#include "engine/content/Content.h"
#include "engine/math/Geometry.h"

namespace hoplark {

class Texture;
template <class T>
class Schema;

enum class GuiAlignment { UpperLeft, UpperCentre, MiddleLeft, MiddleCentre };

/// How a control of the immediate-mode GUI looks.
struct GuiStyle {
    float FontSize = 20;  ///< pixels
    Color TextColor = Color::White();
    Color Background = Color::Clear();
    GuiAlignment Alignment = GuiAlignment::UpperLeft;
    bool RichText = false;  ///< tags are left out rather than shown
    float FixedWidth = 0;   ///< pixels; 0 leaves it to the rectangle or the text
    float FixedHeight = 0;

    static void Describe(Schema<GuiStyle>& type);
};

/// The styles that controls have unless they are given another.
namespace GuiSkin {

GuiStyle Label();
GuiStyle Button();
GuiStyle TextArea();
GuiStyle Window();
GuiStyle VerticalScrollbar();

}  // namespace GuiSkin

/// The immediate-mode GUI, for debug displays and screen covers: call it from `OnGui`, every frame. It lies over all
/// other UI. Rectangles are in pixels from the top left, with y running down.
namespace Gui {

/// Puts the depth, tint, rotation and enabled switch back when it goes. Make one before changing any of them.
class Scope {
public:
    Scope();
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
};

/// What has the lower depth is drawn in front. It starts at 0.
void SetDepth(int depth);
void SetTint(Color tint);
/// Turns what is drawn from now on, clockwise. Controls still answer where their rectangles are.
void RotateAround(float degrees, Vec2 pivot);
/// A disabled control is pale and does not answer.
void SetEnabled(bool enabled);

/// `uv` picks a part of the picture, with y running up.
void DrawTexture(Rect area, const Asset<Texture>& texture, Rect uv = {0, 0, 1, 1});
void Label(Rect area, std::string_view text, const GuiStyle& style = GuiSkin::Label());
/// Wrapped text on a dark ground.
void TextArea(Rect area, std::string_view text, const GuiStyle& style = GuiSkin::TextArea());
/// True in the frame in which a touch that began on it ends on it.
bool Button(Rect area, std::string_view text, const GuiStyle& style = GuiSkin::Button());
/// A button that stays down. Returns whether it is down now.
bool Toggle(Rect area, bool down, std::string_view text, const GuiStyle& style = GuiSkin::Button());

/// The next place in a column that runs down from the top left, large enough for the text unless a width is given.
Rect NextInColumn(std::string_view text, const GuiStyle& style, float width = 0);

}  // namespace Gui
}  // namespace hoplark
