/*
 * Builds the console's styles when they are first asked for and sizes its buttons by the screen.
 * The button, text and scrollbar styles take their settings once, so a font size changed later
 * reaches only the window style, which is refreshed at each call.
 */
#include "core/logging/GuiSettings.h"

#include "engine/input/Screen.h"

namespace hoplark {

GuiStyle& GuiSettings::ButtonStyle() {
    if (!button_) button_.emplace(GuiSkin::Button()).FontSize = static_cast<float>(buttonFontSize);
    return *button_;
}

GuiStyle& GuiSettings::ConsoleTextStyle() {
    if (!consoleText_) {
        consoleText_ = GuiSkin::TextArea();
        consoleText_->FontSize = static_cast<float>(consoleFontSize);
        consoleText_->RichText = true;
    }
    return *consoleText_;
}

GuiStyle& GuiSettings::WindowStyle() {
    if (!window_) window_ = GuiSkin::Window();
    window_->FontSize = static_cast<float>(buttonFontSize);
    window_->Alignment = GuiAlignment::UpperCentre;
    return *window_;
}

GuiStyle& GuiSettings::VerticalScrollbarStyle() {
    constexpr float kWidth = 60;
    if (!scrollbar_) scrollbar_.emplace(GuiSkin::VerticalScrollbar()).FixedWidth = kWidth;
    return *scrollbar_;
}

float GuiSettings::btnWidth() const {
    return btnRateWidth * Screen::Size().x;
}

float GuiSettings::btnHeight() const {
    return btnRateHeight * Screen::Size().y;
}

// Writes into the cached style, so a new screen size shows only after another call. At a rate of
// 0.2, a screen 1920 wide gives buttons 384 wide.
void GuiSettings::ResizeButtons() {
    ButtonStyle().FixedWidth = btnWidth();
    ButtonStyle().FixedHeight = btnHeight();
}

}  // namespace hoplark
