#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/input/Screen.h"

struct SDL_Window;

namespace hoplark {

class Painter;
struct GraphicsFacts;

/// There is no display, or it cannot draw the game. The message is one line for the player.
class DisplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The game's window and the means to draw. One exists at a time; it may outlive worlds. Pictures have the size of
/// `Screen`, which whoever reads the window's events keeps in step with `PixelSize`.
class Window {
public:
    /// A resizable window on the display.
    Window(const std::string& title, int width, int height);
    /// A hidden one that needs no display.
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Null if none is open.
    static Window* Current();

    glm::ivec2 PixelSize() const;
    GraphicsFacts Facts() const;
    void Grant(const Screen::WindowWishes& wishes);
    /// Shows the last picture of `Graphics::Draw`, and waits for the display's next refresh if it can.
    void Present();

    Painter& Paint() { return *painter_; }

private:
    void Open(const std::string& title, int width, int height, uint32_t flags);
    void Close();
    [[noreturn]] void Fail(std::string_view what);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<Painter> painter_;
    std::optional<Screen::WindowWishes> granted_;
};

}  // namespace hoplark
