/*
 * Opens an SDL window with an OpenGL ES 3.0 context, either on the display or hidden, and owns
 * both along with the painter. Each constructor picks a video driver, starts SDL's video and
 * leaves the rest to `Open`. If the video, the window or the context cannot be had, `Close` runs
 * before the `DisplayError` is thrown, because a constructor that throws gets no destructor call.
 * `Current` finds the object again through a pointer kept on the SDL window.
 */
#include "engine/render/Window.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include "engine/render/gpu/Painter.h"
#include "platform/Device.h"

#ifdef __SANITIZE_ADDRESS__
/// The graphics driver keeps some tables for good, and they would look like leaks once it was unloaded. So it stays.
extern "C" int dlclose(void*) noexcept {
    return 0;
}
#endif

namespace hoplark {
namespace {

constexpr const char* kOwnerKey = "owner";
constexpr int kSmallestWidth = 320;
constexpr int kSmallestHeight = 240;

/// Without a display SDL quietly falls back to a driver that shows nothing.
bool ShowsNothing(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

}  // namespace

Window::Window(const std::string& title, int width, int height) {
    // The hidden window sets this hint with override priority, and the hint outlasts it. Left in
    // place, it would win over the plain `SDL_SetHint` below.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    // Looking for a compositor that is not there prints a complaint of its own.
    if (!SDL_getenv("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,KMSDRM");
    // The driver's name is null until the video has started, so it must be asked for second.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || ShowsNothing(SDL_GetCurrentVideoDriver())) {
        Close();
        throw DisplayError("there is no display to open a window on");
    }
    Open(title, width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_SetWindowMinimumSize(window_, kSmallestWidth, kSmallestHeight);
    // The swap interval belongs to the current context, so this has to follow `Open`.
    SDL_GL_SetSwapInterval(1);
}

Window::Window() {
    // Override priority beats a driver named in the environment as well.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // Nobody reads a hidden window's events, so an interrupt must not become one.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("cannot draw off screen");
    Open("", 1, 1, SDL_WINDOW_HIDDEN);
}

Window::~Window() {
    Close();
}

Window* Window::Current() {
    SDL_Window* window = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GL_GetCurrentWindow() : nullptr;
    return window ? static_cast<Window*>(SDL_GetWindowData(window, kOwnerKey)) : nullptr;
}

void Window::Open(const std::string& title, int width, int height, uint32_t flags) {
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
        SDL_GL_SetAttribute(channel, 8);
    }
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               flags | SDL_WINDOW_OPENGL);
    if (!window_) Fail("cannot open a window");
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) Fail("cannot draw with OpenGL ES 3.0");
    SDL_SetWindowData(window_, kOwnerKey, this);
    painter_ = std::make_unique<Painter>();
}

// Undoes `Open` in reverse, so that the painter goes while its context still exists. Parts that
// were never made are null and are skipped.
void Window::Close() {
    painter_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::Fail(std::string_view what) {
    // The error text is taken before `Close`, whose own SDL calls could replace it.
    const std::string message = fmt::format("{}: {}", what, SDL_GetError());
    Close();
    throw DisplayError(message);
}

glm::ivec2 Window::PixelSize() const {
    // Counted in pixels, which on a high-density display are more than the window's own units: 800
    // units at a scale of 2 are 1600 pixels.
    glm::ivec2 size;
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

GraphicsFacts Window::Facts() const {
    const auto text = [](GLenum name) { return std::string(reinterpret_cast<const char*>(glGetString(name))); };
    return {text(GL_RENDERER), text(GL_VENDOR), text(GL_VERSION)};
}

void Window::Grant(const Screen::WindowWishes& wishes) {
    // An empty optional equals no wishes, so the first call is carried out whatever it asks for.
    // After that only a change reaches SDL.
    if (std::exchange(granted_, wishes) == wishes) return;
    SDL_SetWindowFullscreen(window_, wishes.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    wishes.neverSleep ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

void Window::Present() {
    painter_->CopyScreenToWindow(PixelSize());
    SDL_GL_SwapWindow(window_);
}

}  // namespace hoplark
