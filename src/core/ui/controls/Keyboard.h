#pragma once

#include <optional>
#include <string>

#include "core/singletons/SingletonBehaviour.h"

namespace hoplark {

/// Asks the player for a text outside any panel, as a phone's on-screen keyboard does. On a desktop it is a strip along
/// the bottom of the screen: Return finishes, and the back key cancels.
class Keyboard : public SingletonBehaviour<Keyboard> {
public:
    static constexpr int kLettersAndDigits = 1;

    /// `emptyText` shows while nothing is typed. False while something else has the keys. A real keyboard has no use
    /// for the type, the correction or the alert look.
    bool Open(std::string text, std::string emptyText, int keyboardType = kLettersAndDigits,
              bool autocorrection = false, bool multiline = false, bool secure = false, bool alert = false);

    /// Nothing when none was opened, or it was cancelled.
    std::optional<std::string> Text() const;
    bool IsDone() const { return !entry_ || entry_->done; }
    bool IsCanceled() const { return !entry_; }

    void OnFrame() override;
    void OnGui() override;
    void OnDisable() override { Close(true); }

private:
    struct Entry {
        std::u32string text;
        std::string placeholder;
        bool multiline = false;  ///< Shift and Return then break the line
        bool secure = false;
        bool done = false;
    };

    void Close(bool cancelled);

    std::optional<Entry> entry_;
};

}  // namespace hoplark
