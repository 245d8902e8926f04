#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hoplark {

/// A button of the debug GUI that stays down, alone or as one of a set.
class ToggleButton {
public:
    std::optional<std::string> Text;
    bool WasPressed = false;
    bool IsEnabled;
    int Width;     ///< pixels
    std::any Tag;  ///< for the caller
    std::vector<std::weak_ptr<ToggleButton>> MutualExclusiveToggleButtons;

    ToggleButton(std::optional<std::string> text, bool isPressed, int width, bool isEnabled = true)
        : Text(std::move(text)), IsEnabled(isEnabled), Width(width), isPressed_(isPressed) {}

    static void MakeMutuallyExclusive(const std::vector<std::shared_ptr<ToggleButton>>& toggleButtons);

    bool IsPressed() const { return isPressed_; }
    /// Pressing it releases the others of its set.
    void SetIsPressed(bool pressed);
    /// Call it from `OnGui`. Returns `IsPressed()`.
    bool Draw();

private:
    bool isPressed_;
};

}  // namespace hoplark
