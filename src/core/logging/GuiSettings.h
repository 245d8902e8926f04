#pragma once

#include <optional>

#include "engine/gui/Gui.h"

namespace hoplark {

/// The styles of an on-screen debug console. Each is copied from the skin when it is first asked for.
class GuiSettings {
public:
    float btnRateHeight = 0.2f;  ///< shares of the screen
    float btnRateWidth = 0.2f;
    int buttonFontSize = 20;
    int consoleFontSize = 30;
    Rect RelativeGuiRect{0, 0, 0.5f, 0.9f};  ///< the console, in shares of the screen

    GuiStyle& ButtonStyle();
    GuiStyle& ConsoleTextStyle();
    GuiStyle& WindowStyle();
    GuiStyle& VerticalScrollbarStyle();

    float btnWidth() const;
    float btnHeight() const;
    void ResizeButtons();

private:
    std::optional<GuiStyle> button_, consoleText_, window_, scrollbar_;
};

}  // namespace hoplark
