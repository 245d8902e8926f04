/*
 * Collects typed characters into a single entry and draws them as a strip. `entry_` carries the
 * whole state: empty means none or cancelled, present means typing, and present with `done` set
 * means finished with its text still readable. `Open` claims the shared text entry flag of `Input`
 * and `Close` gives it back, so the two have to stay paired.
 */
#include "core/ui/controls/Keyboard.h"

#include "engine/gui/Gui.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"

namespace hoplark {

bool Keyboard::Open(std::string text, std::string emptyText, int, bool, bool multiline, bool secure, bool) {
    // Gives back the flag if this keyboard still holds it, so that the check below sees only
    // another holder.
    Close(true);
    // `Close` leaves a finished entry alone. Without this reset a refused `Open` would still offer
    // the previous text.
    entry_.reset();
    if (Input::IsTextEntry() || !IsLive()) return false;
    entry_ = Entry{Strings::Characters(text), std::move(emptyText), multiline, secure};
    Input::SetTextEntry(true);
    return true;
}

std::optional<std::string> Keyboard::Text() const {
    return entry_ ? std::optional(Strings::ToUtf8(entry_->text)) : std::nullopt;
}

void Keyboard::Close(bool cancelled) {
    // Also true when there is no entry, so a second call neither reads an empty `entry_` nor
    // clears a flag that somebody else has set since.
    if (IsDone()) return;
    Input::SetTextEntry(false);
    entry_->done = true;
    if (cancelled) entry_.reset();
}

void Keyboard::OnFrame() {
    if (IsDone()) return;
    std::u32string& text = entry_->text;
    text += Strings::Characters(Input::TypedText());
    // The text is held as UTF-32, so one step back removes a whole code point and not a single
    // byte of it.
    if (Input::PressedOrRepeated(Key::Backspace) && !text.empty()) text.pop_back();
    if (Input::Pressed(kBackKey)) return Close(true);
    if (!Input::Pressed(Key::Return)) return;
    if (entry_->multiline && Input::Held(Key::Shift)) {
        text += U'\n';
    } else {
        Close(false);
    }
}

void Keyboard::OnGui() {
    if (IsDone()) return;
    constexpr float kMargin = 16;
    const float height = entry_->multiline ? 140 : 44;
    // Counts code points, so a two-byte letter still shows as one star.
    const std::string typed = entry_->secure ? std::string(entry_->text.size(), '*') : *Text();
    GuiStyle style = GuiSkin::TextArea();
    style.FontSize = 28;
    if (typed.empty()) style.TextColor.a = 0.5f;
    Gui::TextArea({kMargin, Screen::Size().y - height - kMargin, Screen::Size().x - 2 * kMargin, height},
                  typed.empty() ? entry_->placeholder : typed + "|", style);
}

}  // namespace hoplark
